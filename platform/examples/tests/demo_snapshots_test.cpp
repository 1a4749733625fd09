// The snapshot script of docs/demo run as anyone runs it: the demo process on the headless
// backend, from a directory of its own, over a small C: drive. Each picture must be written and
// show what its name says; the trace tells what the steps did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/backend/png_file.h"
#include "platform/examples/demo.h"
#include "platform/examples/tests/demo_process.h"
#include "platform/examples/tests/picture_checks.h"

namespace {

using platform::ToPixel;

size_t PixelsChanged(const platform::Surface& a, const platform::Surface& b) {
  size_t count = 0;
  for (int y = 0; y < std::min(a.Height(), b.Height()); ++y) {
    for (int x = 0; x < std::min(a.Width(), b.Width()); ++x)
      count += a.Pixel(x, y) != b.Pixel(x, y);
  }
  return count;
}

class DemoSnapshots : public DemoProcess {};

TEST_F(DemoSnapshots, ScriptWritesEachPicture) {
  std::filesystem::create_directories(dir_ / "docs" / "demo");
  std::filesystem::copy_file(DEMO_SNAPSHOT_SCRIPT, dir_ / "docs" / "demo" / "snapshots.script");
  std::ofstream(dir_ / "c" / "README.TXT") << "demo\r\n";
  std::string errors;
  ASSERT_EQ(Run("--backend headless --script docs/demo/snapshots.script --trace trace.txt", errors),
            0)
      << errors;

  std::map<std::string, platform::Surface> shots;
  for (const char* name : {"desktop", "system-menu", "popup", "dialog", "open-file"}) {
    std::string error;
    ASSERT_TRUE(platform::backend::ReadPng(Path("docs/demo/") + name + ".png", shots[name], error))
        << error;
  }
  const platform::Surface& desktop = shots["desktop"];
  EXPECT_GT(PixelsOf(desktop, ToPixel(kDemoYellow)), 10000u);
  // The purple frame is drawn only in the Pictures popup.
  const COLORREF purple = RGB(150, 0, 150);
  EXPECT_EQ(PixelsOf(desktop, ToPixel(purple)), 0u);
  EXPECT_GT(PixelsOf(shots["system-menu"], ToPixel(purple)), 50u);
  for (const char* name : {"popup", "dialog", "open-file"})
    EXPECT_GT(PixelsChanged(desktop, shots[name]), 5000u) << name;

  std::ifstream trace(Path("trace.txt"));
  std::string line, all;
  while (std::getline(trace, line)) all += line + "\n";
  for (const char* wanted : {
           "caption=\"Platform demo: text - orange ring\"",
           "class=\"#32770\" caption=\"Demo dialog\"",
           "caption=\"Platform demo: text - abc\"",
           "buttons=yes-no-cancel answer=Yes",
           "caption=\"Open a File\"",
       })
    EXPECT_NE(all.find(wanted), std::string::npos) << wanted << "\n" << all;
}

}  // namespace
