// A small program for the single-instance tests, run as a process on the headless backend.
// Its command line holds the places it was given, so the test hands it "MODE DIR" in the
// environment variable INSTANCE_PROBE:
//   wait   the first instance makes a window, writes DIR/ready, and waits (polling, for the
//          headless backend would end an idle program) until WM_USER + 1 arrives; it writes
//          "wParam lParam" to DIR/got and ends with 0, or with 7 after 20 seconds.
//   probe  writes "first" or "second" to DIR/probe.
//   exit   makes a window, ends the session with ExitWindows and, once its loop has ended,
//          returns 9: the process must still end with 0.
//   restart  the first run ends the session with a restart; the run that follows in the same
//          process writes "first" (or "second", were the lock still held) to DIR/restarted.
//   clickrestart  as restart, but the first run waits in its message loop until a click on its
//          window ends the session with a restart (a script's click).
// A second instance in either mode finds the first one's window and posts it WM_USER + 1,
// ending with 0 when the post was accepted, 5 when the window was not found, 6 when the post
// was refused.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/win16.h"

namespace {

constexpr LPCSTR kClass = "InstanceProbe";

LRESULT ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT RestartOnClickProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONDOWN) ExitWindows(EW_RESTARTWINDOWS, 0);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int) {
  const char* probe = std::getenv("INSTANCE_PROBE");
  std::istringstream words(probe != nullptr ? probe : "");
  std::string mode, dir;
  words >> mode >> dir;
  bool restarted = std::ifstream(dir + "/restarting").good();
  if ((mode == "restart" || mode == "clickrestart") && restarted) {
    WriteFile(dir + "/restarted", hPrevInstance == HINSTANCE{0} ? "first" : "second");
    return 0;
  }
  if (hPrevInstance != HINSTANCE{0}) {
    if (mode == "probe") WriteFile(dir + "/probe", "second");
    HWND first = FindWindow(kClass, nullptr);
    if (first == HWND{0}) return 5;
    return PostMessage(first, WM_USER + 1, 42, 0x12345) ? 0 : 6;
  }
  if (mode == "probe") {
    WriteFile(dir + "/probe", "first");
    return 0;
  }
  if (mode == "restart" || mode == "clickrestart") WriteFile(dir + "/restarting", "");
  if (mode == "clickrestart") {
    WNDCLASS wc;
    wc.lpfnWndProc = RestartOnClickProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = "ClickProbe";
    RegisterClass(&wc);
    CreateWindow("ClickProbe", "Click", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, HWND{0},
                 HMENU{0}, hInstance, nullptr);
    MSG msg;
    while (GetMessage(&msg, HWND{0}, 0, 0)) DispatchMessage(&msg);
    return 0;
  }
  if (mode == "exit" || mode == "restart") {
    WNDCLASS wc;
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = "ExitProbe";
    RegisterClass(&wc);
    CreateWindow("ExitProbe", "Exit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, HWND{0},
                 HMENU{0}, hInstance, nullptr);
    if (!ExitWindows(mode == "restart" ? EW_RESTARTWINDOWS : 0, 0)) return 8;
    MSG msg;
    while (GetMessage(&msg, HWND{0}, 0, 0)) DispatchMessage(&msg);
    return 9;
  }
  WNDCLASS wc;
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = hInstance;
  wc.lpszClassName = kClass;
  if (!RegisterClass(&wc)) return 8;
  HWND hwnd = CreateWindow(kClass, "Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                           HWND{0}, HMENU{0}, hInstance, nullptr);
  if (hwnd == HWND{0}) return 8;
  WriteFile(dir + "/ready", "ready");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    MSG msg;
    while (PeekMessage(&msg, HWND{0}, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_USER + 1 && msg.hwnd == hwnd) {
        WriteFile(dir + "/got", std::to_string(msg.wParam) + " " + std::to_string(msg.lParam));
        return 0;
      }
      DispatchMessage(&msg);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 7;
}
