// The status bar: the counts texts, the free space read once per drive until a scan, and the bar's
// painting (relief, frame, text) and repainting.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <regex>

#include "core/number_text.h"
#include "dirwin/tests/paint_fixture.h"
#include "shell/shell.h"

namespace {

using namespace paint_test;

// The free-space suffix of a drive as the system reports its free space now.
std::string FreeSuffix(char letter) {
  diskfree_t space{};
  if (_dos_getdiskfree(static_cast<UINT>(letter - 64), &space) != 0) return "";
  uint64_t bytes =
      uint64_t{space.avail_clusters} * space.sectors_per_cluster * space.bytes_per_sector;
  return std::string(" (") + groupThousands(static_cast<int64_t>(bytes / 1000)) + " KB Free)";
}

// Kilobytes of a " (1,234 KB Free)" suffix, or -1 when the text is not of that form.
int64_t FreeKilobytes(const std::string& suffix) {
  static const std::regex form(R"( \(([0-9,]+) KB Free\))");
  std::smatch match;
  if (!std::regex_match(suffix, match, form)) return -1;
  std::string digits = match[1];
  std::erase(digits, ',');
  return std::stoll(digits);
}

// The suffix has the status bar's form and its figure is within 1% (or 10 MB) of the free space
// the system reports now.
void ExpectNearTheSystemsFreeSpace(const std::string& suffix, char letter) {
  int64_t shown = FreeKilobytes(suffix);
  int64_t now = FreeKilobytes(FreeSuffix(letter));
  ASSERT_GE(shown, 0) << suffix;
  ASSERT_GE(now, 0);
  int64_t margin = std::max<int64_t>(now / 100, 10000);
  EXPECT_LE(std::llabs(shown - now), margin) << suffix;
}

TestEntry Marked(TestEntry item) {
  item.selected = true;
  return item;
}

TEST(StatusText, CountsFilesFoldersBytesAndMarkedEntries) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    const DWORD threeGigabytes = 0xC0000000u;
    const struct {
      const char* caption;
      std::vector<TestEntry> list;
      const char* text;
    } cases[] = {
        {"C:\\DEMO ",
         {Folder(".."), File("a", 1000), File("b", 2000), File("c", 500)},
         "3 File(s), 1 Folder(s), 3,500 Bytes Used"},
        {"C:\\DEMO ",
         {Folder(".."), File("a", 1000), Marked(File("b", 2000)), File("c", 500)},
         "1 Of 3 Selected File(s), 2,000 Bytes, 1 Folder(s)"},
        {"C:\\DEMO ",
         {Marked(Folder("..")), File("a", 1000), Marked(File("b", 2000)), File("c", 500)},
         "1 Of 3 Selected File(s), 2,000 Bytes, 1 Of 1 Folder(s) Also "
         "Selected"},
        {"C: ", {}, "No Files Or Folders"},
        {"C:\\DEMO ", {Folder("..")}, "1 Folder(s), 0 Bytes Used"},
        {"C: ", {File("a", 1000), File("b", 2000)}, "2 File(s), 3,000 Bytes Used"},
        {"C: ",
         {Marked(File("a", 1000)), File("b", 2000), Marked(File("c", 500))},
         "2 Of 3 Selected File(s), 1,500 Bytes"},
        {"C: ",
         {Marked(Folder("x")), Folder("y"), File("b", 2000)},
         "0 Of 1 Selected File(s), 0 Bytes, 1 Of 2 Folder(s) Also Selected"},
        // Sizes are unsigned and their sums pass 32 bits.
        {"C: ",
         {File("big1", threeGigabytes), Marked(File("big2", threeGigabytes))},
         "1 Of 2 Selected File(s), 3,221,225,472 Bytes"},
        {"C: ",
         {File("big1", threeGigabytes), File("big2", threeGigabytes)},
         "2 File(s), 6,442,450,944 Bytes Used"},
    };
    // The free space is read at the first update and kept for the drive, so every later text
    // carries the very suffix of the first. Other programs write to the same disk while the
    // test runs, so the first figure is only compared with the system's within a margin.
    std::string suffix;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      HWND hwnd = CreateListWindow(c.caption, 300, 200, ListOptions{});
      SetList(hwnd, c.list);
      updateStatusText(hwnd);
      std::string text = statusText;
      ASSERT_EQ(text.rfind(c.text, 0), 0u) << text;
      if (suffix.empty()) {
        suffix = text.substr(std::strlen(c.text));
        ExpectNearTheSystemsFreeSpace(suffix, 'C');
      }
      EXPECT_EQ(text, c.text + suffix);
      DestroyWindow(hwnd);
    }

    // Without a file list the text is empty, free space and all.
    HWND hwnd = CreateListWindow("C:\\DEMO ", 300, 200, ListOptions{});
    updateStatusText(hwnd);
    EXPECT_STREQ(statusText, "");
    DestroyWindow(hwnd);
  });
}

TEST(StatusText, ReadsTheFreeSpaceOncePerDriveUntilAScan) {
  TestDesktop desktop;
  desktop.AddDrive('D');
  RunOnDesktop(desktop, [] {
    HWND first = CreateListWindow("C:\\ONE ", 300, 200, ListOptions{});
    HWND second = CreateListWindow("c:\\two ", 300, 200, ListOptions{});
    HWND other = CreateListWindow("D: ", 300, 200, ListOptions{});
    HWND nowhere = CreateListWindow("Q:\\GONE ", 300, 200, ListOptions{});
    for (HWND hwnd : {first, second, other, nowhere}) SetList(hwnd, {File("a", 1)});
    const int reads = freeSpaceReads;
    updateStatusText(first);
    updateStatusText(second);  // same drive, lower case
    EXPECT_EQ(freeSpaceReads, reads + 1);
    const std::string onC = statusText;
    EXPECT_NE(onC.find(" KB Free)"), std::string::npos);

    markFreeSpaceStale();  // a scan of either window
    updateStatusText(second);
    EXPECT_EQ(freeSpaceReads, reads + 2);
    updateStatusText(other);
    EXPECT_EQ(freeSpaceReads, reads + 3);
    updateStatusText(first);  // back on the first drive
    EXPECT_EQ(freeSpaceReads, reads + 4);
    EXPECT_EQ(std::string(statusText), onC);

    // A drive that cannot tell its free space shows none, not the figure of the drive before.
    updateStatusText(nowhere);
    EXPECT_EQ(freeSpaceReads, reads + 5);
    EXPECT_STREQ(statusText, "1 File(s), 1 Bytes Used");
    for (HWND hwnd : {first, second, other, nowhere}) DestroyWindow(hwnd);
  });
}

// The same, as a person meets it: repainting windows of one drive reads its free space once; F5,
// whose scan gives up the old list, makes the next paint read it again.
TEST(StatusText, F5ReadsTheFreeSpaceAgainAndRepaintsOfOneDriveDoNot) {
  TestDesktop desktop;
  for (const char* name : {"ONE", "TWO"})
    kadu_test::WriteHostFile(desktop.DriveRoot('C') / name / "a.txt", "a");
  static HWND one, two;
  static int reads;
  auto repaintBoth = [] {
    for (HWND hwnd : {one, two}) {
      InvalidateRect(hwnd, nullptr, TRUE);
      UpdateWindow(hwnd);
    }
  };
  kadu_test::Then(desktop, [&desktop, repaintBoth] {
    one = openDirectoryWindow("C:\\ONE", HWND{});
    two = openDirectoryWindow("C:\\TWO", HWND{});
    ASSERT_NE(one, HWND{});
    ASSERT_NE(two, HWND{});
    MoveWindow(one, 10, 10, 300, 200, TRUE);
    MoveWindow(two, 320, 10, 300, 200, TRUE);
    kadu_test::Settle(desktop);
    kadu_test::Then(desktop, [&desktop, repaintBoth] {
      repaintBoth();
      reads = freeSpaceReads;
      repaintBoth();
      repaintBoth();
      EXPECT_EQ(freeSpaceReads, reads) << "windows of one drive share one reading";
      SetActiveWindow(two);
      SetFocus(two);
      desktop.Key("F5");
      kadu_test::Settle(desktop);
      kadu_test::Then(desktop, [repaintBoth] {
        EXPECT_EQ(freeSpaceReads, reads + 1);
        EXPECT_NE(std::string(statusText).find(" KB Free)"), std::string::npos) << statusText;
        repaintBoth();
        EXPECT_EQ(freeSpaceReads, reads + 1);
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// Pixels of the bar's text box that are darker than its grey.
int DarkPixelsInTextBox(HWND hwndBar, int width) {
  int dark = 0;
  HDC hdc = GetDC(hwndBar);
  for (int y = 4; y < statusBarHeight - 3; ++y) {
    for (int x = 7; x < width - 7; ++x) dark += GetRValue(GetPixel(hdc, x, y)) < 128;
  }
  ReleaseDC(hwndBar, hdc);
  return dark;
}

TEST(StatusBar, DrawsTheReliefTheSunkenFrameAndTheText) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    const int width = 300;
    HWND hwnd = CreateListWindow("C:\\DEMO ", width, 200, ListOptions{});
    SetList(hwnd, {File("a", 1000)});
    ShowAndPaint(hwnd);
    HWND hwndBar = static_cast<HWND>(GetStateField(hwnd, hwndStatus));
    ASSERT_NE(hwndBar, HWND{});
    EXPECT_EQ(std::string(statusText).rfind("1 File(s), 1,000 Bytes Used", 0), 0u);

    HDC hdc = GetDC(hwndBar);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(128, 128, 128);
    const int bottom = statusBarHeight - 3;  // the frame's bottom row
    EXPECT_EQ(GetPixel(hdc, 0, 0), black);
    EXPECT_EQ(GetPixel(hdc, width - 1, 0), black);
    EXPECT_EQ(GetPixel(hdc, 0, 1), white);
    EXPECT_EQ(GetPixel(hdc, 20, 3), grey);          // top of the frame
    EXPECT_EQ(GetPixel(hdc, 5, 8), grey);           // its left
    EXPECT_EQ(GetPixel(hdc, 20, bottom), white);    // its bottom
    EXPECT_EQ(GetPixel(hdc, width - 6, 8), white);  // its right
    EXPECT_EQ(GetPixel(hdc, 7, 8), RGB(192, 192, 192));
    ReleaseDC(hwndBar, hdc);
    EXPECT_GT(DarkPixelsInTextBox(hwndBar, width), 20);

    // A changed text shows only when the bar is repainted.
    lstrcpy(statusText, "");
    EXPECT_GT(DarkPixelsInTextBox(hwndBar, width), 20);
    repaintStatusText(hwndBar);
    EXPECT_EQ(DarkPixelsInTextBox(hwndBar, width), 0);
    lstrcpy(statusText, "Receiving C:\\A&B.TXT");
    repaintStatusText(hwndBar);
    EXPECT_GT(DarkPixelsInTextBox(hwndBar, width), 20);
    repaintStatusText(HWND{});  // no bar: nothing happens
    DestroyWindow(hwnd);
  });
}

}  // namespace
