// The option menus of the system menu and the commands they send: their items, the check
// marks of an opening popup, and option changes written to the right settings file.
#include <cstring>

#include "core/program.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"
#include "options/fonts.h"
#include "options/option_menus.h"
#include "options/settings.h"
#include "resources/command_ids.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

namespace {

using namespace kadu_run;

// Reads the menu by position, so a comparison checks the order as well as the ids. An empty menu
// gives an empty list.
std::vector<UINT> ItemIds(HMENU hMenu) {
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(hMenu); ++i) ids.push_back(GetMenuItemID(hMenu, i));
  return ids;
}

// Finds the item by its id, so the answer does not depend on where the item stands in the menu.
bool Checked(HMENU hMenu, UINT id) {
  return (GetMenuState(hMenu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// A window keeps the handles of its option popups in its own state fields, so the same field read
// from two windows gives the popup of each.
HMENU Popup(HWND hwnd, StateField field) {
  return static_cast<HMENU>(GetStateField(hwnd, field));
}

// SendMessage returns after the window has handled the message, so the marks can be checked on the
// next line. The second zero in the parameter says that the popup is not the system menu itself.
void OpenPopup(HWND hwnd, HMENU hMenu) {
  SendMessage(hwnd, WM_INITMENUPOPUP, static_cast<WPARAM>(hMenu), MAKELPARAM(0, 0));
}

// Flags of 0xFFFF with a menu handle of 0 are how WM_MENUSELECT reports that the menu has been
// closed, as opposed to an item being highlighted.
void CloseMenu(HWND hwnd) {
  SendMessage(hwnd, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
}

// Compares the popups of the main window and of a directory window item by item. They share all
// but the style popup, where the main window has two more items in front.
TEST(OptionMenus, HoldTheirItemsAndOnlyTheMainWindowHasTheWysiwygOnes) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  Then(desktop, [] {
    HWND hwndWork = openDirectoryWindow("C:\\WORK", HWND{});
    // A failed ASSERT returns from this lambda and not from the test, so the checks below are not
    // run with an empty handle.
    ASSERT_NE(hwndWork, HWND{});
    // Groups of items with a separator (id 0) between them.
    auto groups = [](std::initializer_list<std::vector<UINT>> parts) {
      std::vector<UINT> ids;
      for (const std::vector<UINT>& part : parts) {
        // The separator goes in before a part, and not before the first, so none leads or trails:
        // {1, 2} and {3} give 1, 2, 0, 3.
        if (!ids.empty()) ids.push_back(0);
        ids.insert(ids.end(), part.begin(), part.end());
      }
      return ids;
    };
    const std::vector<UINT> view = groups(
        {{kSysIconDisplay, kSysListDisplay, kSysFullDisplay},
         {kSysFullNames, kSysDescriptions},
         {kSysInternalSmall, kSysActualIcons, kSysSmallIcons, kSysLargeIcons},
         {kSysShowDll, kSysShowUnassoc},
         {kSysSortByName, kSysSortByExtension, kSysSortByDate, kSysSortBySize, kSysNotSorted}});
    const std::vector<UINT> style = groups({{kSysItalic, kSysUnderline, kSysStrikeOut},
                                            {kSysThin, kSysExtraLight, kSysNormal, kSysMedium,
                                             kSysSemiBold, kSysBold, kSysExtraBold, kSysHeavy}});
    // The style list already holds its own separator, so it goes in as one part: 2 items, a
    // separator and the 12 ids of style make 15.
    const std::vector<UINT> mainStyle = groups({{kSysWysiwygFonts, kSysWysiwygFlashBack}, style});
    std::vector<UINT> sizes;  // 6 to 38 points in steps of 2
    // The command id carries the size itself: 12 points is 12 + kSysSizeOffset. The loop gives 17
    // ids.
    for (UINT points = 6; points <= 38; points += 2) sizes.push_back(points + kSysSizeOffset);
    for (HWND hwnd : {hwndMain, hwndWork}) {
      EXPECT_EQ(ItemIds(Popup(hwnd, hvmenu)), view);
      EXPECT_EQ(ItemIds(Popup(hwnd, hfsmenu)), sizes);
      EXPECT_EQ(ItemIds(Popup(hwnd, hfstmenu)), hwnd == hwndMain ? mainStyle : style);
      // The face popup stays empty until it is opened; the next test sees it filled by
      // WM_INITMENUPOPUP and emptied again on closing.
      EXPECT_EQ(GetMenuItemCount(Popup(hwnd, hfmenu)), 0);
      HMENU hOptions = Popup(hwnd, homenu);
      // The positions read below exist only with all four entries there, hence ASSERT.
      ASSERT_EQ(GetMenuItemCount(hOptions), 4);
      EXPECT_EQ(GetSubMenu(hOptions, 0), Popup(hwnd, hvmenu));
      EXPECT_EQ(GetSubMenu(hOptions, 3), Popup(hwnd, hfmenu));
    }
    char text[32];
    GetMenuString(Popup(hwndMain, hfsmenu), 20 + kSysSizeOffset, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "20");
    GetMenuString(Popup(hwndWork, hvmenu), kSysShowDll, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Inc. DLL's");
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// Opening a popup is what sets its marks, from the window's state at that moment, and closing the
// menu takes them off again. The test follows one set of options through both steps.
TEST(OptionMenus, OpeningAPopupChecksTheWindowsOptionsAndClosingClearsThem) {
  TestDesktop desktop;
  // The file has to be there before WinMain runs, because the main window's options come from it.
  // Its name is in small letters here and is found all the same.
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini",
                "[DefDisplay]\nType=3\nIcon=2\nSHOWby=3\nSHOWlong=1\n[DefFonts]\nWeight=700\n"
                "Italic=1\n");
  Then(desktop, [] {
    HMENU hView = Popup(hwndMain, hvmenu);
    OpenPopup(hwndMain, hView);
    EXPECT_TRUE(Checked(hView, kSysListDisplay));  // a view type of 3 reads as the list
    EXPECT_FALSE(Checked(hView, kSysIconDisplay));
    // Icon=2 is the small icons, and SHOWby=3 below is the sort by date.
    EXPECT_TRUE(Checked(hView, kSysSmallIcons));
    EXPECT_TRUE(Checked(hView, kSysSortByDate));
    EXPECT_TRUE(Checked(hView, kSysFullNames));
    // These settings also grey an item. That state has to go on closing just like the check marks,
    // which is checked further down.
    EXPECT_NE(GetMenuState(hView, kSysDescriptions, MF_BYCOMMAND) & MF_GRAYED, 0u);
    HMENU hStyle = Popup(hwndMain, hfstmenu);
    OpenPopup(hwndMain, hStyle);
    EXPECT_TRUE(Checked(hStyle, kSysBold));
    EXPECT_TRUE(Checked(hStyle, kSysItalic));
    EXPECT_TRUE(Checked(hStyle, kSysWysiwygFonts));  // WYSIWYG is on by default

    HMENU hFace = Popup(hwndMain, hfmenu);
    OpenPopup(hwndMain, hFace);
    // The items were added by the opening just above, one for each face in the list.
    ASSERT_EQ(GetMenuItemCount(hFace), faceCount);
    int rows = menuRowsPerColumn();
    for (int i = 0; i < faceCount; ++i) {
      bool breaks = (GetMenuState(hFace, static_cast<UINT>(i), MF_BYPOSITION) & MF_MENUBREAK) != 0;
      // A column begins at each multiple of the row count, and item 0 counts as one: with 20 rows,
      // items 0, 20 and 40 carry the break.
      EXPECT_EQ(breaks, i % rows == 0) << i;
    }
    // The state field holds the face's command id, not its index, so it can be used to find the
    // item as it is.
    EXPECT_TRUE(Checked(hFace, GetStateField(hwndMain, fontFaceId)));

    CloseMenu(hwndMain);
    // These are the view items found checked above, so the check proves that closing removed the
    // marks.
    for (UINT id : {kSysListDisplay, kSysSmallIcons, kSysSortByDate, kSysFullNames})
      EXPECT_FALSE(Checked(hView, id)) << id;
    EXPECT_EQ(GetMenuState(hView, kSysDescriptions, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_FALSE(Checked(hStyle, kSysBold));
    EXPECT_EQ(GetMenuItemCount(hFace), 0);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// A size and a display option go to the directory window, a weight to the main window. The values
// are looked up in both files while the program is still running, so they cannot have been written
// at its end.
TEST(SystemCommands, AnOptionIsWrittenToTheWindowsOwnFileAtOnce) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  // The answer is for the message box that the Help command opens at the end of the steps.
  desktop.Answer(IDOK);
  Then(desktop, [] {
    HWND hwndWork = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwndWork, HWND{});
    HFONT hOldFont = static_cast<HFONT>(GetStateField(hwndWork, hFont));
    SendMessage(hwndWork, WM_SYSCOMMAND, 14 + kSysSizeOffset, 0);
    EXPECT_EQ(GetStateField(hwndWork, fontSize), 14);
    // A new size needs a new font, so the handle in the state has to differ from the one taken
    // before the command.
    EXPECT_NE(static_cast<HFONT>(GetStateField(hwndWork, hFont)), hOldFont);
    EXPECT_EQ(Profile("Fonts", "Size", "C:\\WORK\\KaDu.ini"), "14");
    // The defaults file must stay untouched by a directory window's command.
    EXPECT_EQ(Profile("DefFonts", "Size", defaultsFilePath), "(none)");
    SendMessage(hwndWork, WM_SYSCOMMAND, kSysShowDll, 0);  // Inc. DLL's
    EXPECT_EQ(Profile("Display", "SHOWdll", "C:\\WORK\\KaDu.ini"), "1");

    SendMessage(hwndMain, WM_SYSCOMMAND, kSysBold, 0);  // Bold, as the default
    EXPECT_EQ(Profile("DefFonts", "Weight", defaultsFilePath), "700");
    // The directory window is already open and keeps its normal weight of 400: a new default does
    // not reach windows that have loaded their options.
    EXPECT_EQ(GetStateField(hwndWork, fontWeight), 400);
    SendMessage(hwndMain, WM_SYSCOMMAND, kSysHelp, 0);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  // Exactly one box, the one for Help: none of the option commands raised a message.
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text,
            "Sorry... Some Day Soon!\n\r\n\rHelp not yet implemented!");
  EXPECT_EQ(desktop.MessageBoxes()[0].caption, "KaDu");
}

// What a command writes is what the next reading gives back: for a directory window from its
// own file, for the main window from the defaults file, which every other window then inherits.
TEST(SystemCommands, EveryOptionWrittenIsReadBackByTheWindowsThatFollow) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  std::filesystem::create_directories(desktop.DriveRoot('C') / "OTHER");
  Then(desktop, [] {
    struct Case {
      UINT command;
      StateField field;
      int value;
    };
    // Each case pairs a command with the state field it changes and the value expected there. The
    // view type of 0 still tells a reading from a miss, since a missing Type loads as 1.
    std::vector<Case> cases = {
        {kSysListDisplay, viewType, 0},    {kSysLargeIcons, iconKind, 3},
        {kSysShowDll, showDll, 1},         {kSysShowUnassoc, showUnassoc, 1},
        {kSysFullNames, showLong, 1},      {kSysDescriptions, showLongExe, 1},
        {kSysSortByDate, sortBy, 3},       {14 + kSysSizeOffset, fontSize, 14},
        {kSysItalic, fontItalic, 1},       {kSysUnderline, fontUnderline, 1},
        {kSysStrikeOut, fontStrikeout, 1}, {kSysBold, fontWeight, 700},
    };
    // The second face is used so that the result differs from the first in the list; with a single
    // face there is nothing to tell apart, and the case is left out.
    if (faceCount > 1) cases.push_back({kSysFirstFace + 1, fontFaceId, kSysFirstFace + 1});
    auto readBack = [&](HWND hwnd, const char* what) {
      // Clearing the fields first makes sure that the values compared below come from the file and
      // are not left over from the commands.
      for (const Case& c : cases) SetStateField(hwnd, c.field, 0);
      loadWindowOptions(hwnd);
      for (const Case& c : cases)
        EXPECT_EQ(GetStateNumber(hwnd, c.field), c.value) << what << ", command " << c.command;
    };

    HWND hwndWork = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwndWork, HWND{});
    // All commands are sent before anything is read back, so a write that spoiled an earlier
    // setting would show up too.
    for (const Case& c : cases) SendMessage(hwndWork, WM_SYSCOMMAND, c.command, 0);
    readBack(hwndWork, "the directory's own file");

    for (const Case& c : cases) SendMessage(hwndMain, WM_SYSCOMMAND, c.command, 0);
    readBack(hwndMain, "the defaults file");
    // Opened after the main window's commands, since options are inherited on loading. This
    // directory has no settings file, so its values can come from the defaults file alone.
    HWND hwndOther = openDirectoryWindow("C:\\OTHER", HWND{});
    ASSERT_NE(hwndOther, HWND{});
    for (const Case& c : cases)
      EXPECT_EQ(GetStateNumber(hwndOther, c.field), c.value) << "inherited, command " << c.command;
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

}  // namespace
