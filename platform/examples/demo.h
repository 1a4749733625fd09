// The platform demo: a small 16-bit style program that shows what the platform draws. It is
// not KaDu; it exists to look at the desktop (and to test the backends end to end).
//
// Windows, all top-level, created by WinMain (demo_main.cpp):
//   "Platform demo: text"     class DemoText, TEXTPROC (demo_text.cpp): lines in the system
//                             font and in a 24-pixel Arial; each left click adds a line that
//                             says where it was. Closing it ends the program.
//   "Platform demo: drawing"  class DemoDrawing, DRAWINGPROC (demo_drawing.cpp): a fan of
//                             coloured lines, a rectangle, an ellipse and a bitmap made with
//                             CreateBitmap, drawn as is and stretched; a left click toggles the
//                             background between yellow and cyan.
//   "Platform demo: colours"  class DemoColours, COLOURSPROC (demo_colours.cpp): the sixteen
//                             colours of the VGA palette as labelled swatches.
//   "Iconic demo"             class DemoText, shown minimised: a desktop icon with its title.
#pragma once

#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/runtime/winmain.h"
#include "platform/user/user.h"

// Where the windows open, so that tests can click into them (screen coordinates, 1024x768).
constexpr RECT kDemoTextRect = {40, 40, 500, 360};
constexpr RECT kDemoDrawingRect = {530, 40, 990, 360};
constexpr RECT kDemoColoursRect = {40, 390, 500, 620};

// The drawing window's two backgrounds.
constexpr COLORREF kDemoYellow = RGB(255, 255, 160);
constexpr COLORREF kDemoCyan = RGB(160, 255, 255);

// Program-wide values made at start.
extern HINSTANCE hDemoInstance;
extern HWND hwndDemoText;
extern HFONT hDemoArial;      // the 24-pixel Arial, made once
extern HBITMAP hDemoPicture;  // the 32x32 picture, made once

LRESULT TEXTPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DRAWINGPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT COLOURSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The 32x32 picture of the drawing window, made with CreateBitmap from pixels built here.
HBITMAP MakeDemoPicture();
