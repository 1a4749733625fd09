// The platform demo: a small 16-bit style program that shows what the platform draws. It is
// not KaDu; it exists to look at the desktop (and to test the backends end to end).
//
// Windows, all top-level, created by WinMain (demo_main.cpp):
//   "Platform demo: text"     class DemoText, TEXTPROC (demo_text.cpp): lines in the system
//                             font and in a 24-pixel Arial, then a log of what happened: each
//                             left click adds a line that says where it was, and the menus and
//                             dialogs add theirs. A right click opens the demo's popup menu.
//                             Its system menu carries two extra popups. Closing it ends the
//                             program.
//   "Platform demo: drawing"  class DemoDrawing, DRAWINGPROC (demo_drawing.cpp): a fan of
//                             coloured lines, a rectangle, an ellipse and a bitmap made with
//                             CreateBitmap, drawn as is and stretched; a left click toggles the
//                             background between yellow and cyan.
//   "Platform demo: colours"  class DemoColours, COLOURSPROC (demo_colours.cpp): the sixteen
//                             colours of the VGA palette as labelled swatches.
//   "Iconic demo"             class DemoText, shown minimised: a desktop icon with its title.
//
// Menus (demo_menus.cpp): the text window's system menu gets "Pictures" (six bitmap items in
// two columns; choosing one shows it in the text window and names it in the caption) and
// "Options" (two check marks that change how the log is drawn, and a grayed item). The right
// click popup (TrackPopupMenu) holds the demo's commands, handled in demo_commands.cpp: the
// modal "Demo dialog" (demo_dialog.cpp, a template of the resource table), a question in a
// message box, the open-file dialog, and clearing the log.
#pragma once

#include <string>
#include <vector>

#include "platform/commdlg/commdlg.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/menus/menus.h"
#include "platform/runtime/winmain.h"
#include "platform/user/resources.h"
#include "platform/user/user.h"

// Where the windows open, so that tests can click into them (screen coordinates, 1024x768).
constexpr RECT kDemoTextRect = {40, 40, 500, 360};
constexpr RECT kDemoDrawingRect = {530, 40, 990, 360};
constexpr RECT kDemoColoursRect = {40, 390, 500, 620};

// The drawing window's two backgrounds.
constexpr COLORREF kDemoYellow = RGB(255, 255, 160);
constexpr COLORREF kDemoCyan = RGB(160, 255, 255);

// The system menu's extra commands. WM_SYSCOMMAND keeps the low four bits of its id for the
// system, so each id is a multiple of 16 below the system's own (0xF000 and up).
constexpr UINT IDM_PICTURE_FIRST = 0x0100;  // the six pictures: 0x0100, 0x0110, ... 0x0150
constexpr int kDemoPictureCount = 6;
constexpr UINT IDM_RULED = 0x0200;
constexpr UINT IDM_WIDE_MARGIN = 0x0210;
constexpr UINT IDM_NETWORK = 0x0220;  // always grayed: there is no network in the demo

// The right-click popup's commands (WM_COMMAND).
constexpr UINT IDM_DIALOG = 101;
constexpr UINT IDM_QUESTION = 102;
constexpr UINT IDM_OPEN_FILE = 103;
constexpr UINT IDM_CLEAR = 104;

// The demo dialog's controls.
constexpr int IDC_NAME = 201;   // ES_LOWERCASE
constexpr int IDC_CODE = 202;   // ES_UPPERCASE
constexpr int IDC_SHORT = 203;  // at most kDemoSizeLimit characters
constexpr int IDC_RED = 211;    // the colour's radio group: red, green, blue
constexpr int IDC_GREEN = 212;
constexpr int IDC_BLUE = 213;
constexpr int IDC_IN_CAPTION = 221;
constexpr int kDemoSizeLimit = 3;

// What the demo dialog last ended with OK; it opens with these values again.
struct DemoChoice {
  std::string name;
  std::string code;
  std::string size;
  int colour = IDC_RED;
  bool inCaption = false;
};

// Program-wide values made at start.
extern HINSTANCE hDemoInstance;
extern HWND hwndDemoText;
extern HFONT hDemoArial;                              // the 24-pixel Arial, made once
extern HBITMAP hDemoPicture;                          // the 32x32 picture, made once
extern HBITMAP hDemoMenuPictures[kDemoPictureCount];  // the bitmap items, drawn at start
extern int nDemoShownPicture;                         // the chosen one, -1 for none
extern BOOL bDemoRuled;                               // the Options popup's check marks
extern BOOL bDemoWideMargin;
extern DemoChoice demoChoice;

LRESULT TEXTPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DRAWINGPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT COLOURSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL DEMODLGPROC(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// The 32x32 picture of the drawing window, made with CreateBitmap from pixels built here.
HBITMAP MakeDemoPicture();

// The log of the text window (demo_text.cpp): the lines below the two font lines, oldest
// first; the oldest goes when it is full.
const std::vector<std::string>& DemoLines();
void AddDemoLine(const std::string& line);
void ClearDemoLines();

// Menus (demo_menus.cpp).
BOOL MakeDemoMenuPictures();
void FreeDemoMenuPictures();
const char* DemoPictureName(int index);
void AddDemoSystemMenuItems(HWND hwnd);
BOOL OnDemoSysCommand(HWND hwnd, WPARAM wParam);  // FALSE: not one of the demo's items
void ShowDemoPopup(HWND hwnd, POINT clientPoint);

// Commands of the popup (demo_commands.cpp).
void OnDemoCommand(HWND hwnd, UINT id);

// The dialog (demo_dialog.cpp): the resource table, and the dialog run modally over hwnd.
void RegisterDemoResources(HINSTANCE hInstance);
void RunDemoDialog(HWND hwnd);
