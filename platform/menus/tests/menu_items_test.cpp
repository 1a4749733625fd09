// Building, changing and reading menus, and loading them from templates.
#include <gtest/gtest.h>

#include <string>

#include "platform/menus/menu_store.h"
#include "platform/menus/menu_template.h"
#include "platform/menus/menus.h"
#include "platform/menus/menus_internal.h"

namespace platform::menus {
namespace {

// Exercises the menu calls and the template builder against a store that is emptied before and
// after each test. MakeSample builds a four-item popup with a nested one and leaves the nested
// handle in sub_, so a test can ask what became of that popup after its parent changed. Results
// are read back through the public calls, and in a few places from the store itself, for the
// bitmaps and the number of live menus.
class MenuItems : public ::testing::Test {
 protected:
  // The store is one static object for the whole process, so menus left by one test would spoil
  // the Count() checks of another.
  void SetUp() override { ResetMenus(); }
  void TearDown() override { ResetMenus(); }

  // A popup with "&Open" 10, a separator, "Size" popup {"Small" 20, "Large" 21 checked},
  // "E&xit\tAlt+F4" 11 grayed.
  HMENU MakeSample() {
    HMENU menu = CreatePopupMenu();
    sub_ = CreatePopupMenu();
    AppendMenu(sub_, MF_STRING, 20, "Small");
    AppendMenu(sub_, MF_STRING | MF_CHECKED, 21, "Large");
    AppendMenu(menu, MF_STRING, 10, "&Open");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_POPUP, sub_, "Size");
    AppendMenu(menu, MF_STRING | MF_GRAYED, 11, "E&xit\tAlt+F4");
    return menu;
  }

  static std::string Text(HMENU menu, UINT id, UINT flags) {
    char buffer[64];
    // The string is built from the returned count, so a missing item gives an empty text without
    // reading the uninitialized buffer.
    int n = GetMenuString(menu, id, buffer, sizeof buffer, flags);
    return std::string(buffer, static_cast<size_t>(n));
  }

  HMENU sub_{};
};

TEST_F(MenuItems, StateStringAndIdByCommandAndByPosition) {
  HMENU menu = MakeSample();
  struct Case {
    UINT id;
    UINT flags;
    UINT state;
    std::string text;
  };
  // The popup row expects 0x0210: its two items in the high byte and MF_POPUP, 0x10, in the low
  // byte. A separator and a missing item both have empty text; only the state, 0xFFFF for the
  // missing one, tells them apart.
  const Case cases[] = {
      {10, MF_BYCOMMAND, MF_STRING, "&Open"},
      {0, MF_BYPOSITION, MF_STRING, "&Open"},
      {1, MF_BYPOSITION, MF_SEPARATOR, ""},
      {2, MF_BYPOSITION, (2u << 8) | MF_POPUP, "Size"},
      {3, MF_BYPOSITION, MF_GRAYED, "E&xit\tAlt+F4"},
      {11, MF_BYCOMMAND, MF_GRAYED, "E&xit\tAlt+F4"},
      {21, MF_BYCOMMAND, MF_CHECKED, "Large"},  // found inside the popup
      {99, MF_BYCOMMAND, 0xFFFF, ""},
      {4, MF_BYPOSITION, 0xFFFF, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " flags " << c.flags);
    EXPECT_EQ(GetMenuState(menu, c.id, c.flags), c.state);
    EXPECT_EQ(Text(menu, c.id, c.flags), c.text);
  }
  EXPECT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(GetMenuItemID(menu, 0), 10u);
  EXPECT_EQ(GetMenuItemID(menu, 2), 0xFFFFu);  // a popup
  EXPECT_EQ(GetMenuItemID(menu, 9), 0xFFFFu);
  EXPECT_EQ(GetSubMenu(menu, 2), sub_);
  EXPECT_EQ(GetSubMenu(menu, 0), HMENU{});
}

TEST_F(MenuItems, GetMenuStringTruncatesToTheBuffer) {
  HMENU menu = CreatePopupMenu();
  std::string longText(300, 'x');
  ASSERT_TRUE(AppendMenu(menu, MF_STRING, 1, longText.c_str()));
  char buffer[8];
  // Eight bytes hold seven characters and the terminating zero.
  EXPECT_EQ(GetMenuString(menu, 1, buffer, sizeof buffer, MF_BYCOMMAND), 7);
  EXPECT_EQ(std::string(buffer), "xxxxxxx");
  // The buffer still starts with an 'x' from the call before, so the zero found below shows that
  // the terminator is written even when there is room for nothing else.
  EXPECT_EQ(GetMenuString(menu, 1, buffer, 1, MF_BYCOMMAND), 0);
  EXPECT_EQ(buffer[0], '\0');
}

TEST_F(MenuItems, RemoveAndDeleteByCommandAndByPosition) {
  struct Case {
    const char* name;
    bool destroy;  // DeleteMenu rather than RemoveMenu
    UINT position;
    UINT flags;
    BOOL result;
    int countAfter;     // of the top menu
    int subCountAfter;  // of the "Size" popup
    bool subAlive;
  };
  // The sample starts with 4 items on top and 2 in the popup. Removing command 20 finds it in the
  // popup, giving 4 and 1. Removing position 2 detaches the popup, which keeps its 2 items;
  // deleting it frees the popup, so its count becomes the -1 of a bad handle.
  const Case cases[] = {
      {"remove by command", false, 10, MF_BYCOMMAND, TRUE, 3, 2, true},
      {"delete by command", true, 11, MF_BYCOMMAND, TRUE, 3, 2, true},
      {"remove nested by command", false, 20, MF_BYCOMMAND, TRUE, 4, 1, true},
      {"delete nested by command", true, 21, MF_BYCOMMAND, TRUE, 4, 1, true},
      {"remove popup by position", false, 2, MF_BYPOSITION, TRUE, 3, 2, true},
      {"delete popup by position", true, 2, MF_BYPOSITION, TRUE, 3, -1, false},
      {"delete separator by position", true, 1, MF_BYPOSITION, TRUE, 3, 2, true},
      {"remove unknown command", false, 99, MF_BYCOMMAND, FALSE, 4, 2, true},
      {"delete past the end", true, 4, MF_BYPOSITION, FALSE, 4, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so each row needs its own reset and sample; otherwise a
    // row would start from what the row before left.
    ResetMenus();
    HMENU menu = MakeSample();
    BOOL result =
        c.destroy ? DeleteMenu(menu, c.position, c.flags) : RemoveMenu(menu, c.position, c.flags);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(GetMenuItemCount(menu), c.countAfter);
    EXPECT_EQ(GetMenuItemCount(sub_), c.subCountAfter);
    EXPECT_EQ(IsMenu(sub_), c.subAlive ? TRUE : FALSE);
  }
}

TEST_F(MenuItems, RemovedPopupSurvivesAndCanBeDestroyedOnItsOwn) {
  HMENU menu = MakeSample();
  // Once its item is out, the popup no longer belongs to the menu: destroying the menu leaves it
  // alive, and the caller has to free it.
  ASSERT_TRUE(RemoveMenu(menu, 2, MF_BYPOSITION));
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_TRUE(IsMenu(sub_));
  EXPECT_TRUE(DestroyMenu(sub_));
}

TEST_F(MenuItems, DestroyMenuIsHonest) {
  HMENU menu = MakeSample();
  HMENU inner = CreatePopupMenu();
  AppendMenu(inner, MF_STRING, 30, "Deep");
  // The popup gains a popup of its own after it was attached, so destroying the top menu has to
  // reach two levels down.
  ASSERT_TRUE(AppendMenu(sub_, MF_POPUP, inner, "More"));

  EXPECT_EQ(DestroyMenu(menu), TRUE);
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_FALSE(IsMenu(sub_));  // nested popups go with it
  EXPECT_FALSE(IsMenu(inner));
  EXPECT_EQ(DestroyMenu(menu), FALSE);  // already freed
  EXPECT_EQ(DestroyMenu(sub_), FALSE);
  EXPECT_EQ(DestroyMenu(HMENU{}), FALSE);
  EXPECT_EQ(DestroyMenu(static_cast<HMENU>(54321)), FALSE);
  EXPECT_EQ(GetMenuItemCount(menu), -1);
  // Three menus were created and one call succeeded, so zero shows that the nested two were freed
  // with the top one.
  EXPECT_EQ(Store().Count(), 0u);
}

TEST_F(MenuItems, CheckAndEnableReturnThePreviousState) {
  HMENU menu = MakeSample();
  // Command 21 starts checked, and each call returns the state left by the one before it, so the
  // order of these calls matters.
  EXPECT_EQ(CheckMenuItem(menu, 21, MF_BYCOMMAND | MF_UNCHECKED), static_cast<int>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 21, MF_BYCOMMAND | MF_CHECKED), static_cast<int>(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 0, MF_BYPOSITION | MF_CHECKED), static_cast<int>(MF_UNCHECKED));
  EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(menu, 99, MF_CHECKED), -1);

  // The results trail the requests by one step: grayed from the sample, then enabled, then
  // disabled. The item ends up grayed again.
  EXPECT_EQ(EnableMenuItem(menu, 11, MF_ENABLED), static_cast<int>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(menu, 11, MF_DISABLED), static_cast<int>(MF_ENABLED));
  EXPECT_EQ(EnableMenuItem(menu, 11, MF_GRAYED), static_cast<int>(MF_DISABLED));
  EXPECT_EQ(EnableMenuItem(menu, 2, MF_BYPOSITION | MF_GRAYED), static_cast<int>(MF_ENABLED));
  // The high byte holds the popup's item count, so the state is 0x0211 and the mask leaves 0x11,
  // the two flags compared here.
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION) & 0xFF, MF_POPUP | MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(menu, 99, MF_GRAYED), -1);
  EXPECT_EQ(EnableMenuItem(HMENU{}, 11, MF_GRAYED), -1);
}

TEST_F(MenuItems, InsertBeforeTheNamedItem) {
  HMENU menu = MakeSample();
  ASSERT_TRUE(InsertMenu(menu, 0, MF_BYPOSITION, 1, "First"));
  // A position past the end appends. With "First" already in, the menu has five items, so "Last"
  // lands at position 5.
  ASSERT_TRUE(InsertMenu(menu, 0xFFFF, MF_BYPOSITION, 2, "Last"));
  // The new item goes into the menu where command 21 is found, not the one passed in: the popup
  // becomes 20, 3, 21 and the top menu keeps its count.
  ASSERT_TRUE(InsertMenu(menu, 21, MF_BYCOMMAND, 3, "Medium"));  // into the popup
  EXPECT_FALSE(InsertMenu(menu, 99, MF_BYCOMMAND, 4, "Nowhere"));
  EXPECT_EQ(GetMenuItemID(menu, 0), 1u);
  EXPECT_EQ(GetMenuItemID(menu, 5), 2u);
  EXPECT_EQ(GetMenuItemID(sub_, 1), 3u);
  EXPECT_EQ(GetMenuItemCount(sub_), 3);
}

TEST_F(MenuItems, ModifyReplacesTheItemAndFreesAReplacedPopup) {
  HMENU menu = MakeSample();
  // The flags do two jobs: MF_BYCOMMAND says how to find item 10, and MF_CHECKED is the state of
  // the item that replaces it. The id changes too, so 10 is not found afterwards.
  ASSERT_TRUE(ModifyMenu(menu, 10, MF_BYCOMMAND | MF_CHECKED, 12, "&Close"));
  EXPECT_EQ(Text(menu, 12, MF_BYCOMMAND), "&Close");
  EXPECT_EQ(GetMenuState(menu, 12, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND), 0xFFFFu);

  // Without MF_POPUP in the flags the item becomes a plain command, and the popup it held is
  // destroyed rather than detached as RemoveMenu would do.
  ASSERT_TRUE(ModifyMenu(menu, 2, MF_BYPOSITION, 13, "No longer a popup"));
  EXPECT_FALSE(IsMenu(sub_));
  EXPECT_EQ(GetMenuItemID(menu, 2), 13u);
}

TEST_F(MenuItems, BitmapItemsKeepTheirBitmap) {
  HMENU menu = CreatePopupMenu();
  // No bitmap is created for 77 or 78; the test only compares the handle values that the items
  // keep.
  HBITMAP picture = static_cast<HBITMAP>(77);
  ASSERT_TRUE(AppendMenu(menu, MF_BITMAP, 5, picture));
  // The 16-bit form: the handle in the low word of the item pointer.
  ASSERT_TRUE(AppendMenu(menu, MF_BITMAP, 6, reinterpret_cast<LPCSTR>(uintptr_t{78})));
  EXPECT_EQ(GetMenuState(menu, 5, MF_BYCOMMAND), MF_BITMAP);
  EXPECT_EQ(Store().Find(menu)->items[0].bitmap, picture);
  EXPECT_EQ(Store().Find(menu)->items[1].bitmap, static_cast<HBITMAP>(78));
  char buffer[8];
  EXPECT_EQ(GetMenuString(menu, 5, buffer, sizeof buffer, MF_BYCOMMAND), 0);
}

TEST_F(MenuItems, PopupLoopsAndDeadPopupsAreRefused) {
  HMENU a = CreatePopupMenu();
  HMENU b = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(a, MF_POPUP, b, "b"));
  // Accepting this would make a cycle, a holding b and b holding a. The next call tries the
  // shortest cycle, a menu that holds itself.
  EXPECT_FALSE(AppendMenu(b, MF_POPUP, a, "a"));  // a already holds b
  EXPECT_FALSE(AppendMenu(a, MF_POPUP, a, "self"));
  EXPECT_FALSE(AppendMenu(a, MF_POPUP, static_cast<HMENU>(4321), "dead"));
  EXPECT_FALSE(AppendMenu(static_cast<HMENU>(4321), MF_STRING, 1, "x"));
  EXPECT_EQ(GetMenuItemCount(b), 0);
}

TEST_F(MenuItems, TemplateBuildsNestedPopups) {
  // The records are a flat list: those after an MF_POPUP record belong to its popup until one with
  // MF_END closes that level. Record 101 closes "Recent", 102 closes "&File" and 200 closes
  // "Help", whose own MF_END closes the top level. That gives two items on top and four in
  // "&File".
  const MenuTemplateItem records[] = {
      {MF_POPUP, 0, "&File"},
      {0, 100, "&New"},
      {MF_SEPARATOR, 0, nullptr},
      {MF_POPUP, 0, "Recent"},
      {MF_END | MF_GRAYED, 101, "none"},
      {MF_END | MF_MENUBREAK, 102, "E&xit"},
      {MF_POPUP | MF_END, 0, "Help"},
      {0, 0, ""},  // a separator, as resource compilers write one
      {MF_END | MF_CHECKED, 200, "About"},
  };
  HMENU menu = BuildMenuFromTemplate(records);
  ASSERT_TRUE(IsMenu(menu));
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), MF_SEPARATOR);
  // MF_END has the same value, 0x80, as MF_HILITE, so it must not be carried into the item;
  // otherwise the last item of a level would read as highlighted.
  EXPECT_EQ(GetMenuState(menu, 101, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(GetMenuState(menu, 102, MF_BYCOMMAND), MF_MENUBREAK);
  HMENU help = GetSubMenu(menu, 1);
  EXPECT_EQ(GetMenuState(help, 0, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(GetMenuState(help, 200, MF_BYCOMMAND), MF_CHECKED);
}

TEST_F(MenuItems, MalformedTemplatesFailWithoutLeftovers) {
  const MenuTemplateItem missingEnd[] = {
      {MF_POPUP | MF_END, 0, "File"},
      {0, 100, "New"},
  };
  // The first record already ends the top level, so the second belongs to no menu and the whole
  // template is refused.
  const MenuTemplateItem trailing[] = {
      {MF_END, 100, "New"},
      {MF_END, 101, "Extra"},
  };
  EXPECT_EQ(BuildMenuFromTemplate(missingEnd), HMENU{});
  EXPECT_EQ(BuildMenuFromTemplate(trailing), HMENU{});
  EXPECT_EQ(BuildMenuFromTemplate({}), HMENU{});
  // A template can fail after part of its menus were built; zero shows that nothing of them stays
  // in the store.
  EXPECT_EQ(Store().Count(), 0u);
}

}  // namespace
}  // namespace platform::menus
