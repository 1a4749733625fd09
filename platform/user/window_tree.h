// The window tree as the rest of USER walks it: ancestry, z-order, coordinates, visibility and
// the windows under a point. Everything here reads the state; nothing sends a message.
#pragma once

#include <vector>

#include "platform/gdi/region.h"
#include "platform/user/user_state.h"

namespace platform::user {

bool IsChildStyle(const Window& w);
bool IsTopLevel(const Window& w);
bool IsIconicWindow(const Window& w);  // a minimised top-level window
// The children of a window (the desktop's are the top-level windows), front to back.
std::vector<HWND>& ChildList(HWND parent);
// The top-level window that hwnd belongs to (itself when top-level), 0 for unknown handles.
HWND TopLevelOf(HWND hwnd);
bool IsDescendant(HWND ancestor, HWND hwnd);  // true when hwnd is ancestor or inside it

// Screen position of the parent's client (0,0): the origin of the window's rect and client.
POINT ParentClientOrigin(const Window& w);
POINT ClientOrigin(const Window& w);  // the window's own client (0,0) on the screen
RECT WindowScreenRect(const Window& w);
RECT ClientScreenRect(const Window& w);
RECT ClientLocalRect(const Window& w);  // (0,0) to the client size
RECT OffsetRectBy(RECT r, int dx, int dy);

// Visible all the way up: WS_VISIBLE here and on every ancestor, no ancestor minimised.
bool IsShown(const Window& w);
// The screen area a top-level window covers: its rectangle, or for an icon the icon and its
// title below it.
Region Footprint(const Window& w);
// What of the window can be seen on the screen: cut to its ancestors' client areas, without
// what windows above it cover (siblings that clip, and every top-level window above), without
// its own children when it clips them (clientOnly with WS_CLIPCHILDREN).
Region VisibleRegion(const Window& w, bool clientOnly);

// The deepest shown window under a screen point: the top-level window whose footprint holds it,
// then its shown children. With enabledOnly, disabled children are passed over (input goes to
// their parent). 0 over the bare desktop.
HWND WindowAtPoint(POINT screenPt, bool enabledOnly);

// Moves the window to the front of its siblings; a top-level window takes the windows it owns
// with it, above itself.
void RaiseInZOrder(HWND hwnd);

}  // namespace platform::user
