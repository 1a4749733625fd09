// The harness driving a small program: a window that paints itself green, beeps and asks a
// question on a click, and says what it was told in its caption.
#include "platform/testing/test_desktop.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/dialogs/dialogs.h"
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/user.h"

namespace platform::testing {
namespace {

// The tests click and sample pixels at (250, 200), the middle of this rectangle: (100 + 400) / 2
// and (100 + 300) / 2. Moving the window means moving those points too.
constexpr RECT kWindow = {100, 100, 400, 300};
constexpr COLORREF kGreen = RGB(0, 160, 0);

LRESULT AskingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      HBRUSH green = CreateSolidBrush(kGreen);
      FillRect(hdc, &client, green);
      DeleteObject(green);
      EndPaint(hwnd, &ps);
      return 0;
    }
    // The caption is the program's only memory of the answer, so each click overwrites the result
    // of the one before. Any answer other than IDYES gives "Gone".
    case WM_LBUTTONDOWN: {
      MessageBeep(MB_ICONQUESTION);
      // The text is in the program's 8-bit character set, where E9 is the accented e. The question
      // mark also ends the hex escape; a letter from a to f or a digit there would be read as part
      // of it.
      int answer = MessageBox(hwnd, "Keep the caf\xE9?", "Question", MB_YESNO | MB_ICONQUESTION);
      SetWindowText(hwnd, answer == IDYES ? "Kept" : "Gone");
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The class names no background brush, so the green that the tests look for comes from WM_PAINT. A
// failed registration returns 1, which the tests expecting 0 from Run would notice.
int AskingMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
  WNDCLASS wc;
  wc.lpfnWndProc = AskingProc;
  wc.hInstance = hInstance;
  wc.hCursor = LoadCursor(HINSTANCE{0}, IDC_ARROW);
  wc.lpszClassName = "AskingWindow";
  if (!RegisterClass(&wc)) return 1;
  HWND hwnd = CreateWindow("AskingWindow", "Asking", WS_OVERLAPPEDWINDOW, kWindow.left, kWindow.top,
                           kWindow.right - kWindow.left, kWindow.bottom - kWindow.top, HWND{0},
                           HMENU{0}, hInstance, nullptr);
  // The window is created without WS_VISIBLE, so it appears only here, and UpdateWindow has it
  // painted before the message loop starts.
  ShowWindow(hwnd, nCmdShow);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessage(&msg, HWND{0}, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // GetMessage ends the loop on WM_QUIT, whose wParam is the value given to PostQuitMessage, here
  // 0.
  return static_cast<int>(msg.wParam);
}

HWND FindAsking() {
  return FindWindow("AskingWindow", nullptr);
}

std::string CaptionOf(HWND hwnd) {
  char text[64] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

// The chain only queues steps; nothing in it runs before Run. Each Answer stands before its Click
// because the box opens while the click is still being handled. The first round leaves "Kept",
// which a check copies to seenCaption before the second click replaces it with "Gone".
TEST(TestDesktop, DrivesAProgramAndRecordsWhatItShowed) {
  TestDesktop desktop(800, 600);
  EXPECT_TRUE(std::filesystem::is_directory(desktop.WindowsDirectory()));
  std::string seenCaption;
  desktop
      .Check([&] { EXPECT_EQ(desktop.Screen().Pixel(250, 200), ToPixel(kGreen)); }, "painted green")
      .Answer(IDYES)
      .Click(250, 200)
      .Check([&] { seenCaption = CaptionOf(FindAsking()); })
      .Answer(IDNO)
      .Click(250, 200)
      .Check([&] { EXPECT_EQ(CaptionOf(FindAsking()), "Gone"); });
  EXPECT_EQ(desktop.Run(&AskingMain), 0);
  EXPECT_EQ(seenCaption, "Kept");

  ASSERT_EQ(desktop.MessageBoxes().size(), 2u);
  EXPECT_EQ(desktop.MessageBoxes()[0].caption, "Question");
  EXPECT_EQ(desktop.MessageBoxes()[0].text, "Keep the caf\xE9?");
  EXPECT_EQ(desktop.MessageBoxes()[0].answer, IDYES);
  EXPECT_EQ(desktop.MessageBoxes()[1].answer, IDNO);
  // std::span has no equality operator, so the beeps are copied into a vector to be compared.
  // There is one beep for each of the two clicks.
  EXPECT_EQ(std::vector<UINT>(desktop.Beeps().begin(), desktop.Beeps().end()),
            (std::vector<UINT>{MB_ICONQUESTION, MB_ICONQUESTION}));

  std::vector<std::string> trace = desktop.TraceLines();
  auto has = [&](const std::string& line) {
    return std::find(trace.begin(), trace.end(), line) != trace.end();
  };
  // Trace lines are UTF-8, so the single byte E9 of the message box text appears here as the two
  // bytes C3 A9, while MessageBoxes() above keeps the program's own byte.
  EXPECT_TRUE(
      has("messagebox caption=\"Question\" text=\"Keep the caf\xC3\xA9?\" icon=question "
          "buttons=yes-no answer=Yes"));
  EXPECT_TRUE(has("beep question"));
}

TEST(TestDesktop, AnUnansweredBoxFailsTheTestAndEndsTheRun) {
  TestDesktop desktop(800, 600);
  desktop.Click(250, 200).Check([] { ADD_FAILURE() << "the script went on after the fault"; });
  // The unanswered box is reported through the harness as a failure of this test.
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    // The inner block ends the interception right after the run. Were the reporter still alive
    // below, failures of the assertions there would be collected too instead of failing this test.
    desktop.Run(&AskingMain);
  }
  // Exactly one failure also proves that the queued check did not run, since its ADD_FAILURE would
  // have been a second one.
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("no answer was scripted"),
            std::string::npos);
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].answer, 0);
  EXPECT_TRUE(desktop.Backend().Failed());
}

TEST(TestDesktop, DriveTableIsTheTestsAndIsRestoredAfter) {
  const char* before = std::getenv("KADU_DRIVES");
  // The value is copied because the pointer from getenv may no longer be valid once the
  // environment changes. An unset variable and an empty one compare as equal here.
  std::string saved = before ? before : "";
  {
    TestDesktop desktop;
    std::filesystem::path d = desktop.AddDrive('d', "removable", "FLOPPY");
    EXPECT_TRUE(std::filesystem::is_directory(d));
    // The drive was added as 'd' and is looked up as 'D', so letters must match whatever their
    // case.
    EXPECT_EQ(desktop.DriveRoot('D'), d);
    // Drives are numbered from 0 for A, so 3 is the D just added, 2 is the C every desktop starts
    // with, and 4 is E, which is not in the table and gives 0.
    EXPECT_EQ(GetDriveType(3), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType(2), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(4), 0u);
  }
  const char* after = std::getenv("KADU_DRIVES");
  EXPECT_EQ(after ? after : "", saved);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// Returns without fetching a message, so the program is never idle and no queued step gets its
// turn. The 7 differs from the 0 that result starts with, showing that Run passes the program's
// value on even when steps are left.
int QuitAtOnce(HINSTANCE, HINSTANCE, LPSTR, int) {
  return 7;
}

TEST(TestDesktop, StepsLeftWhenTheProgramEndsFailTheTest) {
  TestDesktop desktop;
  bool ran = false;
  desktop.Check([&] { ran = true; });
  ::testing::TestPartResultArray failures;
  int result = 0;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    result = desktop.Run(&QuitAtOnce);
  }
  EXPECT_EQ(result, 7);
  EXPECT_FALSE(ran);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("1 step(s) not run"),
            std::string::npos);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST(TestDesktop, ResizingTheHostWindowResizesTheDesktop) {
  TestDesktop desktop(800, 600);
  // The window reaches to (400, 300) and so still fits in 640 by 480, which keeps the sampled
  // point inside it after the change.
  desktop.Resize(640, 480).Check([&] {
    EXPECT_EQ(desktop.Screen().Width(), 640);
    EXPECT_EQ(desktop.Screen().Height(), 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(desktop.Screen().Pixel(250, 200), ToPixel(kGreen));
  });
  EXPECT_EQ(desktop.Run(&AskingMain), 0);
}

}  // namespace
}  // namespace platform::testing
