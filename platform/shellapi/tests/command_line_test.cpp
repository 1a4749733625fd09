/*
 * Checks the splitting of command lines into words and the helpers that take DOS paths apart and
 * join them. These are functions from strings to results, so the tests need no fixture, files or
 * drives.
 */
#include "platform/shellapi/command_line.h"

#include <gtest/gtest.h>

namespace platform::shell {
namespace {

TEST(SplitCommandLine, WordsAndQuotes) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // A tab separates words as a blank does, runs of blanks make no empty words, and a backslash
  // stays an ordinary character, also inside quotes.
  const Case cases[] = {
      {"notepad", {"notepad"}},
      {"  write   letter.wri\textra ", {"write", "letter.wri", "extra"}},
      {"record \"hello world\" plain", {"record", "hello world", "plain"}},
      {"C:\\TOOLS\\X.EXE \"C:\\MY DOCS\\A B.TXT\"", {"C:\\TOOLS\\X.EXE", "C:\\MY DOCS\\A B.TXT"}},
      {"a\"b c\"d", {"ab cd"}},  // a quote opens inside a word
      {"\"\" x", {"", "x"}},     // an empty quoted word is a word
      {"open \"unended quote", {"open", "unended quote"}},
      {"a;b|c $(x) `y`", {"a;b|c", "$(x)", "`y`"}},  // nothing is special but blanks and quotes
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

TEST(DosPaths, ExtensionsAndJoins) {
  EXPECT_EQ(DosExtension("C:\\DOCS\\LETTER.WRI"), "WRI");
  EXPECT_EQ(DosExtension("C:\\TOOLS.EXE\\README"), "");  // the dot belongs to a directory
  EXPECT_EQ(DosExtension("A:X.TXT"), "TXT");
  // A name that ends in a dot gives the same empty result as a name without one.
  EXPECT_EQ(DosExtension("NAME."), "");
  // The extension is passed without its dot and matches in either case.
  EXPECT_TRUE(IsProgramExtension("exe"));
  EXPECT_TRUE(IsProgramExtension("Pif"));
  EXPECT_FALSE(IsProgramExtension("txt"));
  EXPECT_EQ(JoinDosPath("C:\\WORK", "A.TXT"), "C:\\WORK\\A.TXT");
  // A bare drive is joined as its root, with one backslash put in; the next case shows that an
  // existing backslash is not doubled.
  EXPECT_EQ(JoinDosPath("C:", "A.TXT"), "C:\\A.TXT");
  EXPECT_EQ(JoinDosPath("C:\\", "A.TXT"), "C:\\A.TXT");
  EXPECT_EQ(JoinDosPath("C:\\WORK", "D:\\A.TXT"), "D:\\A.TXT");
  // A path that starts at the root comes back as it is and does not take over the drive of the
  // directory.
  EXPECT_EQ(JoinDosPath("C:\\WORK", "\\A.TXT"), "\\A.TXT");
  EXPECT_EQ(JoinDosPath("", "A.TXT"), "A.TXT");
  EXPECT_TRUE(LooksLikeDosPath("C:X"));
  EXPECT_TRUE(LooksLikeDosPath("..\\X"));
  EXPECT_FALSE(LooksLikeDosPath("-rf"));
  // A colon in second place is not enough: a digit before it does not make a drive.
  EXPECT_FALSE(LooksLikeDosPath("1:2"));
}

}  // namespace
}  // namespace platform::shell
