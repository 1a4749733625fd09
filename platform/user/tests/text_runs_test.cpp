// The text a window's paints left on it, as the desktop dump lists it: a run lasts until text is
// drawn over it, its part of the window is painted again, or the window goes; scrolling takes
// it along with the pixels.
#include "platform/user/text_runs.h"
#include "platform/user/tests/user_fixture.h"

namespace platform::user::testing {
namespace {

class TextRunsTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    RegisterLoggingClass("Plain");
    StartTextRecording();
    hwnd = Create("Plain", "W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    Drain();
  }
  void TearDown() override {
    StopTextRecording();
    UserTest::TearDown();
  }
  void Draw(int x, int y, const char* text) {
    HDC hdc = GetDC(hwnd);
    TextOut(hdc, x, y, text, -1);
    ReleaseDC(hwnd, hdc);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const TextRun& run : TextRunsOf(hwnd)) texts.push_back(run.text);
    return texts;
  }
  // The run's top in client coordinates.
  int TopOf(const std::string& text) const {
    POINT client{0, 0};
    ClientToScreen(hwnd, &client);
    RECT window;
    GetWindowRect(hwnd, &window);
    for (const TextRun& run : TextRunsOf(hwnd)) {
      if (run.text == text) return run.cell.top - (client.y - window.top);
    }
    return -1000;
  }
  HWND hwnd{};
};

TEST_F(TextRunsTest, OverdrawRepaintScrollAndTheWindowsEnd) {
  Draw(5, 5, "one");
  Draw(5, 60, "two");
  Draw(5, 100, "three");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "two", "three"}));
  Draw(8, 62, "TWO");  // over "two"
  EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "three", "TWO"}));

  // A paint of the part "three" lies in and of a corner far from the others (the logging
  // window paints nothing): what lies between the two parts stays.
  RECT part{0, 95, 100, 130}, corner{200, 0, 250, 10};
  InvalidateRect(hwnd, &part, TRUE);
  InvalidateRect(hwnd, &corner, TRUE);
  UpdateWindow(hwnd);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "TWO"}));

  // Scrolling up by 40: "TWO" moves with its pixels, "one" leaves the client area.
  ScrollWindow(hwnd, 0, -40, nullptr, nullptr);
  EXPECT_EQ(Texts(), std::vector<std::string>{"TWO"});
  EXPECT_EQ(TopOf("TWO"), 22);

  DestroyWindow(hwnd);
  EXPECT_TRUE(TextRunsOf(hwnd).empty());
}

TEST_F(TextRunsTest, NothingIsRecordedWhenRecordingIsOff) {
  StopTextRecording();
  Draw(5, 5, "one");
  EXPECT_TRUE(TextRunsOf(hwnd).empty());
}

}  // namespace
}  // namespace platform::user::testing
