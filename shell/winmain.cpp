// WinMain: the program's start (one instance, metrics, classes, resources, the main window and
// the drive windows, the program-wide settings and lists), the one message loop, and the
// release of every program-wide object after the loop.
#include "core/program.h"
#include "core/window_classes.h"
#include "dirwin/rename_editor.h"
#include "drives/drives.h"
#include "options/placement.h"
#include "resources/command_ids.h"
#include "shell/program_start.h"
#include "shell/shell.h"

namespace {

// The program's icon sits near the lower right corner of the screen.
bool createMainWindow() {
  hwndMain = CreateWindow(kMainClass, kProgramName, WS_OVERLAPPEDWINDOW | WS_MINIMIZE,
                          screenWidth - iconSpacingX, screenHeight - iconSpacingY, 36, 36, HWND{},
                          HMENU{}, hInstance, nullptr);
  if (hwndMain == HWND{}) return false;
  restoreWindowPlacement(hwndMain);
  ShowWindow(hwndMain, SW_SHOW);
  return true;
}

int runMessageLoop() {
  MSG msg;
  while (GetMessage(&msg, HWND{}, 0, 0)) {
    if (!TranslateAccelerator(msg.hwnd, hAccelTable, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace

int WinMain(HINSTANCE hInst, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  // One KaDu per Windows directory: a second start hands its places to the first one, which
  // opens them, or else brings it forward, and ends.
  if (hPrevInstance != HINSTANCE{}) {
    HWND hwndRunning = FindWindow(kMainClass, nullptr);
    if (hwndRunning != HWND{} && postCommandLinePlaces(hwndRunning, lpCmdLine) == 0)
      PostMessage(hwndRunning, WM_USER, 0, 0);
    return 0;
  }

  HCURSOR hPreviousCursor = SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
  if (!startProgramResources(hInst) || !createMainWindow()) return 0;
  // A drive without a medium must fail quietly instead of asking the user.
  SetErrorMode(SEM_FAILCRITICALERRORS);
  createDriveWindows();

  startProgramLists();
  PostMessage(hwndMain, WM_COMMAND, kCmdBuildSystemMenu, 0);
  makeAlphaEditInstance();
  postCommandLinePlaces(hwndMain, lpCmdLine);
  SetCursor(hPreviousCursor);

  int exitCode = runMessageLoop();

  hPreviousCursor = SetCursor(waitCursor);
  freeAlphaEditInstance();
  releaseProgramObjects();
  SetCursor(hPreviousCursor);
  hwndMain = HWND{};
  return exitCode;
}
