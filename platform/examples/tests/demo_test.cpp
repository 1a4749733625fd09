// The demo end to end: in-process on the test harness (clicks change what is shown), and as a
// process on the headless backend (the snapshot shows every window, the script drives it, the
// trace names its windows).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/backend/png_file.h"
#include "platform/examples/demo.h"
#include "platform/examples/tests/demo_process.h"
#include "platform/examples/tests/picture_checks.h"
#include "platform/testing/test_desktop.h"

namespace {

using platform::ToPixel;
using platform::testing::TestDesktop;

// A background point of a window's client area, in screen coordinates.
POINT ClientPoint(LPCSTR caption, int x, int y) {
  POINT pt{x, y};
  // The null class makes the lookup go by caption alone, and ClientToScreen shifts pt in place, so
  // the window must already exist when this runs.
  ClientToScreen(FindWindow(nullptr, caption), &pt);
  return pt;
}

// Counts the pixels of exactly RGB(128, 0, 0) inside kDemoTextRect, taken as screen coordinates
// with the right and bottom edges left out. A blended or slightly different shade is not counted.
size_t ClickLinePixels(const platform::Surface& screen) {
  platform::Surface text(kDemoTextRect.right - kDemoTextRect.left,
                         kDemoTextRect.bottom - kDemoTextRect.top);
  size_t count = 0;
  for (int y = kDemoTextRect.top; y < kDemoTextRect.bottom; ++y) {
    for (int x = kDemoTextRect.left; x < kDemoTextRect.right; ++x)
      count += screen.Pixel(x, y) == ToPixel(RGB(128, 0, 0));
  }
  return count;
}

TEST(Demo, ClicksToggleTheColourAndAddLines) {
  TestDesktop desktop;
  // Both variables live outside the steps because one step fills them and later ones read them
  // through reference captures; they must outlive the call to Run.
  POINT background{};
  size_t linePixelsBefore = 0;
  // Steps are only queued here and run inside Run, once WinMain has made the windows, so the point
  // has to be looked up within the step and not before it.
  desktop.Check([&] {
    background = ClientPoint("Platform demo: drawing", 420, 250);
    EXPECT_EQ(desktop.Screen().Pixel(background.x, background.y), ToPixel(kDemoYellow));
    EXPECT_TRUE(IsIconic(FindWindow(nullptr, "Iconic demo")));
    linePixelsBefore = ClickLinePixels(desktop.Screen());
  });
  // Samples the same screen point as the first step, so yellow turning to cyan there can be put
  // down to the click between them.
  desktop.Click(700, 300).Check(
      [&] { EXPECT_EQ(desktop.Screen().Pixel(background.x, background.y), ToPixel(kDemoCyan)); });
  desktop.Click(200, 300).Click(220, 310).Check([&] {
    // The count taken before any click must be zero; otherwise the pixels found below could have
    // been there from the start.
    EXPECT_EQ(linePixelsBefore, 0u);
    EXPECT_GT(ClickLinePixels(desktop.Screen()), 50u);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);

  std::vector<std::string> trace = desktop.TraceLines();
  for (const char* caption :
       {"Platform demo: text", "Platform demo: drawing", "Platform demo: colours", "Iconic demo"}) {
    std::string wanted = std::string("caption=\"") + caption + "\"";
    EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [&](const std::string& line) {
      // rfind with position 0 tests for a prefix. The closing quote in wanted makes the caption
      // match to its end: "Platform demo: text - abc" would not pass for "Platform demo: text".
      return line.rfind("window-created", 0) == 0 && line.find(wanted) != std::string::npos;
    })) << caption;
  }
}

TEST_F(DemoProcess, SnapshotShowsEveryWindow) {
  std::string errors;
  ASSERT_EQ(Run("--backend headless --snapshot " + ShellQuote(Path("shot.png")), errors), 0)
      << errors;
  platform::Surface shot;
  std::string error;
  ASSERT_TRUE(platform::backend::ReadPng(Path("shot.png"), shot, error)) << error;
  // No --size is passed in this run, so these two checks pin the size the demo takes by default.
  EXPECT_EQ(shot.Width(), 1024);
  EXPECT_EQ(shot.Height(), 768);
  EXPECT_GE(DistinctColours(shot), 20u);
  EXPECT_GT(PixelsOf(shot, ToPixel(GetSysColor(COLOR_ACTIVECAPTION))), 1000u);
  EXPECT_GT(PixelsOf(shot, ToPixel(kDemoYellow)), 10000u);
  EXPECT_GT(PixelsOf(shot, ToPixel(RGB(255, 0, 255))), 1000u);  // the fuchsia swatch
}

TEST_F(DemoProcess, ScriptDrivesItAndTraceNamesItsWindows) {
  // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
  // and closed before the demo process reads it.
  std::ofstream(Path("script.txt")) << "# toggle the drawing window, then look\n"
                                       "click 700 300\n"
                                       "snapshot \""
                                    << Path("after.png") << "\"\n";
  std::string errors;
  ASSERT_EQ(Run("--backend headless --size 1024x768 --script " + ShellQuote(Path("script.txt")) +
                    " --trace " + ShellQuote(Path("trace.txt")),
                errors),
            0)
      << errors;
  platform::Surface shot;
  std::string error;
  ASSERT_TRUE(platform::backend::ReadPng(Path("after.png"), shot, error)) << error;
  EXPECT_GT(PixelsOf(shot, ToPixel(kDemoCyan)), 10000u);
  // One click must recolour the whole background: a single pixel left in the old yellow anywhere
  // on the screen fails this.
  EXPECT_EQ(PixelsOf(shot, ToPixel(kDemoYellow)), 0u);

  std::ifstream trace(Path("trace.txt"));
  std::string line, all;
  while (std::getline(trace, line)) all += line + "\n";
  EXPECT_NE(all.find("caption=\"Platform demo: drawing\""), std::string::npos) << all;
  // The click stands on the script's second line, after the comment, yet is traced as step 1: step
  // numbers are not line numbers.
  EXPECT_NE(all.find("step 1: click 700 300"), std::string::npos) << all;
}

TEST_F(DemoProcess, RefusesBadScriptsAndOptionsBeforeStarting) {
  std::ofstream(Path("bad.txt")) << "click 1 1\nclick here\n";
  std::string errors;
  EXPECT_EQ(Run("--backend headless --script " + ShellQuote(Path("bad.txt")), errors), 2);
  EXPECT_NE(errors.find("bad.txt:2: expected X Y"), std::string::npos) << errors;
  EXPECT_EQ(Run("--colour blue", errors), 2);
  EXPECT_NE(errors.find("unknown option --colour"), std::string::npos) << errors;
  EXPECT_EQ(Run("--backend headless --script " + ShellQuote(Path("missing.txt")), errors), 2);
  // An unwritable snapshot path has its own exit code, 4, apart from the 2 given for a bad option
  // or script.
  EXPECT_EQ(Run("--backend headless --snapshot /nonexistent/dir/x.png", errors), 4);
  EXPECT_NE(errors.find("/nonexistent/dir/x.png"), std::string::npos) << errors;
}

TEST_F(DemoProcess, SdlWithoutADisplaySaysSoAndSuggestsHeadless) {
  // Without XDG_RUNTIME_DIR no Wayland compositor is found by its default socket name either.
  // A display named but not there is found out while the program starts, and ends it the same.
  for (const char* environment :
       {"env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER",
        "env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER DISPLAY=:47"}) {
    SCOPED_TRACE(environment);
    std::string errors;
    // The environment replaces Run's default "env" prefix. Run appends KADU_DRIVES=... and the
    // timeout command to it, so it must be an env call that ends in options or assignments.
    EXPECT_EQ(Run("--backend sdl", errors, environment), 1);
    EXPECT_NE(errors.find("no display available"), std::string::npos) << errors;
    EXPECT_NE(errors.find("--backend headless"), std::string::npos) << errors;
  }
}

}  // namespace
