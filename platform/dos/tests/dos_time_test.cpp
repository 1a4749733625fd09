// DOS date and time words: round trips in local time, clamping, and invalid words.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/dos/dos_time.h"

namespace {

using platform::dos::DosDateTime;
using platform::dos::FromDosDateTime;
using platform::dos::ToDosDateTime;

// Checks the conversion between host times and the two 16-bit DOS words, in both directions and at
// the limits. The two helpers pack the expected words by their own shifts, so a wrong shift in the
// tested code cannot hide: 15 July 1994 gives 14 << 9 | 7 << 5 | 15, which is 7407.
uint16_t Date(int y, int m, int d) {
  return static_cast<uint16_t>(((y - 1980) << 9) | (m << 5) | d);
}
uint16_t Time(int h, int m, int s) {
  return static_cast<uint16_t>((h << 11) | (m << 5) | (s / 2));
}

TEST(DosTime, WordsRoundTripThroughHostTime) {
  const DosDateTime cases[] = {
      {Date(1980, 1, 1), Time(0, 0, 0)},      {Date(1994, 7, 15), Time(13, 45, 58)},
      {Date(2000, 2, 29), Time(23, 59, 58)},  {Date(2024, 12, 31), Time(12, 0, 2)},
      {Date(2107, 12, 31), Time(23, 59, 58)},
  };
  for (const DosDateTime& c : cases) {
    time_t when = 0;
    ASSERT_TRUE(FromDosDateTime(c.date, c.time, when)) << std::hex << c.date;
    DosDateTime back = ToDosDateTime(when);
    EXPECT_EQ(back.date, c.date);
    EXPECT_EQ(back.time, c.time);
  }
}

TEST(DosTime, OddSecondsRoundDownAndYearsClamp) {
  std::tm local{};
  local.tm_year = 2001 - 1900;
  local.tm_mon = 5;
  local.tm_mday = 9;
  local.tm_hour = 8;
  local.tm_min = 7;
  local.tm_sec = 33;
  // Minus one lets mktime work out daylight saving itself, so the hour stays 8 in whatever zone
  // the test runs.
  local.tm_isdst = -1;
  DosDateTime dt = ToDosDateTime(mktime(&local));
  EXPECT_EQ(dt.date, Date(2001, 6, 9));
  EXPECT_EQ(dt.time, Time(8, 7, 32));

  EXPECT_EQ(ToDosDateTime(0).date, Date(1980, 1, 1));  // 1970
  EXPECT_EQ(ToDosDateTime(0).time, 0);
  DosDateTime late = ToDosDateTime(static_cast<time_t>(5000000000LL));  // in 2128
  EXPECT_EQ(late.date, Date(2107, 12, 31));
  EXPECT_EQ(late.time, Time(23, 59, 58));
}

TEST(DosTime, InvalidWordsAreRefused) {
  time_t when = 0;
  // Each entry breaks one field and keeps the rest valid: 1990 is no leap year, and a seconds
  // field of 30 would mean 60 seconds.
  const DosDateTime bad[] = {
      {Date(1990, 0, 1), 0},
      {Date(1990, 13, 1), 0},
      {Date(1990, 1, 0), 0},
      {Date(1990, 4, 31), 0},
      {Date(1990, 2, 29), 0},
      {Date(1990, 1, 1), Time(24, 0, 0)},
      {Date(1990, 1, 1), static_cast<uint16_t>(60 << 5)},
      {Date(1990, 1, 1), 30},
  };
  for (const DosDateTime& c : bad) EXPECT_FALSE(FromDosDateTime(c.date, c.time, when)) << c.date;
}

}  // namespace
