// The scan at its edges: measurements, names that DOS must alias, directories that cannot be
// read, files that vanish during the scan, and directories larger than a list can hold.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "filelist/tests/scan_fixture.h"
#include "platform/kernel/services.h"
#include "platform/testing/unprivileged.h"

namespace filelist_test {
namespace {

namespace fs = std::filesystem;
using Names_ = std::vector<std::string>;

// Real directories on the host are scanned through list windows, and the fields a scan stores are
// compared with values worked out separately, such as text widths in the window's own font. A
// successful scan returns 1; a failed one returns 0, gives a stop beep and leaves the window with
// whatever list it had. Windows made by CreateListWindow are discarded by the test that made them,
// which also releases their lists. Extent and InternalLeading borrow the window's device context
// and select the old font back before releasing it.
int Extent(HWND hwnd, const char* text) {
  HDC hdc = GetDC(hwnd);
  HFONT old = SelectObject(hdc, static_cast<HFONT>(GetStateField(hwnd, hFont)));
  int width = LOWORD(GetTextExtent(hdc, text, lstrlen(text)));
  SelectObject(hdc, old);
  ReleaseDC(hwnd, hdc);
  return width;
}

// Read in the window's font rather than the context's default one, because the scan adds this
// leading to the height of a name.
int InternalLeading(HWND hwnd) {
  HDC hdc = GetDC(hwnd);
  HFONT old = SelectObject(hdc, static_cast<HFONT>(GetStateField(hwnd, hFont)));
  TEXTMETRIC metrics;
  GetTextMetrics(hdc, &metrics);
  SelectObject(hdc, old);
  ReleaseDC(hwnd, hdc);
  return metrics.tmInternalLeading;
}

TEST(ScanMeasures, TheColumnsAreAsWideAsTheirWidestTextAndOnlyInTheDetailedViews) {
  TestDesktop desktop;
  // The widest size and the widest name belong to different files, so each column has to find its
  // own maximum.
  WriteHostFile(desktop.DriveRoot('C') / "M" / "a.txt", std::string(1234567, 'x'));
  WriteHostFile(desktop.DriveRoot('C') / "M" / "a much longer name.txt", "1");
  desktop.AddDrive('D');  // empty
  Then(desktop, [] {
    HWND hwnd = CreateListWindow("C:\\M [SYSTEM]");
    ASSERT_EQ(scanDirectory(hwnd), 1);
    EXPECT_EQ(GetStateField(hwnd, sizeWidth), Extent(hwnd, "1,234,567 Bytes"));
    // Dates depend on when the files were made, so the expected widths are gathered from the
    // entries themselves, ".." included.
    int widestDate = 0, widestAttributes = 0, widestName = 0, tallest = 0;
    for (const FileEntry& entry : Entries(hwnd)) {
      char text[64];
      entryDateText(entry.date, entry.time, text, sizeof text);
      widestDate = std::max(widestDate, Extent(hwnd, text));
      entryAttributeText(entry.attributes, text, sizeof text);
      widestAttributes = std::max(widestAttributes, Extent(hwnd, text));
      EXPECT_EQ(entry.labelWidth, Extent(hwnd, entry.label)) << entry.name;
      widestName = std::max<int>(widestName, entry.labelWidth);
      tallest = std::max<int>(tallest, entry.labelHeight);
    }
    EXPECT_EQ(GetStateField(hwnd, dateWidth), widestDate);
    EXPECT_EQ(GetStateField(hwnd, attrWidth), widestAttributes);
    // A name column is never narrower than an icon and a twentieth of it, in whole numbers: a
    // 32-pixel icon needs 32 + 1 = 33.
    EXPECT_EQ(GetStateField(hwnd, nameWidth),
              std::max(widestName, systemIconWidth + systemIconWidth / 20));
    // The leading is added after the larger height is chosen, so it counts for tall labels and for
    // icons alike.
    EXPECT_EQ(GetStateField(hwnd, nameHeight),
              std::max(tallest, systemIconHeight + systemIconHeight / 20) + InternalLeading(hwnd));
    discardDirectoryWindow(hwnd);

    // Full Names measures the paths; the icon view has no columns.
    hwnd = CreateListWindow("C:\\M [SYSTEM]", {.view = 1, .showLong = 1});
    ASSERT_EQ(scanDirectory(hwnd), 1);
    // With showLong set the width follows the path, although the entry still has its shorter name.
    for (const FileEntry& entry : Entries(hwnd))
      EXPECT_EQ(entry.labelWidth, Extent(hwnd, entry.path)) << entry.name;
    EXPECT_EQ(GetStateField(hwnd, dateWidth), 0);
    EXPECT_EQ(GetStateField(hwnd, sizeWidth), 0);
    EXPECT_EQ(GetStateField(hwnd, attrWidth), 0);
    discardDirectoryWindow(hwnd);

    // An empty list still leaves room for a picture of the window's icon size.
    struct Case {
      int icons, width, height;
    };
    // Kind 2 multiplies before it divides, so a 32-pixel icon gives 64 / 3 = 21; dividing first
    // would give 20.
    const Case cases[] = {{0, 18, 16},
                          {1, systemIconWidth, systemIconHeight},
                          {2, 2 * systemIconWidth / 3, 2 * systemIconHeight / 3},
                          {3, 2 * systemIconWidth, 2 * systemIconHeight}};
    for (const Case& c : cases) {
      // The root of an empty drive has no ".." entry, so the count is really 0 and only the icon
      // size decides the measurements.
      hwnd = CreateListWindow("D: [DATA]", {.view = 1, .icons = c.icons});
      ASSERT_EQ(scanDirectory(hwnd), 1);
      EXPECT_EQ(CountOf(hwnd), 0);
      EXPECT_NE(GetStateField(hwnd, hFileList), 0);  // an empty list, not none
      int width = 0, height = 0;
      iconExtentForKind(c.icons, &width, &height);
      EXPECT_EQ(width, c.width);
      EXPECT_EQ(height, c.height);
      // The twentieth is cut to a whole number: 18 / 20 adds nothing, while a width of 64 adds 3
      // and gives 67.
      EXPECT_EQ(GetStateField(hwnd, nameWidth), c.width + c.width / 20);
      EXPECT_EQ(GetStateField(hwnd, nameHeight), c.height + c.height / 20 + InternalLeading(hwnd));
      discardDirectoryWindow(hwnd);
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(ScanNames, NamesWithoutADosFormAreListedByTheirAliasesInLowerCase) {
  TestDesktop desktop;
  fs::path names = desktop.DriveRoot('C') / "NAMES";
  WriteHostFile(names / "Long File Name.txt");
  WriteHostFile(names / "my notes");
  WriteHostFile(names / "Caf\xc3\xa9.txt");  // UTF-8 on the host, Windows-1252 inside
  WriteHostFile(names / "READ.ME");
  // With its extension the name has 204 characters, yet its alias keeps only the first five before
  // the tilde.
  WriteHostFile(names / (std::string(200, 'q') + ".log"));
  Then(desktop, [] {
    HWND hwnd = CreateListWindow("C:\\NAMES [SYSTEM]");
    ASSERT_EQ(scanDirectory(hwnd), 1);
    // "my notes" is short enough for DOS but holds a blank, so it gets an alias with the blank
    // dropped. The accented name and READ.ME fit the DOS form and are only put in lower case. The
    // aliases take their places in the sorted order.
    EXPECT_EQ(Names(hwnd),
              (Names_{"..", "caf\xe9.txt", "longf~cz.txt", "mynot~i1", "qqqqq~tm.log", "read.me"}));
    FileEntry cafe = EntryNamed(hwnd, "caf\xe9.txt");
    EXPECT_STREQ(cafe.path, "C:\\NAMES\\caf\xe9.txt");
    EXPECT_STREQ(cafe.label, cafe.name);
    discardDirectoryWindow(hwnd);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(ScanFailures, ADirectoryThatCannotBeReadFailsTheScanWithAStopBeep) {
  TestDesktop desktop;
  WriteHostFile(desktop.DriveRoot('C') / "SUB" / "a.txt");
  fs::create_directories(desktop.DriveRoot('C') / "GONE");
  fs::path gone = desktop.DriveRoot('C') / "GONE";
  Then(desktop, [gone] {
    // In turn: a directory that does not exist, a file used as a directory, a drive that was not
    // added, and no path at all.
    for (const char* caption : {"C:\\NOPE [SYSTEM]", "C:\\SUB\\A.TXT [SYSTEM]", "Q:\\X [Q]", ""}) {
      HWND hwnd = CreateListWindow(caption);
      EXPECT_EQ(scanDirectory(hwnd), 0) << caption;
      EXPECT_EQ(GetStateField(hwnd, hFileList), 0) << caption;
      discardDirectoryWindow(hwnd);
    }
    // A directory removed after its window was made: the window keeps its last list, whole,
    // and releases it once when it goes.
    HWND hwnd = CreateListWindow("C:\\GONE [SYSTEM]");
    ASSERT_EQ(scanDirectory(hwnd), 1);
    // The handle is kept to show that the failed scan neither replaces the list nor frees it, and
    // later that discarding the window does.
    HGLOBAL before = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
    fs::remove_all(gone);
    EXPECT_EQ(scanDirectory(hwnd), 0);
    EXPECT_EQ(static_cast<HGLOBAL>(GetStateField(hwnd, hFileList)), before);
    EXPECT_EQ(Names(hwnd), (Names_{".."}));
    discardDirectoryWindow(hwnd);
    EXPECT_EQ(GlobalFlags(before), GMEM_INVALID_HANDLE);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  // Four captions that fail, and the one rescan of the removed directory.
  EXPECT_EQ(StopBeeps(desktop), 5u);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

// A directory removed on the host while its window is open, and F5 pressed: the scan fails with a
// stop beep, and the window, which has nothing left to show, closes and releases its last list
// once.
TEST(ScanFailures, F5OnADirectoryRemovedUnderItsWindowClosesTheWindow) {
  TestDesktop desktop;
  fs::path gone = desktop.DriveRoot('C') / "GONE";
  fs::create_directories(gone);
  // Static, because the inner lambda runs after the outer one has returned, when locals of the
  // outer one no longer exist.
  static HWND hwnd;
  static HGLOBAL before;
  Then(desktop, [&desktop, gone] {
    hwnd = openDirectoryWindow("C:\\GONE", HWND{});
    ASSERT_NE(hwnd, HWND{});
    before = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
    ASSERT_EQ(Names(hwnd), (Names_{".."}));
    fs::remove_all(gone);
    // The key goes to the window with the focus, so the directory window must be active before F5
    // is sent.
    SetActiveWindow(hwnd);
    SetFocus(hwnd);
    desktop.Key("F5");
    kadu_test::Settle(desktop);
    // Queued after Settle so that the checks see the state after the key has been handled, not
    // before.
    Then(desktop, [&desktop] {
      EXPECT_EQ(StopBeeps(desktop), 1u);
      EXPECT_FALSE(IsWindow(hwnd));
      EXPECT_EQ(GlobalFlags(before), GMEM_INVALID_HANDLE);
      // Only the directory window closes; the main window must stay.
      EXPECT_TRUE(IsWindow(hwndMain));
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST(ScanFailures, AnUnreadableDirectoryFailsAndAnUnreadableExpandedFolderIsSkipped) {
  TestDesktop desktop;
  fs::path full = desktop.DriveRoot('C') / "FULL";
  WriteHostFile(full / "locked" / "secret.txt");
  WriteHostFile(full / "open" / "seen.txt");
  WriteHostFile(full / "kadu.ini", "[FullDisplay]\nC:\\FULL\\locked=Chip\nC:\\FULL\\open=Chip\n");
  // Removing all permissions does not keep a superuser out, so the whole run takes place as an
  // ordinary user, who is given the temporary tree.
  bool ran = platform::testing::RunUnprivileged({desktop.TempRoot()}, [&] {
    ::chmod((full / "locked").c_str(), 0);
    Then(desktop, [] {
      HWND hwnd = CreateListWindow("C:\\FULL\\LOCKED [SYSTEM]");
      EXPECT_EQ(scanDirectory(hwnd), 0);
      discardDirectoryWindow(hwnd);
      hwnd = CreateListWindow("C:\\FULL [SYSTEM]", {.view = 2});
      ASSERT_EQ(scanDirectory(hwnd), 1);
      // The locked folder keeps its own line but nothing below it, while seen.txt follows the
      // folder it was found in. This view lists neither ".." nor kadu.ini here.
      EXPECT_EQ(Names(hwnd), (Names_{"locked", "open", "seen.txt"}));
      discardDirectoryWindow(hwnd);
    });
    EXPECT_EQ(desktop.Run(&WinMain), 0);
    ::chmod((full / "locked").c_str(), 0755);
    // One beep for the window on the locked directory itself, and one for the folder skipped
    // inside FULL.
    EXPECT_EQ(StopBeeps(desktop), 2u);
  });
  // A false result means the body was not run at all, so the test is skipped rather than passed.
  if (!ran) GTEST_SKIP() << "no unprivileged user to run as";
}

TEST(ScanFailures, AFileThatVanishesDuringTheScanIsLeftOut) {
  TestDesktop desktop;
  fs::path dir = desktop.DriveRoot('C') / "VAN";
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) WriteHostFile(dir / name);
  Then(desktop, [dir] {
    HWND hwnd = CreateListWindow("C:\\VAN [SYSTEM]");
    // The scan gives other programs a turn before each entry; one of them deletes a file that
    // DOS has not reported yet.
    bool deleted = false;
    // The flag stays false until a removal succeeds, so the hook tries again on later turns and
    // stops after the first success.
    platform::SetYieldHook([&deleted, dir] {
      if (!deleted) deleted = fs::remove(dir / "c.txt");
    });
    // A missing file costs only its own entry; the scan still counts as successful.
    EXPECT_EQ(scanDirectory(hwnd), 1);
    // The hook holds a reference to the local flag, so it must be taken out before this lambda
    // ends.
    platform::SetYieldHook(nullptr);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Names(hwnd), (Names_{"..", "a.txt", "b.txt", "d.txt"}));
    discardDirectoryWindow(hwnd);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST(ScanLimits, ADirectoryLargerThanAListShowsItsFirst32767EntriesAndSaysSoOnce) {
  TestDesktop desktop;
  fs::path big = desktop.DriveRoot('C') / "BIG";
  fs::create_directories(big);
  // Five digits with leading zeros make the order of names the order of numbers, which the check
  // of each entry relies on.
  for (int i = 0; i < 40000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "f%05d.txt", i);
    int fd = ::open((big / name).c_str(), O_CREAT | O_WRONLY, 0644);
    // Each descriptor is closed at once, since 40,000 open files would exceed the usual limit of a
    // process.
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  desktop.Answer(IDOK);
  Then(desktop, [] {
    HWND hwnd = CreateListWindow("C:\\BIG [SYSTEM]");
    ASSERT_EQ(scanDirectory(hwnd), 1);
    // 32767 is the largest value of a signed 16-bit number. One place goes to "..", which leaves
    // 32,766 for files, f00000.txt to f32765.txt.
    ASSERT_EQ(CountOf(hwnd), 32767);
    // Every entry whole, across each 64 KB boundary of the block: the names are the first
    // 32,766 files in order after "..".
    std::vector<FileEntry> entries = Entries(hwnd);
    EXPECT_STREQ(entries[0].name, "..");
    // Entry i holds file i - 1, because ".." is entry 0: entry 1 is f00000.txt and entry 32766 is
    // f32765.txt.
    for (int i = 1; i < 32767; ++i) {
      char name[32], path[48];
      std::snprintf(name, sizeof name, "f%05d.txt", i - 1);
      std::snprintf(path, sizeof path, "C:\\BIG\\%s", name);
      ASSERT_STREQ(entries[i].name, name);
      ASSERT_STREQ(entries[i].label, name);
      ASSERT_STREQ(entries[i].path, path);
      ASSERT_EQ(entries[i].depth, 2);
    }
    discardDirectoryWindow(hwnd);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  auto boxes = desktop.MessageBoxes();
  // Thousands of files do not fit, yet there is one box for the whole scan, not one for each file
  // left out.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kTooManyEntriesText);
  EXPECT_EQ(boxes[0].caption, "C:\\BIG");
}

}  // namespace
}  // namespace filelist_test
