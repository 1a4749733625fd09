// Name mapping: which host names keep their own 8.3 name, which get aliases and which, and
// DOS wildcard matching.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos_names.h"

namespace {

using platform::dos::AssignDosNames;
using platform::dos::DosPattern;
using platform::dos::Matches;
using platform::dos::ParsePattern;
using platform::dos::ToFcb;

// The DOS name of each host name of one directory.
std::map<std::string, std::string> Assign(std::vector<std::string> hostNames) {
  std::sort(hostNames.begin(), hostNames.end());
  std::vector<std::string_view> views(hostNames.begin(), hostNames.end());
  std::vector<std::string> dos = AssignDosNames(views, nullptr);
  std::map<std::string, std::string> out;
  for (size_t i = 0; i < hostNames.size(); ++i) out[hostNames[i]] = dos[i];
  return out;
}

struct DirectoryCase {
  const char* what;
  std::vector<std::string> hostNames;
  std::map<std::string, std::string> expected;  // host name -> DOS name (Windows-1252)
};

TEST(DosNames, DirectoriesGetOwnNamesAndStableAliases) {
  const std::vector<DirectoryCase> cases = {
      {"lower case is representable",
       {"readme.txt", "a", "x.y"},
       {{"readme.txt", "README.TXT"}, {"a", "A"}, {"x.y", "X.Y"}}},
      {"collisions by case: first in byte order keeps the name",
       {"readme.txt", "ReadMe.txt", "README.TXT"},
       {{"README.TXT", "README.TXT"},
        {"ReadMe.txt", "README~1.TXT"},
        {"readme.txt", "README~2.TXT"}}},
      {"long names and blanks",
       {"Long File Name.txt", "my doc.txt", "abcdefghi"},
       {{"Long File Name.txt", "LONGFI~1.TXT"},
        {"my doc.txt", "MYDOC~1.TXT"},
        {"abcdefghi", "ABCDEF~1"}}},
      {"several dots and a long extension",
       {"archive.tar.gz", "page.html", "a..b"},
       {{"archive.tar.gz", "ARCHIV~1.GZ"}, {"page.html", "PAGE~1.HTM"}, {"a..b", "A~1.B"}}},
      {"dot files", {".bashrc", ".x.conf"}, {{".bashrc", "BASHRC~1"}, {".x.conf", "X~1.CON"}}},
      {"aliases skip real names",
       {"Long File.txt", "LONGFI~1.TXT"},
       {{"LONGFI~1.TXT", "LONGFI~1.TXT"}, {"Long File.txt", "LONGFI~2.TXT"}}},
      {"characters DOS forbids",
       {"a*b", "c?d.txt", "e:f", "g\\h", "i+j", "k\x01l", "m;n"},
       {{"a*b", "A_B~1"},
        {"c?d.txt", "C_D~1.TXT"},
        {"e:f", "E_F~1"},
        {"g\\h", "G_H~1"},
        {"i+j", "I_J~1"},
        {"k\x01l", "K_L~1"},
        {"m;n", "M_N~1"}}},
      {"Windows-1252 letters keep their name, upper-cased",
       {"caf\xC3\xA9.txt", "\xC3\x9F"},
       {{"caf\xC3\xA9.txt", "CAF\xC9.TXT"}, {"\xC3\x9F", "\xDF"}}},
      {"characters without a 1252 form and broken UTF-8 only in aliases",
       {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "\xC5\x81odz", "ab\xFF"},
       {{"\xE6\x97\xA5\xE6\x9C\xAC.txt", "__~1.TXT"},
        {"\xC5\x81odz", "_ODZ~1"},
        {"ab\xFF", "AB\x9F~1"}}},
      {"nothing usable left", {"...", "   "}, {{"   ", "_~1"}, {"...", "_~2"}}},
  };
  for (const DirectoryCase& c : cases) {
    EXPECT_EQ(Assign(c.hostNames), c.expected) << c.what;
  }
}

TEST(DosNames, ManySimilarNamesShortenThePrefix) {
  std::vector<std::string> names;
  for (int i = 0; i < 120; ++i) names.push_back("Long File " + std::to_string(1000 + i) + ".txt");
  std::map<std::string, std::string> dos = Assign(names);
  EXPECT_EQ(dos["Long File 1000.txt"], "LONGFI~1.TXT");
  EXPECT_EQ(dos["Long File 1008.txt"], "LONGFI~9.TXT");
  EXPECT_EQ(dos["Long File 1009.txt"], "LONGF~10.TXT");
  EXPECT_EQ(dos["Long File 1098.txt"], "LONGF~99.TXT");
  EXPECT_EQ(dos["Long File 1099.txt"], "LONG~100.TXT");
  std::vector<std::string> unique;
  for (auto& [host, name] : dos) unique.push_back(name);
  std::sort(unique.begin(), unique.end());
  EXPECT_EQ(std::adjacent_find(unique.begin(), unique.end()), unique.end());
}

TEST(DosNames, AliasesDependOnlyOnTheDirectoryContents) {
  std::vector<std::string> a = {"zeta long.txt", "alpha long.txt", "alpha longer.txt"};
  std::vector<std::string> b = {"alpha longer.txt", "zeta long.txt", "alpha long.txt"};
  EXPECT_EQ(Assign(a), Assign(b));
}

TEST(DosNames, CanonicalComponents) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: refused
  };
  const Case cases[] = {
      {"readme.txt", "README.TXT"},
      {"Foo.", "FOO"},
      {"caf\xE9", "CAF\xC9"},
      {"LONGFI~1.TXT", "LONGFI~1.TXT"},
      {"toolongname", nullptr},
      {"a.toolong", nullptr},
      {"a.b.c", nullptr},
      {"*.txt", nullptr},
      {"a b", nullptr},
      {".", nullptr},
      {"..", nullptr},
      {"", nullptr},
      {".txt", nullptr},
      {"x\x81", nullptr},
      {"a+b", nullptr},
  };
  for (const Case& c : cases) {
    std::string out;
    bool ok = platform::dos::CanonicalDosName(c.in, out);
    EXPECT_EQ(ok, c.out != nullptr) << c.in;
    if (ok && c.out) {
      EXPECT_EQ(out, c.out) << c.in;
    }
  }
}

TEST(DosNames, WildcardsMatchAsDosDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.*", "README.TXT", true},
      {"*.*", "README", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*", "README", true},
      {"*", "README.TXT", false},
      {"*", "..", true},
      {"*.TXT", "A.TXT", true},
      {"*.txt", "A.TXT", true},
      {"*.TXT", "A.TX", false},
      {"*.TXT", ".", false},
      {"A*.?", "AB", true},
      {"A*.?", "AB.C", true},
      {"A*.?", "AB.CD", false},
      {"A*.?", "BA.C", false},
      {"?", "A", true},
      {"?", "AB", false},
      {"???.*", "AB.X", true},
      {"A*B.*", "AXYZ.Q", true},
      {"README.TXT", "README.TXT", true},
      {"README.TXT", "README.TX", false},
      {".", ".", true},
      {".", "..", false},
  };
  for (const Case& c : cases) {
    DosPattern p;
    ASSERT_TRUE(ParsePattern(c.pattern, p)) << c.pattern;
    EXPECT_EQ(Matches(p, ToFcb(c.name)), c.matches) << c.pattern << " ~ " << c.name;
  }
  DosPattern p;
  EXPECT_FALSE(ParsePattern("A.B.C", p));
  EXPECT_FALSE(ParsePattern("TOOLONGNAME", p));
  EXPECT_FALSE(ParsePattern("", p));
  EXPECT_FALSE(ParsePattern("A+B", p));
}

TEST(DosNames, VolumeLabels) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"data.001", "DATA.001"},  {"PROGRAMSABC", "PROGRAMS.ABC"},
                        {"system", "SYSTEM"},      {"MY DISK", "MY DISK"},
                        {"twelve chars", nullptr}, {"a*b", nullptr},
                        {" lead", nullptr}};
  for (const Case& c : cases) {
    std::string out;
    bool ok = platform::dos::LabelAsDosName(c.in, out);
    EXPECT_EQ(ok, c.out != nullptr) << c.in;
    if (ok && c.out) {
      EXPECT_EQ(out, c.out);
    }
  }
}

}  // namespace
