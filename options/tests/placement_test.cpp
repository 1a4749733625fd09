// Window placement memory: reading record numbers, and records saved and restored by real
// windows on the headless desktop, damaged and far-off records included.
#include "options/placement.h"

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "platform/testing/unprivileged.h"
#include "shell/tests/program_fixture.h"

namespace kadu_test {
namespace {

using platform::testing::TestDesktop;

// The reader takes the address of the caller's pointer and moves it along, so both the numbers and
// the final position are checked.
TEST(ReadPlacementNumber, ReadsSignsDigitsAndStopsAsRecordsNeed) {
  struct Case {
    const char* text;
    std::vector<int> numbers;  // read one after the other
    size_t consumed;           // characters behind the position afterwards
  };
  // A minus flips the sign wherever it stands in a number: two cancel out in --5, and 1-2 reads as
  // -12. Values wrap to signed 16 bits, so 65536 gives 0 and 40000 gives 40000 - 65536 = -25536.
  // At the end of the text the reader returns 0 and stays where it is.
  const Case cases[] = {
      {"--5", {5}, 3},         {"1-2", {-12}, 3},
      {"  7 8", {7, 8}, 5},    {"", {0, 0}, 0},
      {"abc", {0, 0}, 2},  // each other character ends a number and is consumed
      {"65536", {0}, 5},       {"65537 32768 40000", {1, -32768, -25536}, 17},
      {"-32768", {-32768}, 6}, {"12 0 1", {12, 0, 1, 0}, 6},  // numbers missing at the end read 0
      {"\t5", {0, 5}, 2},                                     // only the blank is skipped
  };
  for (const Case& c : cases) {
    LPCSTR p = c.text;
    // The same pointer goes through all the readings, so each starts where the one before it
    // stopped.
    for (int expected : c.numbers) EXPECT_EQ(readPlacementNumber(&p), expected) << c.text;
    // The position also shows that reading past the last number did not run beyond the closing
    // zero.
    EXPECT_EQ(static_cast<size_t>(p - c.text), c.consumed) << c.text;
  }
}

// Takes the record as raw text, so that its exact layout can be checked. A key that is missing
// shows up as "(none)".
std::string Record(LPCSTR key, LPCSTR file) {
  return ProfileValue("WindowInfo", key, file);
}

// Returns the outer rectangle in screen coordinates, for an icon that of the icon.
RECT WindowRect(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return r;
}

// Saves a shown and scrolled window, destroys it and restores the record into a new window that
// differs in place, size, visibility and scroll position.
TEST(WindowPlacement, ADirectoryWindowComesBackWhereItWasAndScrolledAsItWas) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "TEMP");
  RunOnDesktop(desktop, [] {
    // The part in brackets is a label: the record's key and its file are found from C:\TEMP alone.
    HWND hwnd = CreateStateWindow("C:\\TEMP [SYSTEM]", WS_OVERLAPPEDWINDOW, 70, 80, 320, 240);
    ShowWindow(hwnd, SW_SHOW);
    // Two different values, so that a mix-up of the two scroll fields would be noticed.
    SetStateField(hwnd, topRow, 3);
    SetStateField(hwnd, firstVisible, 12);
    RECT saved = WindowRect(hwnd);
    saveWindowPlacement(hwnd);
    DestroyWindow(hwnd);

    std::string record = Record("C:\\TEMP", "C:\\TEMP\\KaDu.ini");
    // A record begins with the count of the numbers behind it, here 12. The last two of them are
    // the scroll position.
    EXPECT_EQ(record.substr(0, 3), "12 ") << record;
    EXPECT_EQ(record.substr(record.size() - 5), " 3 12") << record;
    // A directory window's record belongs in the directory's own file and must not appear in the
    // defaults file as well.
    EXPECT_EQ(Record("C:\\TEMP", defaultsFilePath), "(none)");

    // Created small, at the origin and not shown, so that whatever matches below must have come
    // from the record.
    hwnd = CreateStateWindow("C:\\TEMP [SYSTEM]", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10);
    restoreWindowPlacement(hwnd);
    RECT restored = WindowRect(hwnd);
    EXPECT_TRUE(EqualRect(&restored, &saved));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(GetStateField(hwnd, topRow), 3);
    EXPECT_EQ(GetStateField(hwnd, firstVisible), 12);
    DestroyWindow(hwnd);
  });
}

// The record's numbers are read back as 16 bits, so a larger coordinate has to be limited when it
// is written.
TEST(WindowPlacement, NumbersBeyondSixteenBitsAreStoredAtTheirNearestEnd) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "FAR");
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateStateWindow("C:\\FAR [SYSTEM]", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
    WINDOWPLACEMENT placement;
    // GetWindowPlacement expects the length to be filled in by its caller.
    placement.length = sizeof placement;
    GetWindowPlacement(hwnd, &placement);
    // Left and right lie beyond 16 bits, top and bottom within them.
    placement.rcNormalPosition = RECT{-40000, 20, 70000, 300};
    SetWindowPlacement(hwnd, &placement);
    GetWindowPlacement(hwnd, &placement);
    saveWindowPlacement(hwnd);
    DestroyWindow(hwnd);
    std::string record = Record("C:\\FAR", "C:\\FAR\\KaDu.ini");
    // Each number is read back as it was written: none lies beyond 16 bits.
    std::istringstream numbers(record);
    std::vector<long> stored;
    // Parsed as long, so a number too large for 16 bits would be seen as it stands in the file and
    // not wrapped.
    for (long n; numbers >> n;) stored.push_back(n);
    // The count of 12 itself and the 12 numbers it announces.
    ASSERT_EQ(stored.size(), 13u) << record;
    for (long n : stored) EXPECT_TRUE(n >= -32768 && n <= 32767) << record;
    // Index 7 is the left edge and 9 the right. They are cut off at the end of the range and not
    // wrapped: wrapping would have turned -40000 into 25536 and 70000 into 4464, a quite different
    // place.
    EXPECT_EQ(stored[7], -32768) << record;
    EXPECT_EQ(stored[9], 32767) << record;
    LPCSTR p = record.c_str();
    for (long n : stored) EXPECT_EQ(readPlacementNumber(&p), n) << record;
  });
}

// The folder refuses the settings file, yet a window that was moved must come back to its new
// place, and the folder must stay empty.
TEST(WindowPlacement, AFolderThatCannotBeWrittenComesBackWhereItWasMoved) {
  TestDesktop desktop;
  const std::filesystem::path folder = desktop.DriveRoot('C') / "CDROM";
  std::filesystem::create_directories(folder);
  // Read and enter, but no write. The superuser is not held back by these bits, which is why the
  // steps run through RunUnprivileged.
  chmod(folder.c_str(), 0555);
  const char* home = getenv("HOME");
  std::vector<std::filesystem::path> handOver{desktop.TempRoot()};
  // HOME may be unset, and a path cannot be built from a null pointer.
  if (home != nullptr) handOver.emplace_back(home);
  bool ran = platform::testing::RunUnprivileged(handOver, [&] {
    RunOnDesktop(desktop, [&] {
      HWND hwnd = CreateStateWindow("C:\\CDROM [SYSTEM]", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
      ShowWindow(hwnd, SW_SHOW);
      // The move comes after the window is shown, so the place to remember differs from the one it
      // was created at.
      MoveWindow(hwnd, 140, 90, 300, 200, TRUE);
      RECT moved = WindowRect(hwnd);
      saveWindowPlacement(hwnd);
      DestroyWindow(hwnd);
      // Checked before the restore: whatever brings the window back, it is not a file in this
      // folder.
      EXPECT_TRUE(std::filesystem::is_empty(folder));  // nothing written into the folder

      hwnd = CreateStateWindow("C:\\CDROM [SYSTEM]", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10);
      restoreWindowPlacement(hwnd);
      RECT restored = WindowRect(hwnd);
      EXPECT_TRUE(EqualRect(&restored, &moved));
      DestroyWindow(hwnd);
    });
  });
  // Write permission is given back before the skip below, because GTEST_SKIP leaves the function
  // at once.
  chmod(folder.c_str(), 0755);
  if (!ran) GTEST_SKIP() << "no unprivileged user to make the folder unwritable";
}

// The caption has no colon, so the record goes to the defaults file, with the caption as its key.
TEST(WindowPlacement, TheMainWindowsIconIsSavedInTheDefaultsFile) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateStateWindow("KaDu", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 900, 700, 36, 36);
    ShowWindow(hwnd, SW_SHOW);
    RECT icon = WindowRect(hwnd);
    saveWindowPlacement(hwnd);
    DestroyWindow(hwnd);
    std::string record = Record("KaDu", defaultsFilePath);
    EXPECT_EQ(record.substr(0, 3), "12 ") << record;
    // The scroll fields were not set in this window, so the record ends in two zeros.
    EXPECT_EQ(record.substr(record.size() - 4), " 0 0") << record;

    // Created without WS_MINIMIZE: that it ends up as an icon is the record's doing.
    hwnd = CreateStateWindow("KaDu", WS_OVERLAPPEDWINDOW, 0, 0, 36, 36);
    restoreWindowPlacement(hwnd);
    EXPECT_TRUE(IsIconic(hwnd));
    RECT again = WindowRect(hwnd);
    EXPECT_EQ(again.left, icon.left);
    EXPECT_EQ(again.top, icon.top);
    DestroyWindow(hwnd);
  });
}

// Records as a hand or a damaged file left them.
TEST(WindowPlacement, RecordsOfTenAndOfOtherKindsAndNoRecord) {
  // Four directories, four cases: a record of 10 numbers, a complete one with an unknown count,
  // one that is no record, and no file at all.
  TestDesktop desktop;
  std::filesystem::path work = desktop.DriveRoot('C') / "WORK";
  // A count of 10 is a record without the two scroll numbers; it ends with the rectangle.
  WriteHostFile(work / "KaDu.ini", "[WindowInfo]\r\nC:\\WORK=10 0 1 -1 -1 -1 -1 22 22 400 300\r\n");
  // There are enough numbers here, but a count of 7 is neither 10 nor 12, and that alone makes the
  // record void.
  WriteHostFile(work / "ODD" / "KaDu.ini",
                "[WindowInfo]\nC:\\WORK\\ODD=7 0 1 0 0 0 0 22 22 400 300\n");
  WriteHostFile(work / "JUNK" / "KaDu.ini", "[WindowInfo]\nC:\\WORK\\JUNK=junk 12\n");
  std::filesystem::create_directories(work / "NONE");
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateStateWindow("C:\\WORK [SYSTEM]", WS_OVERLAPPEDWINDOW, 5, 5, 50, 50);
    // A mark that the restore has to leave alone, as the record has no scroll position to put in
    // its place.
    SetStateField(hwnd, topRow, 7);
    restoreWindowPlacement(hwnd);
    RECT r = WindowRect(hwnd);
    RECT expected = {22, 22, 400, 300};
    EXPECT_TRUE(EqualRect(&r, &expected));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(GetStateField(hwnd, topRow), 7) << "a record of 10 leaves the scroll position";
    DestroyWindow(hwnd);

    for (LPCSTR caption : {"C:\\WORK\\ODD ", "C:\\WORK\\JUNK "}) {
      hwnd = CreateStateWindow(caption, WS_OVERLAPPEDWINDOW, 5, 6, 50, 50);
      restoreWindowPlacement(hwnd);
      r = WindowRect(hwnd);
      EXPECT_EQ(r.left, 5) << caption;
      EXPECT_EQ(r.top, 6) << caption;
      // A void record leaves the window hidden and unmoved, unlike a missing one, which shows it.
      EXPECT_FALSE(IsWindowVisible(hwnd)) << caption << ": ignored, its caller shows it";
      DestroyWindow(hwnd);
    }

    hwnd = CreateStateWindow("C:\\WORK\\NONE ", WS_OVERLAPPEDWINDOW, 5, 6, 50, 50);
    restoreWindowPlacement(hwnd);
    EXPECT_TRUE(IsWindowVisible(hwnd)) << "no record is a plain show";
    EXPECT_EQ(WindowRect(hwnd).left, 5);
    DestroyWindow(hwnd);
  });
}

// Each record puts its window out of reach in another way. The restored window has to be visible
// with enough of its title bar on the 800 by 600 screen to take hold of.
TEST(WindowPlacement, AWindowPutFarOffTheScreenIsBroughtBackWithinReach) {
  TestDesktop desktop(800, 600);
  // Behind the count come the flags, the show command, the icon's place, the maximised place, the
  // normal rectangle and the scroll position. The keys have no colon, so all five belong in the
  // defaults file.
  WriteHostFile(desktop.WindowsDirectory() / "KaDu.ini",
                "[WindowInfo]\n"
                "D=12 0 1 -1 -1 -1 -1 5000 5000 5300 5200 0 0\n"
                "E=12 0 1 -1 -1 -1 -1 -9000 -9000 -8700 -8800 0 0\n"
                "F=12 1 2 9000 -9000 -1 -1 10 10 300 200 0 0\n"
                "G=12 0 0 -1 -1 -1 -1 400 300 100 100 0 0\n"
                "H=12 0 3 -1 -1 20000 20000 10 10 300 200 0 0\n");
  RunOnDesktop(desktop, [] {
    int caption = GetSystemMetrics(SM_CYCAPTION);
    // At least 32 pixels of the width have to be on the screen, and the lower edge of the title
    // bar between its top and bottom. The window may stick out otherwise.
    auto reachable = [&](HWND hwnd, LPCSTR what) {
      RECT r = WindowRect(hwnd);
      EXPECT_TRUE(IsWindowVisible(hwnd)) << what;
      EXPECT_GE(r.right, 32) << what;
      EXPECT_LE(r.left, 800 - 32) << what;
      EXPECT_GE(r.top + caption, 0) << what;
      EXPECT_LE(r.top + caption, 600) << what;
    };
    for (LPCSTR letter : {"D", "E"}) {
      HWND hwnd = CreateStateWindow(letter, WS_OVERLAPPEDWINDOW, 10, 10, 50, 50);
      restoreWindowPlacement(hwnd);
      reachable(hwnd, letter);
      RECT r = WindowRect(hwnd);
      // Both rectangles are 300 by 200: D runs from 5000 to 5300 across, E from -9000 to -8700.
      EXPECT_EQ(r.right - r.left, 300) << letter << ": moved, not resized";
      EXPECT_EQ(r.bottom - r.top, 200) << letter;
      DestroyWindow(hwnd);
    }

    HWND icon = CreateStateWindow("F", WS_OVERLAPPEDWINDOW, 10, 10, 50, 50);
    restoreWindowPlacement(icon);
    EXPECT_TRUE(IsIconic(icon));
    RECT r = WindowRect(icon);
    // An icon is small enough to be wanted on the screen as a whole, so all four edges are
    // checked.
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, 800);
    EXPECT_LE(r.bottom, 600);
    DestroyWindow(icon);

    // Hidden by its show command, with an inverted rectangle.
    HWND hidden = CreateStateWindow("G", WS_OVERLAPPEDWINDOW, 10, 10, 50, 50);
    restoreWindowPlacement(hidden);
    // A show command of 0 would leave a window running that nobody can see, so it must come up
    // visible in spite of its record.
    reachable(hidden, "G");
    r = WindowRect(hidden);
    // The record has its left edge at 400 and its right at 100; the size must still come out
    // positive.
    EXPECT_GT(r.right - r.left, 0);
    EXPECT_GT(r.bottom - r.top, 0);
    DestroyWindow(hidden);

    // Maximised at a place off the screen: maximised where the system puts it.
    HWND zoomed = CreateStateWindow("H", WS_OVERLAPPEDWINDOW, 10, 10, 50, 50);
    restoreWindowPlacement(zoomed);
    EXPECT_TRUE(IsZoomed(zoomed));
    reachable(zoomed, "H");
    DestroyWindow(zoomed);
  });
}

// A layout made on a larger host window must survive a run on a smaller one: the window is
// shown within reach, but its record changes only once the user moves or sizes it.
TEST(WindowPlacement, ARecordFromALargerDesktopIsKeptUntilTheUserMovesTheWindow) {
  TestDesktop desktop(800, 600);
  // Three equal records, so that the results differ only by what is done to each window: D is left
  // alone, E is moved and F is maximised.
  WriteHostFile(desktop.WindowsDirectory() / "KaDu.ini",
                "[WindowInfo]\n"
                "D=12 0 1 -1 -1 -1 -1 1000 700 1300 900 0 0\n"
                "E=12 0 1 -1 -1 -1 -1 1000 700 1300 900 0 0\n"
                "F=12 0 1 -1 -1 -1 -1 1000 700 1300 900 0 0\n");
  RunOnDesktop(desktop, [] {
    for (LPCSTR letter : {"D", "E", "F"}) {
      HWND hwnd = CreateStateWindow(letter, WS_OVERLAPPEDWINDOW, 10, 10, 50, 50);
      restoreWindowPlacement(hwnd);
      RECT r = WindowRect(hwnd);
      EXPECT_LE(r.left, 800 - 32) << letter << ": shown within reach";
      EXPECT_LE(r.top, 600 - 20) << letter;
      if (letter[0] == 'E') MoveWindow(hwnd, 10, 20, 300, 200, TRUE);
      if (letter[0] == 'F') ShowWindow(hwnd, SW_MAXIMIZE);
      // The scroll position changes in all three, so even the unmoved window has something new to
      // save.
      SetStateField(hwnd, topRow, 4);
      saveWindowPlacement(hwnd);
      DestroyWindow(hwnd);
    }
    EXPECT_EQ(Record("D", defaultsFilePath), "12 0 1 -1 -1 -1 -1 1000 700 1300 900 4 0")
        << "not moved: the record as it was, with the new scroll position";
    // The move to 10, 20 with a size of 300 by 200 is stored as edges: the right is 310 and the
    // bottom 220.
    EXPECT_EQ(Record("E", defaultsFilePath), "12 0 1 -1 -1 -1 -1 10 20 310 220 4 0");
    std::string maximised = Record("F", defaultsFilePath);
    // Maximising counts as the user's change too: the show command goes from 1 to 3.
    EXPECT_EQ(maximised.substr(0, 7), "12 0 3 ") << maximised;
  });
}

// Here the window is saved without having been moved. The failed write must show no message and
// leave no file behind.
TEST(WindowPlacement, AReadOnlyDirectoryLosesThePlacementSilently) {
  TestDesktop desktop;
  std::filesystem::path cd = desktop.DriveRoot('C') / "CD";
  std::filesystem::create_directories(cd);
  std::filesystem::permissions(
      cd, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateStateWindow("C:\\CD ", WS_OVERLAPPEDWINDOW, 70, 80, 320, 240);
    saveWindowPlacement(hwnd);
    DestroyWindow(hwnd);
    hwnd = CreateStateWindow("C:\\CD ", WS_OVERLAPPEDWINDOW, 1, 2, 30, 40);
    restoreWindowPlacement(hwnd);
    // Still at the place it was created with, not at the saved 70.
    EXPECT_EQ(WindowRect(hwnd).left, 1);
    DestroyWindow(hwnd);
  });
  EXPECT_TRUE(desktop.MessageBoxes().empty());
  // Both spellings are looked for, since the host's file system may tell capitals from small
  // letters.
  EXPECT_FALSE(std::filesystem::exists(cd / "KaDu.ini"));
  EXPECT_FALSE(std::filesystem::exists(cd / "KADU.INI"));
  // Gives the owner full rights again, so that the directory can be changed and removed.
  std::filesystem::permissions(cd, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace kadu_test
