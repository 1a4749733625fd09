// The window of the Windows directory shares its settings file with the main window: its
// options go to sections of its own, never to [Display], the main window's override section.
#include "core/program.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"
#include "options/option_menus.h"
#include "options/settings.h"
#include "shell/tests/program_fixture.h"

namespace {

using namespace kadu_run;

TEST(SystemCommands, TheWindowsDirectorysWindowKeepsItsOptionsApartFromTheMainWindows) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  Then(desktop, [] {
    HWND hwndWin = openDirectoryWindow("C:\\WINDOWS", HWND{});
    ASSERT_NE(hwndWin, HWND{});
    SendMessage(hwndWin, WM_SYSCOMMAND, kSysListDisplay, 0);
    SendMessage(hwndWin, WM_SYSCOMMAND, kSysItalic, 0);
    EXPECT_EQ(GetStateField(hwndWin, viewType), 0);
    EXPECT_EQ(Profile("Display", "Type", defaultsFilePath), "(none)");
    EXPECT_EQ(Profile("WinDirDisplay", "Type", defaultsFilePath), "0");
    EXPECT_EQ(Profile("WinDirFonts", "Italic", defaultsFilePath), "1");

    // A default chosen in the main window sticks, and the main window shows it.
    SendMessage(hwndMain, WM_SYSCOMMAND, kSysFullDisplay, 0);
    EXPECT_EQ(Profile("DefDisplay", "Type", defaultsFilePath), "2");
    SetStateField(hwndMain, viewType, 9);
    loadWindowOptions(hwndMain);
    EXPECT_EQ(GetStateField(hwndMain, viewType), 2);
    EXPECT_EQ(GetStateField(hwndMain, fontItalic), 0);

    // Each window reads back its own: the Windows directory's view, and the new default for
    // a window of another directory.
    loadWindowOptions(hwndWin);
    EXPECT_EQ(GetStateField(hwndWin, viewType), 0);
    EXPECT_EQ(GetStateField(hwndWin, fontItalic), 1);
    HWND hwndWork = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwndWork, HWND{});
    EXPECT_EQ(GetStateField(hwndWork, viewType), 2);
    EXPECT_EQ(GetStateField(hwndWork, fontItalic), 0);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

}  // namespace
