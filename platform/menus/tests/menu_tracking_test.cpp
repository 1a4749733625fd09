// Tracking popups on the headless desktop: the messages the owner gets and in what order,
// mouse and keyboard navigation, columns, grayed items, the chosen command, EndMenu.
#include <gtest/gtest.h>

#include "platform/gdi/gdi_internal.h"
#include "platform/kernel/kernel.h"
#include "platform/menus/tests/menu_test_fixture.h"

namespace platform::menus {
namespace {

// For an item that opens a submenu, WM_MENUSELECT carries the submenu's handle where a command's
// id would be.
WPARAM Word(HMENU h) {
  return static_cast<WPARAM>(h);
}

// The tests address items by position: in menu_ "&Open" is 0, the separator 1, "More" 2 and
// "E&xit" 3. Inserting or reordering items here changes what their steps point at.
class MenuTracking : public MenuDesktop {
 protected:
  void SetUp() override {
    MenuDesktop::SetUp();
    hwnd_ = MakeWindow();
    // "&Open" 10, separator, "More" {"&A" 20, "&B" 21}, "E&xit" 11.
    menu_ = CreatePopupMenu();
    sub_ = CreatePopupMenu();
    AppendMenu(sub_, MF_STRING, 20, "&A");
    AppendMenu(sub_, MF_STRING, 21, "&B");
    AppendMenu(menu_, MF_STRING, 10, "&Open");
    AppendMenu(menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu_, MF_POPUP, sub_, "More");
    AppendMenu(menu_, MF_STRING, 11, "E&xit");
  }

  // Returns only when the menu has closed, so the steps that close it must be queued before the
  // call.
  BOOL Track(UINT flags = TPM_LEFTALIGN | TPM_LEFTBUTTON) {
    return TrackPopupMenu(menu_, flags, 100, 100, 0, hwnd_, nullptr);
  }

  // The WM_COMMAND ids that arrived.
  std::vector<WPARAM> Commands() const {
    std::vector<WPARAM> ids;
    for (const Recorded& r : Messages({WM_COMMAND})) ids.push_back(r.wParam);
    return ids;
  }

  HMENU menu_{};
  HMENU sub_{};
};

TEST_F(MenuTracking, MessagesWhileMovingIntoASubmenuAndChoosing) {
  MoveToItem(0, 0);
  MoveToItem(0, 2);
  MoveToItem(1, 1);
  ClickItem(1, 1);
  ASSERT_TRUE(Track());
  // The command is posted: it comes with the next messages, not before the call returns.
  EXPECT_TRUE(Commands().empty());
  Pump();

  const UINT kSelect = MF_HILITE | MF_MOUSESELECT;
  // In WM_MENUSELECT the low part of lParam holds the flags and the high part the menu. Flags of
  // 0xFFFF with no menu announce that the menu has closed, and this comes before the command.
  // WM_INITMENUPOPUP gives the position in the parent instead, 2 for "More". The click on "&B"
  // adds no second selection message, because the item was already selected by the move.
  std::vector<Recorded> got = Messages({WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND});
  std::vector<Recorded> want = {
      {WM_INITMENU, Word(menu_), 0},
      {WM_INITMENUPOPUP, Word(menu_), MAKELPARAM(0, 0)},
      {WM_MENUSELECT, 10, MAKELPARAM(kSelect, Word(menu_))},
      {WM_MENUSELECT, Word(sub_), MAKELPARAM(kSelect | MF_POPUP, Word(menu_))},
      {WM_INITMENUPOPUP, Word(sub_), MAKELPARAM(2, 0)},
      {WM_MENUSELECT, 21, MAKELPARAM(kSelect, Word(sub_))},
      {WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0)},
      {WM_COMMAND, 21, 0},
  };
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].message, want[i].message);
    EXPECT_EQ(got[i].wParam, want[i].wParam);
    EXPECT_EQ(got[i].lParam, want[i].lParam);
  }
  EXPECT_TRUE(OpenMenus().empty());
  EXPECT_EQ(GetMenuState(menu_, 2, MF_BYPOSITION) & MF_HILITE, 0u);  // no highlight left
}

TEST_F(MenuTracking, KeyboardArrowsSubmenusAndMnemonics) {
  Key("Down");   // &Open
  Key("Down");   // the separator is skipped: More
  Key("Right");  // into More, &A selected
  Key("Down");   // &B
  Key("Left");   // back out: More stays selected
  Step([] {
    ASSERT_EQ(OpenMenus().size(), 1u);
    EXPECT_EQ(OpenMenus()[0].selected, 2);
  });
  Key("x");  // E&xit
  ASSERT_TRUE(Track());
  Pump();
  std::vector<WPARAM> selected;
  for (const Recorded& r : Messages({WM_MENUSELECT})) selected.push_back(r.wParam);
  // Left goes back to "More" without another selection message, so 11 follows 21 directly. The
  // mnemonic selects its item before choosing it, and the final 0 belongs to the closing message.
  EXPECT_EQ(selected, (std::vector<WPARAM>{10, Word(sub_), 20, 21, 11, 0}));
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{11}));
}

TEST_F(MenuTracking, EscapeClosesOneLevelThenTheMenu) {
  Key("Down");
  Key("Down");
  Key("Enter");  // opens More
  Step([] { EXPECT_EQ(OpenMenus().size(), 2u); });
  Key("Esc");
  Step([] { EXPECT_EQ(OpenMenus().size(), 1u); });
  Key("Esc");
  // Tracking returns TRUE even when the user leaves without choosing, so only the absence of a
  // WM_COMMAND shows that nothing was chosen.
  ASSERT_TRUE(Track());
  Pump();
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Messages({WM_MENUSELECT}).back().lParam, MAKELPARAM(0xFFFF, 0));
}

TEST_F(MenuTracking, GrayedItemIsNotChosen) {
  // The 11 is a command id, not a position; the item is at position 3.
  EnableMenuItem(menu_, 11, MF_GRAYED);
  ClickItem(0, 3);
  Step(
      [] { EXPECT_EQ(OpenMenus().size(), 1u) << "a click on a grayed item leaves the menu open"; });
  // The grayed item is tried by Enter and by its mnemonic as well as by the click above.
  Key("Enter");
  Key("x");
  Step([] { EXPECT_EQ(OpenMenus().size(), 1u); });
  // A choice that works is needed to end the loop, or Track would not return.
  ClickItem(0, 0);
  ASSERT_TRUE(Track());
  Pump();
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{10}));
}

TEST_F(MenuTracking, MenuBreakMakesAColumnThatArrowsReach) {
  HMENU wide = CreatePopupMenu();
  AppendMenu(wide, MF_STRING, 1, "One");
  AppendMenu(wide, MF_STRING, 2, "Two");
  AppendMenu(wide, MF_STRING | MF_MENUBREAK, 3, "Three");
  AppendMenu(wide, MF_STRING, 4, "Four");
  Step([] {
    std::vector<OpenMenuView> open = OpenMenus();
    ASSERT_EQ(open.size(), 1u);
    const std::vector<RECT>& items = open[0].items;
    EXPECT_EQ(items[2].top, items[0].top);  // the broken item heads its own column
    EXPECT_GE(items[2].left, items[0].right);
    EXPECT_EQ(items[3].left, items[2].left);
    EXPECT_EQ(items[3].top, items[2].bottom);
  });
  Key("Down");   // One
  Key("Down");   // Two
  // Right keeps the row, so from "Two", second in its column, it reaches "Four" and not "Three" at
  // the top.
  Key("Right");  // Four, level with Two
  Key("Left");   // back to Two
  Key("Right");
  Key("Enter");
  ASSERT_TRUE(TrackPopupMenu(wide, 0, 50, 50, 0, hwnd_, nullptr));
  Pump();
  std::vector<WPARAM> selected;
  for (const Recorded& r : Messages({WM_MENUSELECT})) selected.push_back(r.wParam);
  EXPECT_EQ(selected, (std::vector<WPARAM>{1, 2, 4, 2, 4, 0}));
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{4}));
}

TEST_F(MenuTracking, RightButtonChoosesOnlyWhenAsked) {
  struct Case {
    UINT flags;
    std::vector<WPARAM> commands;
  };
  // Button 2 is the right button. With TPM_RIGHTBUTTON it chooses item 0, whose id is 10; without
  // it the same press and release choose nothing.
  for (const Case& c : {Case{TPM_RIGHTBUTTON, {10}}, Case{TPM_LEFTBUTTON, {}}}) {
    SCOPED_TRACE(c.flags);
    // The list lives through the whole test, so the first case's command would otherwise count in
    // the second.
    recorded.clear();
    PressItem(0, 0, 2);
    ReleaseItem(0, 0, 2);
    if (c.commands.empty()) Key("Esc");  // the right button did nothing: close by hand
    ASSERT_TRUE(Track(c.flags));
    Pump();
    EXPECT_EQ(Commands(), c.commands);
  }
}

TEST_F(MenuTracking, ReleaseOfTheOpeningClickLeavesTheMenuOpen) {
  // The button that opened the menu comes up outside it: the menu stays; a press outside
  // dismisses it without a command.
  Step([this] { PostAt(InputKind::kButtonUp, POINT{20, 20}, 2); });
  Step([] { EXPECT_EQ(OpenMenus().size(), 1u); });
  Step([this] { PostAt(InputKind::kButtonDown, POINT{20, 20}, 1); });
  ASSERT_TRUE(Track(TPM_RIGHTBUTTON));
  EXPECT_TRUE(OpenMenus().empty());
  Pump();
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Messages({WM_MENUSELECT}).back().lParam, MAKELPARAM(0xFFFF, 0));
}

TEST_F(MenuTracking, PopupStaysOnTheScreenAndPutsBackWhatItCovered) {
  // Messages still waiting are handled first, so that later painting of the window cannot be taken
  // for a change made by the popup.
  Pump();
  const Surface& screen = gdi::Screen();
  // A copy is needed because screen refers to the live surface, which the popup draws on.
  std::vector<uint32_t> before(screen.Data(), screen.Data() + kWidth * kHeight);
  Step([&] {
    std::vector<OpenMenuView> open = OpenMenus();
    ASSERT_EQ(open.size(), 1u);
    const RECT& r = open[0].screen;
    EXPECT_EQ(r.right, kWidth);    // pushed left from x 630
    EXPECT_EQ(r.bottom, kHeight);  // and up from y 470
    int changed = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        // Pixels are stored row by row, so (x, y) is at y * kWidth + x.
        changed += screen.Pixel(x, y) != before[static_cast<size_t>(y * kWidth + x)];
      }
    }
    // Only more than half must differ, since a popup pixel may happen to match what it covers.
    EXPECT_GT(changed, (r.right - r.left) * (r.bottom - r.top) / 2);
  });
  Key("Esc");
  ASSERT_TRUE(TrackPopupMenu(menu_, 0, 630, 470, 0, hwnd_, nullptr));
  std::vector<uint32_t> after(gdi::Screen().Data(), gdi::Screen().Data() + kWidth * kHeight);
  // No Pump runs before this comparison, so the covered pixels must be back by the time
  // TrackPopupMenu returns.
  EXPECT_TRUE(before == after);
}

TEST_F(MenuTracking, PopupFilledWhenItOpensIsLaidOutWithItsColumns) {
  // As a font menu is filled each time it opens and emptied when the menu closes.
  react = [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    // The submenu is refilled before it is laid out, so the layout has to use the items added here
    // and not "&A" and "&B".
    if (msg == WM_INITMENUPOPUP && static_cast<HMENU>(wParam) == sub_) {
      while (GetMenuItemCount(sub_) > 0) DeleteMenu(sub_, 0, MF_BYPOSITION);
      for (int i = 0; i < 25; ++i) {
        std::string name = "Face " + std::to_string(i);
        // Breaks fall on items 0, 10 and 20, giving columns of 10, 10 and 5. The one on item 0
        // adds no empty column.
        AppendMenu(sub_, MF_STRING | (i % 10 == 0 ? MF_MENUBREAK : 0), 100 + i, name.c_str());
      }
      CheckMenuItem(sub_, 112, MF_CHECKED);
    }
    // Flags of 0xFFFF mark the closing message, and the submenu is emptied at that point.
    if (msg == WM_MENUSELECT && LOWORD(static_cast<uint64_t>(lParam)) == 0xFFFF) {
      while (GetMenuItemCount(sub_) > 0) DeleteMenu(sub_, 0, MF_BYPOSITION);
    }
    return std::nullopt;
  };
  MoveToItem(0, 2);
  Step([] {
    std::vector<OpenMenuView> open = OpenMenus();
    ASSERT_EQ(open.size(), 2u);
    ASSERT_EQ(open[1].items.size(), 25u);
    EXPECT_EQ(open[1].items[10].top, open[1].items[0].top);
    EXPECT_EQ(open[1].items[20].top, open[1].items[0].top);
    // Comparing with left + 1 lets the columns touch but not overlap.
    EXPECT_LT(open[1].items[0].right, open[1].items[10].left + 1);
    EXPECT_LT(open[1].items[10].right, open[1].items[20].left + 1);
    EXPECT_GE(open[1].screen.left, open[0].screen.right - 2);  // beside its parent
  });
  ClickItem(1, 12);
  ASSERT_TRUE(Track());
  Pump();
  // The closing message, which empties the submenu, arrives before the command. The id 112 must
  // therefore be taken from the item before the owner deletes it.
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{112}));
  EXPECT_EQ(GetMenuItemCount(sub_), 0);
}

TEST_F(MenuTracking, OpenPopupChangedByTheOwnerIsLaidOutAgain) {
  react = [this](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // The insertion runs inside the selection message for "&Open", while the popup is on the
    // screen, and moves that item from position 0 to 1.
    if (msg == WM_MENUSELECT && wParam == 10) {
      InsertMenu(menu_, 0, MF_BYPOSITION, 9, "A much longer first item");
    }
    return std::nullopt;
  };
  int widthBefore = 0;
  // The width is taken before the move, since the move is what makes the owner insert the longer
  // item.
  Step([&] { widthBefore = OpenMenus()[0].screen.right - OpenMenus()[0].screen.left; });
  MoveToItem(0, 0);  // &Open, which the owner pushes down
  Step([&] {
    std::vector<OpenMenuView> open = OpenMenus();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].items.size(), 5u);
    EXPECT_GT(open[0].screen.right - open[0].screen.left, widthBefore);
    EXPECT_EQ(open[0].selected, 1);  // the highlight went with &Open
  });
  // Enter acts on the selected item, so it must still choose "&Open" at its new position.
  Key("Enter");
  ASSERT_TRUE(Track());
  Pump();
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{10}));
}

TEST_F(MenuTracking, MnemonicTheOwnerAnswers) {
  react = [](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // No item here has q as its mnemonic, so the owner is asked. The high word 2 tells the menu to
    // choose the item whose position is in the low word: 3 is "E&xit", id 11.
    if (msg == WM_MENUCHAR && wParam == 'q') return MAKELONG(3, 2);  // "choose item 3"
    return std::nullopt;
  };
  Type("q");
  ASSERT_TRUE(Track());
  Pump();
  ASSERT_EQ(Messages({WM_MENUCHAR}).size(), 1u);
  EXPECT_EQ(Messages({WM_MENUCHAR})[0].lParam, MAKELPARAM(MF_POPUP, Word(menu_)));
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{11}));
}

TEST_F(MenuTracking, EndMenuByOrdinal187EndsTheLoop) {
  using EndMenuProc = void (*)();
  // MAKEINTRESOURCE passes the number in place of a name, so the function is looked up by its
  // ordinal.
  auto endMenu =
      reinterpret_cast<EndMenuProc>(GetProcAddress(GetModuleHandle("USER"), MAKEINTRESOURCE(187)));
  ASSERT_NE(endMenu, nullptr);
  endMenu();  // nothing open: nothing happens

  // Called by the owner while the menu is open, as a program's button-up handler does.
  react = [endMenu](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // The call comes from inside the selection message, so the loop has to notice on return that
    // its menu is gone.
    if (msg == WM_MENUSELECT && wParam == 10) endMenu();
    return std::nullopt;
  };
  MoveToItem(0, 0);
  // Had this step run, its own check for an open popup would have failed the test.
  MoveToItem(0, 3);  // never reached: the menu is gone
  ASSERT_TRUE(Track());
  Pump();
  std::vector<Recorded> selects = Messages({WM_MENUSELECT});
  // One message for "&Open" and one for closing. A third would mean that the second move had been
  // handled.
  ASSERT_EQ(selects.size(), 2u);
  EXPECT_EQ(selects[1].lParam, MAKELPARAM(0xFFFF, 0));
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTracking, RaisedWindowIsPaintedBeneathItsOpenPopup) {
  // The window paints green, a window over part of it blue; raising the window and opening a
  // popup on it at once must show its own client pixels around the popup and under it.
  HWND cover = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{200, 60, 600, 420});
  react = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(hwnd == cover ? RGB(0, 0, 255) : RGB(0, 255, 0));
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  };
  // Both windows were first painted before react was set, so they are invalidated to be drawn
  // again in the test's colours.
  InvalidateRect(hwnd_, nullptr, TRUE);
  InvalidateRect(cover, nullptr, TRUE);
  Pump();
  const POINT onceCovered{400, 300};  // in the window's client area, outside the popup
  const POINT underPopup{280, 120};
  const Surface& screen = gdi::Screen();
  // Surface pixels hold red in the high byte and blue in the low one, the reverse of COLORREF, so
  // blue reads as 0x000000FF and green as 0x0000FF00.
  ASSERT_EQ(screen.Pixel(onceCovered.x, onceCovered.y), 0x000000FFu);

  // No Pump follows the raise, so the newly exposed part of the window is still unpainted when
  // tracking starts.
  BringWindowToTop(hwnd_);
  Step([&] {
    ASSERT_EQ(OpenMenus().size(), 1u);
    // The window's paint must therefore have been handled while the menu was open.
    EXPECT_EQ(screen.Pixel(onceCovered.x, onceCovered.y), 0x0000FF00u);
    const RECT popup = OpenMenus()[0].screen;
    ASSERT_TRUE(underPopup.x >= popup.left && underPopup.x < popup.right &&
                underPopup.y >= popup.top && underPopup.y < popup.bottom);
    EXPECT_NE(screen.Pixel(underPopup.x, underPopup.y), 0x0000FF00u)
        << "the window's paint must not cover the popup";
  });
  Key("Esc");
  ASSERT_TRUE(TrackPopupMenu(menu_, TPM_LEFTALIGN, 250, 100, 0, hwnd_, nullptr));
  // The point also lies within cover's rectangle, which was in front before the raise. Green here
  // shows that closing the popup puts back the later paint, not what was on the screen earlier.
  EXPECT_EQ(screen.Pixel(underPopup.x, underPopup.y), 0x0000FF00u)
      << "the pixels the popup kept are the raised window's";
}

TEST_F(MenuTracking, SecondTrackWhileOpenFailsAndBadArgumentsFail) {
  // Starting from TRUE makes the check below fail if the nested call is never made.
  BOOL nested = TRUE;
  react = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // WM_INITMENU arrives while the outer call is already in progress, which makes this a second
    // track.
    if (msg == WM_INITMENU) nested = TrackPopupMenu(sub_, 0, 0, 0, 0, hwnd_, nullptr);
    return std::nullopt;
  };
  Key("Esc");
  ASSERT_TRUE(Track());
  EXPECT_FALSE(nested);
  // With react cleared, the calls below are judged by their own arguments, without a nested call.
  react = nullptr;
  EXPECT_FALSE(TrackPopupMenu(static_cast<HMENU>(999), 0, 0, 0, 0, hwnd_, nullptr));
  EXPECT_FALSE(TrackPopupMenu(menu_, 0, 0, 0, 0, static_cast<HWND>(999), nullptr));
}

}  // namespace
}  // namespace platform::menus
