#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "platform/kernel/kernel.h"
#include "platform/kernel/services.h"

namespace {

class GlobalMemory : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetKernelForTests(); }
};

constexpr DWORD kRecord = 23;

void FillRecord(uint8_t* base, DWORD index) {
  for (DWORD i = 0; i < kRecord; ++i)
    base[index * kRecord + i] = static_cast<uint8_t>(index * 7 + i + 1);
}

bool RecordIntact(const uint8_t* base, DWORD index) {
  for (DWORD i = 0; i < kRecord; ++i) {
    if (base[index * kRecord + i] != static_cast<uint8_t>(index * 7 + i + 1)) return false;
  }
  return true;
}

// A list grown one record at a time, as the program keeps its file lists: every record stays
// intact across each 64 KB boundary, new bytes come zeroed, and the memory moves only a
// logarithmic number of times (capacity grows geometrically).
TEST_F(GlobalMemory, GrowsOneRecordAtATimePastTwoHundredKilobytes) {
  HGLOBAL h = GlobalAlloc(GHND, 1);
  ASSERT_NE(static_cast<WORD>(h), 0);
  std::set<const void*> addresses;
  DWORD records = 0;
  while (records * kRecord < 200 * 1024 + 1000) {
    DWORD size = (records + 1) * kRecord;
    ASSERT_EQ(GlobalReAlloc(h, size, GHND), h);
    ASSERT_EQ(GlobalSize(h), size);
    auto* p = static_cast<uint8_t*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    addresses.insert(p);
    for (DWORD i = 0; i < kRecord; ++i) ASSERT_EQ(p[records * kRecord + i], 0) << records;
    FillRecord(p, records);
    bool crossed = (records * kRecord) / 65536 != (size - 1) / 65536;
    if (crossed || records % 500 == 0) {
      for (DWORD r = 0; r <= records; ++r)
        ASSERT_TRUE(RecordIntact(p, r)) << r << " of " << records;
    } else if (records > 0) {
      ASSERT_TRUE(RecordIntact(p, records - 1));
    }
    EXPECT_FALSE(GlobalUnlock(h));
    ++records;
  }
  auto* p = static_cast<uint8_t*>(GlobalLock(h));
  for (DWORD r = 0; r < records; ++r) ASSERT_TRUE(RecordIntact(p, r)) << r;
  GlobalUnlock(h);
  EXPECT_LT(addresses.size(), 20u);
  EXPECT_EQ(static_cast<WORD>(GlobalFree(h)), 0);
}

TEST_F(GlobalMemory, ShrinkKeepsThePrefixAndRegrowthZeroFills) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 100000);
  auto* p = static_cast<uint8_t*>(GlobalLock(h));
  std::memset(p, 0xAB, 100000);
  GlobalUnlock(h);
  ASSERT_EQ(GlobalReAlloc(h, 10, GMEM_MOVEABLE), h);
  ASSERT_EQ(GlobalReAlloc(h, 20, GHND), h);
  p = static_cast<uint8_t*>(GlobalLock(h));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p[i], 0xAB);
  for (int i = 10; i < 20; ++i) EXPECT_EQ(p[i], 0);
  GlobalUnlock(h);
  // A small shrink keeps the memory with its old bytes; growing past it zero-fills both what
  // was given up and what is new.
  std::memset(GlobalLock(h), 0xCD, 20);
  GlobalUnlock(h);
  ASSERT_EQ(GlobalReAlloc(h, 12, GMEM_MOVEABLE), h);
  ASSERT_EQ(GlobalReAlloc(h, 5000, GHND), h);
  p = static_cast<uint8_t*>(GlobalLock(h));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(p[i], 0xCD);
  for (int i = 12; i < 5000; ++i) ASSERT_EQ(p[i], 0) << i;
  GlobalUnlock(h);
}

TEST_F(GlobalMemory, FreedAndUnknownHandlesFailCleanly) {
  HGLOBAL freed = GlobalAlloc(GHND, 64);
  ASSERT_EQ(static_cast<WORD>(GlobalFree(freed)), 0);
  for (HGLOBAL h : {freed, HGLOBAL{0}, static_cast<HGLOBAL>(54321)}) {
    SCOPED_TRACE(static_cast<WORD>(h));
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(static_cast<WORD>(GlobalReAlloc(h, 128, GHND)), 0);
    EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE);
    EXPECT_EQ(GlobalFree(h), h);  // the handle back: nothing was freed
  }
}

TEST_F(GlobalMemory, CountsLocksAndPinsLockedBlocks) {
  HGLOBAL h = GlobalAlloc(GHND, 16);
  void* first = GlobalLock(h);
  void* second = GlobalLock(h);
  EXPECT_EQ(first, second);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2);
  // Locked: it may grow in place but not move, unless the caller allows it.
  EXPECT_EQ(static_cast<WORD>(GlobalReAlloc(h, 1 << 20, GMEM_ZEROINIT)), 0);
  EXPECT_EQ(GlobalSize(h), 16u);
  EXPECT_EQ(GlobalReAlloc(h, 1 << 20, GHND), h);
  EXPECT_TRUE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));  // already unlocked
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0);
}

TEST_F(GlobalMemory, FixedZeroSizedHugeAndModifiedBlocks) {
  HGLOBAL fixed = GlobalAlloc(GPTR, 300000);
  auto* p = static_cast<uint8_t*>(GlobalLock(fixed));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0] + p[150000] + p[299999], 0);
  EXPECT_EQ(GlobalHandle(p + 70000), fixed);
  EXPECT_EQ(static_cast<WORD>(GlobalHandle(&fixed)), 0);
  GlobalUnlock(fixed);
  EXPECT_EQ(static_cast<WORD>(GlobalReAlloc(fixed, 4000000, 0)), 0);  // fixed: may not move
  EXPECT_EQ(GlobalReAlloc(fixed, 4000000, GMEM_MOVEABLE), fixed);

  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(static_cast<WORD>(empty), 0);
  EXPECT_EQ(GlobalLock(empty), nullptr);
  EXPECT_TRUE(GlobalFlags(empty) & GMEM_DISCARDED);
  EXPECT_EQ(GlobalReAlloc(empty, 8, GHND), empty);
  EXPECT_NE(GlobalLock(empty), nullptr);

  EXPECT_EQ(static_cast<WORD>(GlobalAlloc(GHND, 0xFFFFFFFF)), 0);
  EXPECT_EQ(GlobalReAlloc(empty, 0, GMEM_MODIFY | GMEM_DISCARDABLE), empty);
  EXPECT_TRUE(GlobalFlags(empty) & GMEM_DISCARDABLE);
  EXPECT_EQ(GlobalSize(empty), 8u);  // a modification leaves the size alone
}

}  // namespace
