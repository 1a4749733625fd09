// LoadMenu: templates found in the program's resource table by name or number.
#include <gtest/gtest.h>

#include <iterator>

#include "platform/menus/menu_template.h"
#include "platform/menus/tests/menu_test_fixture.h"
#include "platform/user/resources.h"

namespace platform::menus {
namespace {

// Registers a small resource table for one instance and checks which lookups LoadMenu turns into a
// menu and which give a null handle. One template is entered under both a name and a number, so
// the loop can expect the same popup from each key; a malformed template and a dialog entry serve
// the failing lookups.
const MenuTemplateItem kRightMenu[] = {
    {MF_POPUP | MF_END, 0, "Entry"}, {MF_SEPARATOR, 0, nullptr},      {0, 2363, "Run..."},
    {MF_CHECKED, 2360, "Archive"},   {MF_END, 2352, "Update Window"},
};

// The popup opened by the first record has no record with MF_END, so the template runs out inside
// it.
const MenuTemplateItem kBroken[] = {
    {MF_POPUP | MF_END, 0, "Entry"},
    {0, 1, "no end"},
};

const ResourceEntry kTable[] = {
    {ResourceType::kMenu, "RIGHTMENU", kRightMenu, sizeof kRightMenu},
    {ResourceType::kMenu, MAKEINTRESOURCE(7), kRightMenu, sizeof kRightMenu},
    {ResourceType::kMenu, "BROKEN", kBroken, sizeof kBroken},
    {ResourceType::kDialog, "NOTAMENU", kRightMenu, sizeof kRightMenu},
};

using LoadMenuTest = MenuDesktop;

TEST_F(LoadMenuTest, FindsTemplatesByNameAndNumber) {
  const HINSTANCE instance = static_cast<HINSTANCE>(1);
  RegisterResources(instance, kTable);
  for (LPCSTR name :
       {static_cast<LPCSTR>("RIGHTMENU"), static_cast<LPCSTR>("rightmenu"), MAKEINTRESOURCE(7)}) {
    HMENU menu = LoadMenu(instance, name);
    ASSERT_TRUE(IsMenu(menu));
    HMENU popup = GetSubMenu(menu, 0);
    // The four records after "Entry" form its popup, the separator included, which puts 2363 at
    // position 1.
    ASSERT_EQ(GetMenuItemCount(popup), 4);
    EXPECT_EQ(GetMenuState(popup, 0, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(popup, 1), 2363u);
    EXPECT_EQ(GetMenuState(popup, 2360, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(popup));
  }
  EXPECT_EQ(LoadMenu(instance, "BROKEN"), HMENU{});
  EXPECT_EQ(LoadMenu(instance, "NOTAMENU"), HMENU{});
  EXPECT_EQ(LoadMenu(instance, "MISSING"), HMENU{});
  EXPECT_EQ(LoadMenu(static_cast<HINSTANCE>(2), "RIGHTMENU"), HMENU{});
}

}  // namespace
}  // namespace platform::menus
