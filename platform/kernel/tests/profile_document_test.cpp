/*
 * Checks the reading and editing of settings files on text held in memory, without touching the
 * disk. A document is built from the bytes of a file; queries look up values and names, and edits
 * return the new text of the file as a string. Edited texts are compared byte for byte, because
 * comments, line ends and unrelated sections must come through unchanged. The last test covers the
 * checks on names and values that keep an entry from breaking the file's structure.
 */
#include "platform/kernel/profile_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

using namespace std::string_literals;

// No value means the key is not found, which differs from an empty string, the value of "k=". The
// file is a std::string so that it can hold zero bytes.
struct ReadCase {
  std::string file;
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

TEST(ProfileDocument, ReadsAsWindowsDoes) {
  // Names match without regard to case, including the accented pair C9 and E9. The first = splits
  // an entry, so "k=a=b" has the value "a=b". Quotes are dropped only as a matching pair, and
  // blanks inside them stay. Entries before the first header belong to no section.
  const ReadCase cases[] = {
      {"[Fonts]\r\nStrikeOut=1\r\n", "fonts", "strikeout", "1"},
      {"[ A ]\n  key  =  value with blanks \t\n", "a", "KEY", "value with blanks"},
      {"[a]\nk=\"quoted \"\n", "a", "k", "quoted "},
      {"[a]\nk='x'\n", "a", "k", "x"},
      {"[a]\nk=\"x'\n", "a", "k", "\"x'"},
      {"[a]\nk=a=b\n", "a", "k", "a=b"},
      {"[a]\nk=\n", "a", "k", ""},
      {"[a]\n;k=1\n", "a", "k", std::nullopt},
      {"[a]\n;k=1\n", "a", ";k", std::nullopt},
      {"k=1\n[a]\n", "a", "k", std::nullopt},
      {"[a]\nk=1\n[b]\nj=2\n", "a", "j", std::nullopt},
      {"[a]\nk=1\n[A]\nk=2\nj=3\n", "a", "k", "1"},           // the first section wins...
      {"[a]\nk=1\n[A]\nk=2\nj=3\n", "a", "j", std::nullopt},  // ...and only it is read
      {"[a]\nk=1\nK=2\n", "a", "k", "1"},
      {"[a]\nk=1", "a", "k", "1"},
      {"[a\nk=1\n", "a", "k", "1"},  // a header without its bracket
      {"[a] trailing\nk=1\n", "a", "k", "1"},
      {"[\xC9T\xC9]\nCl\xE9=1\n", "\xE9t\xE9", "CL\xC9", "1"},
      {"[a]\nk=v\0w\nj=2\n"s, "a", "k", "v\0w"s},
      {"[a]\nj=\0\0\xFF\n\x01\x02\nk=2\n"s, "a", "k", "2"},
      {"[a]\rk=1\r", "a", "k", std::nullopt},  // a lone CR does not end a line
      {"", "a", "k", std::nullopt},
      {"\n\n\r\n", "a", "k", std::nullopt},
      {"[]\nk=1\n", "", "k", "1"},
      {"[a]\n=1\n", "a", "", std::nullopt},
  };
  for (const ReadCase& c : cases) {
    ProfileDocument doc(c.file);
    auto value = doc.Value(c.section, c.key);
    SCOPED_TRACE(c.file);
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.section << "/" << c.key;
    if (value) {
      EXPECT_EQ(std::string(*value), *c.value);
    }
  }
}

TEST(ProfileDocument, ReadsLinesLongerThanSixtyFourKilobytes) {
  // A length kept in 16 bits would come out as 100000 - 65536 = 34464. The entry after the long
  // line shows that the next line still starts in the right place.
  std::string big(100000, 'x');
  ProfileDocument doc("[a]\r\nlong=" + big + "\r\nnext=1\r\n");
  ASSERT_TRUE(doc.Value("a", "long"));
  EXPECT_EQ(doc.Value("a", "long")->size(), big.size());
  EXPECT_EQ(*doc.Value("a", "next"), "1");
}

TEST(ProfileDocument, ListsEachNameOnceInFileOrder) {
  // B repeats b, so only the first spelling is listed. The comment and the line without = are no
  // entries, and z is left out because it stands in a second copy of section One.
  ProfileDocument doc("[One]\nb=1\n; c=2\na=3\nB=4\nnot an entry\n[two]\n[ONE]\nz=5\n[three]\n");
  std::vector<std::string_view> keys = doc.KeyNames("one");
  EXPECT_EQ(keys, (std::vector<std::string_view>{"b", "a"}));
  EXPECT_EQ(doc.SectionNames(), (std::vector<std::string_view>{"One", "two", "three"}));
  EXPECT_TRUE(doc.KeyNames("two").empty());
  EXPECT_TRUE(doc.KeyNames("missing").empty());
}

enum class Edit { kSet, kDeleteKey, kDeleteSection };

// One edit with the whole file before and after it. Deletes leave value null, and a section delete
// leaves key null too.
struct EditCase {
  const char* name;
  std::string before;
  Edit edit;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

TEST(ProfileDocument, EditsTouchOnlyTheirLines) {
  // Setting replaces all that follows the =, so "  Key = old" becomes "  Key =new", and changes
  // only the first duplicate. A new key goes right after the section's last entry, ahead of
  // trailing comments and blank lines. A new section is set off by one blank line, unless one is
  // there already or the file is empty. Added lines take the line end the file uses, or CRLF in an
  // empty file.
  const EditCase cases[] = {
      {"replace keeps the rest", "; top\r\n[a]\r\nk=1\r\n\r\n[b]\r\nx=2\r\n", Edit::kSet, "A", "K",
       "5", "; top\r\n[a]\r\nk=5\r\n\r\n[b]\r\nx=2\r\n"},
      {"replace keeps indentation and spelling", "[a]\n  Key = old\n", Edit::kSet, "a", "KEY",
       "new", "[a]\n  Key =new\n"},
      {"replace the first of duplicates", "[a]\nk=1\nk=2\n[a]\nk=3\n", Edit::kSet, "a", "k", "9",
       "[a]\nk=9\nk=2\n[a]\nk=3\n"},
      {"new key after the last entry", "[a]\r\nk=1\r\n; note\r\n\r\n[b]\r\n", Edit::kSet, "a", "j",
       "2", "[a]\r\nk=1\r\nj=2\r\n; note\r\n\r\n[b]\r\n"},
      {"new key in an empty section", "[a]\n[b]\n", Edit::kSet, "a", "k", "1", "[a]\nk=1\n[b]\n"},
      {"new key after a last line without its end", "[a]\nk=1", Edit::kSet, "a", "j", "2",
       "[a]\nk=1\nj=2\n"},
      {"new section in an LF file", "[a]\nk=1\n", Edit::kSet, "b", "x", "1",
       "[a]\nk=1\n\n[b]\nx=1\n"},
      {"new section after a blank line", "[a]\nk=1\n\n", Edit::kSet, "b", "x", "1",
       "[a]\nk=1\n\n[b]\nx=1\n"},
      {"new section without a final line end", "[a]\nk=1", Edit::kSet, "b", "x", "1",
       "[a]\nk=1\n\n[b]\nx=1\n"},
      {"new file", "", Edit::kSet, "b", "x", "1", "[b]\r\nx=1\r\n"},
      {"binary bytes elsewhere stay", "\x01\0\xFF\n[a]\nk=1\n"s, Edit::kSet, "a", "k", "2",
       "\x01\0\xFF\n[a]\nk=2\n"s},
      {"mixed line ends stay", "[a]\r\nk=1\nj=2\r\n", Edit::kSet, "a", "j", "3",
       "[a]\r\nk=1\nj=3\r\n"},
      {"delete every entry of the key", "[a]\nk=1\n;c\nK=2\nj=3\n", Edit::kDeleteKey, "a", "k",
       nullptr, "[a]\n;c\nj=3\n"},
      {"delete a missing key changes nothing", "[a]\nk=1", Edit::kDeleteKey, "a", "q", nullptr,
       "[a]\nk=1"},
      {"delete a section keeps what follows", "[a]\nk=1\n\n; about b\n[b]\nx=2\n",
       Edit::kDeleteSection, "A", nullptr, nullptr, "; about b\n[b]\nx=2\n"},
      {"delete every section of the name", "[a]\nk=1\n[b]\n[A]\nk=2\n", Edit::kDeleteSection, "a",
       nullptr, nullptr, "[b]\n"},
      {"delete a missing section changes nothing", "[a]\n", Edit::kDeleteSection, "z", nullptr,
       nullptr, "[a]\n"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileDocument doc(c.before);
    // Deleting takes every duplicate, unlike setting: were only the first k removed, the later K=2
    // would become the value that reads find.
    std::string after = c.edit == Edit::kSet         ? doc.WithValue(c.section, c.key, c.value)
                        : c.edit == Edit::kDeleteKey ? doc.WithoutKey(c.section, c.key)
                                                     : doc.WithoutSection(c.section);
    EXPECT_EQ(after, c.after);
  }
}

TEST(ProfileDocument, ASectionIsReplacedWhole) {
  const ProfileDocument::Entries list = {{"C:\\A", "0 0 open "}, {"C:\\B", "1 2 open "}};
  struct Case {
    std::string file;
    std::string after;
  };
  // With no line end in the file to copy, as in the empty one and the lone header, CRLF is used;
  // the LF files keep LF.
  const Case cases[] = {
      {"", "[WindowInfo]\r\nC:\\A=0 0 open \r\nC:\\B=1 2 open \r\n"},
      // The header and its place stay, the old entries and what lies between them go, the
      // comment after the last entry and the other sections stay, a second copy goes.
      {"; top\n[WindowInfo]\nold=1\n; mid\nold2=2\n; after\n\n[x]\nk=1\n[windowinfo]\nz=9\n",
       "; top\n[WindowInfo]\nC:\\A=0 0 open \nC:\\B=1 2 open \n; after\n\n[x]\nk=1\n"},
      {"[x]\nk=1", "[x]\nk=1\n\n[WindowInfo]\nC:\\A=0 0 open \nC:\\B=1 2 open \n"},
      {"[WindowInfo]", "[WindowInfo]\r\nC:\\A=0 0 open \r\nC:\\B=1 2 open \r\n"},
  };
  for (const Case& c : cases) {
    ProfileDocument doc(c.file);
    EXPECT_EQ(doc.WithSection("WindowInfo", list), c.after) << c.file;
    ProfileDocument after(doc.WithSection("WindowInfo", list));
    // Parsed again, the result must hold just the two new keys, with none of the old entries left.
    EXPECT_EQ(after.KeyNames("WindowInfo").size(), 2u);
    // An empty list clears the entries; whether the header stays is not checked here.
    EXPECT_EQ(after.WithSection("WindowInfo", {}).find("C:\\A"), std::string::npos);
  }
}

TEST(ProfileDocument, RefusesNamesThatWouldChangeTheFilesMeaning) {
  EXPECT_TRUE(ProfileDocument::IsWritableSection("Display"));
  // Keys may hold colons, backslashes and inner blanks, since DOS paths serve as keys.
  EXPECT_TRUE(ProfileDocument::IsWritableKey("c:\\work\\long name"));
  EXPECT_TRUE(ProfileDocument::IsWritableValue("notepad.exe ^.TXT"));
  // A ] would end the header early, so "a]b" would read back as section a; a line end would split
  // the header.
  for (const char* section : {"a]b", "a\nb", "a\rb"}) {
    EXPECT_FALSE(ProfileDocument::IsWritableSection(section)) << section;
  }
  // Written out, these would read back as something else: "a=b" as key a, ";a" as a comment, "[a"
  // as a header, and a blank key as no entry.
  for (const char* key : {"", "   ", "a=b", ";a", "[a", "a\r\nb=c"}) {
    EXPECT_FALSE(ProfileDocument::IsWritableKey(key)) << key;
  }
  // The line end would let the rest of the value stand as a section header of its own.
  EXPECT_FALSE(ProfileDocument::IsWritableValue("1\r\n[evil]"));
}

}  // namespace
}  // namespace platform
