// The scroll bars that WS_VSCROLL and WS_HSCROLL give a window: their range and position, how
// they look (Windows 3.1: arrow buttons at both ends, a grey shaft, a square thumb) and how the
// mouse drives them (WM_VSCROLL / WM_HSCROLL to the window).
#pragma once

#include "platform/user/screen_painter.h"
#include "platform/user/user_state.h"

namespace platform::user {

// Draws one bar of the window in its screen rectangle.
void DrawScrollBar(const Window& w, int bar, const RECT& screenRect, ScreenPainter& painter);
// Runs the mouse on a bar from a button press at pt (screen coordinates) until it is released:
// arrows and the shaft repeat while held, the thumb is dragged; ends with SB_ENDSCROLL.
void TrackScrollBar(HWND hwnd, int bar, POINT pt);

}  // namespace platform::user
