// The desktop dump read as a script reads it: windows in stacking order with the active one,
// the text each window's last paint drew with its colours, and the change a click makes; and
// the trace lines a script gets for the same run.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>

#include <fstream>

#include "platform/backend/trace.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/test_desktop.h"
#include "platform/testing/trace_records.h"
#include "platform/user/user.h"

namespace platform::testing {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255), kYellow = RGB(255, 255, 0), kRed = RGB(255, 0, 0);

// Paints its caption opaque, blue on yellow, at (10, 10), and "over red" transparently on a
// red band below it.
LRESULT LabelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      char caption[64] = {};
      GetWindowText(hwnd, caption, sizeof caption);
      SetTextColor(hdc, kBlue);
      SetBkColor(hdc, kYellow);
      TextOut(hdc, 10, 10, caption, -1);
      RECT band{0, 40, 200, 70};
      HBRUSH red = CreateSolidBrush(kRed);
      FillRect(hdc, &band, red);
      DeleteObject(red);
      SetBkMode(hdc, TRANSPARENT);
      TextOut(hdc, 10, 45, "over red", -1);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      if (FindWindow("Label", nullptr) == HWND{}) PostQuitMessage(0);
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

int TwoWindowsMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  WNDCLASS wc;
  wc.lpfnWndProc = LabelProc;
  wc.hInstance = hInstance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "Label";
  RegisterClass(&wc);
  CreateWindow("Label", "Back", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200, HWND{}, HMENU{},
               hInstance, nullptr);
  CreateWindow("Label", "Front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 300, 200, HWND{},
               HMENU{}, hInstance, nullptr);
  MSG msg;
  while (GetMessage(&msg, HWND{}, 0, 0)) DispatchMessage(&msg);
  return 0;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DesktopDump, StackingActivationAndTheTextOfTheLastPaintAfterAClick) {
  TestDesktop desktop(640, 480);
  const std::filesystem::path before = desktop.TempRoot() / "before.txt";
  const std::filesystem::path after = desktop.TempRoot() / "after.txt";
  desktop.Script("dump \"" + before.string() + "\"\nclick 60 100\ndump \"" + after.string() + "\"");
  EXPECT_EQ(desktop.Run(&TwoWindowsMain), 0);

  const std::vector<std::string> first = ReadLines(before), second = ReadLines(after);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front().rfind("desktop size=640x480 ", 0), 0u) << first.front();
  EXPECT_EQ(first.back(), "end");
  std::vector<TraceRecord> wasWindows = RecordsOf(first, "window");
  std::vector<TraceRecord> nowWindows = RecordsOf(second, "window");
  ASSERT_EQ(wasWindows.size(), 2u);
  ASSERT_EQ(nowWindows.size(), 2u);
  EXPECT_EQ(wasWindows[0].Get("caption"), "Front");
  EXPECT_EQ(wasWindows[0].Get("z"), "0");
  EXPECT_EQ(wasWindows[0].Get("active"), "yes");
  EXPECT_EQ(wasWindows[1].Get("caption"), "Back");
  EXPECT_EQ(wasWindows[1].Get("active"), "no");
  EXPECT_EQ(wasWindows[1].Get("rect"), "20,20,320,220");
  EXPECT_EQ(wasWindows[1].Get("state"), "normal");
  // The click on the part of Back that Front left free brings it forward and activates it.
  EXPECT_EQ(nowWindows[0].Get("caption"), "Back");
  EXPECT_EQ(nowWindows[0].Get("active"), "yes");
  EXPECT_EQ(nowWindows[1].Get("caption"), "Front");
  EXPECT_EQ(nowWindows[1].Get("active"), "no");
  const std::string back = nowWindows[0].handle, front = nowWindows[1].handle;
  EXPECT_EQ(ParseTraceLine(second.front()).Get("active"), back);

  // Back's last paint: its caption opaque at (10, 10) of its client area, then the transparent
  // text over the red band, with the colour that lies under it.
  std::vector<TraceRecord> texts;
  for (const TraceRecord& r : RecordsOf(second, "text")) {
    if (r.handle == back) texts.push_back(r);
  }
  ASSERT_EQ(texts.size(), 2u);
  const std::string client = nowWindows[0].Get("client");
  int cx = 0, cy = 0;
  ASSERT_EQ(std::sscanf(client.c_str(), "%d,%d", &cx, &cy), 2);
  EXPECT_EQ(texts[0].Get("text"), "Back");
  EXPECT_EQ(
      texts[0].Get("rect").rfind(std::to_string(cx + 10) + "," + std::to_string(cy + 10) + ",", 0),
      0u)
      << texts[0].Get("rect");
  EXPECT_EQ(texts[0].Get("color"), "#0000FF");
  EXPECT_EQ(texts[0].Get("background"), "#FFFF00");
  EXPECT_EQ(texts[0].Get("opaque"), "yes");
  EXPECT_EQ(texts[1].Get("text"), "over red");
  EXPECT_EQ(texts[1].Get("background"), "#FF0000");
  EXPECT_EQ(texts[1].Get("opaque"), "no");

  // The trace has the same story: both made, Front active first, then Back after the click.
  std::vector<TraceRecord> activated = RecordsOf(desktop.TraceLines(), "window-activated");
  ASSERT_GE(activated.size(), 2u);
  EXPECT_EQ(activated.back().handle, back);
  EXPECT_EQ(activated.back().Get("previous"), front);
  EXPECT_EQ(RecordsOf(desktop.TraceLines(), "window-created").size(), 2u);
}

TEST(DesktopDump, ADumpThatCannotBeWrittenFailsItsStep) {
  TestDesktop desktop(640, 480);
  desktop.Script("dump /nonexistent/dir/dump.txt");
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    desktop.Run(&TwoWindowsMain);
  }
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("/nonexistent/dir/dump.txt"),
            std::string::npos);
}

}  // namespace
}  // namespace platform::testing
