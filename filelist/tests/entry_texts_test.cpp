// The detail texts of an entry, as the scan measures them and painting draws them.
#include <gtest/gtest.h>

#include "filelist/filelist.h"

namespace {

TEST(EntryTexts, DatesReadAsMonthDayYearAndATwelveHourClock) {
  struct Case {
    int year, month, day, hour, minute, seconds;
    const char* text;
  };
  // Hours 0 and 12 are the edges of the twelve-hour clock: both read as 12, the first AM and the
  // second PM.
  const Case cases[] = {
      {1994, 3, 7, 14, 5, 58, "March 07, 1994  02:05 PM"},
      {1980, 1, 1, 0, 30, 0, "January 01, 1980  12:30 AM"},
      {2024, 12, 31, 12, 0, 0, "December 31, 2024  12:00 PM"},
      {2107, 9, 15, 23, 59, 59, "September 15, 2107  11:59 PM"},
      {2000, 2, 29, 11, 59, 0, "February 29, 2000  11:59 AM"},
      // A damaged date word has no month name; the rest is written as it reads.
      {1990, 0, 9, 1, 2, 0, " 09, 1990  01:02 AM"},
      {1990, 13, 9, 1, 2, 0, " 09, 1990  01:02 AM"},
  };
  for (const Case& c : cases) {
    // The DOS date word holds the years since 1980 above bit 8, the month in four bits and the day
    // in five: March 7, 1994 gives 14 * 512 + 3 * 32 + 7 = 7271. The year 2107 is 127, the most
    // seven bits hold, and month 13 still fits its four bits without touching the year.
    WORD date = static_cast<WORD>(((c.year - 1980) << 9) | (c.month << 5) | c.day);
    // Seconds are stored halved to fit five bits; the text leaves them out, so 58 changes nothing
    // in "02:05 PM".
    WORD time = static_cast<WORD>((c.hour << 11) | (c.minute << 5) | (c.seconds / 2));
    char text[64];
    EXPECT_EQ(entryDateText(date, time, text, sizeof text), lstrlen(c.text));
    EXPECT_STREQ(text, c.text);
  }
}

TEST(EntryTexts, SizesAreGroupedBytesAndFoldersShowNone) {
  struct Case {
    DWORD size;
    bool folder;
    const char* text;
  };
  const Case cases[] = {
      {0, false, "0 Bytes"},
      {999, false, "999 Bytes"},
      {1234567, false, "1,234,567 Bytes"},
      {3000000000u, false, "3,000,000,000 Bytes"},  // past 2 GB, still a positive size
      {0xFFFFFFFFu, false, "4,294,967,295 Bytes"},
      {0, true, ""},
  };
  for (const Case& c : cases) {
    FileEntry entry{};
    entry.size = c.size;
    // The first and last cases both have size 0, so this bit alone decides between "0 Bytes" and
    // an empty text of length 0.
    entry.attributes = c.folder ? _A_SUBDIR : 0;
    char text[64];
    EXPECT_EQ(entrySizeText(&entry, text, sizeof text), lstrlen(c.text));
    EXPECT_STREQ(text, c.text);
  }
}

TEST(EntryTexts, AttributesNameTheKindThenEachBitSet) {
  struct Case {
    short attributes;
    const char* text;
  };
  // The words keep a fixed order, with System before Hidden although the hidden bit is the lower
  // one. Each text ends with a blank, which the returned length counts: "File " gives 5.
  const Case cases[] = {
      {0, "File "},
      {_A_ARCH, "File Modified "},
      {_A_SUBDIR, "Directory "},
      {_A_SUBDIR | _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH,
       "Directory Read Only System Hidden Modified "},
      {_A_RDONLY | _A_HIDDEN, "File Read Only Hidden "},
  };
  for (const Case& c : cases) {
    char text[64];
    EXPECT_EQ(entryAttributeText(c.attributes, text, sizeof text), lstrlen(c.text));
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
