/*
 * Checks the string side of the file dialogs: filter parsing, pattern splitting, resolving typed
 * names, and taking paths apart and joining them. The tests set up no window and no drive table;
 * they pass literals to free functions and compare what comes back. Malformed input is expected to
 * give an empty list or an empty optional.
 */
#include "platform/commdlg/file_paths.h"

#include <gtest/gtest.h>

namespace platform::commdlg {
namespace {

TEST(FilePaths, FilterPairsUpToTheDoubleZero) {
  // The literal's own terminator is the second zero of the ending, and sizeof counts it, so the
  // limit passed below takes in the whole ending.
  const char filter[] = "Executable Files(*.exe)\0*.exe\0All Files(*.*)\0*.*\0";
  std::vector<FilterPair> pairs = ParseFilter(filter, sizeof filter);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].description, "Executable Files(*.exe)");
  EXPECT_EQ(pairs[0].pattern, "*.exe");
  EXPECT_EQ(pairs[1].pattern, "*.*");
  // A description without its pattern ends the list; a filter without its ending is cut off
  // at the limit instead of being read past its end.
  const char broken[] = "Text(*.txt)\0*.txt\0Lonely\0";
  EXPECT_EQ(ParseFilter(broken, sizeof broken).size(), 1u);
  const char unterminated[4] = {'a', 'b', 'c', 'd'};
  EXPECT_TRUE(ParseFilter(unterminated, sizeof unterminated).empty());
  EXPECT_TRUE(ParseFilter(nullptr).empty());
}

TEST(FilePaths, PatternsSplitAtSemicolons) {
  EXPECT_EQ(SplitPatterns("*.txt; *.doc"), (std::vector<std::string>{"*.txt", "*.doc"}));
  // An empty pattern still gives one entry, the one that matches every file.
  EXPECT_EQ(SplitPatterns(""), (std::vector<std::string>{"*.*"}));
}

TEST(FilePaths, TypedNamesResolveAsDosDoes) {
  struct Case {
    const char* current;
    const char* typed;
    const char* expected;  // nullptr: malformed
  };
  // The current directory counts only for its own drive: c:system goes below C:\WINDOWS, while
  // e:tmp and d: start at the root of the other drive.
  const Case cases[] = {
      {"C:\\WINDOWS", "notepad.exe", "C:\\WINDOWS\\notepad.exe"},
      {"C:\\WINDOWS", "..\\autoexec.bat", "C:\\autoexec.bat"},
      {"C:\\WINDOWS", "..\\..\\..\\x", "C:\\x"},  // never above the root
      {"C:\\WINDOWS", "\\dos", "C:\\dos"},
      {"C:\\WINDOWS", "d:", "D:\\"},
      {"C:\\WINDOWS", "e:\\tmp\\a.txt", "E:\\tmp\\a.txt"},
      {"C:\\WINDOWS", "e:tmp", "E:\\tmp"},
      {"C:\\WINDOWS", "c:system", "C:\\WINDOWS\\system"},
      {"C:\\", "  *.txt ", "C:\\*.txt"},
      {"C:\\", "a/b", "C:\\a\\b"},
      {"C:\\", "d:\\my file.txt", "D:\\my file.txt"},
      {"C:\\", "1:\\x", nullptr},
      {"C:\\", "a:b:c", nullptr},
      {"C:\\", "*\\x", nullptr},
      {"C:\\", "", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string> got = AbsolutePath(c.current, c.typed);
    if (c.expected == nullptr) {
      EXPECT_FALSE(got.has_value()) << c.typed;
    } else {
      ASSERT_TRUE(got.has_value()) << c.typed;
      EXPECT_EQ(*got, c.expected) << c.typed;
    }
  }
  // A name of 300 characters is refused as a whole, not shortened.
  EXPECT_FALSE(AbsolutePath("C:\\", std::string(300, 'x')).has_value());
}

TEST(FilePaths, PiecesOfAFullPath) {
  EXPECT_EQ(DirectoryOf("C:\\WINDOWS\\WIN.INI"), "C:\\WINDOWS");
  // A root keeps its backslash, so JoinPath must not add a second one.
  EXPECT_EQ(DirectoryOf("C:\\WIN.INI"), "C:\\");
  EXPECT_EQ(NameOf("C:\\WINDOWS\\WIN.INI"), "WIN.INI");
  EXPECT_EQ(JoinPath("C:\\", "X"), "C:\\X");
  EXPECT_EQ(JoinPath("C:\\A", "X"), "C:\\A\\X");
  // Bytes above 0x7F are lowered too: 0xC9 becomes 0xE9.
  EXPECT_EQ(ToLower("C:\\\xC9T\xC9.TXT"), "c:\\\xE9t\xE9.txt");
}

}  // namespace
}  // namespace platform::commdlg
