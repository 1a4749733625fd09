// The program's start-up and its end, in the parts that WinMain runs and that the tests run too:
// the program's resources, metrics, classes and shared pictures (startProgramResources), the
// program-wide lists and settings (startProgramLists), and their release after the loop
// (releaseProgramObjects).
#include "shell/program_start.h"

#include "core/program.h"
#include "core/settings_files.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "dirwin/startup_list.h"
#include "dirwin/statusbar.h"
#include "drives/drives.h"
#include "filelist/icons.h"
#include "flashback/flashback.h"
#include "options/fonts.h"
#include "options/settings.h"
#include "resources/program_resources.h"
#include "shell/shell.h"

namespace {

// Only what differs between the classes is held here; registerClasses fills in the fields they
// share.
struct ClassRecord {
  LPCSTR name;
  WNDPROC procedure;
  UINT style;
  LPCSTR icon;  // nullptr for none
  HBRUSH background;
};

// The six classes, in the order they are registered.
bool registerClasses() {
  // A class background may be a system colour index plus one in place of a brush, so these five
  // classes own no brush that would need deleting.
  const HBRUSH windowColour = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  const ClassRecord classes[] = {
      {kMainClass, MAINPROC, CS_BYTEALIGNWINDOW | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, "KADU",
       windowColour},
      {kRemovableDriveClass, DISKPROC, CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW,
       "DISKREMOVABLE", windowColour},
      {kHardDriveClass, DISKPROC, CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW, "DISKHARD",
       windowColour},
      {kRemoteDriveClass, DISKPROC, CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW, "DISKREMOTE",
       windowColour},
      {kDirectoryClass, DIRPROC, CS_BYTEALIGNWINDOW | CS_DBLCLKS | CS_HREDRAW, "FOLDER",
       windowColour},
      {kStatusBarClass, STSBARPROC, CS_HREDRAW | CS_VREDRAW, nullptr, GetStockBrush(LTGRAY_BRUSH)},
  };
  for (const ClassRecord& record : classes) {
    // The structure starts uninitialised, so each of its ten fields has to be set on every pass,
    // the null and zero ones included.
    WNDCLASS wc;
    wc.style = record.style;
    wc.lpfnWndProc = record.procedure;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 2;  // the Window state block
    wc.hInstance = hInstance;
    wc.hIcon = record.icon != nullptr ? LoadIcon(hInstance, record.icon) : HICON{};
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    wc.hbrBackground = record.background;
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = record.name;
    // The first failure ends the loop; classes registered before it stay registered.
    if (!RegisterClass(&wc)) return false;
  }
  return true;
}

// The position of a name is the icon's index in builtinIcons and also the second index of
// sharedPictures, so reordering the names changes which picture each index gives.
constexpr LPCSTR kBuiltinIconNames[kBuiltinIconCount] = {"FOLDER", "PFOLDER", "SELFOLDER",
                                                         "FILE",   "FILEA",   "FILEE"};
constexpr LPCSTR kDragCursorNames[kDragCursorCount] = {
    "DRPFIL_NOTALLOWED", "DRPFIL_SINGLE", "DRPFIL_MULTIPLE", "MOVFIL_SINGLE", "MOVFIL_MULTIPLE"};

// An information context is enough here, since the device is only asked for its capabilities and
// nothing is drawn.
void readDisplayFormat() {
  HDC hdcInfo = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  displayBitsPerPixel = GetDeviceCaps(hdcInfo, BITSPIXEL);
  displayPlanes = GetDeviceCaps(hdcInfo, PLANES);
  DeleteDC(hdcInfo);
}

// A menu resource loads as a bar, while a context menu needs a popup, so the bar's first submenu
// is returned. The result is null when the resource cannot be loaded.
HMENU firstPopupOf(LPCSTR menuName) {
  HMENU hMenu = LoadMenu(hInstance, menuName);
  return hMenu != HMENU{} ? GetSubMenu(hMenu, 0) : HMENU{};
}

// Reads statusBarHeight, so startProgramResources must have set it before this runs.
void createStatusFont() {
  StatusFontSize size = statusFontSizeFor(statusBarHeight);
  statusFont = CreateFont(size.height, size.width, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
}

void readMetrics() {
  systemIconWidth = GetSystemMetrics(SM_CXICON);
  systemIconHeight = GetSystemMetrics(SM_CYICON);
  iconSpacingX = GetSystemMetrics(SM_CXICONSPACING);
  iconSpacingY = GetSystemMetrics(SM_CYICONSPACING);
  screenWidth = GetSystemMetrics(SM_CXSCREEN);
  screenHeight = GetSystemMetrics(SM_CYSCREEN);
}

// Converts each built-in icon once per picture size, so the icons must be loaded first. The
// bitmaps belong to sharedPictures until releaseProgramResources deletes them.
void makeSharedPictures() {
  for (PictureSize size : {kLargePicture, kSmallPicture, kNormalPicture}) {
    for (int icon = 0; icon < kBuiltinIconCount; ++icon)
      sharedPictures[size][icon] = iconToBitmap(builtinIcons[icon], size);
  }
}

// Everything but the windows that the start loads, in its order; false when a class cannot be
// registered.
bool loadProgramResources() {
  // Registration comes first, so a failure returns before any of the icons, pens and bitmaps below
  // are made.
  if (!registerClasses()) return false;
  // The number is assigned at run time and is the same for every caller that registers this
  // string, so it cannot serve as a case label.
  KADU_FONTCHANGED = RegisterWindowMessage("KADU_FONTCHANGED");
  for (int icon = 0; icon < kBuiltinIconCount; ++icon)
    builtinIcons[icon] = LoadIcon(hInstance, kBuiltinIconNames[icon]);
  rightMenuPopup = firstPopupOf("RIGHTMENU");
  rightMenu2Popup = firstPopupOf("RIGHTMENU2");
  dropHighlightPen = CreatePen(PS_SOLID, 3, RGB(0, 0, 128));
  // Has the same width as the highlight pen; a thinner one would leave the edges of a highlight
  // line standing when drawn over it.
  dropErasePen = CreatePen(PS_SOLID, 3, GetSysColor(COLOR_WINDOW));
  for (int cursor = 0; cursor < kDragCursorCount; ++cursor)
    dragCursors[cursor] = LoadCursor(hInstance, kDragCursorNames[cursor]);
  buildSettingsPaths();
  buildStartupListPath();
  greyPen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  whitePen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  blackPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  createStatusFont();
  hAccelTable = LoadAccelerators(hInstance, "MyAcc");
  readMetrics();
  makeSharedPictures();
  hSmlIcoBitmap = LoadBitmap(hInstance, "SMLICO");
  return true;
}

}  // namespace

// The instance handle and the resource table come first because the later loads by name use them.
// The status bar height must precede loadProgramResources, which sizes the status font from it.
bool startProgramResources(HINSTANCE hInst) {
  hInstance = hInst;
  registerProgramResources(hInstance);
  waitCursor = LoadCursor(HINSTANCE{}, IDC_WAIT);
  // With a caption of 20 and a border of 1, for example, the status bar is 19 pixels high.
  statusBarHeight = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
  readDisplayFormat();
  return loadProgramResources();
}

// hwndMain must already exist, because the face list is built for that window.
void startProgramLists() {
  // The routine is looked up by ordinal, not by name; the pointer is null if USER has no such
  // export.
  closeMenuProc = reinterpret_cast<CloseMenuProc>(
      GetProcAddress(GetModuleHandle("USER"), MAKEINTRESOURCE(187)));
  readStartupSettings();
  createIconCache();
  // The face list starts from none: a handle left from an earlier run in the same process (the
  // tests start the program many times) must not be freed as if it were this run's list.
  hFaces = HGLOBAL{};
  // Reset together with hFaces, so that the count never describes a list that is gone.
  faceCount = 0;
  buildFaceList(hwndMain);
  // The history is created before loadFlashBack, the last step, reads the saved one.
  createFlashBack();
  renameEditor = HWND{};  // no rename editor is open
  loadFlashBack();
}

// Handles are set to null after deletion, so a later start in the same process finds no stale
// ones. The hourglass is left out because it is a system cursor, which the program does not own.
void releaseProgramResources() {
  DeleteObject(hSmlIcoBitmap);
  DeleteObject(dropHighlightPen);
  DeleteObject(dropErasePen);
  DeleteObject(greyPen);
  DeleteObject(whitePen);
  DeleteObject(blackPen);
  DeleteObject(statusFont);
  // The loop takes references so that the null is written into the array itself, not into a copy.
  for (HCURSOR& cursor : dragCursors) {
    DestroyCursor(cursor);
    cursor = HCURSOR{};
  }
  for (HICON& icon : builtinIcons) {
    DestroyIcon(icon);
    icon = HICON{};
  }
  for (PictureSize size : {kLargePicture, kSmallPicture, kNormalPicture}) {
    for (HBITMAP& picture : sharedPictures[size]) {
      DeleteObject(picture);
      picture = HBITMAP{};
    }
  }
  hSmlIcoBitmap = HBITMAP{};
  statusFont = HFONT{};
  dropHighlightPen = dropErasePen = greyPen = whitePen = blackPen = HPEN{};
}

void releaseProgramLists() {
  releaseIconCache();
  releaseFaceList();
  releaseFlashBack();
}

void releaseProgramObjects() {
  releaseProgramResources();
  releaseProgramLists();
}
