// The program's test fixture: a run of the program's platform on the headless desktop with the
// program-wide values start-up makes (StartProgramValues, RunOnDesktop: the program's own
// start-up without its windows), or a run of the whole program (desktop.Run(&WinMain)) with
// steps between idle points (Then, Settle); finding the program's windows and reading their
// captions and positions; and the host-file helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "dirwin/startup_list.h"
#include "dirwin/statusbar.h"
#include "options/fonts.h"
#include "options/settings.h"
#include "platform/testing/test_desktop.h"
#include "platform/win16.h"
#include "shell/program_start.h"
#include "shell/tests/host_files.h"

namespace kadu_test {

using platform::testing::TestDesktop;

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

// The program-wide values as start-up makes them (the program's own start-up, without its
// windows), the status bar's first text, and the test window class. Lists of an earlier run are
// forgotten (their handles died with that run's platform).
inline void StartProgramValues() {
  hwndMain = HWND{};
  hFaces = HGLOBAL{};
  faceCount = 0;
  startProgramResources(hInstance);
  lstrcpy(statusText, "Welcome");
  markFreeSpaceStale();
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

// A real directory window (DIRPROC) on the directory its caption names, with an Arial font of 13
// pixels in place of its own, so that a test measures texts in a known font. A caption that
// names no reachable directory (a file, a missing directory, a drive that is gone, nothing) is
// given to a window of the C: root after it was made, as when a directory goes away under an
// open window. discardDirectoryWindow releases it with everything it owns.
inline HWND MakeDirectoryWindow(LPCSTR caption, DWORD style, int x, int y, int width, int height) {
  std::string directory = caption;
  directory = directory.substr(0, directory.find(' '));
  find_t found{};
  const UINT error = _dos_findfirst((directory + "\\*.*").c_str(),
                                    _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &found);
  _dos_findclose(&found);
  const bool reachable =
      !directory.empty() && error != DOSERR_PATH_NOT_FOUND && error != DOSERR_INVALID_DRIVE;
  HWND hwnd = CreateWindow(kDirectoryClass, reachable ? caption : "C: ", style, x, y, width, height,
                           HWND{}, HMENU{}, hInstance, nullptr);
  if (!reachable) SetWindowText(hwnd, caption);
  HFONT hOwnFont = static_cast<HFONT>(GetStateField(hwnd, hFont));
  if (hOwnFont != HFONT{}) DeleteObject(hOwnFont);
  HFONT hTestFont = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SetStateField(hwnd, hFont, static_cast<WORD>(hTestFont));
  return hwnd;
}

// Runs the body inside the program's run, after the answers queued on the desktop before it.
inline void RunOnDesktop(platform::testing::TestDesktop& desktop, std::function<void()> body) {
  bool ran = false;
  desktop.Check([&ran, body = std::move(body)] {
    StartProgramValues();
    body();
    // What start-up made is released as the program releases it after its loop.
    releaseProgramResources();
    ran = true;
  });
  EXPECT_EQ(desktop.Run(&LoopMain), 0);
  EXPECT_TRUE(ran) << "the run ended before the test's body";
  // The run's handles died with its platform; the next run must not take them for its own.
  hwndMain = HWND{};
  hFaces = HGLOBAL{};
  faceCount = 0;
}

// The top-level windows of a class, in z-order.
inline std::vector<HWND> WindowsOfClass(LPCSTR className) {
  struct Search {
    LPCSTR className;
    std::vector<HWND> found;
  } search{className, {}};
  EnumWindows(
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        char name[64];
        GetClassName(hwnd, name, sizeof name);
        if (lstrcmpi(name, s->className) == 0) s->found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline std::string Caption(HWND hwnd) {
  char text[300] = "";
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

// The middle of a window's icon (or of the window), in screen coordinates.
inline POINT Centre(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Runs the body when the program is idle; the body may queue further steps, which run after it.
inline void Then(TestDesktop& desktop, std::function<void()> body) {
  desktop.Check(std::move(body));
}

// A step that makes input, so that the messages the program posted itself are handled before
// the next check runs.
inline void Settle(TestDesktop& desktop) {
  desktop.Move(1, 1);
}

// A window that records the WM_COMMAND ids it receives: a stand-in for a window of another
// kind where a test only asks what was sent to it.
inline std::vector<UINT>& RecordedCommands() {
  static std::vector<UINT> commands;
  return commands;
}

inline HWND CreateRecorderWindow(HINSTANCE instance) {
  static constexpr LPCSTR kClass = "KaduTestRecorder";
  WNDCLASS wc;
  wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (msg == WM_COMMAND) RecordedCommands().push_back(wParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
  };
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kClass;
  RegisterClass(&wc);
  RecordedCommands().clear();
  HWND hwnd = CreateWindow(kClass, "Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                           HWND{}, HMENU{}, instance, nullptr);
  SetActiveWindow(hwnd);
  SetFocus(hwnd);
  return hwnd;
}

// The stop beeps of the run so far.
inline size_t StopBeeps(const TestDesktop& desktop) {
  size_t stops = 0;
  for (UINT beep : desktop.Beeps()) stops += beep == MB_ICONHAND;
  return stops;
}

using kadu_files::ProfileValue;
using kadu_files::ReadHostFile;
using kadu_files::WriteHostFile;
inline std::string Profile(LPCSTR section, LPCSTR key, LPCSTR file) {
  return kadu_files::ProfileValue(section, key, file);
}

}  // namespace kadu_test

// The name the tests of the running program know the fixture by.
namespace kadu_run = kadu_test;
