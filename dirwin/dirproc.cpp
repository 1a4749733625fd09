// DIRPROC: the directory window's life (creation, size, painting, closing) and the routing of
// its messages to the handlers of their concerns.
#include <cstring>

#include "dirwin/dirwin.h"
#include "drives/drives.h"
#include "options/fonts.h"
#include "options/option_menus.h"
#include "options/settings.h"
#include "resources/program_resources.h"
#include "shell/placement.h"
#include "shell/program.h"
#include "shell/shell.h"
#include "shell/state_block.h"

namespace {

constexpr int kCaptionSize = 300;

// The window's directory, the first word of its caption.
int windowDirectory(HWND hwnd, LPSTR lpPath, int cbPath) {
  return windowIdentity(hwnd, lpPath, cbPath);
}

// A window is made only for a directory that exists: an empty directory is fine, a missing
// path is not, and neither is a drive that does not exist (a start-up list or a FlashBack
// entry may name one that has gone).
bool directoryExists(HWND hwnd) {
  char pattern[kCaptionSize];
  windowDirectory(hwnd, pattern, sizeof pattern - 4);
  lstrcat(pattern, "\\*.*");
  find_t found{};
  UINT error = _dos_findfirst(pattern, _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &found);
  _dos_findclose(&found);
  return error != DOSERR_PATH_NOT_FOUND && error != DOSERR_INVALID_DRIVE;
}

void buildSystemMenu(HWND hwnd) {
  HMENU hSystemMenu = GetSystemMenu(hwnd, FALSE);
  HMENU hOptions = buildOptionMenus(hwnd);
  loadWindowOptions(hwnd);
  SetStateField(hwnd, hFont, static_cast<WORD>(createWindowFont(HFONT{}, hwnd)));
  HMENU hFlashBack = createFlashBackMenu(hwnd);
  AppendMenu(hSystemMenu, MF_SEPARATOR, 0U, static_cast<LPCSTR>(nullptr));
  AppendMenu(hSystemMenu, MF_STRING, kSysRun, "Ru&n...");
  AppendMenu(hSystemMenu, MF_POPUP, hOptions, "&Options");
  AppendMenu(hSystemMenu, MF_POPUP, hFlashBack, "&FlashBack");
}

void createStatusBar(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  HWND hwndBar = CreateWindow(kStatusBarClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0,
                              client.bottom - statusBarHeight, screenWidth, statusBarHeight, hwnd,
                              HMENU{}, hInstance, nullptr);
  if (hwndBar == HWND{}) return;
  ShowWindow(hwndBar, SW_SHOWNORMAL);
  UpdateWindow(hwndBar);
  SetStateField(hwnd, hwndStatus, static_cast<WORD>(hwndBar));
}

LRESULT onCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!directoryExists(hwnd)) {
    MessageBeep(MB_ICONHAND);
    return -1;
  }
  if (!allocStateBlock(hwnd)) return -1;
  buildSystemMenu(hwnd);
  DragAcceptFiles(hwnd, TRUE);
  createStatusBar(hwnd);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void onSize(HWND hwnd, WPARAM kind, int clientHeight) {
  HWND hwndBar = static_cast<HWND>(GetStateField(hwnd, hwndStatus));
  if (hwndBar != HWND{} && kind != SIZE_MINIMIZED) {
    MoveWindow(hwndBar, 0, clientHeight - statusBarHeight, screenWidth, statusBarHeight, TRUE);
  }
}

void onPaint(HWND hwnd) {
  if (!GetUpdateRect(hwnd, nullptr, FALSE)) return;
  PAINTSTRUCT paint;
  BeginPaint(hwnd, &paint);
  EndPaint(hwnd, &paint);
}

// Update Window: the caption follows a new volume label of the drive, and the window is
// drawn again.
void onUpdateWindow(HWND hwnd) {
  char path[kCaptionSize];
  if (windowDirectory(hwnd, path, sizeof path) == 0) return;
  char caption[kCaptionSize];
  directoryCaption(path, caption, sizeof caption);
  SetWindowText(hwnd, caption);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The start-up list holds the windows open at the last orderly close; only the key is read
// back, the value records the scroll position for whoever reads the file.
void recordInStartupList(HWND hwnd) {
  char path[kCaptionSize];
  if (windowDirectory(hwnd, path, sizeof path) == 0 || startupListPath[0] == '\0') return;
  char value[48];
  wsprintf(value, "%d %d open ", static_cast<int>(static_cast<short>(GetStateField(hwnd, topRow))),
           static_cast<int>(static_cast<short>(GetStateField(hwnd, firstVisible))));
  WritePrivateProfileString("WindowInfo", path, value, startupListPath);
}

// A drive window that opened this window forgets it, so that its next open request makes a
// new one. The window kind is told by its class: in a directory window the same word holds
// an index, which must never be taken for a window.
void releaseOpenerLink(HWND hwnd) {
  HWND hwndFrom = static_cast<HWND>(GetStateField(hwnd, hwndOpener));
  if (hwndFrom == HWND{} || !IsWindow(hwndFrom)) return;
  char className[32];
  GetClassName(hwndFrom, className, sizeof className);
  if (lstrcmpi(className, kRemovableDriveClass) == 0 || lstrcmpi(className, kHardDriveClass) == 0 ||
      lstrcmpi(className, kRemoteDriveClass) == 0) {
    if (static_cast<HWND>(GetStateField(hwndFrom, hwndLinked)) == hwnd)
      SetStateField(hwndFrom, hwndLinked, 0);
  }
}

void onClose(HWND hwnd, WPARAM closeCode) {
  if (closeCode == kCloseProgram || closeCode == kCloseForWindowsExit) recordInStartupList(hwnd);
  saveWindowPlacement(hwnd);
  releaseOpenerLink(hwnd);
  destroyOptionMenus(hwnd, "destroy fvmenu Failed");
  deleteWindowFont(hwnd);
  freeStateBlock(hwnd);
  DestroyWindow(hwnd);
}

// The undelete program runs in this directory, as the current directory of the current drive.
void onUndelete(HWND hwnd) {
  char path[kCaptionSize];
  if (windowDirectory(hwnd, path, sizeof path) == 0) {
    MessageBox(hwnd, "what a title", "", MB_OK);
  } else {
    AnsiUpper(path);
    _chdir(path);
    _chdrive(static_cast<BYTE>(path[0]) - 64);
  }
  startUndeleteProgram();
}

LRESULT onMenuSelect(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LOWORD(lParam) != 0xFFFF || HIWORD(lParam) != 0) return 0;
  onOptionMenuClosed(hwnd, message, wParam, LOWORD(lParam), HIWORD(lParam));
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT onCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case kCmdUpdateWindow: onUpdateWindow(hwnd); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

LRESULT DIRPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A new font means new text sizes: the window refreshes as for Update Window.
  if (message == KADU_FONTCHANGED && KADU_FONTCHANGED != 0) {
    message = WM_COMMAND;
    wParam = kCmdUpdateWindow;
    lParam = 0;
  }
  switch (message) {
    case WM_CREATE: return onCreate(hwnd, message, wParam, lParam);
    case WM_SIZE: onSize(hwnd, wParam, HIWORD(lParam)); return 0;
    case WM_PAINT: onPaint(hwnd); return 0;
    case WM_CLOSE: onClose(hwnd, wParam); return 0;
    case WM_NCRBUTTONDBLCLK: onUndelete(hwnd); return 0;
    case WM_COMMAND: return onCommand(hwnd, message, wParam, lParam);
    case WM_SYSCOMMAND:
      if (onSystemCommand(hwnd, wParam, FALSE)) return DefWindowProc(hwnd, message, wParam, lParam);
      return 0;
    case WM_INITMENUPOPUP:
      if (onOptionMenuPopup(hwnd, message, wParam, LOWORD(lParam), HIWORD(lParam)))
        return DefWindowProc(hwnd, message, wParam, lParam);
      return 0;
    case WM_MENUSELECT: return onMenuSelect(hwnd, message, wParam, lParam);
    case WM_DROPFILES:
      // Receiving files needs the copy engine, which the program does not have yet; the drop
      // is released untouched.
      DragFinish(static_cast<HDROP>(wParam));
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
