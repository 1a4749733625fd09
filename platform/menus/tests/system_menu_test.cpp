// The system menu: the window's own copy, its states, the items a program appends, and the
// ways USER opens it (the box, an icon, Alt+Space).
#include <gtest/gtest.h>

#include "platform/gdi/gdi_internal.h"
#include "platform/menus/menu_store.h"
#include "platform/menus/tests/menu_test_fixture.h"
#include "platform/user/user_internal.h"

namespace platform::menus {
namespace {

// The one state bit these tests expect on a disabled item; an enabled, unchecked item reads as 0.
constexpr UINT kGray = MF_GRAYED;

class SystemMenu : public MenuDesktop {
 protected:
  // The message loop of a program, until the steps are used up.
  void RunLoop() {
    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  // The system commands chosen from the menu (not those that open it).
  std::vector<WPARAM> SysCommands() const {
    std::vector<WPARAM> ids;
    for (const Recorded& r : Messages({WM_SYSCOMMAND})) {
      // The low four bits are masked off for the comparison only, because USER may use them for
      // its own detail. The raw value is what gets stored, so a program's small ids survive: 7
      // masks to 0 and 65 to 64, yet 7 and 65 are returned.
      WPARAM id = r.wParam & 0xFFF0;
      if (id != SC_MOUSEMENU && id != SC_KEYMENU) ids.push_back(r.wParam);
    }
    return ids;
  }

  static std::string Text(HMENU menu, int position) {
    char buffer[64];
    // The returned length bounds the string, so a separator, which has no text, gives "". The
    // buffer holds at most 63 characters and the terminator.
    int n = GetMenuString(menu, static_cast<UINT>(position), buffer, sizeof buffer, MF_BYPOSITION);
    return std::string(buffer, static_cast<size_t>(n));
  }
};

TEST_F(SystemMenu, EachWindowGetsItsOwnCopyOfTheStandardItems) {
  HWND a = MakeWindow();
  HWND b = MakeWindow();
  HMENU menu = GetSystemMenu(a, FALSE);
  ASSERT_TRUE(IsMenu(menu));
  // Asking again must give the same handle, or items appended through an earlier handle would be
  // lost.
  EXPECT_EQ(GetSystemMenu(a, FALSE), menu);
  EXPECT_NE(GetSystemMenu(b, FALSE), menu);
  const char* texts[] = {"&Restore",  "&Move", "&Size",         "Mi&nimize",
                         "Ma&ximize", "",      "&Close\tAlt+F4"};
  // The separator at position 5 has the empty text and the id 0 in these two parallel tables.
  const WPARAM ids[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
  ASSERT_EQ(GetMenuItemCount(menu), 7);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Text(menu, i), texts[i]);
    EXPECT_EQ(GetMenuItemID(menu, i), ids[i]);
  }
  EXPECT_EQ(GetMenuState(menu, 5, MF_BYPOSITION), MF_SEPARATOR);

  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, 7, "Ru&n...");
  // Resetting destroys the changed copy and returns null, so a handle kept from before is dead.
  // The next call with FALSE makes a new copy, which has 7 items again and not the 9 reached by
  // the two appends.
  EXPECT_EQ(GetSystemMenu(a, TRUE), HMENU{});  // back to the standard menu
  EXPECT_FALSE(IsMenu(menu));
  HMENU fresh = GetSystemMenu(a, FALSE);
  EXPECT_EQ(GetMenuItemCount(fresh), 7);
  EXPECT_EQ(GetSystemMenu(static_cast<HWND>(999), FALSE), HMENU{});
}

TEST_F(SystemMenu, StandardItemsAreGrayedAsTheWindowStands) {
  // One window state and the exact item states it must give. The comparison is for equality, so 0
  // also rules out a stray check mark or other flag.
  struct Case {
    const char* name;
    DWORD style;
    int show;
    UINT restore, move, size, minimize, maximize;
  };
  // Without WS_THICKFRAME and WS_MAXIMIZEBOX, Size and Maximize must be gray even while the window
  // is shown normally.
  const DWORD fixedFrame = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  const Case cases[] = {
      {"normal", WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL, kGray, 0, 0, 0, 0},
      {"maximised", WS_OVERLAPPEDWINDOW, SW_SHOWMAXIMIZED, 0, kGray, kGray, 0, kGray},
      {"minimised", WS_OVERLAPPEDWINDOW, SW_SHOWMINIMIZED, 0, 0, kGray, kGray, 0},
      {"no thick frame, no maximise box", fixedFrame, SW_SHOWNORMAL, kGray, 0, kGray, 0, kGray},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND hwnd = MakeWindow(c.style);
    ShowWindow(hwnd, c.show);
    // The menu is asked for after ShowWindow and is never opened here, so the states must already
    // be right in the handle that GetSystemMenu returns.
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    EXPECT_EQ(GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND), c.restore);
    EXPECT_EQ(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND), c.move);
    EXPECT_EQ(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND), c.size);
    EXPECT_EQ(GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND), c.minimize);
    EXPECT_EQ(GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND), c.maximize);
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), 0u);
  }
}

TEST_F(SystemMenu, StatesFollowTheWindowEachTimeTheMenuOpens) {
  HWND hwnd = MakeWindow();
  // The handle is taken while the window is not yet minimised, so the later checks show that
  // opening the menu refreshes a copy that already exists.
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  ShowWindow(hwnd, SW_SHOWMINIMIZED);
  // The key is queued first because TrackSystemMenu returns only when its menu has closed; without
  // it nothing would end the menu.
  Key("Esc");
  TrackSystemMenu(hwnd, POINT{}, true);
  EXPECT_EQ(GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND), 0u);
  EXPECT_EQ(GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND), kGray);
}

TEST_F(SystemMenu, AppendedItemsSendTheirIdsAsSystemCommands) {
  hwnd_ = MakeWindow();
  HMENU menu = GetSystemMenu(hwnd_, FALSE);
  HMENU options = CreatePopupMenu();
  AppendMenu(options, MF_STRING, 65, "Icon Display");
  // The seven standard items fill positions 0 to 6, so the separator lands at 7, Run at 8 and
  // Options at 9. The moves and the expected positions below depend on this.
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, 7, "Ru&n...");
  AppendMenu(menu, MF_POPUP, options, "&Options");

  // From the keyboard: the first item is lit at once; End and Up reach Run.
  Step([] {
    ASSERT_EQ(OpenMenus().size(), 1u);
    EXPECT_EQ(OpenMenus()[0].selected, 0);
  });
  // End lights Options at 9, Up moves to Run at 8, and Enter chooses it, which sends 7.
  Key("End");
  Key("Up");
  Key("Enter");
  TrackSystemMenu(hwnd_, POINT{}, true);
  // With the mouse, into the submenu.
  MoveToItem(0, 9);
  // Level 1 is the submenu that the move onto item 9 opened; its item 0 carries the id 65.
  ClickItem(1, 0);
  TrackSystemMenu(hwnd_, POINT{}, false);
  Pump();
  EXPECT_EQ(SysCommands(), (std::vector<WPARAM>{7, 65}));

  std::vector<Recorded> popups = Messages({WM_INITMENUPOPUP});
  // Three popups open in all: the system menu from the keyboard, the system menu again for the
  // mouse, and then Options.
  ASSERT_EQ(popups.size(), 3u);
  // The low word is the popup's position in its parent and the high word tells whether it is the
  // system menu. Options therefore has 9 and 0, although it hangs from the system menu.
  EXPECT_EQ(popups[0].lParam, MAKELPARAM(0, 1));  // the system menu itself
  EXPECT_EQ(popups[2].wParam, static_cast<WPARAM>(options));
  EXPECT_EQ(popups[2].lParam, MAKELPARAM(9, 0));  // a popup of it
  for (const Recorded& r : Messages({WM_MENUSELECT})) {
    // Flags of 0xFFFF announce that the menu has closed and describe no item, so they are passed
    // over. The other selections must carry MF_SYSMENU, including those inside the submenu.
    if (LOWORD(static_cast<uint64_t>(r.lParam)) != 0xFFFF) {
      EXPECT_TRUE(LOWORD(static_cast<uint64_t>(r.lParam)) & MF_SYSMENU);
    }
  }
}

TEST_F(SystemMenu, CopyGoesWithItsWindow) {
  HWND hwnd = MakeWindow();
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  HMENU popup = CreatePopupMenu();
  // Attaching the popup hands it over to the menu, so destroying the window must take both handles
  // with it.
  AppendMenu(menu, MF_POPUP, popup, "&Options");
  DestroyWindow(hwnd);
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_FALSE(IsMenu(popup));
}

TEST_F(SystemMenu, ClickOnTheBoxOpensItBelowAndCloseClosesTheWindow) {
  hwnd_ = MakeWindow();
  RECT box = user::SystemMenuBoxRect(hwnd_);
  // An empty rectangle would put the click somewhere meaningless, and the test would then fail for
  // a misleading reason.
  ASSERT_FALSE(IsRectEmpty(&box));
  Desktop().Click(Centre(box).x, Centre(box).y);
  // This step runs after the click and before the item is chosen, while the menu is still open and
  // its place can be read.
  Step([box] {
    std::vector<OpenMenuView> open = OpenMenus();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].screen.top, box.bottom);
    EXPECT_EQ(open[0].screen.left, box.left);
  });
  ClickItem(0, 6);  // &Close
  RunLoop();
  // The command that opened the menu is filtered out by SysCommands, so SC_CLOSE stands alone. It
  // must lead to exactly one WM_CLOSE.
  EXPECT_EQ(SysCommands(), (std::vector<WPARAM>{SC_CLOSE}));
  EXPECT_EQ(Messages({WM_CLOSE}).size(), 1u);
}

TEST_F(SystemMenu, DoubleClickOnTheBoxIsTheWindowsDoubleClick) {
  hwnd_ = MakeWindow();
  RECT box = user::SystemMenuBoxRect(hwnd_);
  Desktop().DoubleClick(Centre(box).x, Centre(box).y);
  RunLoop();
  // The menu must not outlast the double click, and the window must be asked to close once, not
  // once for each click.
  EXPECT_TRUE(OpenMenus().empty());
  EXPECT_EQ(Messages({WM_NCLBUTTONDBLCLK}).size(), 1u);
  EXPECT_EQ(Messages({WM_CLOSE}).size(), 1u);
}

TEST_F(SystemMenu, AltSpaceOpensItFromTheKeyboard) {
  hwnd_ = MakeWindow();
  // Keys go to the window with the focus, so Alt+Space needs this to reach the window under test.
  SetFocus(hwnd_);
  Key("alt+Space");
  Step([] {
    ASSERT_EQ(OpenMenus().size(), 1u);
    EXPECT_EQ(OpenMenus()[0].selected, 0);
  });
  // The letter after the ampersand chooses the item without moving the selection to it first.
  Key("n");  // Mi&nimize
  RunLoop();
  EXPECT_EQ(SysCommands(), (std::vector<WPARAM>{SC_MINIMIZE}));
  EXPECT_TRUE(IsIconic(hwnd_));
}

TEST_F(SystemMenu, IconMenuOpensAboveAnIconAtTheBottom) {
  hwnd_ = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE, RECT{300, 420, 336, 456});
  ASSERT_TRUE(IsIconic(hwnd_));
  RECT icon = user::SystemMenuBoxRect(hwnd_);
  ASSERT_FALSE(IsRectEmpty(&icon));
  Desktop().Click(Centre(icon).x, Centre(icon).y);
  Step([icon] {
    std::vector<OpenMenuView> open = OpenMenus();
    ASSERT_EQ(open.size(), 1u);
    // The menu's bottom edge meets the icon's top edge, because an icon this low leaves no room to
    // open downwards.
    EXPECT_EQ(open[0].screen.bottom, icon.top);
  });
  Key("Esc");
  RunLoop();
  // Esc chooses nothing, but the press on the icon may itself start a move, so SC_MOVE is
  // tolerated in any number, including none. Its low bits can vary and are masked.
  for (WPARAM id : SysCommands()) EXPECT_EQ(id & 0xFFF0, SC_MOVE) << std::hex << id;
}

TEST_F(SystemMenu, DoubleClickOnAnIconIsTheIconsDoubleClick) {
  // The first click opens the icon's menu; the second must still reach the window.
  hwnd_ = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE, RECT{300, 420, 336, 456});
  RECT icon = user::SystemMenuBoxRect(hwnd_);
  Desktop().DoubleClick(Centre(icon).x, Centre(icon).y);
  RunLoop();
  EXPECT_TRUE(OpenMenus().empty());
  ASSERT_EQ(Messages({WM_NCLBUTTONDBLCLK}).size(), 1u);
  // An icon has no separate caption, so a hit on it is reported as HTCAPTION.
  EXPECT_EQ(Messages({WM_NCLBUTTONDBLCLK})[0].wParam, static_cast<WPARAM>(HTCAPTION));
  ASSERT_FALSE(SysCommands().empty());
  // Only the last command is checked, since the first press may have sent others before it.
  EXPECT_EQ(SysCommands().back(), SC_RESTORE);  // the default answer: the icon asks to open
}

}  // namespace
}  // namespace platform::menus
