// The start of the program: one instance, the classes, the main window and its system menu,
// the context menus, the accelerators of the message loop, and the status font's size.
#include <cstring>

#include "core/program.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "drives/drives.h"
#include "options/option_menus.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

namespace {

using namespace kadu_run;

// The height is two thirds of the bar, rounded down, and the width a third of that height, rounded
// down again. A caption of 20 with a border of 1 gives a bar of 19, so 38 / 3 = 12 high and 12 / 3
// = 4 wide. A caption of 8 gives a bar of 7, so 4 high, and the width of 1 becomes 0.
TEST(StatusFont, IsTwoThirdsOfTheBarAndAThirdOfThatWide) {
  struct Case {
    int caption, border, height, width;
  };
  // A width of exactly 1 is left to the font itself (0).
  const Case cases[] = {{20, 1, 12, 4}, {6, 1, 3, 0}, {19, 1, 12, 4}, {1, 1, 0, 0}, {8, 1, 4, 0}};
  for (const Case& c : cases) {
    StatusFontSize size = statusFontSizeFor(c.caption - c.border);
    EXPECT_EQ(size.height, c.height) << c.caption;
    EXPECT_EQ(size.width, c.width) << c.caption;
  }
}

// WinMain is called again from inside the running program, with a previous instance that is not
// null. That branch returns before startProgramResources, so the globals of the first run stay as
// they were.
TEST(Startup, ASecondInstanceActivatesTheFirstAndMakesNothing) {
  TestDesktop desktop;
  static size_t drivesBefore;
  Then(desktop, [&] {
    drivesBefore = WindowsOfClass(kHardDriveClass).size();
    HWND hwndDrive = FindWindow(kHardDriveClass, nullptr);
    // A drive window is made active first, so that finding the main window active at the end shows
    // a real change.
    SetActiveWindow(hwndDrive);
    ASSERT_NE(GetActiveWindow(), hwndMain);
    char commandLine[] = "";
    EXPECT_EQ(WinMain(hInstance, HINSTANCE{1}, commandLine, SW_SHOWNORMAL), 0);
    EXPECT_EQ(WindowsOfClass(kHardDriveClass).size(), drivesBefore);
    EXPECT_EQ(WindowsOfClass(kMainClass).size(), 1u);
    Settle(desktop);
    // The second WinMain only posts its messages and runs no loop, so the result shows only after
    // the first instance's loop has dispatched them.
    Then(desktop, [] { EXPECT_EQ(GetActiveWindow(), hwndMain); });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(Startup, RegistersTheSixClassesAsTheProgramUsesThem) {
  TestDesktop desktop;
  Then(desktop, [] {
    struct Expected {
      LPCSTR name;
      UINT style;
      bool icon;
    };
    const Expected classes[] = {{"qrxkadu", 0x200B, true},     {"qrxkaduremovable", 0x2003, true},
                                {"qrxkaduhard", 0x2003, true}, {"qrxkaduremote", 0x2003, true},
                                {"qrxkaduw", 0x200A, true},    {"StsbarClass", 0x0003, false}};
    for (const Expected& e : classes) {
      WNDCLASS wc;
      // A missing class ends the body here, because wc would hold no values worth comparing.
      ASSERT_TRUE(GetClassInfo(hInstance, e.name, &wc)) << e.name;
      EXPECT_EQ(wc.style, e.style) << e.name;
      EXPECT_EQ(wc.cbWndExtra, 2) << e.name;
      EXPECT_EQ(wc.cbClsExtra, 0) << e.name;
      EXPECT_EQ(wc.hIcon != HICON{}, e.icon) << e.name;
      EXPECT_EQ(wc.lpszMenuName, nullptr) << e.name;
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(Startup, TheMainWindowIsAnIconAtTheLowerRightWithTheProgramMenu) {
  TestDesktop desktop;
  Then(desktop, [] {
    // Both values come from createMainWindow, which makes the window minimized, one icon spacing
    // in from the right and bottom edges of the screen.
    ASSERT_NE(hwndMain, HWND{});
    EXPECT_EQ(Caption(hwndMain), "KaDu");
    EXPECT_TRUE(IsIconic(hwndMain));
    WINDOWPLACEMENT placement;
    GetWindowPlacement(hwndMain, &placement);
    EXPECT_EQ(placement.ptMinPosition.x, screenWidth - iconSpacingX);
    EXPECT_EQ(placement.ptMinPosition.y, screenHeight - iconSpacingY);
    EXPECT_EQ(statusBarHeight, GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER));
    for (HBITMAP picture : sharedPictures[kNormalPicture]) EXPECT_NE(picture, HBITMAP{});
    EXPECT_NE(hSmlIcoBitmap, HBITMAP{});
    EXPECT_NE(closeMenuProc, nullptr);

    // Command 100 extended the system menu, in this order.
    HMENU hSystemMenu = GetSystemMenu(hwndMain, FALSE);
    // WinMain posts the command that builds this menu before it enters the loop, so the items
    // exist only once the loop has handled it.
    int count = GetMenuItemCount(hSystemMenu);
    ASSERT_GE(count, 8);
    struct Item {
      UINT id;  // 0xFFFF for a popup, 0 for the separator
      const char* text;
      StateField popup;
    };
    // The popup field is read only in rows whose id is 0xFFFF; in the others hFileList merely
    // fills the place.
    const Item items[] = {{0, "", hFileList},
                          {7, "Ru&n...", hFileList},
                          {0xFFFF, "&Options (default)", homenu},
                          {0xFFFF, "&FlashBack", hbkmenu},
                          {1, "About...", hFileList},
                          {2, "Help...", hFileList},
                          {5, "Exit Windows", hFileList},
                          {6, "Restart Windows", hFileList}};
    // The eight items are the last ones, whatever stands before them: with a count of 15 they take
    // positions 7 to 14. The check above keeps the position from going negative.
    for (int i = 0; i < 8; ++i) {
      int position = count - 8 + i;
      char text[64] = "";
      GetMenuString(hSystemMenu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
      EXPECT_STREQ(text, items[i].text) << position;
      if (items[i].id == 0xFFFF) {
        // A popup has no command id of its own, so it is recognized by its handle, which must be
        // the one kept in the main window's state.
        EXPECT_EQ(GetSubMenu(hSystemMenu, position),
                  static_cast<HMENU>(GetStateField(hwndMain, items[i].popup)));
      } else {
        EXPECT_EQ(GetMenuItemID(hSystemMenu, position), items[i].id) << position;
      }
    }
    EXPECT_NE(GetStateField(hwndMain, hFont), 0);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(Startup, TheContextMenusHoldTheirCommandsInOrder) {
  TestDesktop desktop;
  Then(desktop, [] {
    const UINT kSeparator = 0;
    const std::vector<UINT> entryMenu = {
        kSeparator, 2363, 2354,       2364, 105,  106,  2350, kSeparator, 2352, 2353, kSeparator,
        202,        203,  kSeparator, 2360, 2357, 2358, 2359, kSeparator, 2356, 2361, 2362};
    // These commands are a subset of the entry menu's, in the same order; 2354, 2350 and the last
    // two groups are left out.
    const std::vector<UINT> windowMenu = {kSeparator, 2363, 2364,       105, 106, kSeparator,
                                          2352,       2353, kSeparator, 202, 203};
    for (auto [hMenu, ids] :
         {std::pair{rightMenuPopup, entryMenu}, std::pair{rightMenu2Popup, windowMenu}}) {
      ASSERT_EQ(GetMenuItemCount(hMenu), static_cast<int>(ids.size()));
      for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(GetMenuItemID(hMenu, static_cast<int>(i)), ids[i]) << i;
    }
    char text[32];
    // The lookup goes by command id, which ties the caption to the command and not to a position.
    GetMenuString(rightMenuPopup, 2363, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Run...");
    GetMenuString(rightMenu2Popup, 2353, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Create Directory...");
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// The loop hands TranslateAccelerator the window each key message was addressed to, so the
// recorder window gets the commands. Modifiers must match exactly: enter gives 2366 but
// shift+enter nothing, and x alone does nothing though ctrl+x gives 2350.
TEST(Startup, TheMessageLoopTranslatesTheAcceleratorsForTheFocusedWindow) {
  TestDesktop desktop;
  struct Case {
    const char* chord;
    std::vector<UINT> commands;
  };
  static const Case cases[] = {
      {"f5", {2352}},       {"f1", {2}},         {"delete", {2350}}, {"ctrl+x", {2350}},
      {"ctrl+c", {105}},    {"alt+m", {202}},    {"alt+u", {203}},   {"ctrl+0xBF", {202}},
      {"ctrl+0xDC", {203}}, {"esc", {2367}},     {"enter", {2366}},  {"shift+enter", {}},
      {"alt+0xBF", {202}},  {"alt+0xDC", {203}}, {"x", {}},
  };
  Then(desktop, [&] {
    CreateRecorderWindow(hInstance);
    for (const Case& c : cases) {
      desktop.Key(c.chord);
      // The check runs after this loop has moved on; c refers to an element of the static table,
      // so it is still valid then.
      Then(desktop, [&c] {
        EXPECT_EQ(RecordedCommands(), c.commands) << c.chord;
        // Without this, the commands of one chord would be counted again for the next.
        RecordedCommands().clear();
      });
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

}  // namespace
