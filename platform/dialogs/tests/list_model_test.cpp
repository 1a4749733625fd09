/*
 * Checks ListModel on its own, with no window: where items land when added, inserted or removed,
 * how the selection and the top index react, and how searches wrap. Each test fills its own model,
 * so the tests share no state and can run in any order.
 */
#include "platform/dialogs/list_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::dialogs {
namespace {

std::vector<std::string> Texts(const ListModel& m) {
  std::vector<std::string> out;
  for (int i = 0; i < m.Count(); ++i) out.push_back(m.Text(i));
  return out;
}

TEST(ListModel, SortedInsertionIgnoresCase) {
  ListModel m;
  for (const char* s : {"readme.txt", "Autoexec.bat", "config.sys", "autoexec.bat", "Zeta"}) {
    m.Add(s, true);
  }
  // The two autoexec names compare equal, so the one added first stays first.
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"Autoexec.bat", "autoexec.bat", "config.sys",
                                                "readme.txt", "Zeta"}));
  ListModel unsorted;
  unsorted.Add("b", false);
  EXPECT_EQ(unsorted.Add("a", false), 1);
}

TEST(ListModel, InsertRemoveKeepTheSelectionOnItsItem) {
  ListModel m;
  m.Add("a", false);
  m.Add("b", false);
  m.Add("c", false);
  m.Select(1);
  EXPECT_EQ(m.Insert(0, "first"), 0);
  EXPECT_EQ(m.Selection(), 2);  // still "b"
  // The list is first, a, b, c here, so -1 appends at index 4, while 9 is past the end and
  // refused. Remove gives back the number of items left.
  EXPECT_EQ(m.Insert(-1, "last"), 4);
  EXPECT_EQ(m.Insert(9, "bad"), -1);
  EXPECT_EQ(m.Remove(0), 4);
  EXPECT_EQ(m.Selection(), 1);
  EXPECT_EQ(m.Remove(1), 3);  // the selected item goes: no selection
  EXPECT_EQ(m.Selection(), -1);
  EXPECT_EQ(m.Remove(7), -1);
  EXPECT_FALSE(m.Select(3));
  EXPECT_EQ(m.Selection(), -1);
}

TEST(ListModel, FindSearchesAfterTheStartAndWraps) {
  ListModel m;
  for (const char* s : {"apple", "Banana", "berry", "cherry"}) m.Add(s, false);
  EXPECT_EQ(m.FindPrefix(-1, "b"), 1);
  EXPECT_EQ(m.FindPrefix(1, "B"), 2);
  EXPECT_EQ(m.FindPrefix(2, "b"), 1);  // wrapped round
  EXPECT_EQ(m.FindPrefix(-1, "x"), -1);
  EXPECT_EQ(m.FindExact(-1, "BERRY"), 2);
  EXPECT_EQ(m.FindExact(-1, "ber"), -1);
  EXPECT_EQ(ListModel().FindPrefix(-1, ""), -1);
}

TEST(ListModel, TopFollowsTheShownItem) {
  ListModel m;
  for (int i = 0; i < 20; ++i) m.Add(std::to_string(i), false);
  m.ShowIndex(12, 5);
  // Item 12 becomes the last of five rows: 12 - 5 + 1 = 8. Scrolling moves no further than needed.
  EXPECT_EQ(m.Top(), 8);
  m.ShowIndex(3, 5);
  EXPECT_EQ(m.Top(), 3);
  m.SetTop(100, 5);
  // The last full page of 20 items starts at 20 - 5 = 15.
  EXPECT_EQ(m.Top(), 15);
  m.SetTop(-4, 5);
  EXPECT_EQ(m.Top(), 0);
}

}  // namespace
}  // namespace platform::dialogs
