// The places on KaDu's command line (DOS paths, as the platform makes them of the host paths it
// was given) open as if the user had opened them from their drives: the drive window is the
// opener, a root is the drive's own window, a file names its folder, each is a FlashBack place,
// and the last one opened is the active window. Another start's places reach the running KaDu
// through the same message, which raises a window already open instead of making a second one.
#include <fstream>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "drives/drives.h"
#include "flashback/flashback.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int);

namespace kadu_test {
namespace {

std::vector<std::string> FlashBackPlaces() {
  std::vector<std::string> places;
  char path[kPathBufferSize];
  int kind = 0;
  for (int i = 0; flashBackItem(i, FALSE, path, sizeof path, &kind); ++i) {
    if (kind == kFlashBackPlace) places.push_back(path);
  }
  return places;
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
  for (const std::string& entry : list) {
    if (lstrcmpi(entry.c_str(), item.c_str()) == 0) return true;
  }
  return false;
}

TEST(CommandLinePlaces, OpenAsFromTheirDrivesAndTheLastIsActive) {
  TestDesktop desktop;
  desktop.AddDrive('D', "fixed", "DATA");
  std::filesystem::create_directories(desktop.DriveRoot('D') / "SUB");
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  std::ofstream(desktop.DriveRoot('C') / "DOCS" / "NOTE.TXT") << "x";
  Then(desktop, [&] {
    HWND hwndSub = FindWindow(kDirectoryClass, "D:\\SUB [DATA]");
    ASSERT_NE(hwndSub, HWND{}) << "the folder's window, captioned as from its drive";
    EXPECT_EQ(static_cast<HWND>(GetStateField(hwndSub, hwndOpener)), findDriveWindow('D'));

    HWND hwndDocs = FindWindow(kDirectoryClass, "C:\\DOCS [SYSTEM]");
    EXPECT_NE(hwndDocs, HWND{}) << "a file opens the folder that holds it";
    EXPECT_EQ(WindowsOfClass(kDirectoryClass).size(), 3u) << "no window for a missing drive";

    HWND hwndRoot = static_cast<HWND>(GetStateField(findDriveWindow('D'), hwndLinked));
    ASSERT_NE(hwndRoot, HWND{}) << "a root is the drive icon's own window";
    EXPECT_EQ(Caption(hwndRoot), "D: [DATA]");
    EXPECT_EQ(GetActiveWindow(), hwndRoot) << "the last place named is the active window";

    std::vector<std::string> places = FlashBackPlaces();
    EXPECT_TRUE(Has(places, "D:\\SUB")) << places.size();
    EXPECT_TRUE(Has(places, "C:\\DOCS"));
    EXPECT_TRUE(Has(places, "D:"));
  });
  EXPECT_EQ(desktop.Run(&WinMain, "D:\\SUB C:\\DOCS\\NOTE.TXT Q:\\NOWHERE \"D:\\\""), 0);
}

TEST(CommandLinePlaces, AnotherStartsPlaceRaisesTheOpenWindowAndMakesItActive) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  std::filesystem::create_directories(desktop.DriveRoot('C') / "OTHER");
  static HWND hwndDocs;
  Then(desktop, [&] {
    hwndDocs = FindWindow(kDirectoryClass, "C:\\DOCS [SYSTEM]");
    ASSERT_NE(hwndDocs, HWND{});
    openDirectoryWindow("C:\\OTHER", HWND{});
    EXPECT_NE(GetActiveWindow(), hwndDocs);
    // What a second start does once it found the running KaDu's main window.
    EXPECT_EQ(postCommandLinePlaces(FindWindow(kMainClass, nullptr), "C:\\DOCS\\."), 1);
  });
  Settle(desktop);
  Then(desktop, [&] {
    EXPECT_EQ(GetActiveWindow(), hwndDocs);
    EXPECT_EQ(WindowsOfClass(kDirectoryClass).size(), 2u) << "the open window, not another";
    EXPECT_EQ(GlobalFindAtom("C:\\DOCS\\."), 0) << "the message's atom is deleted";
  });
  EXPECT_EQ(desktop.Run(&WinMain, "C:\\DOCS"), 0);
}

}  // namespace
}  // namespace kadu_test
