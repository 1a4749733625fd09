// The system-menu commands as a person gives them: the system menu box of a directory window
// or the main window's icon clicked, then the items of its popups, and what lands on disk.
#include <fstream>
#include <regex>

#include "core/number_text.h"
#include "core/program.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"
#include "filelist/icons.h"
#include "options/tests/options_steps.h"
#include "platform/dos/dos_reset.h"
#include "platform/runtime/run.h"
#include "resources/command_ids.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

namespace {

using namespace kadu_run;
using options_steps::ClickItem;
using options_steps::ClickSystemMenu;
using options_steps::HostFileText;

TEST(SystemCommands, SizeChosenInADirectorysMenuGoesToItsOwnFileAndNotToTheDefaults) {
  TestDesktop desktop;
  const std::filesystem::path work = desktop.DriveRoot('C') / "WORK";
  std::filesystem::create_directories(work);
  static HWND hwndWork;
  static HFONT hFontBefore;
  Then(desktop, [] {
    hwndWork = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwndWork, HWND{});
    hFontBefore = static_cast<HFONT>(GetStateField(hwndWork, hFont));
  });
  ClickSystemMenu(desktop, &hwndWork);
  ClickItem(desktop, "&Options");
  ClickItem(desktop, "Size");
  ClickItem(desktop, "14");
  Settle(desktop);
  Then(desktop, [&] {
    EXPECT_TRUE(platform::menus::OpenMenus().empty());
    EXPECT_EQ(GetStateField(hwndWork, fontSize), 14);
    EXPECT_NE(static_cast<HFONT>(GetStateField(hwndWork, hFont)), hFontBefore) << "rebuilt";
    // On disk: the directory's own file holds it, the defaults file does not.
    const std::string own = ReadHostFile(work / ".kadu.ini");
    EXPECT_NE(own.find("[Fonts]"), std::string::npos) << own;
    EXPECT_NE(own.find("Size=14"), std::string::npos) << own;
    const std::string defaults = HostFileText(desktop.WindowsDirectory(), "KaDu.ini");
    EXPECT_EQ(defaults.find("Size="), std::string::npos) << defaults;
    EXPECT_EQ(defaults.find("[Fonts]"), std::string::npos) << defaults;
  });
  // The same choice in the main window's menu is a default.
  ClickSystemMenu(desktop, &hwndMain);
  ClickItem(desktop, "&Options (default)");
  ClickItem(desktop, "Size");
  ClickItem(desktop, "20");
  Settle(desktop);
  Then(desktop, [&] {
    EXPECT_EQ(Profile("DefFonts", "Size", defaultsFilePath), "20");
    EXPECT_EQ(Profile("Fonts", "Size", "C:\\WORK\\KaDu.ini"), "14");
    EXPECT_EQ(GetStateField(hwndWork, fontSize), 14) << "an open window keeps its own";
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// Each kind of option, chosen in the menus of C:\WORK's window, is in its own file at once and
// the window shows it: the view and the filters after the refresh the command posts, the font
// options in a font made anew.
TEST(SystemCommands, OptionsChosenInADirectorysMenusAreWrittenAndAppliedAtOnce) {
  struct Case {
    const char* popup;
    const char* item;
    const char* section;
    const char* key;
    const char* written;
    StateField field;
    int value;
  };
  const Case cases[] = {
      {"View", "List Display", "Display", "Type", "0", viewType, 0},
      {"View", "Large", "Display", "Icon", "3", iconKind, 3},
      {"View", "Inc. DLL's", "Display", "SHOWdll", "1", showDll, 1},
      {"View", "Sort By Size", "Display", "SHOWby", "4", sortBy, 4},
      {"Style", "Italic", "Fonts", "Italic", "1", fontItalic, 1},
      {"Style", "Bold", "Fonts", "Weight", "700", fontWeight, 700},
      {"Style", "Bold", "Fonts", "Weight", "700", fontWeight, 700},  // the same again
  };
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  static HWND hwndWork;
  static HFONT hFontBefore;
  Then(desktop, [] {
    hwndWork = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwndWork, HWND{});
  });
  for (const Case& c : cases) {
    Then(desktop, [] { hFontBefore = static_cast<HFONT>(GetStateField(hwndWork, hFont)); });
    ClickSystemMenu(desktop, &hwndWork);
    ClickItem(desktop, "&Options");
    ClickItem(desktop, c.popup);
    ClickItem(desktop, c.item);
    Settle(desktop);
    Then(desktop, [c] {
      SCOPED_TRACE(c.item);
      EXPECT_EQ(GetStateNumber(hwndWork, c.field), c.value);
      EXPECT_EQ(Profile(c.section, c.key, "C:\\WORK\\KaDu.ini"), c.written);
      EXPECT_EQ(Profile(std::string("Def").append(c.section).c_str(), c.key, defaultsFilePath),
                "(none)");
      if (std::string(c.popup) == "Style") {
        EXPECT_NE(static_cast<HFONT>(GetStateField(hwndWork, hFont)), hFontBefore);
      }
    });
  }
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(SystemCommands, WysiwygOffInTheMainWindowIsWrittenAndWarnsOfTheNextStart) {
  TestDesktop desktop;
  ClickSystemMenu(desktop, &hwndMain);
  ClickItem(desktop, "&Options (default)");
  ClickItem(desktop, "Style");
  desktop.Answer(IDOK);
  ClickItem(desktop, "WYSIWYG Font list");
  Settle(desktop);
  Then(desktop, [&] {
    EXPECT_FALSE(wysiwygFonts);
    const std::string defaults = HostFileText(desktop.WindowsDirectory(), "KaDu.ini");
    EXPECT_NE(defaults.find("[DefFonts]"), std::string::npos) << defaults;
    EXPECT_NE(defaults.find("WYSIWYG=N"), std::string::npos) << defaults;
  });
  // The faces stay drawn in their own faces until the next start.
  ClickSystemMenu(desktop, &hwndMain);
  ClickItem(desktop, "&Options (default)");
  ClickItem(desktop, "Font");
  Then(desktop, [] {
    const std::vector<platform::menus::OpenMenuView> open = platform::menus::OpenMenus();
    ASSERT_EQ(open.size(), 3u);
    ASSERT_GT(GetMenuItemCount(open.back().menu), 0);
    EXPECT_NE(GetMenuState(open.back().menu, 0, MF_BYPOSITION) & MF_BITMAP, 0u);
  });
  desktop.Key("Esc").Key("Esc").Key("Esc");
  // The FlashBack list's own switch, the same way.
  ClickSystemMenu(desktop, &hwndMain);
  ClickItem(desktop, "&Options (default)");
  ClickItem(desktop, "Style");
  desktop.Answer(IDOK);
  ClickItem(desktop, "WYSIWYG Flashback list");
  Settle(desktop);
  Then(desktop, [&] {
    EXPECT_FALSE(wysiwygFlashBack);
    const std::string defaults = HostFileText(desktop.WindowsDirectory(), "KaDu.ini");
    EXPECT_NE(defaults.find("WYSIWYGflash=N"), std::string::npos) << defaults;
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  ASSERT_EQ(desktop.MessageBoxes().size(), 2u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text,
            "The Font menu will reflect the change the next time KaDu is started!");
  EXPECT_EQ(desktop.MessageBoxes()[1].text,
            "The Flashback menu will reflect the change the next time KaDu is started!");
  const std::vector<UINT> beeps(desktop.Beeps().begin(), desktop.Beeps().end());
  EXPECT_EQ(beeps, (std::vector<UINT>{MB_ICONEXCLAMATION, MB_ICONEXCLAMATION}));
  for (const auto& box : desktop.MessageBoxes()) {
    EXPECT_EQ(box.caption, "Hello");
    EXPECT_EQ(box.style & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
  }
}

// The program file lies on a drive, as with the default drives (the root file system is one),
// and it has a DOS path to show; on no drive (a drive table of one's own) About shows its host
// path, and its version all the same.
TEST(SystemCommands, AboutShowsTheProgramItsVersionAndTheSystemsCounts) {
  for (bool onDrive : {true, false}) {
    SCOPED_TRACE(onDrive ? "on a drive" : "outside every drive");
    TestDesktop desktop;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    if (onDrive) {
      std::ofstream table(desktop.TempRoot() / "drives.ini", std::ios::app);
      table << "[P]\nroot = \"" << self.parent_path().string() << "\"\ntype = fixed\n";
    }
    platform::dos::ResetForTests();
    // A window of documents of two extensions fills the icon cache with both.
    WriteHostFile(desktop.WindowsDirectory() / "WIN.INI",
                  "[Extensions]\r\ntxt=notepad.exe ^.txt\r\nwri=notepad.exe ^.wri\r\n");
    WriteHostFile(desktop.WindowsDirectory() / "NOTEPAD.EXE", "x");
    for (const char* name : {"a.txt", "b.txt", "c.wri"})
      WriteHostFile(desktop.DriveRoot('C') / "WORK" / name, "x");
    Then(desktop, [] { ASSERT_NE(openDirectoryWindow("C:\\WORK", HWND{}), HWND{}); });
    Settle(desktop);
    ClickSystemMenu(desktop, &hwndMain);
    desktop.Answer(IDOK);
    ClickItem(desktop, "About...");
    static int cachedIcons;
    static char program[256];
    Then(desktop, [] {
      cachedIcons = iconCount;
      GetModuleFileName(hInstance, program, sizeof program);
    });
    ClickSystemMenu(desktop, &hwndMain);
    desktop.Answer(IDOK);
    ClickItem(desktop, "Help...");
    EXPECT_EQ(desktop.Run(&WinMain), 0);

    if (onDrive) {
      ASSERT_EQ(std::string(program).rfind("P:\\", 0), 0u) << program;
    } else {
      ASSERT_EQ(std::string(program), self.string());
    }
    ASSERT_EQ(desktop.MessageBoxes().size(), 2u);
    const std::string about = desktop.MessageBoxes()[0].text;
    EXPECT_EQ(desktop.MessageBoxes()[0].caption, "KaDu");
    const std::string head = std::string(program) + "\n\r\n\rKaDu \n\r\n\r(";
    EXPECT_EQ(about.substr(0, head.size()), head) << about;
    const std::regex shape(
        R"(\((\d+\.\d+\.\d+\.\d+)\) \n\r\n\r\n\r\n\rSystem Information:\n\r\n\r(i486|80386|80286|unknown) processor )"
        R"((with|without) a coprocessor\n\ris running in (enhanced|standard) mode\.\n\r\n\r )"
        R"(\d+% In System\n\r\d+% In User, \d+% In GDI\n\r[\d,]+ KB Free Memory\n\r\n\r)"
        R"(([\d,]+) Cached Icons\n\r([\d,]+) Color Bit\(s\) On ([\d,]+) Color Plane\(s\)$)");
    std::smatch parts;
    ASSERT_TRUE(std::regex_search(about, parts, shape)) << about;
    EXPECT_GE(cachedIcons, 2);
    EXPECT_EQ(parts[5].str(), groupThousands(cachedIcons));
    EXPECT_EQ(parts[6].str(), std::to_string(displayBitsPerPixel));
    EXPECT_EQ(parts[7].str(), std::to_string(displayPlanes));

    EXPECT_EQ(desktop.MessageBoxes()[1].text,
              "Sorry... Some Day Soon!\n\r\n\rHelp not yet implemented!");
  }
}

// Exit Windows and Restart Windows from the shredder's menu: every window records itself and
// closes, the run ends, and a restart is asked for only by Restart Windows.
TEST(SystemCommands, ExitAndRestartWindowsEndTheRunKeepingTheOpenWindows) {
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "Restart Windows" : "Exit Windows");
    TestDesktop desktop;
    std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
    Then(desktop, [] { ASSERT_NE(openDirectoryWindow("C:\\WORK", HWND{}), HWND{}); });
    ClickSystemMenu(desktop, &hwndMain);
    ClickItem(desktop, restart ? "Restart Windows" : "Exit Windows");
    EXPECT_EQ(desktop.Run(&WinMain), 0);
    const std::string startup = HostFileText(desktop.WindowsDirectory(), "KaDuSTRT.ini");
    EXPECT_NE(startup.find("C:\\WORK="), std::string::npos) << startup;
    EXPECT_EQ(platform::runtime::RestartRequested(), restart);
  }
}

}  // namespace
