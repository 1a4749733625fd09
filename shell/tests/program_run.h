// What the tests of the running program share: finding its windows on the headless desktop,
// reading their captions and icon positions, and chaining steps that need positions known
// only while the program runs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/test_desktop.h"
#include "platform/win16.h"
#include "shell/tests/host_files.h"

namespace kadu_run {

using platform::testing::TestDesktop;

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

using kadu_files::ReadHostFile;
using kadu_files::WriteHostFile;
inline std::string Profile(LPCSTR section, LPCSTR key, LPCSTR file) {
  return kadu_files::ProfileValue(section, key, file);
}

}  // namespace kadu_run
