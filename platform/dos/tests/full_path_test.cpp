// _fullpath: every spelling of a place gives the same path, so that it can be compared.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/tests/dos_fixture.h"

namespace {

using FullPathTest = DosTest;

TEST_F(FullPathTest, EverySpellingOfAPlaceGivesOnePath) {
  MakeDir("d/sub");
  ASSERT_EQ(_chdir("D:\\SUB"), 0);
  struct Case {
    const char* path;
    const char* full;  // nullptr: refused
  };
  const Case cases[] = {
      {"D:\\SUB", "D:\\SUB"},
      {"d:/sub", "D:\\SUB"},
      {"D:\\SUB\\.", "D:\\SUB"},
      {"D:\\SUB\\..\\SUB", "D:\\SUB"},
      {"d:\\sub\\", "D:\\SUB"},
      {"D:\\\\SUB//", "D:\\SUB"},
      {"D:", "D:\\SUB"},  // the drive's current directory
      {"D:..\\..\\..", "D:\\"},
      {"c:\\windows\\win.ini", "C:\\WINDOWS\\WIN.INI"},
      {"\\x\\new.txt", "C:\\X\\NEW.TXT"},  // nothing on the disk is looked at
      {"D:\\LONGFILENAME", nullptr},
      {"D:\\A*.TXT", nullptr},
      {"Q:\\", nullptr},
  };
  for (const Case& c : cases) {
    char full[256] = "untouched";
    LPSTR result = _fullpath(full, c.path, sizeof full);
    if (c.full == nullptr) {
      EXPECT_EQ(result, nullptr) << c.path;
    } else {
      EXPECT_EQ(result, full) << c.path;
      EXPECT_STREQ(full, c.full) << c.path;
    }
  }
  char small[6];
  EXPECT_EQ(_fullpath(small, "D:\\SUB", sizeof small), nullptr);  // six characters and a zero
  EXPECT_EQ(_fullpath(small, "D:\\SU", sizeof small), small);
}

}  // namespace
