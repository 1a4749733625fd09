/*
 * Checks the pixels a region covers after union, subtraction and intersection, without fixing how
 * it splits them into rectangles.
 */
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Overlapping stored rectangles would be counted twice, so the sums expected below hold only while
// Rects() is disjoint; right and bottom are exclusive.
long Area(const Region& r) {
  long a = 0;
  for (const RECT& x : r.Rects()) a += long(x.right - x.left) * (x.bottom - x.top);
  return a;
}

TEST(Region, UnionOfOverlapsCountsEachPixelOnce) {
  Region r(RECT{0, 0, 10, 10});
  r.Add(RECT{5, 5, 15, 15});
  EXPECT_EQ(Area(r), 100 + 100 - 25);
  EXPECT_TRUE(r.Contains(14, 14));
  EXPECT_FALSE(r.Contains(14, 0));
}

TEST(Region, SubtractLeavesAFrame) {
  Region r(RECT{0, 0, 10, 10});
  r.Subtract(RECT{2, 2, 8, 8});
  EXPECT_EQ(Area(r), 100 - 36);
  EXPECT_FALSE(r.Contains(5, 5));
  EXPECT_TRUE(r.Contains(1, 5));
  r.Intersect(RECT{0, 0, 10, 1});
  EXPECT_EQ(Area(r), 10);
}

TEST(Region, EmptyRectanglesAreNotStored) {
  Region r;
  r.Add(RECT{5, 5, 5, 10});
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_EQ(r.Bounds().right, 0);
}

}  // namespace
}  // namespace platform
