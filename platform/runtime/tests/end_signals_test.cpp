// The signals that ask a process to end: the first is a closed host window (the session ends in
// order, every window told), a second ends the process at once, an ignored one stays ignored.
#include "platform/runtime/end_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "platform/testing/test_desktop.h"
#include "platform/user/user.h"

namespace platform::runtime {
namespace {

bool endSessionTold = false;

LRESULT ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ENDSESSION && wParam) endSessionTold = true;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

int ProbeMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  WNDCLASS wc;
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = hInstance;
  wc.lpszClassName = "SignalProbe";
  RegisterClass(&wc);
  CreateWindow("SignalProbe", "Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, HWND{0},
               HMENU{0}, hInstance, nullptr);
  MSG msg;
  while (GetMessage(&msg, HWND{0}, 0, 0)) DispatchMessage(&msg);
  return static_cast<int>(msg.wParam);
}

TEST(EndSignals, AnEndSignalEndsTheSessionAsAClosedHostWindow) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    testing::TestDesktop desktop;
    endSessionTold = false;
    ListenForEndSignals();
    desktop.Check([&] {
      ::raise(signal);
      // The next look at the host takes it: every window is told the session ends, and the
      // loop's quit is queued, before the desktop's own input would run out.
      MSG quit;
      EXPECT_TRUE(PeekMessage(&quit, HWND{0}, WM_QUIT, WM_QUIT, PM_NOREMOVE));
      EXPECT_TRUE(endSessionTold);
    });
    EXPECT_EQ(desktop.Run(&ProbeMain), 0);
    StopListeningForEndSignals();
  }
}

TEST(EndSignals, ASecondSignalEndsAtOnceAndAnIgnoredOneStaysIgnored) {
  EXPECT_EXIT(
      {
        ListenForEndSignals();
        ::raise(SIGTERM);
        ::raise(SIGTERM);
        ::_exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(
      {
        ::signal(SIGHUP, SIG_IGN);
        ListenForEndSignals();
        ::raise(SIGHUP);
        ::raise(SIGHUP);
        ::_exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace platform::runtime
