// What a popup menu shows, read from outside: the trace lists each popup as it opens with its
// items in order (texts, check marks, grey, breaks) and the command chosen; a dump taken while
// the menu is open lists the open popups with their items' places.
#include <gtest/gtest.h>

#include "platform/backend/trace.h"
#include "platform/menus/tests/menu_test_fixture.h"
#include "platform/testing/trace_records.h"
#include "platform/user/user_internal.h"

namespace platform::menus {
namespace {

using testing::RecordsOf;
using testing::TraceRecord;

class MenuTrace : public MenuDesktop {};

TEST_F(MenuTrace, PopupItemsAndTheChosenCommandAreInTheTrace) {
  hwnd_ = MakeWindow();
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 20, "&A");
  AppendMenu(sub, MF_STRING | MF_MENUBREAK, 21, "&B");
  AppendMenu(menu, MF_STRING | MF_CHECKED, 10, "&Open\tEnter");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | MF_GRAYED, 12, "&Print");
  AppendMenu(menu, MF_POPUP, sub, "More");
  AppendMenu(menu, MF_STRING | MF_MENUBARBREAK, 11, "E&xit");

  std::vector<std::string> dump;
  // The steps are queued here and run inside TrackPopupMenu. Pointing at item 3, "More", opens its
  // submenu as level 1, which the next step needs.
  MoveToItem(0, 3);
  MoveToItem(1, 1);
  // The dump has to come before the click, because choosing a command closes both popups.
  Step([&] { dump = user::DumpDesktop(); });
  ClickItem(1, 1);
  ASSERT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, 100, 100, 0, hwnd_, nullptr));
  Pump();

  const std::string owner = TraceHandle(hwnd_);
  const std::vector<std::string> trace = Desktop().TraceLines();
  std::vector<TraceRecord> popups = RecordsOf(trace, "menu-popup");
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0].handle, TraceHandle(menu));
  EXPECT_EQ(popups[0].Get("owner"), owner);
  EXPECT_EQ(popups[0].Get("level"), "0");
  EXPECT_EQ(popups[0].Get("system"), "no");
  EXPECT_EQ(popups[0].Get("items"), "5");
  // rfind with position 0 tests for a prefix. Only left and top are compared, since right and
  // bottom depend on the measured size of the popup.
  EXPECT_EQ(popups[0].Get("rect").rfind("100,100,", 0), 0u) << "opened at the point asked for";
  EXPECT_EQ(popups[1].handle, TraceHandle(sub));
  EXPECT_EQ(popups[1].Get("level"), "1");

  // Rows follow the order in which popups open: five items of the root, then two of the submenu.
  // The popup item shows id 0, and its submenu's handle is in a field of its own.
  struct Want {
    const char* id;
    const char* kind;
    const char* text;
    const char* checked;
    const char* grey;
    const char* brk;
  } want[] = {
      {"10", "string", "&Open\tEnter", "yes", "no", "none"},
      {"0", "separator", "", "no", "no", "none"},
      {"12", "string", "&Print", "no", "yes", "none"},
      {"0", "popup", "More", "no", "no", "none"},
      {"11", "string", "E&xit", "no", "no", "bar"},
      {"20", "string", "&A", "no", "no", "none"},
      {"21", "string", "&B", "no", "no", "column"},
  };
  std::vector<TraceRecord> items = RecordsOf(trace, "menu-item");
  ASSERT_EQ(items.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[i].handle, TraceHandle(i < 5 ? menu : sub));
    // Indexes restart in each popup, so rows 5 and 6 are items 0 and 1 of the submenu.
    EXPECT_EQ(items[i].Get("index"), std::to_string(i < 5 ? i : i - 5));
    EXPECT_EQ(items[i].Get("id"), want[i].id);
    EXPECT_EQ(items[i].Get("kind"), want[i].kind);
    EXPECT_EQ(items[i].Get("text"), want[i].text);
    EXPECT_EQ(items[i].Get("checked"), want[i].checked);
    EXPECT_EQ(items[i].Get("grey"), want[i].grey);
    EXPECT_EQ(items[i].Get("break"), want[i].brk);
  }
  EXPECT_EQ(items[3].Get("popup"), TraceHandle(sub));

  std::vector<TraceRecord> commands = RecordsOf(trace, "menu-command");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].handle, owner);
  EXPECT_EQ(commands[0].Get("id"), "21");

  // The dump taken while both popups were open: each with its selected item and item places.
  std::vector<TraceRecord> open = RecordsOf(dump, "menu-popup");
  ASSERT_EQ(open.size(), 2u);
  // The parent keeps "More" selected while the pointer is in the submenu.
  EXPECT_EQ(open[0].Get("selected"), "3");
  EXPECT_EQ(open[1].Get("selected"), "1");
  std::vector<TraceRecord> openItems = RecordsOf(dump, "menu-item");
  // Five items of the root and two of the submenu, in the same order as in the trace, so entry 6
  // is "&B".
  ASSERT_EQ(openItems.size(), 7u);
  EXPECT_TRUE(openItems[6].Has("rect"));
  EXPECT_EQ(openItems[6].Get("text"), "&B");
}

}  // namespace
}  // namespace platform::menus
