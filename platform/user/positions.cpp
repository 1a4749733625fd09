// Window positions: the one routine every move, resize, restyle, raise, show and hide goes
// through (ChangePlace), and the API around it: SetWindowPos, MoveWindow, the rectangles and
// the coordinate conversions, the windows under a point.
#include <algorithm>

#include "platform/user/nonclient.h"
#include "platform/user/painting.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

// Style bits that ChangePlace counts as a geometry change even when both rectangles stay equal. A
// change in one of them also rules out copying the old pixels.
constexpr DWORD kFrameBits = WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME | WS_VSCROLL |
                             WS_HSCROLL | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                             WS_MINIMIZE | WS_MAXIMIZE;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Moves the window within its parent's child list, which runs from top to bottom. The result
// compares the list with a copy taken beforehand, so a request that changes nothing gives false.
// The topmost handles, the window itself and a handle that is not a sibling leave the order alone.
bool Reorder(HWND hwnd, HWND after) {
  Window* w = Find(hwnd);
  if (!w) return false;
  std::vector<HWND>& list = ChildList(w->parent);
  std::vector<HWND> before = list;
  if (after == HWND_TOP) {
    RaiseInZOrder(hwnd);
  } else if (after == HWND_BOTTOM) {
    std::erase(list, hwnd);
    list.push_back(hwnd);
  } else if (after != HWND_TOPMOST && after != HWND_NOTOPMOST && after != hwnd) {
    auto it = std::find(list.begin(), list.end(), after);
    if (it != list.end()) {
      std::erase(list, hwnd);
      // Erasing shifts the list and invalidates the earlier iterator, so the sibling is searched
      // again. Putting A after C in {A, B, C} goes through {B, C} to {B, C, A}.
      it = std::find(list.begin(), list.end(), after);
      list.insert(it + 1, hwnd);
    }
  }
  return before != list;
}

}  // namespace

void SendSizeMove(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  // Set before sending, so a handler that shows the window through SetWindowPos does not pass the
  // first-show check there and start another pair.
  w->sizeMoveSent = true;
  WPARAM kind = SIZE_RESTORED;
  if (w->style & WS_MINIMIZE) kind = SIZE_MINIMIZED;
  if (w->style & WS_MAXIMIZE) kind = SIZE_MAXIMIZED;
  RECT c = w->client;
  SendMessage(hwnd, WM_SIZE, kind,
              MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top)));
  // The WM_SIZE handler may have destroyed or moved the window; WM_MOVE carries the position it
  // has now.
  w = Find(hwnd);
  if (!w) return;
  SendMessage(hwnd, WM_MOVE, 0,
              MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
}

void ChangePlace(HWND hwnd, const PlaceChange& c) {
  Window* w = Find(hwnd);
  if (!w) return;
  // Taken before any field changes, since it must describe what the window showed at its old
  // place.
  Region before = VisibleRegion(*w, false);
  RECT oldRect = w->rect, oldClient = w->client;
  DWORD oldStyle = w->style;
  if (c.style) w->style = *c.style;
  if (c.rect) w->rect = *c.rect;
  w->client = ClientFromWindowRect(*w, w->rect);
  // The restore rectangle follows only a window that is neither minimized nor maximized, so those
  // states do not overwrite the place to return to. An icon's move is kept as its icon position
  // instead.
  if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
    w->normalRect = w->rect;
  } else if (IsIconicWindow(*w)) {
    w->minPos = POINT{w->rect.left, w->rect.top};
    w->hasMinPos = true;
  }
  bool zChanged = c.insertAfter && Reorder(hwnd, *c.insertAfter);
  w = Find(hwnd);
  // Computed after the new rectangle, style and z-order are all in place, because each affects
  // what is visible.
  Region after = VisibleRegion(*w, false);
  bool geometry = !SameRect(oldRect, w->rect) || !SameRect(oldClient, w->client) ||
                  ((oldStyle ^ w->style) & kFrameBits);
  bool shownChanged = ((oldStyle ^ w->style) & WS_VISIBLE) != 0;
  if (!(w->style & WS_VISIBLE)) {
    w->update.Clear();
    w->erasePending = false;
  }
  // A top-level window moved as it is keeps its pixels; only what the move uncovered is drawn.
  const int dx = w->rect.left - oldRect.left, dy = w->rect.top - oldRect.top;
  // Both rectangles must have shifted by the same offset. {10,10,110,60} going to {15,10,115,60}
  // gives dx = 5 and qualifies; a right edge at 120 would mean a resize, and both areas are
  // exposed whole.
  const bool movedAsIs = c.copyBits && geometry && !shownChanged && !zChanged && IsTopLevel(*w) &&
                         (w->style & WS_VISIBLE) && !IsIconicWindow(*w) &&
                         !((oldStyle ^ w->style) & kFrameBits) &&
                         SameRect(OffsetRectBy(oldRect, dx, dy), w->rect) &&
                         SameRect(OffsetRectBy(oldClient, dx, dy), w->client);
  if (c.redraw && movedAsIs) {
    ExposeMove(before, after, dx, dy);
  } else if (c.redraw) {
    Region area;
    if (geometry || shownChanged) {
      area = before;
      area.Add(after);
    } else if (zChanged) {
      // With only the z-order changed, pixels visible both before and after are still right. Only
      // the difference between the two regions is exposed.
      Region both = before;
      both.Intersect(after);
      area = before;
      area.Add(after);
      area.Subtract(both);
    }
    if (!area.IsEmpty()) Expose(area);
  }
  RefreshOutstandingDCs();
  if (!c.sendSizeMove) return;
  w = Find(hwnd);
  if (!w) return;
  // Compares client sizes, not window sizes, and adds the minimized and maximized bits. A pure
  // z-order change therefore sends no messages.
  bool sized = (oldClient.right - oldClient.left) != (w->client.right - w->client.left) ||
               (oldClient.bottom - oldClient.top) != (w->client.bottom - w->client.top) ||
               ((oldStyle ^ w->style) & (WS_MINIMIZE | WS_MAXIMIZE));
  bool moved = oldClient.left != w->client.left || oldClient.top != w->client.top;
  if (sized || moved) SendSizeMove(hwnd);
}

}  // namespace platform::user

using namespace platform::user;

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  PlaceChange c;
  RECT r = w->rect;
  if (!(flags & SWP_NOMOVE)) r = OffsetRectBy(r, x - r.left, y - r.top);
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + std::max(0, cx);
    r.bottom = r.top + std::max(0, cy);
  }
  // With both flags given the rectangle stays unset, and ChangePlace keeps the one the window has.
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) c.rect = r;
  if (!(flags & SWP_NOZORDER)) c.insertAfter = after;
  DWORD style = w->style;
  if (flags & SWP_SHOWWINDOW) style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) style &= ~WS_VISIBLE;
  c.style = style;
  c.redraw = !(flags & SWP_NOREDRAW);
  c.copyBits = !(flags & SWP_NOCOPYBITS);
  // Both facts are saved now, because the messages below may destroy the window and leave w
  // dangling.
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  bool topLevel = IsTopLevel(*w);
  if ((flags & SWP_SHOWWINDOW) && !wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
  if ((flags & SWP_HIDEWINDOW) && wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
  if (!Find(hwnd)) return FALSE;
  ChangePlace(hwnd, c);
  w = Find(hwnd);
  if (!w) return TRUE;
  // A window's first showing reports its size and position even if ChangePlace found no change to
  // report.
  if ((flags & SWP_SHOWWINDOW) && !w->sizeMoveSent) SendSizeMove(hwnd);
  if (topLevel && (flags & SWP_HIDEWINDOW) && Targets().active == hwnd) ActivateAnotherWindow(hwnd);
  if (topLevel && !(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && Find(hwnd) &&
      (Find(hwnd)->style & WS_VISIBLE))
    ActivateWindow(hwnd, WA_ACTIVE);
  return TRUE;
}

void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  if (!Find(hwnd)) return;
  PlaceChange c;
  // Negative sizes become zero, so the rectangle is never inverted. Style and z-order are left
  // unset and stay as they are.
  c.rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  c.redraw = repaint != FALSE;
  ChangePlace(hwnd, c);
}

void GetClientRect(HWND hwnd, RECT* r) {
  if (!r) return;
  *r = RECT{};
  if (hwnd == State().desktop && hwnd != HWND{}) {
    *r = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return;
  }
  if (Window* w = Find(hwnd)) *r = ClientLocalRect(*w);
}

void GetWindowRect(HWND hwnd, RECT* r) {
  if (!r) return;
  *r = RECT{};
  if (hwnd == State().desktop && hwnd != HWND{}) {
    *r = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return;
  }
  if (Window* w = Find(hwnd)) *r = WindowScreenRect(*w);
}

void ScreenToClient(HWND hwnd, POINT* p) {
  Window* w = Find(hwnd);
  if (!w || !p) return;
  POINT o = ClientOrigin(*w);
  p->x -= o.x;
  p->y -= o.y;
}

void ClientToScreen(HWND hwnd, POINT* p) {
  Window* w = Find(hwnd);
  if (!w || !p) return;
  POINT o = ClientOrigin(*w);
  p->x += o.x;
  p->y += o.y;
}

// A null or unknown handle counts as origin (0,0), that is, screen coordinates. From origin
// (100,50) to origin (30,20), the point (5,5) becomes (75,35).
void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  if (!points) return;
  POINT a{0, 0}, b{0, 0};
  if (Window* w = Find(from)) a = ClientOrigin(*w);
  if (Window* w = Find(to)) b = ClientOrigin(*w);
  for (UINT i = 0; i < count; ++i) {
    points[i].x += a.x - b.x;
    points[i].y += a.y - b.y;
  }
}

HWND WindowFromPoint(POINT pt) {
  HWND h = WindowAtPoint(pt, true);
  return h != HWND{} ? h : State().desktop;
}

// For the desktop or null, the point is in screen coordinates and is tested against top-level
// windows; otherwise it is in the parent's client coordinates. Outside the client area the result
// is null; inside it but on no child, the parent.
HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  UserState& s = State();
  if (parent == s.desktop || parent == HWND{}) {
    for (HWND h : ChildList(HWND{})) {
      Window* w = Find(h);
      if (w && Footprint(*w).Contains(pt.x, pt.y)) return h;
    }
    return s.desktop;
  }
  Window* p = Find(parent);
  if (!p) return HWND{};
  RECT local = ClientLocalRect(*p);
  if (pt.x < local.left || pt.y < local.top || pt.x >= local.right || pt.y >= local.bottom)
    return HWND{};
  for (HWND h : p->children) {
    Window* c = Find(h);
    if (!c) continue;
    // Right and bottom edges are exclusive. The first hit wins, which is the topmost direct child;
    // visibility is not tested, so hidden children count too.
    if (pt.x >= c->rect.left && pt.x < c->rect.right && pt.y >= c->rect.top &&
        pt.y < c->rect.bottom)
      return h;
  }
  return parent;
}
