// MAINPROC: the main window, the program's own icon. It deletes the files dropped on it (the
// shredder), starts the undelete program on a right double click, carries the program-wide
// commands in its system menu, and owns the program's life: its close sequence closes every
// other window and ends the run.
#include "core/program.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "dirwin/startup_list.h"
#include "drives/drives.h"
#include "fileops/fileops.h"
#include "flashback/flashback.h"
#include "options/fonts.h"
#include "options/option_menus.h"
#include "options/placement.h"
#include "options/settings.h"
#include "resources/program_resources.h"
#include "shell/shell.h"

namespace {

// Set by a close that prepared for the end of Windows: the start-up list then holds the
// windows that were open at that moment. The end-of-session close that follows finds no
// directory window left to record, and deleting the list then would make the next start
// reopen nothing; so it keeps the list instead.
bool startupListKept = false;

// ---- Command 100: the system menu ----------------------------------------------------------

void onBuildSystemMenu(HWND hwnd) {
  buildSystemMenu(hwnd, TRUE);
  reopenStartupWindows();
}

// ---- The shredder --------------------------------------------------------------------------

// Deletes one dropped file, asking first when it is read-only. Folders are left alone: they
// are never deleted here, and their attributes are not touched either.
void shredFile(LPCSTR path) {
  UINT attributes = 0;
  if (_dos_getfileattr(path, &attributes) != 0) attributes = 0;
  if (attributes & _A_SUBDIR) return;
  if (attributes & _A_RDONLY) {
    MessageBeep(MB_ICONQUESTION);
    char question[320];
    wsprintf(question, "%s Is Read Only.  Delete Anyway?", path);
    if (MessageBox(hwndMain, question, "Warning", MB_ICONQUESTION | MB_OKCANCEL) != IDOK) return;
    _dos_setfileattr(path, attributes & ~_A_RDONLY);
  }
  _unlink(path);
}

void onDropFiles(HDROP hDrop, HWND hwndSource) {
  // A copy is running (this drop came through its pump): nothing is deleted under it.
  if (refuseWhileCopying(hwndMain)) {
    DragFinish(hDrop);
    return;
  }
  HCURSOR hPrevious = SetCursor(waitCursor);
  UINT count = DragQueryFile(hDrop, 0xFFFF, nullptr, 0);
  POINT point;
  DragQueryPoint(hDrop, &point);
  for (UINT i = 0; i < count; ++i) {
    char path[256];
    if (DragQueryFile(hDrop, i, path, sizeof path) == 0) continue;
    shredFile(path);
  }
  DragFinish(hDrop);
  // The window the files came from lists them no longer.
  if (hwndSource != HWND{} && IsWindow(hwndSource))
    PostMessage(hwndSource, WM_COMMAND, kCmdUpdateWindow, 0);
  SetCursor(hPrevious);
}

// ---- The close sequence --------------------------------------------------------------------

// Sends WM_CLOSE with the close code to every window of the class until none is left. Each
// such window destroys itself; one that would not is destroyed here, so the loop always ends.
void closeAllOfClass(LPCSTR className, WPARAM closeCode) {
  HWND hwnd;
  while ((hwnd = FindWindow(className, nullptr)) != HWND{}) {
    SendMessage(hwnd, WM_CLOSE, closeCode, 0);
    if (IsWindow(hwnd) && FindWindow(className, nullptr) == hwnd) DestroyWindow(hwnd);
  }
}

LRESULT closeSequence(HWND hwnd, bool prepareForExit) {
  HCURSOR hPrevious = SetCursor(waitCursor);
  WPARAM closeCode = prepareForExit ? kCloseForWindowsExit : kCloseProgram;
  bool keepList = startupListKept && FindWindow(kDirectoryClass, nullptr) == HWND{};
  if (!keepList) beginStartupList();
  startupListKept = false;
  saveFlashBack();
  closeAllOfClass(kDirectoryClass, closeCode);
  saveStartupList();
  closeAllOfClass(kRemovableDriveClass, closeCode);
  closeAllOfClass(kHardDriveClass, closeCode);
  closeAllOfClass(kRemoteDriveClass, closeCode);
  saveWindowPlacement(hwnd);
  if (prepareForExit) {
    startupListKept = true;
    SetCursor(hPrevious);
    return 1;
  }
  destroyOptionMenus(hwnd, "destroy vmenu Failed");
  deleteWindowFont(hwnd);
  freeStateBlock(hwnd);
  SetCursor(hPrevious);
  DestroyWindow(hwnd);
  return 0;
}

// ---- Messages ------------------------------------------------------------------------------

LRESULT onCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!allocStateBlock(hwnd)) return 0;
  DragAcceptFiles(hwnd, TRUE);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT onCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (wParam == kCmdBuildSystemMenu) onBuildSystemMenu(hwnd);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT onMenuSelect(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LOWORD(lParam) == 0xFFFF && HIWORD(lParam) == 0 &&
      onOptionMenuClosed(hwnd, message, wParam, LOWORD(lParam), HIWORD(lParam)))
    return DefWindowProc(hwnd, message, wParam, lParam);
  return 0;
}

}  // namespace

LRESULT MAINPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return onCreate(hwnd, message, wParam, lParam);
    case WM_DESTROY: PostQuitMessage(0); return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_QUERYENDSESSION: return 2;
    case WM_ENDSESSION:
      if (wParam != 0) closeSequence(hwnd, false);
      return 0;
    case WM_CLOSE: return closeSequence(hwnd, lParam == kPrepareForExit);
    case WM_NCLBUTTONDBLCLK: return closeSequence(hwnd, false);
    case WM_QUERYOPEN: return 0;
    case WM_ACTIVATEAPP:
      if (wParam == 0) return DefWindowProc(hwnd, message, wParam, lParam);
      ShowWindow(hwnd, SW_SHOWNA);
      return 0;
    case WM_USER: SetActiveWindow(hwnd); return 0;
    case kOpenPlaceMessage: openPostedPlace(static_cast<ATOM>(wParam)); return 0;
    case WM_NCRBUTTONDBLCLK: startUndeleteProgram(); return 0;
    case WM_DROPFILES:
      onDropFiles(static_cast<HDROP>(wParam), static_cast<HWND>(LOWORD(lParam)));
      return 0;
    case WM_COMMAND: return onCommand(hwnd, message, wParam, lParam);
    case WM_SYSCOMMAND: return onWindowSystemCommand(hwnd, message, wParam, lParam, TRUE);
    case WM_INITMENUPOPUP:
      if (onOptionMenuPopup(hwnd, message, wParam, LOWORD(lParam), HIWORD(lParam)))
        return DefWindowProc(hwnd, message, wParam, lParam);
      return 0;
    case WM_MENUSELECT: return onMenuSelect(hwnd, message, wParam, lParam);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
