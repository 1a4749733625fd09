// The start-up list: the program, started over a list left by its last run, opens the directory
// windows of the list again, skipping what no longer exists.
#include <algorithm>

#include "options/fonts.h"
#include "shell/tests/program_run.h"

namespace kadu_test {
namespace {

using platform::testing::TestDesktop;

TEST(StartupList, TheProgramReopensTheDirectoriesOfItsLastRun) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  kadu_run::WriteHostFile(desktop.WindowsDirectory() / "KaDuSTRT.ini",
                          "[WindowInfo]\r\n"
                          "C:\\WORK=0 0 open\r\n"
                          "C:\\GONE=0 0 open\r\n"
                          "C:\\" +
                              std::string(300, 'L') +
                              "=0 0 open\r\n"
                              "C:\\DOCS=0 0 open\r\n");
  std::vector<std::string> captions;
  kadu_run::Then(desktop, [&] {
    for (HWND hwnd : kadu_run::WindowsOfClass("qrxkaduw"))
      captions.push_back(kadu_run::Caption(hwnd));
  });
  hFaces = HGLOBAL{};  // a list of an earlier test's run is no list of this run
  faceCount = 0;
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  std::sort(captions.begin(), captions.end());
  EXPECT_EQ(captions, (std::vector<std::string>{"C:\\DOCS [SYSTEM]", "C:\\WORK [SYSTEM]"}));
}

}  // namespace
}  // namespace kadu_test
