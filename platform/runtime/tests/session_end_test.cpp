// The end of the session as the runtime sees it, in-process on the test harness: ExitWindows
// ends the program's loop and leaves the runtime the flag that asks for a new start.
#include <gtest/gtest.h>

#include "platform/runtime/run.h"
#include "platform/testing/test_desktop.h"
#include "platform/user/user.h"

namespace platform::runtime {
namespace {

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

int LoopMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  WNDCLASS wc;
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = hInstance;
  wc.lpszClassName = "SessionProbe";
  RegisterClass(&wc);
  CreateWindow("SessionProbe", "Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, HWND{0},
               HMENU{0}, hInstance, nullptr);
  MSG msg;
  while (GetMessage(&msg, HWND{0}, 0, 0)) DispatchMessage(&msg);
  return static_cast<int>(msg.wParam);
}

TEST(SessionEnd, ExitWindowsEndsTheLoopAndAsksForARestartOnlyWhenTold) {
  struct Case {
    bool callExit;
    DWORD code;
    bool restart;
  };
  for (const Case& c :
       {Case{true, 0, false}, Case{true, EW_RESTARTWINDOWS, true}, Case{false, 0, false}}) {
    SCOPED_TRACE(c.code);
    testing::TestDesktop desktop;
    if (c.callExit) {
      desktop.Check([&] {
        EXPECT_TRUE(ExitWindows(c.code, 0));
        MSG quit;
        EXPECT_TRUE(PeekMessage(&quit, HWND{0}, WM_QUIT, WM_QUIT, PM_NOREMOVE));
      });
    }
    EXPECT_EQ(desktop.Run(&LoopMain), 0);
    EXPECT_EQ(SessionEndRequested(), c.callExit);
    EXPECT_EQ(RestartRequested(), c.restart);
  }
}

}  // namespace
}  // namespace platform::runtime
