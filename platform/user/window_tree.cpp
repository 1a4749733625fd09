/*
 * Answers questions of ancestry, screen position, visibility and hit testing by climbing parent
 * handles through Find or descending the front-to-back child lists. Positions are worked out
 * afresh from parent-relative rectangles on each call, so moving a parent moves its descendants
 * without touching their records. Clipping and hit testing build on these positions, and both read
 * the list order as z-order. Raising a window reorders that same list in place; repainting is left
 * to the caller.
 */
#include "platform/user/window_tree.h"

#include <algorithm>

#include "platform/gdi/gdi_internal.h"
#include "platform/user/nonclient.h"

namespace platform::user {

bool IsChildStyle(const Window& w) {
  return (w.style & WS_CHILD) != 0;
}

bool IsTopLevel(const Window& w) {
  return w.parent == HWND{};
}

bool IsIconicWindow(const Window& w) {
  return (w.style & WS_MINIMIZE) && IsTopLevel(w);
}

// Find refuses the desktop's handle as well as 0, so top-level windows, whose parent is 0, reach
// the desktop's list here; so does a stale handle. The reference is to the live list, and
// reordering it changes the z-order.
std::vector<HWND>& ChildList(HWND parent) {
  UserState& s = State();
  if (Window* p = Find(parent)) return p->children;
  return s.windows.Find(s.desktop)->children;
}

HWND TopLevelOf(HWND hwnd) {
  Window* w = Find(hwnd);
  while (w && w->parent != HWND{}) {
    Window* p = Find(w->parent);
    if (!p) break;
    w = p;
  }
  return w ? w->handle : HWND{};
}

bool IsDescendant(HWND ancestor, HWND hwnd) {
  if (ancestor == HWND{}) return false;
  for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
    if (w->handle == ancestor) return true;
  }
  return false;
}

POINT ParentClientOrigin(const Window& w) {
  if (const Window* p = Find(w.parent)) return ClientOrigin(*p);
  return POINT{0, 0};
}

// Recurses with ParentClientOrigin until the parent is 0. A child whose client starts at (10,20),
// in a top-level window whose client starts at (100,50), gets (110,70).
POINT ClientOrigin(const Window& w) {
  POINT o = ParentClientOrigin(w);
  return POINT{o.x + w.client.left, o.y + w.client.top};
}

RECT OffsetRectBy(RECT r, int dx, int dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

RECT WindowScreenRect(const Window& w) {
  POINT o = ParentClientOrigin(w);
  return OffsetRectBy(w.rect, o.x, o.y);
}

RECT ClientScreenRect(const Window& w) {
  POINT o = ParentClientOrigin(w);
  return OffsetRectBy(w.client, o.x, o.y);
}

RECT ClientLocalRect(const Window& w) {
  return RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

// The window's own WS_MINIMIZE is not tested, so an icon counts as shown while its children do
// not.
bool IsShown(const Window& w) {
  if (!(w.style & WS_VISIBLE)) return false;
  for (const Window* p = Find(w.parent); p; p = Find(p->parent)) {
    if (!(p->style & WS_VISIBLE) || (p->style & WS_MINIMIZE)) return false;
  }
  return true;
}

Region Footprint(const Window& w) {
  Region r(WindowScreenRect(w));
  if (IsIconicWindow(w)) r.Add(IconTitleRect(w));
  return r;
}

Region VisibleRegion(const Window& w, bool clientOnly) {
  if (!IsShown(w)) return Region();
  Region vis(clientOnly ? ClientScreenRect(w) : WindowScreenRect(w));
  if (IsIconicWindow(w) && !clientOnly) vis = Footprint(w);
  // Cut to every ancestor's client area, and take away the siblings above at each level.
  const Window* level = &w;
  for (;;) {
    const Window* parent = Find(level->parent);
    const std::vector<HWND>& siblings = ChildList(level->parent);
    bool clipSiblings = IsTopLevel(*level) || (level->style & WS_CLIPSIBLINGS);
    if (clipSiblings) {
      for (HWND h : siblings) {
        // The list runs front to back, so stopping at the window itself subtracts only what lies
        // above it.
        if (h == level->handle) break;
        const Window* sib = Find(h);
        if (!sib || !(sib->style & WS_VISIBLE)) continue;
        if (IsTopLevel(*sib)) {
          vis.Subtract(Footprint(*sib));
        } else {
          vis.Subtract(WindowScreenRect(*sib));
        }
      }
    }
    if (!parent) break;
    vis.Intersect(ClientScreenRect(*parent));
    level = parent;
  }
  if (clientOnly && (w.style & WS_CLIPCHILDREN) && !IsIconicWindow(w)) {
    for (HWND h : w.children) {
      const Window* c = Find(h);
      if (c && (c->style & WS_VISIBLE)) vis.Subtract(WindowScreenRect(*c));
    }
  }
  const Surface& screen = gdi::Screen();
  vis.Intersect(RECT{0, 0, screen.Width(), screen.Height()});
  return vis;
}

namespace {

bool Contains(const RECT& r, POINT p) {
  // Right and bottom edges are exclusive: a rectangle from 0 to 10 holds 9 but not 10, so
  // adjoining windows never both claim a point.
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

HWND WindowAtPoint(POINT pt, bool enabledOnly) {
  UserState& s = State();
  HWND found{};
  for (HWND h : ChildList(s.desktop)) {
    const Window* w = Find(h);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    if (Footprint(*w).Contains(pt.x, pt.y)) {
      found = h;
      break;
    }
  }
  if (found == HWND{}) return HWND{};
  // Down through the children whose window holds the point.
  for (;;) {
    const Window* w = Find(found);
    // A point on the frame, or anywhere on an icon and its title, belongs to the window itself,
    // not to a child.
    if (!w || IsIconicWindow(*w) || !Contains(ClientScreenRect(*w), pt)) return found;
    HWND next{};
    for (HWND h : w->children) {
      const Window* c = Find(h);
      if (!c || !(c->style & WS_VISIBLE)) continue;
      if (enabledOnly && (c->style & WS_DISABLED)) continue;
      if (Contains(WindowScreenRect(*c), pt)) {
        next = h;
        break;
      }
    }
    if (next == HWND{}) return found;
    found = next;
  }
}

void RaiseInZOrder(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  std::vector<HWND>& list = ChildList(w->parent);
  auto moveToFront = [&list](HWND h) {
    auto it = std::find(list.begin(), list.end(), h);
    if (it == list.end()) return;
    list.erase(it);
    list.insert(list.begin(), h);
  };
  moveToFront(hwnd);
  if (!IsTopLevel(*w)) return;
  // Owned windows stay above their owner: bring them up too, keeping their own order, each
  // with the windows it owns in turn.
  std::vector<HWND> owned;
  // Collected before raising, because each recursive call reorders the list being walked.
  for (HWND h : list) {
    const Window* o = Find(h);
    if (o && o->owner == hwnd) owned.push_back(h);
  }
  // Back to front keeps the order: with A and B owned by O, [O,A,B] becomes [B,O,A], then [A,B,O].
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) RaiseInZOrder(*it);
}

}  // namespace platform::user
