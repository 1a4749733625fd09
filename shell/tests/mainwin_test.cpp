// The main window: the shredder, the undelete program, and the close sequence that records the
// open windows, the placements and the start-up list, and the close that prepares for the end
// of Windows.
#include <sys/stat.h>

#include <cstring>

#include "core/program.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "dirwin/startup_list.h"
#include "drives/drives.h"
#include "fileops/fileops.h"
#include "options/option_menus.h"
#include "platform/shellapi/drop_block.h"
#include "resources/command_ids.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

namespace {

using namespace kadu_run;

// Builds the drop handle a drag source would hand over, so that a test can send WM_DROPFILES
// itself and choose which window the files appear to come from.
HDROP DropOf(std::vector<std::string> dosPaths) {
  return platform::shell::BuildDropBlock(dosPaths, POINT{5, 5}, false);
}

// One drop mixes the cases: two plain files around a read-only one, and two directories that must
// survive.
TEST(Shredder, DeletesTheDroppedFilesButAReadOnlyOneOnlyWhenTheUserAgrees) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  for (const char* name : {"first.txt", "second.txt", "third.txt"}) WriteHostFile(c / name, "x");
  ::chmod((c / "second.txt").c_str(), 0444);
  std::filesystem::create_directories(c / "folder");
  // This directory has no write permission, so it could be taken for a read-only file; it must
  // neither raise the question nor lose its mode.
  std::filesystem::create_directories(c / "locked");
  ::chmod((c / "locked").c_str(), 0555);
  // Queued before the run, for the one question second.txt raises.
  desktop.Answer(IDCANCEL);
  Then(desktop, [&] {
    // Made inside the step because hInstance belongs to the running program. Creating the recorder
    // also empties its record, so only commands sent from here on are counted.
    HWND hwndSource = CreateRecorderWindow(hInstance);
    HDROP hDrop =
        DropOf({"C:\\FIRST.TXT", "C:\\SECOND.TXT", "C:\\THIRD.TXT", "C:\\FOLDER", "C:\\LOCKED"});
    // The low word of lParam names the source window, which is how the program knows whom to tell
    // afterwards.
    SendMessage(hwndMain, WM_DROPFILES, static_cast<WPARAM>(hDrop),
                MAKELPARAM(static_cast<WORD>(hwndSource), 0));
    Settle(desktop);
    Then(desktop, [] {
      // The window the files came from is told to update itself.
      EXPECT_EQ(RecordedCommands(), std::vector<UINT>{kCmdUpdateWindow});
    });
  });
  // The steps above are only queued; they run in here. Their captures by reference hold because
  // Run returns before the test's locals go away.
  EXPECT_EQ(desktop.Run(&WinMain), 0);

  EXPECT_FALSE(std::filesystem::exists(c / "first.txt"));
  EXPECT_TRUE(std::filesystem::exists(c / "second.txt"));
  // third.txt comes after the refused file, so its absence shows that Cancel spares one file and
  // does not end the whole drop.
  EXPECT_FALSE(std::filesystem::exists(c / "third.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(c / "folder"));
  EXPECT_TRUE(std::filesystem::is_directory(c / "locked"));
  // Still not writable: the directory was not made writable on the way to leaving it alone.
  EXPECT_EQ(
      std::filesystem::status(c / "locked").permissions() & std::filesystem::perms::owner_write,
      std::filesystem::perms::none);
  // Exactly one box also proves that neither directory was asked about; the assertion stops the
  // test before an empty list is indexed.
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  const auto& box = desktop.MessageBoxes()[0];
  EXPECT_EQ(box.text, "C:\\SECOND.TXT Is Read Only.  Delete Anyway?");
  EXPECT_EQ(box.caption, "Warning");
  EXPECT_EQ(box.style, static_cast<UINT>(MB_ICONQUESTION | MB_OKCANCEL));
  ASSERT_FALSE(desktop.Beeps().empty());
  EXPECT_EQ(desktop.Beeps()[0], static_cast<UINT>(MB_ICONQUESTION));
}

TEST(Shredder, DeletesAReadOnlyFileOnOk) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  WriteHostFile(c / "keep.txt", "x");
  ::chmod((c / "keep.txt").c_str(), 0444);
  desktop.Answer(IDOK);
  // Dropped from the host's own file manager on the main window's icon.
  Then(desktop, [&desktop, c] {
    POINT icon = Centre(hwndMain);
    // The drop gives a host path, while the message expected below names the same file as
    // C:\KEEP.TXT.
    desktop.Drop(icon.x, icon.y, {(c / "keep.txt").string()});
    Then(desktop, [c] { EXPECT_FALSE(std::filesystem::exists(c / "keep.txt")); });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_FALSE(std::filesystem::exists(c / "keep.txt"));
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text, "C:\\KEEP.TXT Is Read Only.  Delete Anyway?");
}

TEST(Undelete, AnUnsetProgramBecomesMwundelAndIsWrittenBack) {
  TestDesktop desktop;
  Then(desktop, [&] {
    struct Case {
      const char* stored;
      const char* used;
    };
    // A leading star counts as unset whatever follows it, so "*anything" becomes mwundel.exe,
    // while "undel.exe /all" is kept whole with its argument.
    const Case cases[] = {
        {"*", "mwundel.exe"}, {"*anything", "mwundel.exe"}, {"undel.exe /all", "undel.exe /all"}};
    for (const Case& c : cases) {
      WritePrivateProfileString("Undelete", "Prog", c.stored, defaultsFilePath);
      char command[256];
      readUndeleteProgram(command, sizeof command);
      EXPECT_STREQ(command, c.used) << c.stored;
      // Read back from the file, since the call must store the program it settled on and not just
      // return it.
      EXPECT_EQ(Profile("Undelete", "Prog", defaultsFilePath), c.used) << c.stored;
    }
    // The right double click on the main icon, with nothing set at all.
    WritePrivateProfileString("Undelete", nullptr, nullptr, defaultsFilePath);
    POINT icon = Centre(hwndMain);
    desktop.DoubleClick(icon.x, icon.y, 2);
    Then(desktop, [] {
      EXPECT_EQ(Profile("Undelete", "Prog", defaultsFilePath), "mwundel.exe");
      // A left double click on this icon ends the program, so the window still being there shows
      // that the right button took the other path.
      EXPECT_TRUE(IsWindow(hwndMain));
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(CloseSequence, RecordsTheOpenWindowsAndTheNextStartBringsThemBack) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  // Static because they carry positions from the first run to the second, whose step captures
  // nothing.
  static RECT docsRect, driveIcon;
  Then(desktop, [&] {
    HWND hwndDocs = openDirectoryWindow("C:\\DOCS", HWND{});
    ASSERT_NE(hwndDocs, HWND{});
    MoveWindow(hwndDocs, 100, 120, 400, 300, TRUE);
    GetWindowRect(hwndDocs, &docsRect);
    HWND hwndDrive = FindWindow(kHardDriveClass, "C [SYSTEM]");
    WINDOWPLACEMENT placement;
    GetWindowPlacement(hwndDrive, &placement);
    // Without this flag SetWindowPlacement ignores ptMinPosition and the icon would stay where it
    // was.
    placement.flags = WPF_SETMINPOSITION;
    placement.ptMinPosition = POINT{300, 200};
    SetWindowPlacement(hwndDrive, &placement);
    // Read back after the move, so the second run is compared with where the icon really stood,
    // not with the requested point.
    GetWindowRect(hwndDrive, &driveIcon);
    // A double click on the main icon ends the program.
    POINT icon = Centre(hwndMain);
    desktop.DoubleClick(icon.x, icon.y);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_FALSE(IsWindow(hwndMain));

  std::filesystem::path windows = desktop.WindowsDirectory();
  std::string startup = ReadHostFile(windows / "kadustrt.ini");
  EXPECT_NE(startup.find("C:\\DOCS=0 0 "), std::string::npos) << startup;
  std::string defaults = ReadHostFile(windows / "kadu.ini");
  for (const char* key : {"KaDu=12 ", "C=12 "})
    EXPECT_NE(defaults.find(key), std::string::npos) << defaults;
  // The folder's settings are a hidden host file; the folder shows nothing new.
  std::string docs = ReadHostFile(desktop.DriveRoot('C') / "DOCS" / ".kadu.ini");
  EXPECT_NE(docs.find("C:\\DOCS=12 "), std::string::npos) << docs;
  EXPECT_FALSE(std::filesystem::exists(desktop.DriveRoot('C') / "DOCS" / "kadu.ini"));

  // The same desktop runs the program twice: the first run's platform state is cleared, while the
  // files it wrote must remain for the second to read.
  platform::testing::ResetPlatformState();
  Then(desktop, [] {
    // This run opens no directory window itself, so finding one means the start-up list was read.
    HWND hwndDocs = FindWindow(kDirectoryClass, "C:\\DOCS [SYSTEM]");
    ASSERT_NE(hwndDocs, HWND{});
    RECT r;
    GetWindowRect(hwndDocs, &r);
    EXPECT_TRUE(EqualRect(&r, &docsRect));
    GetWindowRect(FindWindow(kHardDriveClass, "C [SYSTEM]"), &r);
    EXPECT_TRUE(EqualRect(&r, &driveIcon));
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(CloseSequence, PrepareForExitClosesEveryOtherWindowAndKeepsTheMainWindowAndTheList) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  Then(desktop, [] {
    ASSERT_NE(openDirectoryWindow("C:", HWND{}), HWND{});
    ASSERT_NE(openDirectoryWindow("C:\\DOCS", HWND{}), HWND{});
    // The 43 in lParam selects the close that keeps the main window. SendMessage returns when the
    // close is done, so the checks can follow at once.
    SendMessage(hwndMain, WM_CLOSE, 0, 43);
    EXPECT_TRUE(IsWindow(hwndMain));
    EXPECT_NE(GetStateField(hwndMain, homenu), 0);
    for (LPCSTR className : {kDirectoryClass, kHardDriveClass, kRemovableDriveClass})
      EXPECT_TRUE(WindowsOfClass(className).empty()) << className;
    EXPECT_EQ(Profile("WindowInfo", "C:", startupListPath), "0 0 open");
    EXPECT_EQ(Profile("WindowInfo", "C:\\DOCS", startupListPath), "0 0 open");
  });
  // The end of the run is the end of the session: the main window closes for good.
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_FALSE(IsWindow(hwndMain));
  // The windows that were open when Windows was told to end open again at the next start.
  std::string startup = ReadHostFile(desktop.WindowsDirectory() / "kadustrt.ini");
  // No directory window is open when the final close comes, so these entries survive only if that
  // close leaves the list from the earlier one alone.
  EXPECT_NE(startup.find("C:=0 0 open"), std::string::npos) << startup;
  EXPECT_NE(startup.find("C:\\DOCS=0 0 open"), std::string::npos) << startup;
}

TEST(CloseSequence, ExitWindowsEndsTheSessionAndKeepsTheListOfOpenWindows) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  Then(desktop, [] {
    ASSERT_NE(openDirectoryWindow("C:\\DOCS", HWND{}), HWND{});
    SendMessage(hwndMain, WM_SYSCOMMAND, kSysExitWindows, 0);
    EXPECT_FALSE(IsWindow(hwndMain));
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  std::string startup = ReadHostFile(desktop.WindowsDirectory() / "kadustrt.ini");
  EXPECT_NE(startup.find("C:\\DOCS=0 0 open"), std::string::npos) << startup;
}

TEST(CloseSequence, AMenuThatCannotBeDestroyedIsReportedWithItsHandle) {
  TestDesktop desktop;
  // Static so that the step, which captures nothing, can set it and the expected text can use it
  // after the run.
  static WORD hfmenuHandle;
  desktop.Answer(IDOK);
  Then(desktop, [] {
    hfmenuHandle = GetStateField(hwndMain, hfmenu);
    // Destroying the menu early makes the program's own DestroyMenu fail and return 0, the rc in
    // the message. The handle was saved first: a value of 52 would give "hfmenu = 52, rc=0".
    DestroyMenu(static_cast<HMENU>(hfmenuHandle));
    SendMessage(hwndMain, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text, "hfmenu = " + std::to_string(hfmenuHandle) + ", rc=0");
  EXPECT_EQ(desktop.MessageBoxes()[0].caption, "destroy fmenu Failed");
}

}  // namespace
