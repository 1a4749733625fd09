// Damaged and hostile settings: the program starts, shows its windows, loses nothing it can
// keep, and reports nothing it need not.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "core/program.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "drives/drives.h"
#include "options/settings.h"
#include "platform/testing/unprivileged.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

namespace {

using namespace kadu_run;

// Call this from a Then step, while the program's windows exist. Both checks are EXPECT, so a
// missing main window does not hide a missing drive window.
void ExpectTheDesktopStarted() {
  EXPECT_NE(FindWindow(kMainClass, "KaDu"), HWND{});
  EXPECT_NE(FindWindow(kHardDriveClass, "C [SYSTEM]"), HWND{});
}

// Mixes raw bytes, out-of-range numbers, overlong values and words where numbers belong; the run
// must still start and end with 0 and show no message box.
TEST(BadInput, AHostileDefaultsFileIsReadAsFarAsItMakesSense) {
  TestDesktop desktop;
  // The length is given because the text holds a zero byte; without it the string would stop after
  // the 10 characters before that byte instead of taking all 17.
  std::string hostile = std::string("\x01\xff garbage\0 line\n", 17);
  hostile += "[WindowInfo]\nKaDu=12 x -99999 abc\nC=10 0 1 -1 -1 -1 -1 22 22 400 300\n";
  hostile += "D=" + std::string(4000, '9') + "\n";
  hostile += "[DefFonts]\nFaceName=" + std::string(300, 'A') + "\nSize=-32768\nWeight=99999\n";
  hostile += "WYSIWYG=yes\n[DefDisplay]\nType=99\nIcon=-4\nSHOWby=0\n[Undelete]\nProg=\"\"\n";
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", hostile);
  Then(desktop, [] {
    ExpectTheDesktopStarted();
    // The file says "yes", which must not count as switched on.
    EXPECT_FALSE(wysiwygFonts);
    // The 300 letters written above are cut to 39.
    EXPECT_EQ(std::strlen(defaultFaceName), 39u);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST(BadInput, ADefaultsFileThatIsNoFileLosesTheSettingsQuietly) {
  TestDesktop desktop;
  // A directory under the file's name makes both reading and writing the settings fail.
  std::filesystem::create_directories(desktop.WindowsDirectory() / "kadu.ini");
  Then(desktop, [] { ExpectTheDesktopStarted(); });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(std::filesystem::is_directory(desktop.WindowsDirectory() / "kadu.ini"));
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

// Of the four entries only C:\DOCS can open.
TEST(BadInput, StartupWindowsOfMissingDirectoriesAreSkippedAndTheOthersOpen) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  WriteHostFile(desktop.WindowsDirectory() / "kadustrt.ini",
                "[WindowInfo]\nC:\\NOPE=0 0 open\n" + std::string(300, 'Q') +
                    "=0 0\nC:\\DOCS=3 9 open\nZ:\\GONE=0 0 open\n");
  Then(desktop, [] {
    EXPECT_NE(FindWindow(kDirectoryClass, "C:\\DOCS [SYSTEM]"), HWND{});
    EXPECT_EQ(WindowsOfClass(kDirectoryClass).size(), 1u);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  // Each missing directory, and the missing drive, sounds the stop beep and makes no window.
  size_t stops = 0;
  // Each comparison adds 1 or 0, so other beeps are not counted. The entry of 300 letters adds
  // none, which leaves C:\NOPE and Z:\GONE.
  for (UINT beep : desktop.Beeps()) stops += beep == MB_ICONHAND;
  EXPECT_EQ(stops, 2u);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

// Runs as an unprivileged user because root ignores the permission bits, and the writes would then
// succeed.
TEST(BadInput, AReadOnlyWindowsDirectoryLosesTheSettingsSilently) {
  TestDesktop desktop;
  std::filesystem::path windows = desktop.WindowsDirectory();
  bool ran = platform::testing::RunUnprivileged({desktop.TempRoot()}, [&] {
    ::chmod(windows.c_str(), 0555);
    Then(desktop, [] {
      ExpectTheDesktopStarted();
      SendMessage(hwndMain, WM_NCRBUTTONDBLCLK, HTCAPTION, 0);  // tries to write Undelete Prog
    });
    // The directory stays read-only for the whole run, so the saves of the close sequence meet it
    // too.
    EXPECT_EQ(desktop.Run(&WinMain), 0);
    ::chmod(windows.c_str(), 0755);
    EXPECT_TRUE(desktop.MessageBoxes().empty());
    // Shows that the writes really were refused, not merely that no message appeared.
    EXPECT_FALSE(std::filesystem::exists(windows / "kadu.ini"));
  });
  if (!ran) GTEST_SKIP() << "no unprivileged user to run as";
}

}  // namespace
