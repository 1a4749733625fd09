// The demo's menus driven as a person does: the system menu box clicked and the Pictures
// popup entered with the mouse, Options through Alt+Space and mnemonics, the right-click popup
// at the pointer with a click or with the right button dragged onto an item.
#include <gtest/gtest.h>

#include "platform/examples/demo.h"
#include "platform/examples/tests/demo_steps.h"
#include "platform/testing/test_desktop.h"
#include "platform/user/user_internal.h"

namespace {

using demo_tests::Hand;
using demo_tests::MenuItem;
using demo_tests::OnScreen;
using demo_tests::Pointer;
using platform::menus::OpenMenus;
using platform::testing::TestDesktop;

std::string Caption(HWND hwnd) {
  char text[128] = "";
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

bool Checked(UINT id) {
  return (GetMenuState(GetSystemMenu(hwndDemoText, FALSE), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

constexpr int kPicturesItem = 8;  // after the seven standard items and a separator

TEST(DemoMenus, SystemMenuPicturesInTwoColumnsAndOptionsWithCheckMarks) {
  TestDesktop desktop;
  auto& backend = desktop.Backend();
  desktop
      .Check(Pointer(
          backend,
          [] { return demo_tests::Centre(platform::user::SystemMenuBoxRect(hwndDemoText)); },
          Hand::kClick))
      .Check([] {
        ASSERT_EQ(OpenMenus().size(), 1u);
        EXPECT_EQ(OpenMenus()[0].menu, GetSystemMenu(hwndDemoText, FALSE));
        EXPECT_EQ(OpenMenus()[0].items.size(), 10u);
      })
      .Check(Pointer(
          backend, [] { return MenuItem(0, kPicturesItem); }, Hand::kMove))
      .Check([] {
        ASSERT_EQ(OpenMenus().size(), 2u);
        const std::vector<RECT> items = OpenMenus()[1].items;
        ASSERT_EQ(items.size(), static_cast<size_t>(kDemoPictureCount));
        // Three bitmaps down, then MF_MENUBREAK starts a second column level with the first.
        EXPECT_EQ(items[1].left, items[0].left);
        EXPECT_GT(items[1].top, items[0].top);
        EXPECT_GE(items[3].left, items[0].right);
        EXPECT_EQ(items[3].top, items[0].top);
        EXPECT_EQ(items[5].left, items[3].left);
      })
      .Check(Pointer(
          backend, [] { return MenuItem(1, 4); }, Hand::kClick))
      .Check([] {
        EXPECT_TRUE(OpenMenus().empty());
        EXPECT_EQ(Caption(hwndDemoText), "Platform demo: text - purple frame");
        EXPECT_EQ(nDemoShownPicture, 4);
        ASSERT_FALSE(DemoLines().empty());
        EXPECT_EQ(DemoLines().back(), "System menu: picture purple frame");
        EXPECT_TRUE(Checked(IDM_RULED));
        EXPECT_NE(
            GetMenuState(GetSystemMenu(hwndDemoText, FALSE), IDM_NETWORK, MF_BYCOMMAND) & MF_GRAYED,
            0u);
      })
      // Options from the keyboard: its first item is selected as it opens; Enter flips it.
      .Key("alt+Space")
      .Key("o")
      .Check([] {
        ASSERT_EQ(OpenMenus().size(), 2u);
        EXPECT_EQ(OpenMenus()[1].selected, 0);
      })
      .Key("Enter")
      .Check([] {
        EXPECT_TRUE(OpenMenus().empty());
        EXPECT_FALSE(Checked(IDM_RULED));
        EXPECT_FALSE(bDemoRuled);
        EXPECT_EQ(DemoLines().back(), "System menu: ruled lines off");
      })
      // The grayed item takes the highlight and nothing else; Esc closes one level at a time.
      .Key("alt+Space")
      .Key("o")
      .Key("n")
      .Check([] {
        ASSERT_EQ(OpenMenus().size(), 2u);
        EXPECT_EQ(OpenMenus()[1].selected, 3);
      })
      .Key("Esc")
      .Check([] { EXPECT_EQ(OpenMenus().size(), 1u); })
      .Key("Esc")
      .Check([] {
        EXPECT_TRUE(OpenMenus().empty());
        EXPECT_EQ(DemoLines().size(), 2u);
      });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(DemoMenus, RightClickPopupOpensAtThePointerAndSendsItsCommands) {
  TestDesktop desktop;
  auto& backend = desktop.Backend();
  auto inText = [] { return OnScreen(hwndDemoText, 280, 150); };
  desktop.Click(200, 300)
      .Check(Pointer(backend, inText, Hand::kClick, 2))
      .Check([&] {
        ASSERT_EQ(OpenMenus().size(), 1u);
        EXPECT_EQ(OpenMenus()[0].screen.left, inText().x);
        EXPECT_EQ(OpenMenus()[0].screen.top, inText().y);
        EXPECT_EQ(OpenMenus()[0].items.size(), 5u);
        EXPECT_EQ(DemoLines().size(), 1u);
      })
      .Check(Pointer(
          backend, [] { return MenuItem(0, 4); }, Hand::kClick))  // Clear the log
      .Check([] {
        EXPECT_TRUE(OpenMenus().empty());
        EXPECT_TRUE(DemoLines().empty());
      })
      // TPM_RIGHTBUTTON: pressed at the pointer, let go over "Message box...".
      .Answer(IDNO)
      .Check(Pointer(backend, inText, Hand::kPress, 2))
      .Check(Pointer(
          backend, [] { return MenuItem(0, 1); }, Hand::kRelease, 2))
      .Check([&] {
        ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
        EXPECT_EQ(desktop.MessageBoxes()[0].caption, "Platform demo");
        EXPECT_EQ(desktop.MessageBoxes()[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_EQ(DemoLines(), std::vector<std::string>{"Message box: No"});
      });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

}  // namespace
