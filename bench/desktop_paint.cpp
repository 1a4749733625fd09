// Painting the desktop: a window full of text lines, and whole frames of a 1024x768 desktop with
// 20 overlapped windows of text (invalidate everything, paint, present on the headless backend),
// against the floor of the same frame without any window manager: fill each window's rectangle
// and copy the framebuffer to the backend once.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/seconds_per.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/runtime/run.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kWindows = 20;
constexpr int kLinesPerWindow = 40;

int paints = 0;  // WM_PAINT handled, to show that each frame repaints every window

LRESULT TextWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    ++paints;
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    char line[80];
    for (int i = 0; i < kLinesPerWindow; ++i) {
      int n =
          std::snprintf(line, sizeof line, "%02d  README.TXT   12,345  1994-06-%02d  12:%02d  a", i,
                        i % 28 + 1, i % 60);
      TextOut(hdc, 4, 2 + i * tm.tmHeight, line, n);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void RepaintNow(HWND hwnd) {
  RedrawWindow(hwnd, nullptr, HRGN{0}, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

}  // namespace

int main() {
  // A drive table of its own, so the bench never touches the user's drives.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("desktop_paint_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "c" / "WINDOWS");
  std::ofstream(root / "drives.ini")
      << "[C]\nroot = " << (root / "c").string() << "\n[settings]\nwindows = C:\\WINDOWS\n";
  ::setenv("KADU_DRIVES", (root / "drives.ini").c_str(), 1);

  auto owned = std::make_unique<platform::backend::HeadlessBackend>();
  platform::backend::HeadlessBackend* headless = owned.get();
  headless->Open(kWidth, kHeight);
  platform::SetActiveBackend(std::move(owned));
  platform::runtime::StartPlatform(kWidth, kHeight);

  WNDCLASS wc;
  wc.lpfnWndProc = TextWindowProc;
  wc.hCursor = LoadCursor(HINSTANCE{0}, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "BenchText";
  RegisterClass(&wc);

  // One window full of text lines.
  HWND single = CreateWindow("BenchText", "One window", WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight,
                             HWND{0}, HMENU{0}, HINSTANCE{0}, nullptr);
  ShowWindow(single, SW_SHOWNORMAL);
  paints = 0;
  RepaintNow(single);
  if (paints != 1) std::printf("warning: the single window painted %d times, not once\n", paints);
  double onePaint = SecondsPer([&] { RepaintNow(single); });
  DestroyWindow(single);

  std::vector<HWND> windows;
  std::vector<RECT> rects;
  for (int i = 0; i < kWindows; ++i) {
    RECT r = {i * 28, i * 20, i * 28 + 480, i * 20 + 360};
    HWND hwnd =
        CreateWindow("BenchText", "Directory window", WS_OVERLAPPEDWINDOW, r.left, r.top,
                     r.right - r.left, r.bottom - r.top, HWND{0}, HMENU{0}, HINSTANCE{0}, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    windows.push_back(hwnd);
    rects.push_back(r);
  }
  // A frame as the message loop makes it: everything invalid, the paint messages dispatched
  // until none is left, the screen presented.
  auto desktopFrame = [&] {
    RedrawWindow(GetDesktopWindow(), nullptr, HRGN{0},
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    for (HWND hwnd : windows)
      RedrawWindow(hwnd, nullptr, HRGN{0}, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    MSG msg;
    while (PeekMessage(&msg, HWND{0}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    platform::user::PresentScreen();
  };
  desktopFrame();
  paints = 0;
  desktopFrame();
  int paintsPerFrame = paints;  // each of the 20, or the figure below means nothing
  double ours = SecondsPer(desktopFrame);

  // The floor: the same framebuffer, each window's rectangle filled with the plainest fill
  // there is (one std::fill_n a row, which the compiler vectorises), shown once.
  platform::Surface& screen = platform::gdi::Screen();
  const platform::Region whole(RECT{0, 0, kWidth, kHeight});
  uint32_t shade = 0;
  auto floorFrame = [&] {
    ++shade;
    const uint32_t pixel = 0x00C0C0C0 ^ (shade & 0xF);
    for (const RECT& r : rects) {
      for (int y = r.top; y < r.bottom; ++y)
        std::fill_n(screen.Row(y) + r.left, r.right - r.left, pixel);
    }
    headless->Present(screen, whole);
  };
  double floor = SecondsPer(floorFrame);

  std::printf("one window of %d text lines: %.3f ms per paint\n", kLinesPerWindow, onePaint * 1e3);
  std::printf("floor (fill %d rectangles, copy %dx%d): %.1f frames/s\n", kWindows, kWidth, kHeight,
              1.0 / floor);
  std::printf(
      "ours (%d windows, invalidate all, paint, present): %.1f frames/s, %d paints a frame\n",
      kWindows, 1.0 / ours, paintsPerFrame);
  std::printf("desktop-paint ratio %.2f\n", ours / floor);

  for (HWND hwnd : windows) DestroyWindow(hwnd);
  platform::SetActiveBackend(nullptr);
  std::filesystem::remove_all(root);
  return 0;
}
