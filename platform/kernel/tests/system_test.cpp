/*
 * Checks rounding division, the error mode, the yield hook and the free memory and resource
 * figures. Error mode and hook are state that outlives a test, so the second test resets the
 * kernel first and removes its hook near the end. The third test fills handle tables and checks
 * how far the free percentages fall.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/kernel/handle_table.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/services.h"

namespace {

// A half moves away from zero: 5 * -1 / 2 is -2.5 and gives -3. A zero divisor and a result too
// large for int both give -1.
TEST(System, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  } cases[] = {
      {12, 96, 72, 16},
      {10, 96, 72, 13},
      {-10, 96, 72, -13},
      {1, 1, 2, 1},
      {-1, 1, 2, -1},
      {3, 1, 2, 2},
      {5, -1, 2, -3},
      {5, 1, -2, -3},
      {-5, -1, 2, 3},
      {-5, 1, -2, 3},
      {7, 1, 0, -1},
      {INT_MAX, 2, 1, -1},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, 1, 1, INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
  }
}

TEST(System, ErrorModeAndYieldHook) {
  platform::ResetKernelForTests();
  EXPECT_EQ(SetErrorMode(SEM_FAILCRITICALERRORS), 0);
  EXPECT_EQ(SetErrorMode(SEM_NOOPENFILEERRORBOX), SEM_FAILCRITICALERRORS);
  EXPECT_EQ(platform::CurrentErrorMode(), SEM_NOOPENFILEERRORBOX);

  Yield();  // no hook: nothing happens
  int pumped = 0;
  // The hook holds a reference to the local pumped, so it must be removed before the test returns.
  platform::SetYieldHook([&pumped] {
    ++pumped;
    Yield();  // a hook that yields is not entered again
  });
  Yield();
  Yield();
  EXPECT_EQ(pumped, 2);
  platform::SetYieldHook(nullptr);
  Yield();
  EXPECT_EQ(pumped, 2);
}

TEST(System, FlagsFreeMemoryAndResources) {
  DWORD flags = GetWinFlags();
  EXPECT_EQ(flags & (WF_PMODE | WF_ENHANCED), WF_PMODE | WF_ENHANCED);
#if defined(__x86_64__)
  EXPECT_EQ(flags & (WF_CPU486 | WF_80x87), WF_CPU486 | WF_80x87);
#endif
  DWORD free = GetFreeSpace(0);
  EXPECT_GT(free, 0u);
  EXPECT_LE(free, 0x7FFFFFFFu);

  platform::HandleTable<HPEN, int> pens("test pens", platform::ResourcePool::kGdi);
  // 16383 of 65535 handles are a quarter, which leaves 75 percent; the system figure follows the
  // lower pool.
  for (int i = 0; i < 0xFFFF / 4; ++i) pens.Add(i);
  EXPECT_EQ(GetFreeSystemResources(GFSR_GDIRESOURCES), 75);
  EXPECT_EQ(GetFreeSystemResources(GFSR_USERRESOURCES), 100);
  EXPECT_EQ(GetFreeSystemResources(GFSR_SYSTEMRESOURCES), 75);

  platform::HandleTable<HWND, int> windows("windows");  // placed in USER by its kind
  for (int i = 0; i < 0xFFFF / 2; ++i) windows.Add(i);
  EXPECT_EQ(GetFreeSystemResources(GFSR_USERRESOURCES), 50);
  EXPECT_EQ(GetFreeSystemResources(GFSR_SYSTEMRESOURCES), 50);
}

}  // namespace
