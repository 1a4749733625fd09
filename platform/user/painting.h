// Painting as the window manager drives it: what becomes visible is either drawn at once by USER
// (frames, the desktop) or added to the update region of the window that shows it, and WM_PAINT
// follows from update regions when the queue is empty.
#pragma once

#include "platform/gdi/region.h"
#include "platform/user/user_state.h"

namespace platform::user {

// The screen area (screen coordinates) has to be drawn again: every shown window takes its part
// (its frame drawn whole when the queue next looks for paints, as its client is painted then;
// the client part added to its update region with erasing), the desktop the rest, now. A frame
// drawn later is drawn once however many exposures and redraws came before it.
void Expose(const Region& screenArea);
// A shown window moved by (dx, dy) without changing its size, frame or place in the z-order:
// `before` and `after` are what it showed there and shows here (screen coordinates). Its pixels
// that were visible and stay visible are copied along, since everything a window draws moves
// with it (brushes are solid, the caret is drawn only when the screen is presented); the rest of
// both areas is exposed.
void ExposeMove(const Region& before, const Region& after, int dx, int dy);
// The whole screen again (resize, colour change, a backend that just started).
void RepaintEverything();
// The whole screen the first time the queue is looked at; nothing after that.
void PaintScreenOnce();
// Adds to the window's update region (client coordinates, cut to the client area). Children
// that lie under it are invalidated too when the window does not clip them.
void InvalidateClientRegion(Window& w, const Region& clientArea, bool erase);
// Draws the desktop background within the area (screen coordinates).
void PaintDesktop(const Region& screenArea);

// The next WM_PAINT (or WM_PAINTICON for an icon of a class with an icon): shown windows in
// z-order, parents before children, for the filter window (0: any).
bool FindPaintMessage(HWND filter, MSG& out);
bool AnyPaintPending();

// Outstanding DCs follow their windows after the layout changed.
void RefreshOutstandingDCs();
// The window a DC that USER handed out draws on; 0 for screen DCs and handles not USER's.
HWND WindowOfDc(HDC hdc);
// A destroyed window's DCs are freed.
void ReleaseWindowDCs(HWND hwnd);

}  // namespace platform::user
