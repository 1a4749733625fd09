// The file list's orders: each comparator on the pairs that show its rule, the sort on whole
// arrays, and the choice of comparator by view and sort order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "filelist/filelist.h"

namespace {

// Builds a record the way the comparators need it. The name is the part after the last backslash,
// or the whole path when there is none: C:\d\a.txt gives a.txt. Fields that are not passed stay
// zero. lstrcpy does not check lengths, so a path must fit the record's field.
FileEntry Entry(const char* path, bool folder = false, DWORD size = 0, WORD date = 0,
                WORD time = 0) {
  FileEntry entry{};
  lstrcpy(entry.path, path);
  const char* name = std::strrchr(path, '\\');
  lstrcpy(entry.name, name != nullptr ? name + 1 : path);
  entry.attributes = folder ? _A_SUBDIR : _A_ARCH;
  entry.size = size;
  entry.date = date;
  entry.time = time;
  return entry;
}

// The vector is taken by value because shellSort rearranges the records in place; the caller's
// list stays as it was. Only paths are returned, which is enough where each path occurs once.
std::vector<std::string> Sorted(std::vector<FileEntry> entries, RecordComparator comparator) {
  shellSort(entries.data(), static_cast<int>(entries.size()), sizeof(FileEntry), comparator);
  std::vector<std::string> paths;
  for (const FileEntry& entry : entries) paths.push_back(entry.path);
  return paths;
}

// Packs the year from 1980 into the top seven bits, then four bits of month and five of day. 1 May
// 1994 gives 14 * 512 + 5 * 32 + 1 = 7329, so a later date is always a larger number, up to the
// year 2107.
WORD DosDate(int year, int month, int day) {
  return static_cast<WORD>(((year - 1980) << 9) | (month << 5) | day);
}
// Seconds are held in steps of two, so an odd second is lost. 21:30:58 gives 21 * 2048 + 30 * 32 +
// 29 = 43997, which already has the top bit set.
WORD DosTime(int hour, int minute, int seconds) {
  return static_cast<WORD>((hour << 11) | (minute << 5) | (seconds / 2));
}

struct PairCase {
  FileEntry earlier;
  FileEntry inserted;
  int after;  // 1 when the earlier entry must come after the inserted one
};

// A comparator answers whether its first record must move behind its second. Only zero or nonzero
// counts, so the test does not tie a comparator to a particular nonzero value.
void ExpectPairs(RecordComparator comparator, const std::vector<PairCase>& cases) {
  for (const PairCase& c : cases) {
    EXPECT_EQ(comparator(&c.earlier, &c.inserted) != 0, c.after != 0)
        << c.earlier.path << " then " << c.inserted.path;
  }
}

TEST(FileListOrder, NameOrderPutsFoldersFirstAndDotDotAmongThemByItsBytes) {
  // The ".." entry has no special place among the folders. The dot is byte 2E: "0" (30) and
  // letters come after it, but "!" (21), "$" (24) and "-" (2D) come before. Two equal records give
  // 0, so they are not swapped.
  ExpectPairs(nameOrder, {
                             {Entry("C:\\d\\a.txt"), Entry("C:\\d\\zeta", true), 1},
                             {Entry("C:\\d\\zeta", true), Entry("C:\\d\\a.txt"), 0},
                             {Entry("C:\\d\\b.txt"), Entry("C:\\d\\a.txt"), 1},
                             {Entry("C:\\d\\a.txt"), Entry("C:\\d\\a.txt"), 0},
                             {Entry("C:\\d\\sub", true), Entry("C:\\d\\..", true), 1},
                             {Entry("C:\\d\\0day", true), Entry("C:\\d\\..", true), 1},
                             {Entry("C:\\d\\..", true), Entry("C:\\d\\-x", true), 1},
                             {Entry("C:\\d\\..", true), Entry("C:\\d\\!x", true), 1},
                             {Entry("C:\\d\\..", true), Entry("C:\\d\\$x", true), 1},
                             // Bytes are unsigned: an accented letter sorts after z.
                             {Entry("C:\\d\\\xe9t\xe9"), Entry("C:\\d\\zz"), 1},
                         });
  // The file !f has the lowest first byte of all and still follows every folder, which shows that
  // the folder test comes before the comparison of names.
  EXPECT_EQ(Sorted({Entry("C:\\d\\a.txt"), Entry("C:\\d\\sub", true), Entry("C:\\d\\..", true),
                    Entry("C:\\d\\-x", true), Entry("C:\\d\\!f"), Entry("C:\\d\\$b", true)},
                   nameOrder),
            (std::vector<std::string>{"C:\\d\\$b", "C:\\d\\-x", "C:\\d\\..", "C:\\d\\sub",
                                      "C:\\d\\!f", "C:\\d\\a.txt"}));
}

TEST(FileListOrder, TreeOrderPutsEachFolderRightBeforeItsContents) {
  // The byte after "sub" decides: "." (2E) is below "2" (32), and that is below the backslash
  // (5C). A folder sorts as if its path went on with a backslash, so sub lands after sub2 and
  // directly before sub\a.txt.
  EXPECT_EQ(Sorted({Entry("C:\\d\\sub", true), Entry("C:\\d\\sub\\a.txt"),
                    Entry("C:\\d\\sub2", true), Entry("C:\\d\\sub.txt")},
                   treeOrder),
            (std::vector<std::string>{"C:\\d\\sub.txt", "C:\\d\\sub2", "C:\\d\\sub",
                                      "C:\\d\\sub\\a.txt"}));
  // The results agree with a folder compared as its path with a backslash and a dot added. So
  // sub\-x comes before the folder sub, as "-" is below the dot, while sub\.a comes after it,
  // being the longer of two strings that begin alike.
  ExpectPairs(treeOrder, {
                             // A hyphen is below the dot: such a file precedes its own folder.
                             {Entry("C:\\d\\sub", true), Entry("C:\\d\\sub\\-x"), 1},
                             {Entry("C:\\d\\sub", true), Entry("C:\\d\\sub\\b"), 0},
                             // Folders are not put first.
                             {Entry("C:\\d\\zz", true), Entry("C:\\d\\a.txt"), 1},
                             {Entry("C:\\d\\a", true), Entry("C:\\d\\a", true), 0},
                             {Entry("C:\\d\\sub\\a", true), Entry("C:\\d\\sub", true), 1},
                             {Entry("C:\\d\\sub\\.a"), Entry("C:\\d\\sub", true), 1},
                         });
}

// The parent entry counts as having no extension in spite of its dots. A shorter extension comes
// before a longer one that begins with it, so .tx precedes .txt, and equal extensions are decided
// by path, as a.txt and b.txt show.
TEST(FileListOrder, ExtensionOrderPutsNamesWithoutExtensionAndFoldersFirst) {
  EXPECT_EQ(
      Sorted({Entry("C:\\d\\b.txt"), Entry("C:\\d\\readme"), Entry("C:\\d\\docs", true),
              Entry("C:\\d\\z.bat"), Entry("C:\\d\\a.txt"), Entry("C:\\d\\..", true),
              Entry("C:\\d\\c.c"), Entry("C:\\d\\d.tx")},
             extensionOrder),
      (std::vector<std::string>{"C:\\d\\..", "C:\\d\\docs", "C:\\d\\readme", "C:\\d\\z.bat",
                                "C:\\d\\c.c", "C:\\d\\d.tx", "C:\\d\\a.txt", "C:\\d\\b.txt"}));
  // A dot in the directory does not stop the extensions from deciding.
  EXPECT_EQ(Sorted({Entry("C:\\my.dir\\b.txt"), Entry("C:\\my.dir\\a.doc"), Entry("C:\\my.dir\\c"),
                    Entry("C:\\my.dir\\a.txt")},
                   extensionOrder),
            (std::vector<std::string>{"C:\\my.dir\\c", "C:\\my.dir\\a.doc", "C:\\my.dir\\a.txt",
                                      "C:\\my.dir\\b.txt"}));
}

TEST(FileListOrder, DateOrderIsNewestFirstByDateThenTime) {
  const WORD may = DosDate(1994, 5, 1), june = DosDate(1994, 6, 1), y2100 = DosDate(2100, 1, 1);
  const WORD morning = DosTime(9, 0, 0), evening = DosTime(21, 30, 58);
  // The last two cases hold the same date and time with the paths both ways round, and both give
  // 0: this order does not fall back on the path. Read as signed, the date in 2100 (61473) would
  // be negative and would count as the oldest.
  ExpectPairs(
      dateOrder,
      {
          {Entry("C:\\a", false, 0, may), Entry("C:\\b", false, 0, june), 1},
          {Entry("C:\\a", false, 0, june), Entry("C:\\b", false, 0, may), 0},
          // Dates and times are unsigned: years past 2043 set the top bit.
          {Entry("C:\\a", false, 0, june), Entry("C:\\b", false, 0, y2100), 1},
          {Entry("C:\\a", false, 0, may, morning), Entry("C:\\b", false, 0, may, evening), 1},
          {Entry("C:\\a", false, 0, may, evening), Entry("C:\\b", false, 0, may, morning), 0},
          {Entry("C:\\a", false, 0, may, evening), Entry("C:\\b", false, 0, may, evening), 0},
          {Entry("C:\\b", false, 0, may, evening), Entry("C:\\a", false, 0, may, evening), 0},
      });
}

TEST(FileListOrder, SizeOrderComparesWholeSizesThenPaths) {
  // The sizes catch a comparison of only part of the value. The low 16 bits of 65536 are zero,
  // which would tie it with the empty file, and 3000000000 would be negative as a signed number.
  // The folder box has size 0 and gets its place before empty by path alone.
  EXPECT_EQ(Sorted({Entry("C:\\d\\million", false, 1000000), Entry("C:\\d\\seventy", false, 70000),
                    Entry("C:\\d\\big", false, 3000000000u), Entry("C:\\d\\k64", false, 65536),
                    Entry("C:\\d\\empty", false, 0), Entry("C:\\d\\box", true, 0)},
                   sizeOrder),
            (std::vector<std::string>{"C:\\d\\box", "C:\\d\\empty", "C:\\d\\k64", "C:\\d\\seventy",
                                      "C:\\d\\million", "C:\\d\\big"}));
  ExpectPairs(sizeOrder, {{Entry("C:\\b", false, 10), Entry("C:\\a", false, 10), 1},
                          {Entry("C:\\a", false, 10), Entry("C:\\b", false, 10), 0}});
}

TEST(FileListOrder, TheViewAndSortOrderChooseTheComparator) {
  struct Case {
    int view, sortBy;
    RecordComparator expected;
  };
  // In these cases the view matters only for order 1, where Full Display takes treeOrder. Order 5
  // means unsorted and gives null, as do values outside the range such as 0, -1 and 99, so a
  // caller has to check for null before sorting.
  const Case cases[] = {
      {2, 1, treeOrder},      {0, 1, nameOrder}, {1, 1, nameOrder}, {0, 2, extensionOrder},
      {2, 2, extensionOrder}, {1, 3, dateOrder}, {2, 4, sizeOrder}, {0, 5, nullptr},
      {2, 5, nullptr},        {0, 0, nullptr},   {0, -1, nullptr},  {0, 99, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fileListComparator(c.view, c.sortBy), c.expected) << c.view << " " << c.sortBy;
}

// The window's sort gives, record for record, what shellSort gives with the order's
// comparator: on a mixed list of folders, "..", names with and without extensions, bytes above
// 127, a Full Display tree, repeated sizes and dates, and a list that holds one path twice.
TEST(FileListOrder, TheWindowsSortGivesTheSameRecordsAsShellSort) {
  // The fixed seed draws the same records on each run of a build, so a failure can be repeated.
  std::mt19937 random(11);
  const char* const stems[] = {"a", "B", "readme", "sub", "sub2", "-x", "\xe9t\xe9", "z.z"};
  const char* const extensions[] = {"", ".txt", ".tx", ".c", ".exe", ".", ".TXT"};
  std::vector<FileEntry> mixed{Entry("C:\\d\\..", true)};
  for (int i = 0; i < 3000; ++i) {
    char path[64];
    wsprintf(path, "C:\\d\\%s%d%s", stems[random() % std::size(stems)],
             static_cast<int>(random() % 2000), extensions[random() % std::size(extensions)]);
    bool folder = random() % 5 == 0;
    // About a quarter of the files move into one of twenty subfolders, which gives treeOrder
    // contents to place. The running number i keeps these paths distinct.
    if (!folder && random() % 4 == 0) {
      wsprintf(path, "C:\\d\\sub%d\\f%d.txt", static_cast<int>(random() % 20), i);
    }
    // The small ranges force ties: dates and times from 0 to 2 make only nine combinations for
    // thousands of records. They need not be valid DOS dates, as they are only compared.
    mixed.push_back(Entry(path, folder, folder ? 0 : random() % 40, static_cast<WORD>(random() % 3),
                          static_cast<WORD>(random() % 3)));
  }
  // Paths are unique in a list; of the random ones the first of each stays.
  std::vector<FileEntry> unique;
  std::set<std::string> seen;
  for (const FileEntry& entry : mixed) {
    // The second member of insert's result is false for a path already seen, so later records with
    // that path are dropped.
    if (seen.insert(entry.path).second) unique.push_back(entry);
  }
  std::vector<FileEntry> twice = unique;
  twice.push_back(unique[5]);
  // Sizes drawn above stay below 40, so 999 marks the copy beyond doubt when whole records are
  // compared.
  twice.back().size = 999;  // the same path, told apart by its other fields
  for (const std::vector<FileEntry>* list : {&unique, &twice}) {
    for (int view : {0, 2}) {
      for (int sortBy : {1, 2, 3, 4}) {
        // Both sorts work in place, so each round starts from fresh copies of the unsorted list.
        std::vector<FileEntry> expected = *list, got = *list;
        shellSort(expected.data(), static_cast<int>(expected.size()), sizeof(FileEntry),
                  fileListComparator(view, sortBy));
        sortFileList(got.data(), static_cast<int>(got.size()), view, sortBy);
        for (size_t i = 0; i < got.size(); ++i) {
          // Whole records are compared, so ties count too. dateOrder gives 0 for equal dates and
          // times, and a shell sort does not keep such records in their first order; sortFileList
          // has to leave them exactly where shellSort does.
          ASSERT_EQ(std::memcmp(&got[i], &expected[i], sizeof(FileEntry)), 0)
              << "view " << view << " order " << sortBy << " at " << i << ": " << got[i].path
              << " where shellSort has " << expected[i].path;
        }
      }
    }
  }
}

TEST(ShellSort, NoneAndOneRecordStayAsTheyAre) {
  FileEntry one = Entry("C:\\z");
  FileEntry copy = one;
  shellSort(&one, 1, sizeof(FileEntry), nameOrder);
  EXPECT_EQ(std::memcmp(&one, &copy, sizeof one), 0);
  // The count is 0 although the pointer is valid: the record behind it must not be touched.
  shellSort(&one, 0, sizeof(FileEntry), nameOrder);
  EXPECT_EQ(std::memcmp(&one, &copy, sizeof one), 0);
}

TEST(ShellSort, LargeArraysComeOutInOrderWithEveryRecordWhole) {
  // Sizes with many repeats, so that records the comparator holds equal are moved too; the
  // path decides between them, which gives one right answer to compare with.
  std::mt19937 random(7);
  for (int count : {2, 3, 10, 40, 41, 121, 5000}) {
    std::vector<FileEntry> entries;
    for (int i = 0; i < count; ++i) {
      char path[32];
      wsprintf(path, "C:\\d\\f%05d", static_cast<int>(random() % 100000));
      // Five digits give every path the same length. A path can be drawn twice; if the size is the
      // same as well, the two records are alike in every field and their order cannot matter.
      entries.push_back(Entry(path, false, random() % 50));
    }
    std::vector<FileEntry> expected = entries;
    // stable_sort asks whether a goes before b, while the comparator says whether its first record
    // must go after its second. Hence the swapped arguments: b must come after a. Equal records
    // give false, as stable_sort requires.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const FileEntry& a, const FileEntry& b) { return sizeOrder(&b, &a) != 0; });
    shellSort(entries.data(), count, sizeof(FileEntry), sizeOrder);
    for (int i = 0; i < count; ++i) {
      // Size, path and name are checked together because a record moved only in part would carry
      // the path of one entry and the name of another.
      ASSERT_EQ(entries[i].size, expected[i].size) << count << " at " << i;
      ASSERT_STREQ(entries[i].path, expected[i].path) << count << " at " << i;
      ASSERT_STREQ(entries[i].name, expected[i].name) << count << " at " << i;
    }
  }
}

}  // namespace
