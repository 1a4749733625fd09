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
  // Sorted because AssignDosNames answers by position and, without hints, the first name in the
  // list wins a clash. Byte order puts "README.TXT" before "ReadMe.txt" before "readme.txt", so
  // only the first keeps README.TXT and the other two get aliases.
  std::sort(hostNames.begin(), hostNames.end());
  // The views point into the strings of hostNames, so the vector must be sorted before this and
  // left alone until the names are assigned.
  std::vector<std::string_view> views(hostNames.begin(), hostNames.end());
  std::vector<std::string> dos = AssignDosNames(views, nullptr);
  std::map<std::string, std::string> out;
  for (size_t i = 0; i < hostNames.size(); ++i) out[hostNames[i]] = dos[i];
  return out;
}

// The map is compared as a whole, so a host name left out or one too many fails the case just as a
// wrong alias does.
struct DirectoryCase {
  const char* what;
  std::vector<std::string> hostNames;
  std::map<std::string, std::string> expected;  // host name -> DOS name (Windows-1252)
};

// The aliases below drop blanks, cut the stem to five characters and add "~" and two more, so
// "Long File Name.txt" becomes LONGF~CZ.TXT. The extension is what follows the last dot, cut to
// three: "page.html" gives HTM. If a real file already bears the alias, the next level keeps four
// characters and adds three, as LONG~X61.TXT shows.
TEST(DosNames, DirectoriesGetOwnNamesAndStableAliases) {
  // Host names are UTF-8 and results Windows-1252: the bytes C3 A9 come back as the single
  // upper-cased byte C9. Some literals are split in two because an "e" right after a hex escape
  // would be read as part of it.
  const std::vector<DirectoryCase> cases = {
      {"lower case is representable",
       {"readme.txt", "a", "x.y"},
       {{"readme.txt", "README.TXT"}, {"a", "A"}, {"x.y", "X.Y"}}},
      {"collisions by case: first in byte order keeps the name",
       {"readme.txt", "ReadMe.txt", "README.TXT"},
       {{"README.TXT", "README.TXT"},
        {"ReadMe.txt", "READM~9U.TXT"},
        {"readme.txt", "READM~HW.TXT"}}},
      {"long names and blanks",
       {"Long File Name.txt", "my doc.txt", "abcdefghi"},
       {{"Long File Name.txt", "LONGF~CZ.TXT"},
        {"my doc.txt", "MYDOC~74.TXT"},
        {"abcdefghi", "ABCDE~S0"}}},
      {"several dots and a long extension",
       {"archive.tar.gz", "page.html", "a..b"},
       {{"archive.tar.gz", "ARCHI~J7.GZ"}, {"page.html", "PAGE~TS.HTM"}, {"a..b", "A~6E.B"}}},
      {"dot files", {".bashrc", ".x.conf"}, {{".bashrc", "BASHR~G6"}, {".x.conf", "X~L7.CON"}}},
      {"aliases skip real names",
       {"Long File.txt", "LONGF~X6.TXT"},
       {{"LONGF~X6.TXT", "LONGF~X6.TXT"}, {"Long File.txt", "LONG~X61.TXT"}}},
      {"characters DOS forbids",
       {"a*b", "c?d.txt", "e:f", "g\\h", "i+j", "k\x01l", "m;n"},
       {{"a*b", "A_B~W0"},
        {"c?d.txt", "C_D~3V.TXT"},
        {"e:f", "E_F~KL"},
        {"g\\h", "G_H~UP"},
        {"i+j", "I_J~X1"},
        {"k\x01l", "K_L~NC"},
        {"m;n", "M_N~XH"}}},
      {"Windows-1252 letters keep their name, upper-cased, in aliases too",
       {"caf\xC3\xA9.txt", "\xC3\x9F",
        "cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
        "e.txt",
        "\xC3\xB8l \xC3\xBC.doc"},
       {{"caf\xC3\xA9.txt", "CAF\xC9.TXT"},
        {"\xC3\x9F", "\xDF"},
        {"cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e.txt",
         "CR\xC8ME~8V.TXT"},
        {"\xC3\xB8l \xC3\xBC.doc", "\xD8L\xDC~X0.DOC"}}},
      {"characters without a 1252 form and broken UTF-8 only in aliases",
       {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "\xC5\x81odz", "ab\xFF"},
       {{"\xE6\x97\xA5\xE6\x9C\xAC.txt", "__~3D.TXT"},
        {"\xC5\x81odz", "_ODZ~Y3"},
        {"ab\xFF", "AB\x9F~Z3"}}},
      {"nothing usable left", {"...", "   "}, {{"   ", "_~V2"}, {"...", "_~XI"}}},
  };
  for (const DirectoryCase& c : cases) {
    EXPECT_EQ(Assign(c.hostNames), c.expected) << c.what;
  }
}

// An alias belongs to its long name: the same in every directory, whatever else is there.
TEST(DosNames, AliasesDependOnTheLongNameAlone) {
  const std::string alpha = "Long name alpha.bat";
  std::vector<std::vector<std::string>> directories = {
      {alpha},
      {alpha, "Long name aaa.bat", "Long name alphabet.bat", "LONGN~1.BAT"},
      {"Long name 1.bat", "Long name 2.bat", alpha, "long name alpha.bat"},
  };
  // These go to the last directory only, which already holds a spelling of alpha that differs just
  // by case. None of them may move alpha's alias.
  for (int i = 0; i < 120; ++i) directories.back().push_back("Long name " + std::to_string(i));
  // Assign sorts its own copy, so the directories stay as written. Were alpha absent from the
  // result, the lookup would yield an empty string and the comparison would fail.
  for (const auto& names : directories) EXPECT_EQ(Assign(names)[alpha], "LONGN~FX.BAT");

  std::vector<std::string> many;
  // The numbers run from 1000 to 1119, so the list includes 1007 and 1119, two names whose first
  // alias is the same. One of them has to move to the next level for all names to stay distinct.
  for (int i = 0; i < 120; ++i) many.push_back("Long File " + std::to_string(1000 + i) + ".txt");
  std::map<std::string, std::string> dos = Assign(many);
  std::vector<std::string> unique;
  for (auto& [host, name] : dos) unique.push_back(name);
  // Sorting brings equal names side by side, which is the only place adjacent_find looks.
  std::sort(unique.begin(), unique.end());
  EXPECT_EQ(std::adjacent_find(unique.begin(), unique.end()), unique.end());
  EXPECT_EQ(Assign(std::vector<std::string>(many.rbegin(), many.rend())), dos);
}

// "Long File 1007.txt" and "Long File 1119.txt" meet on LONGF~BP.TXT: the one that had it
// keeps it, the other takes its alias of the next level.
TEST(DosNames, OfTwoNamesOnOneAliasTheFileThatHadItKeepsIt) {
  // Written in byte order already, since this test calls AssignDosNames without the sorting
  // helper. Index 0 is 1007 and index 1 is 1119, both in the results and in the age callbacks.
  std::vector<std::string> hostNames = {"Long File 1007.txt", "Long File 1119.txt"};
  std::vector<std::string_view> views(hostNames.begin(), hostNames.end());
  auto assign = [&](const platform::dos::AliasHints* hints) {
    return AssignDosNames(views, nullptr, nullptr, hints);
  };
  EXPECT_EQ(assign(nullptr), (std::vector<std::string>{"LONGF~BP.TXT", "LONG~BP9.TXT"}));
  // 1119 is the older file.
  platform::dos::AliasHints byAge;
  // The smaller value is the older file: 1119 gets 10 against 20 and so wins the shared alias,
  // although it comes second in the list.
  byAge.age = [](uint32_t i) -> int64_t { return i == 1 ? 10 : 20; };
  EXPECT_EQ(assign(&byAge), (std::vector<std::string>{"LONG~BPM.TXT", "LONGF~BP.TXT"}));
  // 1119 had it at the last reading, whatever the ages say.
  std::unordered_map<std::string, std::string> before = {{"Long File 1119.txt", "LONGF~BP.TXT"}};
  platform::dos::AliasHints remembered;
  // The hints take the map's address, so it has to outlive the assign call.
  remembered.previous = &before;
  // The ages are turned round here and favour 1007. That 1119 still keeps the alias shows that the
  // earlier reading outranks age.
  remembered.age = [](uint32_t i) -> int64_t { return i == 0 ? 10 : 20; };
  EXPECT_EQ(assign(&remembered), (std::vector<std::string>{"LONG~BPM.TXT", "LONGF~BP.TXT"}));
}

// Input here is Windows-1252, not UTF-8. A trailing dot is dropped, but a stem over eight
// characters, an extension over three, a second dot, a wildcard, a blank or an empty stem is
// refused rather than turned into an alias.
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
    // A failed EXPECT_EQ lets the loop go on, so c.out may still be null here and must not be
    // compared as a string.
    if (ok && c.out) {
      EXPECT_EQ(out, c.out) << c.in;
    }
  }
}

// Stem and extension are matched apart. "*" alone asks for an empty extension, so it takes README
// but not README.TXT; "?" also matches a place past the end, so "A*.?" takes AB; and what follows
// a "*" within its part is ignored, so "A*B.*" takes AXYZ.Q.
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

// A label has eleven characters in all, split after the eighth where it has no dot: PROGRAMSABC
// becomes PROGRAMS.ABC. Unlike a file name it may hold a blank inside, though not at the start.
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
