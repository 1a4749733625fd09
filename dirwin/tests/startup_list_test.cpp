// The start-up list: the program, started over a list left by its last run, opens the directory
// windows of the list again, skipping what no longer exists.
#include <algorithm>

#include "dirwin/dirwin.h"
#include "options/fonts.h"
#include "shell/tests/program_fixture.h"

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

// The window on top when the program was closed is on top, and active, at the next start; the
// others come back in their order below it, run after run.
TEST(StartupList, TheStackingOrderOfTheLastRunComesBack) {
  TestDesktop desktop;
  const std::vector<std::string> dirs = {"ONE", "TWO", "THREE"};
  for (const std::string& d : dirs) std::filesystem::create_directories(desktop.DriveRoot('C') / d);
  std::vector<std::string> expected = {"C:\\TWO [SYSTEM]", "C:\\THREE [SYSTEM]",
                                       "C:\\ONE [SYSTEM]"};
  auto captions = [] {
    std::vector<std::string> list;
    for (HWND hwnd : kadu_run::WindowsOfClass("qrxkaduw")) list.push_back(kadu_run::Caption(hwnd));
    return list;
  };
  kadu_run::Then(desktop, [&] {
    for (const std::string& d : dirs) openDirectoryWindow(("C:\\" + d).c_str(), HWND{});
    // TWO brought to the top by a click on it: the order is TWO, THREE, ONE.
    HWND two = FindWindow("qrxkaduw", "C:\\TWO [SYSTEM]");
    ASSERT_NE(two, HWND{});
    SetActiveWindow(two);
    EXPECT_EQ(captions(), expected);
    POINT icon = kadu_run::Centre(FindWindow("qrxkadu", nullptr));
    desktop.DoubleClick(icon.x, icon.y);
  });
  hFaces = HGLOBAL{};
  faceCount = 0;
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  for (int run = 0; run < 2; ++run) {
    platform::testing::ResetPlatformState();
    kadu_run::Then(desktop, [&] {
      EXPECT_EQ(captions(), expected) << "run " << run;
      EXPECT_EQ(kadu_run::Caption(GetActiveWindow()), expected[0]) << "run " << run;
      POINT icon = kadu_run::Centre(FindWindow("qrxkadu", nullptr));
      desktop.DoubleClick(icon.x, icon.y);
    });
    hFaces = HGLOBAL{};
    faceCount = 0;
    EXPECT_EQ(desktop.Run(&WinMain), 0);
  }
}

TEST(StartupList, EverySpellingOfADirectoryOpensOneWindow) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "SUB");
  kadu_run::WriteHostFile(desktop.WindowsDirectory() / "KaDuSTRT.ini",
                          "[WindowInfo]\r\nC:\\SUB=0 0 open\r\nc:/sub=0 0 open\r\n"
                          "C:\\SUB\\.=0 0 open\r\nC:\\SUB\\..\\SUB=0 0 open\r\n");
  std::vector<std::string> captions;
  kadu_run::Then(desktop, [&] {
    for (HWND hwnd : kadu_run::WindowsOfClass("qrxkaduw"))
      captions.push_back(kadu_run::Caption(hwnd));
    EXPECT_NE(openDirectoryWindow("c:\\sub\\", HWND{}), HWND{});
    EXPECT_EQ(kadu_run::WindowsOfClass("qrxkaduw").size(), 1u);
  });
  hFaces = HGLOBAL{};
  faceCount = 0;
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(captions, (std::vector<std::string>{"C:\\SUB [SYSTEM]"}));
}

TEST(StartupList, AListLongerThanAKeyBufferComesBackWholeAndIsWrittenInOneReplacement) {
  TestDesktop desktop;
  // 40 directories of 108-character paths: 4,360 characters of keys.
  std::string list = "[WindowInfo]\r\n";
  std::vector<std::string> expected;
  std::filesystem::path deep = desktop.DriveRoot('C');
  std::string dos = "C:";
  for (int level = 0; level < 11; ++level) {
    std::string name = "LEVEL" + std::to_string(10 + level) + "X";
    deep /= name;
    dos += "\\" + name;
  }
  for (int i = 0; i < 40; ++i) {
    std::string name = "DIR" + std::to_string(100 + i);
    std::filesystem::create_directories(deep / name);
    list += dos + "\\" + name + "=0 0 open \r\n";
    expected.push_back(dos + "\\" + name + " [SYSTEM]");
  }
  kadu_run::WriteHostFile(desktop.WindowsDirectory() / "KaDuSTRT.ini", list);
  kadu_files::FileChanges changes(desktop.WindowsDirectory(), "KaDuSTRT.ini");
  ASSERT_TRUE(changes.Watching());
  std::vector<std::string> captions;
  kadu_run::Then(desktop, [&] {
    for (HWND hwnd : kadu_run::WindowsOfClass("qrxkaduw"))
      captions.push_back(kadu_run::Caption(hwnd));
    // The bottom window brought to the top, then closed through the main window: the list,
    // in its new order, is written again.
    SetActiveWindow(kadu_run::WindowsOfClass("qrxkaduw").back());
    POINT icon = kadu_run::Centre(FindWindow("qrxkadu", nullptr));
    desktop.DoubleClick(icon.x, icon.y);
  });
  hFaces = HGLOBAL{};
  faceCount = 0;
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  std::sort(captions.begin(), captions.end());
  EXPECT_EQ(captions, expected);
  changes.Collect();
  EXPECT_EQ(changes.deleted, 0);
  EXPECT_EQ(changes.replaced, 1);
  std::string saved = kadu_run::ReadHostFile(desktop.WindowsDirectory() / "KaDuSTRT.ini");
  for (int i = 0; i < 40; ++i)
    EXPECT_NE(saved.find(dos + "\\DIR" + std::to_string(100 + i) + "="), std::string::npos) << i;
}

}  // namespace
}  // namespace kadu_test
