// Showing and hiding, and the three states of a top-level window: normal, minimised (a desktop
// icon in the arrangement slots along the bottom of the screen) and maximised.
#include <algorithm>

#include "platform/user/nonclient.h"
#include "platform/user/painting.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

// Side of a desktop icon in pixels. Slot positions, overlap tests and anchoring all derive from
// it, so a minimised window's rectangle is a 32x32 square.
constexpr int kIconSize = 32;

RECT IconRectAt(POINT p) {
  return RECT{p.x, p.y, p.x + kIconSize, p.y + kIconSize};
}

// Rectangles are half-open, so icons that only touch do not overlap: one ending at x = 32 and one
// starting there fail the test 32 < 32.
bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Slots fill from the left along the bottom row, then in rows going up. On a 640x480 screen with
// spacing 75 and 8 columns, index 9 is column 1, row 1: x = 75 + 21 = 96, y = 480 - 150 + 2 = 332.
POINT SlotPosition(int index, int columns) {
  int sx = GetSystemMetrics(SM_CXICONSPACING), sy = GetSystemMetrics(SM_CYICONSPACING);
  int col = index % columns, row = index / columns;
  return POINT{col * sx + (sx - kIconSize) / 2, GetSystemMetrics(SM_CYSCREEN) - (row + 1) * sy + 2};
}

// At least one column, because SlotPosition divides by this number.
int SlotColumns() {
  return std::max(1, GetSystemMetrics(SM_CXSCREEN) / GetSystemMetrics(SM_CXICONSPACING));
}

// The rectangle a maximised window takes: the screen, its frame just outside.
RECT MaximizedRect(HWND hwnd) {
  Window* w = Find(hwnd);
  int b = w ? BorderWidth(FrameOf(w->style, w->exStyle)) : 0;
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  MINMAXINFO mmi;
  // Defaults come first, as the window may edit them in its WM_GETMINMAXINFO handler. With a
  // border of 4 on 640x480 they are 648x488 at (-4,-4), which puts the frame outside the screen.
  // Of the answer only the maximum position and size are used here.
  mmi.ptMaxSize = POINT{sw + 2 * b, sh + 2 * b};
  mmi.ptMaxPosition = POINT{-b, -b};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{sw + 2 * b, sh + 2 * b};
  if (w && w->hasMaxPos) mmi.ptMaxPosition = w->maxPos;
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
              mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
}

void Show(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  if (!(w->style & WS_VISIBLE)) {
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    // The WM_SHOWWINDOW handler can destroy the window, so the pointer from before the call must
    // not be used again.
    w = Find(hwnd);
    if (!w) return;
    PlaceChange c;
    c.style = w->style | WS_VISIBLE;
    ChangePlace(hwnd, c);
  }
  w = Find(hwnd);
  // Reached for a window that was already visible too: the size and move messages go out on a show
  // if they have not been sent yet.
  if (w && !w->sizeMoveSent) SendSizeMove(hwnd);
}

void Hide(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return;
  SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
  w = Find(hwnd);
  if (!w) return;
  PlaceChange c;
  c.style = w->style & ~WS_VISIBLE;
  ChangePlace(hwnd, c);
  // With the window already hidden, a focus inside it goes to the parent, or to nothing for a
  // window without one. Capture and then activation follow, and the window is looked up again
  // because these calls may run window code.
  if (IsDescendant(hwnd, Targets().focus)) {
    Window* p = Find(w->parent);
    ChangeFocus(p ? w->parent : HWND{});
  }
  ReleaseCaptureWithin(hwnd);
  w = Find(hwnd);
  if (w && IsTopLevel(*w) && Targets().active == hwnd) ActivateAnotherWindow(hwnd);
}

}  // namespace

// Takes the first slot that no iconic top-level window overlaps. The window named by except is
// ignored, so its own present place does not count against it. The search is bounded; if 4096
// slots are taken it returns slot 0, overlap or not.
POINT NextIconSlot(HWND except) {
  int columns = SlotColumns();
  for (int i = 0; i < 4096; ++i) {
    RECT slot = IconRectAt(SlotPosition(i, columns));
    bool taken = false;
    for (HWND h : ChildList(HWND{})) {
      const Window* o = Find(h);
      if (!o || h == except || !IsIconicWindow(*o)) continue;
      if (Overlaps(o->rect, slot)) {
        taken = true;
        break;
      }
    }
    if (!taken) return POINT{slot.left, slot.top};
  }
  return SlotPosition(0, columns);
}

namespace {

// The whole icon must lie on the screen and clear of the other icons. A place partly off the edge
// is refused even when nothing else is there.
bool IconPlaceFree(HWND hwnd, POINT p) {
  RECT r = IconRectAt(p);
  if (r.left < 0 || r.top < 0 || r.right > GetSystemMetrics(SM_CXSCREEN) ||
      r.bottom > GetSystemMetrics(SM_CYSCREEN))
    return false;
  for (HWND h : ChildList(HWND{})) {
    const Window* o = Find(h);
    if (o && h != hwnd && IsIconicWindow(*o) && Overlaps(o->rect, r)) return false;
  }
  return true;
}

// Keeps an icon's distance to the nearer edge when the screen changes; the system metrics must
// already hold the new size. Going from 640 to 800 wide, x = 500 has its centre at 516, past 320,
// and becomes 660, still 140 from the right edge. x = 100 stays.
POINT Anchored(POINT p, int oldWidth, int oldHeight) {
  if (p.x + kIconSize / 2 > oldWidth / 2) p.x += GetSystemMetrics(SM_CXSCREEN) - oldWidth;
  if (p.y + kIconSize / 2 > oldHeight / 2) p.y += GetSystemMetrics(SM_CYSCREEN) - oldHeight;
  return p;
}

}  // namespace

POINT FreeIconPlace(HWND hwnd, POINT wanted) {
  return IconPlaceFree(hwnd, wanted) ? wanted : NextIconSlot(hwnd);
}

void FollowScreenResize(int oldWidth, int oldHeight) {
  std::vector<std::pair<HWND, POINT>> icons;
  for (HWND h : ChildList(HWND{})) {
    Window* w = Find(h);
    if (!w) continue;
    // Remembered icon places are moved for windows that are not minimised now as well, so a later
    // minimise finds a place that suits the new screen.
    if (w->hasMinPos) w->minPos = Anchored(w->minPos, oldWidth, oldHeight);
    if (IsIconicWindow(*w))
      icons.push_back({h, Anchored({w->rect.left, w->rect.top}, oldWidth, oldHeight)});
  }
  // Out of the way first, so that each icon is judged against the others' new places only.
  for (auto& [h, p] : icons) {
    if (Window* w = Find(h)) w->rect = IconRectAt(POINT{-1000, -1000});
  }
  for (auto& [h, p] : icons) {
    Window* w = Find(h);
    if (!w) continue;
    POINT place = FreeIconPlace(h, p);
    // The wanted place may have been taken, so the place really given is the one remembered.
    if (w->hasMinPos) w->minPos = place;
    PlaceChange c;
    c.rect = IconRectAt(place);
    ChangePlace(h, c);
  }
}

void FitMaximizedWindows() {
  // MaximizedRect sends a message to each window, whose handler can create or destroy windows. The
  // loop therefore runs over a copied list and looks each handle up again.
  std::vector<HWND> tops = ChildList(HWND{});
  for (HWND h : tops) {
    Window* w = Find(h);
    if (!w || !(w->style & WS_MAXIMIZE)) continue;
    PlaceChange c;
    c.rect = MaximizedRect(h);
    ChangePlace(h, c);
  }
}

void MinimizeWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !IsTopLevel(*w) || (w->style & WS_MINIMIZE)) return;
  // RestoreWindow reads this flag to bring the icon back maximised instead of at its normal size.
  w->restoreToMaximized = (w->style & WS_MAXIMIZE) != 0;
  // An icon takes no focus, so it is dropped before the style changes. Window code may run here,
  // hence the second lookup.
  if (IsDescendant(hwnd, Targets().focus)) ChangeFocus(HWND{});
  w = Find(hwnd);
  if (!w) return;
  POINT pos = w->hasMinPos ? FreeIconPlace(hwnd, w->minPos) : NextIconSlot(hwnd);
  PlaceChange c;
  c.style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
  c.rect = IconRectAt(pos);
  ChangePlace(hwnd, c);
}

void MaximizeWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !IsTopLevel(*w) || (w->style & WS_MAXIMIZE)) return;
  RECT r = MaximizedRect(hwnd);
  // Working out the rectangle sent WM_GETMINMAXINFO, which may have ended the window.
  w = Find(hwnd);
  if (!w) return;
  PlaceChange c;
  c.style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
  c.rect = r;
  ChangePlace(hwnd, c);
}

void RestoreWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !IsTopLevel(*w)) return;
  // A window minimised from maximised returns to maximised. The flag is cleared at once, so the
  // next restore falls through to normalRect.
  if ((w->style & WS_MINIMIZE) && w->restoreToMaximized) {
    w->restoreToMaximized = false;
    RECT r = MaximizedRect(hwnd);
    w = Find(hwnd);
    if (!w) return;
    PlaceChange c;
    c.style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
    c.rect = r;
    ChangePlace(hwnd, c);
    return;
  }
  if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
  PlaceChange c;
  c.style = w->style & ~(WS_MINIMIZE | WS_MAXIMIZE);
  c.rect = w->normalRect;
  ChangePlace(hwnd, c);
}

}  // namespace platform::user

using namespace platform::user;

BOOL ShowWindow(HWND hwnd, int cmd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  bool top = IsTopLevel(*w);
  bool activate = false;
  switch (cmd) {
    case SW_HIDE: Hide(hwnd); return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      // The state changes before Show, so a hidden window first appears in its new state instead
      // of flashing at the old size.
      MinimizeWindow(hwnd);
      Show(hwnd);
      if (cmd == SW_SHOWMINIMIZED) activate = true;
      // SW_MINIMIZE hands activation to another window, while SW_SHOWMINIMIZED leaves the icon
      // active and SW_SHOWMINNOACTIVE changes nothing here.
      if (cmd == SW_MINIMIZE && top && Targets().active == hwnd) ActivateAnotherWindow(hwnd);
      break;
    case SW_SHOWMAXIMIZED:
      MaximizeWindow(hwnd);
      Show(hwnd);
      activate = true;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
      RestoreWindow(hwnd);
      Show(hwnd);
      activate = cmd != SW_SHOWNOACTIVATE;
      break;
    case SW_SHOW:
      Show(hwnd);
      activate = true;
      break;
    case SW_SHOWNA: Show(hwnd); break;
    default: return wasVisible;
  }
  // Only a top-level window that survived the messages sent above is activated.
  if (activate && top && Find(hwnd)) ActivateWindow(hwnd, WA_ACTIVE);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && IsShown(*w)) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && (w->style & WS_MINIMIZE)) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && (w->style & WS_MAXIMIZE)) ? TRUE : FALSE;
}

void CloseWindow(HWND hwnd) {
  ShowWindow(hwnd, SW_MINIMIZE);
}

BOOL OpenIcon(HWND hwnd) {
  if (!IsIconic(hwnd)) return FALSE;
  // The request goes through the window procedure, which may refuse it, so the result is read from
  // the state afterwards.
  SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  return IsIconic(hwnd) ? FALSE : TRUE;
}

void ArrangeIconicWindows(HWND) {
  std::vector<HWND> icons;
  for (HWND h : ChildList(HWND{})) {
    Window* w = Find(h);
    if (w && IsIconicWindow(*w) && (w->style & WS_VISIBLE)) icons.push_back(h);
  }
  // Far from the screen first, so that every slot is free when its turn comes.
  for (HWND h : icons) {
    if (Window* w = Find(h)) w->rect = RECT{-1000, -1000, -1000 + 32, -1000 + 32};
  }
  for (HWND h : icons) {
    Window* w = Find(h);
    if (!w) continue;
    // Slots are given in ChildList order. Each icon is placed before the next asks, so the next
    // one finds that slot taken.
    POINT p = NextIconSlot(h);
    PlaceChange c;
    c.rect = RECT{p.x, p.y, p.x + 32, p.y + 32};
    ChangePlace(h, c);
  }
  RepaintEverything();
}
