// The picture of the started desktop with directory windows open, from the running program: to
// $KADU_DESKTOP_PNG when it is set (the documentation's docs/desktop.png), else into the test's
// temporary tree. (The pictures of the views are program_views_test.cpp's.)
#include <cstdlib>

#include "dirwin/tests/directory_run.h"
#include "drives/drives.h"

namespace {

using namespace directory_run;

std::filesystem::path OutputPath(const char* variable, const std::filesystem::path& fallback) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0' ? std::filesystem::path(value) : fallback;
}

// C:\DEMO: two folders (games shown expanded in Full Display), programs, documents with and
// without an association, a hidden system file, dated as an old disk would be.
void MakeFixture(TestDesktop& desktop) {
  const std::filesystem::path demo = desktop.DriveRoot('C') / "DEMO";
  WriteHostFile(desktop.WindowsDirectory() / "win.ini",
                "[extensions]\ntxt=notepad.exe ^.txt\ndoc=write.exe ^.doc\n");
  WriteHostFile(demo / "kadu.ini",
                "[Display]\nSHOWdll=1\nSHOWassoc=1\n[FullDisplay]\nC:\\DEMO\\games=Chip\n");
  WriteDatedFile(demo / "docs" / "plan.txt", "plan", 1994, 2, 1, 9, 12);
  WriteDatedFile(demo / "games" / "chess.exe", std::string(286720, 'c'), 1992, 3, 10, 3, 10);
  WriteDatedFile(demo / "games" / "rules.txt", std::string(4096, 'r'), 1992, 3, 10, 3, 10);
  WriteDatedFile(demo / "autoexec.bat", std::string(412, 'a'), 1994, 3, 5, 14, 7);
  WriteDatedFile(demo / "config.sys", std::string(999, 's'), 1994, 3, 5, 14, 8);
  WriteDatedFile(demo / "letter.doc", std::string(65536, 'l'), 1994, 1, 17, 0, 30);
  WriteDatedFile(demo / "readme.txt", std::string(3500, 'm'), 1993, 12, 24, 12, 0);
  WriteDatedFile(demo / "notes.new", std::string(120, 'n'), 1993, 11, 2, 16, 45);
  WriteDatedFile(demo / "setup.exe", std::string(100000, 'x'), 1993, 7, 1, 8, 45);
  // Folders carry dates of their own, so that the pictures are the same on every run.
  for (const std::filesystem::path& folder : {demo / "docs", demo / "games", demo / ".."})
    SetDate(folder, 1994, 2, 1, 9, 12);
}

void SetFixtureAttributes() {
  _dos_setfileattr("C:\\DEMO\\CONFIG.SYS", _A_HIDDEN | _A_SYSTEM | _A_RDONLY);
  _dos_setfileattr("C:\\DEMO\\AUTOEXEC.BAT", _A_ARCH);
  _dos_setfileattr("C:\\DEMO\\LETTER.DOC", _A_ARCH);
}

// The desktop as the program starts it, with the root of C: opened from its drive icon and the
// fixture directory opened over it.
TEST(DesktopSnapshot, TheStartedDesktopWithOpenDirectoryWindows) {
  TestDesktop desktop;
  MakeFixture(desktop);
  const std::filesystem::path file =
      OutputPath("KADU_DESKTOP_PNG", desktop.TempRoot() / "desktop.png");
  static HWND hwndDrive;
  Then(desktop, [&] {
    SetFixtureAttributes();
    hwndDrive = FindWindow(kHardDriveClass, "C [SYSTEM]");
    ASSERT_NE(hwndDrive, HWND{});
    POINT icon = Centre(hwndDrive);
    desktop.DoubleClick(icon.x, icon.y);
    Then(desktop, [&] {
      HWND hwndRoot = FindWindow(kDirectoryClass, "C: [SYSTEM]");
      ASSERT_NE(hwndRoot, HWND{});
      MoveWindow(hwndRoot, 40, 30, 420, 300, TRUE);
      HWND hwndDemo = openDirectoryWindow("C:\\DEMO", hwndRoot);
      ASSERT_NE(hwndDemo, HWND{});
      MoveWindow(hwndDemo, 300, 160, 600, 420, TRUE);
      Settle(desktop);
      desktop.Snapshot(file.string());
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_GT(std::filesystem::file_size(file), 5000u);
}

}  // namespace
