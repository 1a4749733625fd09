// One window per directory whatever the case of the request (a FlashBack item or a command
// line written in lower case), and its caption always in the canonical form.
#include "core/program.h"
#include "core/window_classes.h"
#include "dirwin/tests/directory_run.h"

namespace {

using namespace directory_run;

TEST(OneWindowPerDirectory, AnySpellingOfTheCaseFindsTheOpenWindowAndKeepsItsCaption) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.AddDrive('E', "fixed", "DATA") / "SUB");
  Then(desktop, [] {
    struct Case {
      const char* first;    // the window opened first
      const char* request;  // another spelling of the same directory
      const char* caption;
    } cases[] = {
        {"E:", "e:", "E: [DATA]"},
        {"e:", "E:\\", "E: [DATA]"},
        {"E:\\SUB", "e:\\sub", "E:\\SUB [DATA]"},
        {"e:\\Sub", "E:\\SUB\\", "E:\\SUB [DATA]"},
    };
    for (const Case& c : cases) {
      HWND hwnd = openDirectoryWindow(c.first, HWND{});
      ASSERT_NE(hwnd, HWND{}) << c.first;
      EXPECT_EQ(Caption(hwnd), c.caption) << c.first;
      EXPECT_EQ(openDirectoryWindow(c.request, HWND{}), hwnd) << c.request;
      EXPECT_EQ(Caption(hwnd), c.caption) << c.request << " keeps the canonical caption";
      EXPECT_EQ(WindowsOfClass(kDirectoryClass).size(), 1u) << c.request;
      DestroyWindow(hwnd);
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

}  // namespace
