// The program-wide values that WinMain makes at start and every window of the program reads:
// the instance and the main window, display and system metrics, the shared icons and their
// pictures, pens, fonts, cursors, the context menus, the accelerator table, the registered
// font-change message and the paths of the program's own settings files. Each is set once at
// start (shell/program_start.cpp) and stays valid until the message loop has ended.
#pragma once

#include "platform/win16.h"

// ---- The instance and the main window ------------------------------------------------------

extern HINSTANCE hInstance;
extern HWND hwndMain;

// ---- Metrics, read once at start -----------------------------------------------------------

extern HCURSOR waitCursor;       // the system hourglass
extern int statusBarHeight;      // system caption height minus system border height
extern int displayBitsPerPixel;  // the display's colour format, for bitmaps made to match it
extern int displayPlanes;
extern int systemIconWidth, systemIconHeight;
extern int iconSpacingX, iconSpacingY;
extern int screenWidth, screenHeight;

// ---- The six built-in icons and their eighteen pictures ------------------------------------

// The order is that of loading, of making the pictures and of releasing them.
enum BuiltinIcon { kFolderIcon, kPFolderIcon, kSelFolderIcon, kFileIcon, kFileAIcon, kFileEIcon };
constexpr int kBuiltinIconCount = 6;
// The picture sizes; the pictures are made large first, then small, then normal.
enum PictureSize { kLargePicture, kSmallPicture, kNormalPicture };
constexpr int kPictureSizeCount = 3;

extern HICON builtinIcons[kBuiltinIconCount];
extern HBITMAP sharedPictures[kPictureSizeCount][kBuiltinIconCount];
extern HBITMAP hSmlIcoBitmap;  // the strip of the internal small pictures (SMLICO)

// ---- Pens, the status font, the drag cursors -----------------------------------------------

extern HPEN dropHighlightPen, dropErasePen;  // the outline of a drop target, and its erasing
extern HPEN greyPen, whitePen, blackPen;     // the status bar's sunken relief
extern HFONT statusFont;

enum DragCursor { kDropNotAllowed, kDropSingle, kDropMultiple, kMoveSingle, kMoveMultiple };
constexpr int kDragCursorCount = 5;
extern HCURSOR dragCursors[kDragCursorCount];

// ---- Menus, accelerators, messages ---------------------------------------------------------

extern HMENU rightMenuPopup;   // the entry context menu (first popup of RIGHTMENU)
extern HMENU rightMenu2Popup;  // the window context menu (first popup of RIGHTMENU2)
extern HACCEL hAccelTable;     // MyAcc
extern UINT KADU_FONTCHANGED;  // the registered message posted after a window's font changed
// The system routine that ends any menu tracking (USER's export 187), or NULL.
using CloseMenuProc = void (*)();
extern CloseMenuProc closeMenuProc;

// ---- The program's settings files in the Windows directory ---------------------------------

constexpr int kPathBufferSize = 256;
extern char defaultsFilePath[kPathBufferSize];  // KaDu.ini

// The paths the context menu, the command dialogs and their commands share: sourcePath the
// item acted upon (the Run dialog starts with it), targetPath the destination or new name.
// They keep the values of the last menu, dialog or rename that set them.
extern char sourcePath[kPathBufferSize];
extern char targetPath[kPathBufferSize];

// The program's name: the main window's caption, the stem of its settings files.
inline constexpr const char* kProgramName = "KaDu";

// ---- Program-wide settings, read once at start (options/settings.cpp) ---------------------

constexpr int kFaceNameSize = 40;  // a face name of at most 39 characters and its zero

extern char defaultFaceName[kFaceNameSize];  // DefFonts FaceName, "Arial" when unset
extern BOOL wysiwygFonts;                    // DefFonts WYSIWYG: draw the Font menu in the faces
extern BOOL wysiwygFlashBack;                // DefFonts WYSIWYGflash: FlashBack items as pictures

// ---- Computations of the start-up ----------------------------------------------------------

// The status bar font's cell height and average width for a status bar height: two thirds of
// the bar, and a third of that; a width of exactly 1 becomes 0 so that the font's own
// proportions decide.
struct StatusFontSize {
  int height;
  int width;
};
StatusFontSize statusFontSizeFor(int barHeight);
