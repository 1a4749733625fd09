// The non-client area as the window manager lays it out, hit-tests and draws it, Windows 3.1
// style: black borders, the grey sizing frame, the caption (blue and white when active, white
// and black when not), the system-menu box with its bar, the minimise and maximise buttons,
// the window scroll bars, and for an icon the title below it.
#pragma once

#include <string_view>

#include "platform/gdi/region.h"
#include "platform/user/user_state.h"

namespace platform::user {

enum class FrameKind { kNone, kThin, kDialog, kThick };

// All rectangles in window coordinates ((0,0) the window's top left); absent parts are empty.
struct NcLayout {
  FrameKind frame = FrameKind::kNone;
  int border = 0;    // thickness of the frame
  RECT caption;      // the caption band, its separator line below it excluded
  RECT captionText;  // between the boxes
  RECT sysBox;
  RECT minBox;
  RECT maxBox;
  RECT vscroll;
  RECT hscroll;
  RECT client;
};

// The style's frame: overlapped windows always have a caption and at least a thin border.
FrameKind FrameOf(DWORD style, DWORD exStyle);
bool HasCaption(DWORD style);
int BorderWidth(FrameKind frame);
// The layout of a window of that style and size, its scroll bars as their state says.
NcLayout LayoutNonClient(const Window& w, int width, int height);
// The client rectangle (parent coordinates) of a window at `rect`.
RECT ClientFromWindowRect(const Window& w, const RECT& rect);

// DefWindowProc's WM_NCHITTEST: the HT code of a screen point.
LRESULT HitTestWindow(const Window& w, POINT screenPt);

// Where an icon's title goes (screen coordinates), below the icon, for its text.
RECT IconTitleRect(const Window& w);

// Draws the window's frame, caption, boxes and scroll bars (an icon: its title) within clip
// (screen coordinates); active chooses the caption colours.
void DrawNonClient(const Window& w, const Region& clip);
// Redraws the whole non-client area (and an icon's title) where it can be seen.
void RedrawFrame(HWND hwnd);
// Redraws what shows whether the window is active (WM_NCACTIVATE): the caption's title band,
// and the border too where its active and inactive colours differ; the caption boxes and the
// scroll bars look the same either way and are left as they are.
void RedrawActivationLook(HWND hwnd);
// Whether the window shows itself as active (its caption colours).
bool ShowsActive(const Window& w);

// A pressed or released look of a caption button while the mouse holds it.
void DrawCaptionButton(const Window& w, LRESULT hit, bool pressed);

}  // namespace platform::user
