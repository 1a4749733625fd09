// The program-wide values (program.h). WinMain fills them at start; until then they read as
// none, which every user of them already treats as "not there".
#include "core/program.h"

HINSTANCE hInstance{};
HWND hwndMain{};

HCURSOR waitCursor{};
int statusBarHeight = 0;
int displayBitsPerPixel = 0;
int displayPlanes = 0;
int systemIconWidth = 0, systemIconHeight = 0;
int iconSpacingX = 0, iconSpacingY = 0;
int screenWidth = 0, screenHeight = 0;

HICON builtinIcons[kBuiltinIconCount] = {};
HBITMAP sharedPictures[kPictureSizeCount][kBuiltinIconCount] = {};
HBITMAP hSmlIcoBitmap{};

HPEN dropHighlightPen{}, dropErasePen{};
HPEN greyPen{}, whitePen{}, blackPen{};
HFONT statusFont{};
HCURSOR dragCursors[kDragCursorCount] = {};

HMENU rightMenuPopup{};
HMENU rightMenu2Popup{};
HACCEL hAccelTable{};
UINT KADU_FONTCHANGED = 0;
CloseMenuProc closeMenuProc = nullptr;

char defaultsFilePath[kPathBufferSize] = "";
char sourcePath[kPathBufferSize] = "";
char targetPath[kPathBufferSize] = "";

char defaultFaceName[kFaceNameSize] = "Arial";
BOOL wysiwygFonts = TRUE;
BOOL wysiwygFlashBack = TRUE;

StatusFontSize statusFontSizeFor(int barHeight) {
  StatusFontSize size;
  size.height = (2 * barHeight) / 3;
  size.width = size.height / 3;
  if (size.width == 1) size.width = 0;
  return size;
}
