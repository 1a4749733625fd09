// What the tests of the state block, placements, settings and fonts share: a run of the program's
// platform on the headless desktop, the program-wide values start-up would make, and top-level
// windows that own a Window state block as the program's windows do.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "dirwin/startup_list.h"
#include "options/fonts.h"
#include "options/settings.h"
#include "platform/testing/test_desktop.h"
#include "platform/win16.h"
#include "shell/tests/host_files.h"

namespace kadu_test {

inline constexpr const char* kStateWindowClass = "StateTestWindow";

// A window that allocates its state block while it is created and frees it when destroyed.
inline LRESULT StateWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: allocStateBlock(hwnd); return 0;
    case WM_DESTROY: freeStateBlock(hwnd); return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline int LoopMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  hInstance = instance;
  MSG msg;
  while (GetMessage(&msg, HWND{}, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}

// The program-wide values these modules read, as start-up makes them, and the test window class.
// Lists of an earlier run are forgotten (their handles died with that run's platform).
inline void StartProgramValues() {
  hwndMain = HWND{};
  hFaces = HGLOBAL{};
  faceCount = 0;
  waitCursor = LoadCursor(HINSTANCE{}, IDC_WAIT);
  screenWidth = GetSystemMetrics(SM_CXSCREEN);
  screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HDC hdcInfo = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  displayBitsPerPixel = GetDeviceCaps(hdcInfo, BITSPIXEL);
  displayPlanes = GetDeviceCaps(hdcInfo, PLANES);
  DeleteDC(hdcInfo);
  KADU_FONTCHANGED = RegisterWindowMessage("KADU_FONTCHANGED");
  buildSettingsPaths();
  buildStartupListPath();
  WNDCLASS wc;
  wc.lpfnWndProc = StateWindowProc;
  wc.cbWndExtra = 2;
  wc.hInstance = hInstance;
  wc.lpszClassName = kStateWindowClass;
  RegisterClass(&wc);
}

inline HWND CreateStateWindow(LPCSTR caption, DWORD style = WS_OVERLAPPEDWINDOW, int x = 40,
                              int y = 50, int width = 300, int height = 200) {
  return CreateWindow(kStateWindowClass, caption, style, x, y, width, height, HWND{}, HMENU{},
                      hInstance, nullptr);
}

// Runs the body inside the program's run, after the answers queued on the desktop before it.
inline void RunOnDesktop(platform::testing::TestDesktop& desktop, std::function<void()> body) {
  bool ran = false;
  desktop.Check([&ran, body = std::move(body)] {
    StartProgramValues();
    body();
    ran = true;
  });
  EXPECT_EQ(desktop.Run(&LoopMain), 0);
  EXPECT_TRUE(ran) << "the run ended before the test's body";
  // The run's handles died with its platform; the next run must not take them for its own.
  hwndMain = HWND{};
  hFaces = HGLOBAL{};
  faceCount = 0;
}

using kadu_files::ProfileValue;
using kadu_files::ReadHostFile;
using kadu_files::WriteHostFile;

}  // namespace kadu_test
