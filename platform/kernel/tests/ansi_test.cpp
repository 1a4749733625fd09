#include "platform/kernel/ansi.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/kernel.h"

namespace {

TEST(Ansi, UpperAndLowerCoverWindows1252Letters) {
  // Lower, upper: every accented pair of the code page, including the four above 0x80.
  const std::string lower =
      "abcz\xE0\xE9\xEE\xF5\xFC\xE7\xF1\xE6\xF8\xE5\xFE\xF0\xFD\x9A\x9E\x9C\xFF";
  const std::string upper =
      "ABCZ\xC0\xC9\xCE\xD5\xDC\xC7\xD1\xC6\xD8\xC5\xDE\xD0\xDD\x8A\x8E\x8C\x9F";
  std::string s = lower;
  EXPECT_EQ(AnsiUpper(s.data()), s.data());
  EXPECT_EQ(s, upper);
  EXPECT_EQ(AnsiLower(s.data()), lower);
  // No case: sharp s, micro, division and multiplication signs, digits, punctuation.
  std::string none =
      "\xDF\xB5\xF7\xD7"
      "09.-_";
  std::string copy = none;
  EXPECT_EQ(AnsiUpper(copy.data()), none);
  EXPECT_EQ(AnsiLower(copy.data()), none);
  EXPECT_EQ(AnsiUpper('\xE9'), '\xC9');
  EXPECT_EQ(AnsiLower('\x8A'), '\x9A');
  EXPECT_EQ(AnsiUpper(static_cast<LPSTR>(nullptr)), nullptr);
  EXPECT_TRUE(platform::AnsiIsAlpha('\xDF'));
  EXPECT_FALSE(platform::AnsiIsAlpha('\xD7'));
  EXPECT_TRUE(platform::AnsiIsUpper('\xC9'));
  EXPECT_TRUE(platform::AnsiIsLower('\xFF'));
  EXPECT_FALSE(platform::AnsiIsLower('\xDF'));  // sharp s has no capital
}

struct CompareCase {
  const char* a;
  const char* b;
  int cmp;   // lstrcmp
  int cmpi;  // lstrcmpi
};

TEST(Ansi, CompareInDictionaryOrder) {
  const CompareCase cases[] = {
      {"setup.ini", "SETUP.INI", -1, 0},
      {"\xC9"
       "COLE",
       "\xE9"
       "cole",
       1, 0},                   // accented capitals fold too
      {"\xFF", "\x9F", -1, 0},  // y diaeresis has its capital above 0x80
      {"a", "A", -1, 0},        // lower case first when only case differs
      {"a", "B", -1, -1},       // not byte order: 'a' is 0x61, 'B' 0x42
      {"Z", "a", 1, 1},
      {"e", "\xE9", -1, -1},  // the plain letter before its accented forms
      {"\xE9", "f", -1, -1},  // accented letters sort with their base letter
      {"\xE9"
       "a",
       "eb", -1, -1},             // ...before the accent is looked at
      {"co-op", "coop", -1, -1},  // the hyphen counts only as a last resort
      {"co-op", "cop", -1, -1},
      {"!", "0", -1, -1},  // punctuation, digits, letters
      {"9", "a", -1, -1},
      {"10", "9", -1, -1},
      {"abc", "abcd", -1, -1},
      {"", "", 0, 0},
      {"same", "same", 0, 0},
      {"\xDE", "z", 1, 1},  // thorn after z
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(lstrcmp(c.a, c.b), c.cmp) << c.a << " vs " << c.b;
    EXPECT_EQ(lstrcmp(c.b, c.a), -c.cmp) << c.b << " vs " << c.a;
    EXPECT_EQ(lstrcmpi(c.a, c.b), c.cmpi) << c.a << " vs " << c.b;
    EXPECT_EQ(lstrcmpi(c.b, c.a), -c.cmpi) << c.b << " vs " << c.a;
  }
  EXPECT_EQ(lstrcmp(nullptr, "a"), -1);
  EXPECT_EQ(lstrcmpi("a", nullptr), 1);
  EXPECT_EQ(lstrcmp(nullptr, nullptr), 0);
}

TEST(Ansi, CopyConcatenateMeasureAndStep) {
  char buffer[16] = "ab";
  EXPECT_EQ(lstrcat(buffer, "cd"), buffer);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(lstrlen(buffer), 4);
  EXPECT_EQ(lstrlen(nullptr), 0);
  EXPECT_EQ(lstrcpy(buffer, "xyz"), buffer);
  EXPECT_STREQ(buffer, "xyz");
  EXPECT_EQ(lstrcpy(buffer, nullptr), nullptr);
  EXPECT_STREQ(lstrcpyn(buffer, "123456", 4), "123");
  EXPECT_EQ(AnsiNext(buffer), buffer + 1);
  EXPECT_EQ(AnsiNext(buffer + 3), buffer + 3);  // never past the zero
  EXPECT_EQ(AnsiPrev(buffer, buffer), buffer);  // never before the start
  EXPECT_EQ(AnsiPrev(buffer, buffer + 2), buffer + 1);
}

TEST(Ansi, Utf8RoundTripKeepsEveryByte) {
  std::string all;
  for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
  bool lossy = true;
  EXPECT_EQ(platform::Utf8ToAnsi(platform::AnsiToUtf8(all), '?', &lossy), all);
  EXPECT_FALSE(lossy);
  EXPECT_EQ(platform::AnsiToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");  // euro, e acute
  EXPECT_EQ(platform::Utf8ToAnsi("a\xE2\x86\x92"
                                 "b",
                                 '_', &lossy),
            "a_b");  // an arrow
  EXPECT_TRUE(lossy);
  EXPECT_EQ(platform::Utf8ToAnsi("\xFF\xC3"), "\xFF\xC3");  // malformed bytes stay as Latin-1
}

}  // namespace
