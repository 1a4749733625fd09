/*
 * Exercises the template that maps 16-bit handles to stored values: adding, finding, removing,
 * reserving low handles and clearing. Each test builds its own table, so no state passes between
 * them. Two of them fill a table until Add returns 0, the value that means no handle was given.
 */
#include "platform/kernel/handle_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/types.h"

namespace platform {
namespace {

TEST(HandleTable, NeverGivesZeroAndFindsWhatItStored) {
  HandleTable<HMENU, std::string> table("test menus");
  HMENU a = table.Add("a");
  HMENU b = table.Add("b");
  EXPECT_NE(static_cast<WORD>(a), 0);
  EXPECT_NE(a, b);
  ASSERT_NE(table.Find(a), nullptr);
  EXPECT_EQ(*table.Find(a), "a");
  EXPECT_EQ(table.Find(HMENU{0}), nullptr);
  EXPECT_EQ(table.Find(static_cast<HMENU>(60000)), nullptr);
}

TEST(HandleTable, FreedHandleFailsAndIsNotReusedAtOnce) {
  HandleTable<HMENU, int> table("test menus");
  HMENU a = table.Add(1);
  EXPECT_TRUE(table.Remove(a));
  EXPECT_FALSE(table.Remove(a));
  EXPECT_EQ(table.Find(a), nullptr);
  HMENU b = table.Add(2);
  // A stale copy of a must not reach the new entry, so the next Add may not give out the value
  // just freed.
  EXPECT_NE(a, b);
}

TEST(HandleTable, FillsAllSixtyFiveThousandHandlesThenRefuses) {
  HandleTable<HGLOBAL, int> table("test blocks");
  std::set<WORD> seen;
  for (int i = 0; i < 0xFFFF; ++i) {
    HGLOBAL h = table.Add(i);
    ASSERT_NE(static_cast<WORD>(h), 0) << i;
    seen.insert(static_cast<WORD>(h));
  }
  EXPECT_EQ(seen.size(), 0xFFFFu);
  EXPECT_EQ(static_cast<WORD>(table.Add(0)), 0);
  // The 65535 distinct non-zero handles above cover 1 to 65535, so 77 was among them. Once removed
  // it is the one free handle, and Add must find it.
  table.Remove(static_cast<HGLOBAL>(77));
  EXPECT_EQ(static_cast<WORD>(table.Add(5)), 77);
}

TEST(HandleTable, ReservedLowHandlesAreNeverGivenOutEvenWhenFull) {
  HandleTable<HGLOBAL, int> table("test blocks");
  table.ReserveLow(32);
  std::set<WORD> seen;
  for (int i = 0; i < 0xFFFF - 32; ++i) {
    HGLOBAL h = table.Add(i);
    ASSERT_GT(static_cast<WORD>(h), 32) << i;
    seen.insert(static_cast<WORD>(h));
  }
  EXPECT_EQ(seen.size(), 0xFFFFu - 32);
  EXPECT_EQ(static_cast<WORD>(table.Add(0)), 0) << "the reserved handles count as taken";
  EXPECT_EQ(table.Find(static_cast<HGLOBAL>(5)), nullptr);
  EXPECT_FALSE(table.Remove(static_cast<HGLOBAL>(5)));
  // Of the 65535 non-zero values 32 are held back, so 33 is the lowest that Add may give.
  table.Clear();
  EXPECT_EQ(static_cast<WORD>(table.Add(1)), 33) << "Clear keeps the reservation";
}

}  // namespace
}  // namespace platform
