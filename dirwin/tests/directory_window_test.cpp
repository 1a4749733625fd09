// Directory windows on the running program: their captions and identity, a missing directory,
// Update Window (F5, a new font, the command) with new files and a new volume label, the scroll
// range and the keys that scroll, and files dropped from the host.
#include <functional>

#include "core/program.h"
#include "core/window_classes.h"
#include "dirwin/statusbar.h"
#include "dirwin/tests/directory_run.h"
#include "platform/shellapi/spawn.h"
#include "resources/program_resources.h"

namespace {

using namespace directory_run;

// Every window lists what it finds, in one row per entry with the small internal pictures.
void WriteListDefaults(TestDesktop& desktop) {
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini",
                "[DefDisplay]\nType=0\nIcon=0\nSHOWassoc=1\n");
}

// A window's client height for a window height, as the frame takes its share.
int WindowHeightForClient(HWND hwnd, int clientHeight) {
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  return clientHeight + (window.bottom - window.top) - client.bottom;
}

void SizeClient(HWND hwnd, int clientHeight) {
  MoveWindow(hwnd, 10, 10, 420, WindowHeightForClient(hwnd, clientHeight), TRUE);
}

int ScrollMaximum(HWND hwnd) {
  int low = -1, high = -1;
  GetScrollRange(hwnd, SB_VERT, &low, &high);
  EXPECT_EQ(low, 0);
  return high;
}

TEST(OpenDirectoryWindow, TheCaptionIsThePathAndTheLabelOfItsDrive) {
  TestDesktop desktop;
  desktop.AddDrive('P', "fixed", "PROGRAMS.ABC");
  desktop.AddDrive('U', "fixed");
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  Then(desktop, [] {
    struct Case {
      LPCSTR path;
      const char* caption;
    };
    for (const Case& c : {Case{"P:", "P: [PROGRAMSABC]"}, Case{"U:", "U: "},
                          Case{"C:\\WORK", "C:\\WORK [SYSTEM]"}}) {
      HWND hwnd = openDirectoryWindow(c.path, HWND{});
      ASSERT_NE(hwnd, HWND{}) << c.path;
      EXPECT_EQ(Caption(hwnd), c.caption);
      EXPECT_TRUE(IsWindowVisible(hwnd)) << c.path;
      EXPECT_EQ(GetStateField(hwnd, hwndOpener), 0) << c.path;
      EXPECT_NE(GetStateField(hwnd, hFileList), 0) << c.path;
      EXPECT_EQ(FindWindow(kDirectoryClass, c.caption), hwnd);
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(OpenDirectoryWindow, ASecondOpenRaisesAndRefreshesTheWindowOfThatCaption) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  std::filesystem::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "first.txt", "1");
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  static HWND hwndWork;
  Then(desktop, [&] {
    hwndWork = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwndWork, HWND{});
    HWND hwndDocs = openDirectoryWindow("C:\\DOCS", HWND{});
    ASSERT_NE(hwndDocs, HWND{});
    ASSERT_EQ(WindowsOfClass(kDirectoryClass).front(), hwndDocs);
    EXPECT_FALSE(Lists(hwndWork, "second.txt"));
    WriteHostFile(work / "second.txt", "2");
    // The same directory, written in another case, from another opener.
    EXPECT_EQ(openDirectoryWindow("C:\\WORK", hwndDocs), hwndWork);
    EXPECT_EQ(WindowsOfClass(kDirectoryClass).size(), 2u);
    EXPECT_EQ(WindowsOfClass(kDirectoryClass).front(), hwndWork);
    EXPECT_TRUE(Lists(hwndWork, "second.txt"));
    // An existing window keeps the opener it had.
    EXPECT_EQ(GetStateField(hwndWork, hwndOpener), 0);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(OpenDirectoryWindow, AMissingDirectoryGivesNoWindowAndAStopBeep) {
  TestDesktop desktop;
  desktop.AddDrive('E');
  static size_t beepsBefore;
  Then(desktop, [&] {
    beepsBefore = desktop.Beeps().size();
    EXPECT_EQ(openDirectoryWindow("C:\\NOWHERE", HWND{}), HWND{});
    EXPECT_EQ(openDirectoryWindow("Q:\\ON\\NO\\DRIVE", HWND{}), HWND{});
    EXPECT_TRUE(WindowsOfClass(kDirectoryClass).empty());
    ASSERT_EQ(desktop.Beeps().size(), beepsBefore + 2);
    EXPECT_EQ(desktop.Beeps()[beepsBefore], static_cast<UINT>(MB_ICONHAND));
    EXPECT_EQ(desktop.Beeps()[beepsBefore + 1], static_cast<UINT>(MB_ICONHAND));
    // An empty directory is no missing one: it opens, and says it holds nothing.
    ASSERT_NE(openDirectoryWindow("E:", HWND{}), HWND{});
    Settle(desktop);
    Then(desktop, [] {
      EXPECT_EQ(std::string(statusText).substr(0, 19), "No Files Or Folders") << statusText;
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// F5, a new font of the window and the command itself all read the directory again, lay it out
// and draw it; the caption follows the drive's new label.
enum UpdateWay { kF5, kFontChanged, kCommand, kWays };

void UpdateAfterDiskChange(TestDesktop& desktop, const std::filesystem::path& floppy, HWND hwnd,
                           int way) {
  if (way == kWays) return;
  const std::string label = "DISK" + std::to_string(way + 1);
  const std::string file = "new" + std::to_string(way) + ".txt";
  WriteHostFile(floppy / file, "contents");
  desktop.AddDrive('A', "removable", label);  // another disk in the drive
  SetActiveWindow(hwnd);
  SetFocus(hwnd);
  if (way == kF5) desktop.Key("F5");
  if (way == kFontChanged) PostMessage(hwnd, KADU_FONTCHANGED, 0, 0);
  if (way == kCommand) PostMessage(hwnd, WM_COMMAND, kCmdUpdateWindow, 0);
  Settle(desktop);
  Then(desktop, [&desktop, floppy, hwnd, way, label, file] {
    EXPECT_EQ(Caption(hwnd), "A: [" + label + "]") << way;
    EXPECT_TRUE(Lists(hwnd, file)) << way;
    EXPECT_EQ(std::string(statusText).substr(0, 11), std::to_string(way + 1) + " File(s), ");
    UpdateAfterDiskChange(desktop, floppy, hwnd, way + 1);
  });
}

TEST(UpdateWindow, PicksUpNewFilesAndANewLabelWhicheverWayItComes) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  std::filesystem::path floppy = desktop.AddDrive('A', "removable", "DISK0");
  Then(desktop, [&] {
    HWND hwnd = openDirectoryWindow("A:", HWND{});
    ASSERT_NE(hwnd, HWND{});
    EXPECT_EQ(Caption(hwnd), "A: [DISK0]");
    UpdateAfterDiskChange(desktop, floppy, hwnd, kF5);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// 20 files and the parent entry in rows of the internal small pictures.
void MakeLongDirectory(TestDesktop& desktop) {
  WriteListDefaults(desktop);
  for (int i = 0; i < 20; ++i)
    WriteHostFile(desktop.DriveRoot('C') / "LONG" / ("file" + std::to_string(i) + ".txt"), "x");
}

TEST(Scrolling, TheBarGoesWhenEveryRowFitsAndARelayoutKeepsTopRowWithinTheRange) {
  TestDesktop desktop;
  MakeLongDirectory(desktop);
  static HWND hwnd;
  static int bottomRow, rowHigh;
  Then(desktop, [&] {
    hwnd = openDirectoryWindow("C:\\LONG", HWND{});
    ASSERT_NE(hwnd, HWND{});
    ASSERT_EQ(GetStateNumber(hwnd, fileCount), 21);
    SizeClient(hwnd, 200);
    const int rows = GetStateNumber(hwnd, rowsPerPage);
    ASSERT_GT(rows, 2);
    EXPECT_EQ(GetStateNumber(hwnd, scrollMax), 21 - rows);
    EXPECT_EQ(ScrollMaximum(hwnd), 21 - rows);
    SetActiveWindow(hwnd);
    SetFocus(hwnd);
    desktop.Key("End");
    Then(desktop, [&] {
      bottomRow = GetStateNumber(hwnd, scrollMax);
      EXPECT_EQ(GetStateNumber(hwnd, topRow), bottomRow);
      EXPECT_EQ(GetStateNumber(hwnd, firstVisible), bottomRow);  // as the paint after it drew
      // Three rows more fit: the range shrinks, and topRow with it, so that the last entry
      // stays on the last row instead of blank rows below it.
      rowHigh = GetStateNumber(hwnd, rowHeight);
      RECT client;
      GetClientRect(hwnd, &client);
      SizeClient(hwnd, client.bottom + 3 * rowHigh);
      EXPECT_EQ(GetStateNumber(hwnd, scrollMax), bottomRow - 3);
      EXPECT_EQ(ScrollMaximum(hwnd), bottomRow - 3);
      EXPECT_EQ(GetStateNumber(hwnd, topRow), bottomRow - 3);
      // Every row fits: no bar, and the list starts at the top.
      SizeClient(hwnd, 22 * rowHigh + statusBarHeight + 3);
      EXPECT_EQ(ScrollMaximum(hwnd), 0);
      EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL, 0);
      EXPECT_EQ(GetStateNumber(hwnd, topRow), 0);
      EXPECT_EQ(GetStateNumber(hwnd, scrollMax), 0);
      // Too low again: the bar comes back.
      SizeClient(hwnd, 200);
      EXPECT_GT(ScrollMaximum(hwnd), 0);
      EXPECT_NE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL, 0);
      EXPECT_EQ(GetStateNumber(hwnd, topRow), 0);
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(Scrolling, PageDownWithoutAWholeRowMovesOneRowAndHomeAtTheTopDoesNothing) {
  TestDesktop desktop;
  MakeLongDirectory(desktop);
  static HWND hwnd;
  Then(desktop, [&] {
    hwnd = openDirectoryWindow("C:\\LONG", HWND{});
    ASSERT_NE(hwnd, HWND{});
    SizeClient(hwnd, statusBarHeight + 8);
    ASSERT_EQ(GetStateNumber(hwnd, rowsPerPage), 0);
    ASSERT_EQ(GetStateNumber(hwnd, scrollMax), 21);
    SetActiveWindow(hwnd);
    SetFocus(hwnd);
    struct Step {
      const char* key;
      int topRow;
    };
    for (const Step& step :
         {Step{"Home", 0}, Step{"PageDown", 1}, Step{"PageDown", 2}, Step{"Down", 3},
          Step{"PageUp", 2}, Step{"Home", 0}, Step{"Up", 0}, Step{"End", 21}, Step{"Right", 21}}) {
      desktop.Key(step.key);
      Then(desktop, [step] { EXPECT_EQ(GetStateNumber(hwnd, topRow), step.topRow) << step.key; });
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(DroppedFiles, AreCopiedIntoTheWindowsDirectoryWithTheirDateTimeAndArchiveBit) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  std::filesystem::path outside = desktop.AddDrive('D') / "outside";
  WriteDatedFile(outside / "letter.txt", "Dear reader", 2003, 1, 4, 15, 7);
  WriteDatedFile(outside / "README", std::string(300000, 'r'), 1999, 12, 31, 23, 58);
  WriteDatedFile(outside / "notes.txt", "", 1994, 3, 5, 9, 30);
  std::filesystem::create_directories(desktop.DriveRoot('C') / "INBOX");
  const std::vector<std::string> names = {"LETTER.TXT", "README", "NOTES.TXT"};
  static HWND hwnd;
  Then(desktop, [&] {
    ASSERT_EQ(_dos_setfileattr("D:\\OUTSIDE\\LETTER.TXT", _A_ARCH), 0u);
    ASSERT_EQ(_dos_setfileattr("D:\\OUTSIDE\\README", _A_ARCH | _A_RDONLY), 0u);
    ASSERT_EQ(_dos_setfileattr("D:\\OUTSIDE\\NOTES.TXT", 0), 0u);
    hwnd = openDirectoryWindow("C:\\INBOX", HWND{});
    ASSERT_NE(hwnd, HWND{});
    POINT middle = Centre(hwnd);
    desktop.Drop(middle.x, middle.y,
                 {(outside / "letter.txt").string(), (outside / "README").string(),
                  (outside / "notes.txt").string()});
    Then(desktop, [&] {
      for (const std::string& name : names) {
        const find_t source = DosEntry(("D:\\OUTSIDE\\" + name).c_str());
        const find_t copy = DosEntry(("C:\\INBOX\\" + name).c_str());
        ASSERT_NE(copy.attrib, static_cast<char>(0xFF)) << name;
        EXPECT_EQ(copy.wr_date, source.wr_date) << name;
        EXPECT_EQ(copy.wr_time, source.wr_time) << name;
        EXPECT_EQ(copy.size, source.size) << name;
        EXPECT_EQ(copy.attrib, source.attrib & _A_ARCH) << name;  // never read-only
      }
      // The window shows what it received.
      EXPECT_EQ(ListedNames(hwnd).size(), 4u);  // with the parent entry
      EXPECT_TRUE(Lists(hwnd, "readme"));
      // A source gone by the time another program's drop arrives is named, not passed over
      // in silence.
      EXPECT_TRUE(desktop.MessageBoxes().empty());
      desktop.Answer(IDOK);
      DropDosPaths(hwnd, {"D:\\OUTSIDE\\GONE.TXT"});
      Settle(desktop);
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(ReadHostFile(desktop.DriveRoot('C') / "INBOX" / "letter.txt"), "Dear reader");
  // The copy keeps its host name.
  EXPECT_EQ(ReadHostFile(desktop.DriveRoot('C') / "INBOX" / "README"), std::string(300000, 'r'));
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text,
            "Unable To Read D:\\OUTSIDE\\GONE.TXT.\n\r\n\rNo copy was made.");
}

// The copy's dialog takes the keys while it runs; once it is gone they go back to the window
// the person was in, not to the program's own icon, which owns the dialog.
TEST(DroppedFiles, TheWindowThePersonWasInIsActiveAgainAfterTheCopy) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  std::filesystem::path outside = desktop.AddDrive('D') / "outside";
  WriteHostFile(outside / "letter.txt", "Dear reader");
  std::filesystem::create_directories(desktop.DriveRoot('C') / "INBOX");
  static HWND hwnd;
  Then(desktop, [&] {
    hwnd = openDirectoryWindow("C:\\INBOX", HWND{});
    ASSERT_NE(hwnd, HWND{});
    RECT frame;
    GetWindowRect(hwnd, &frame);
    desktop.Click((frame.left + frame.right) / 2, frame.top + 8);  // its caption
    Then(desktop, [&] {
      ASSERT_EQ(GetActiveWindow(), hwnd);
      POINT middle = Centre(hwnd);
      desktop.Drop(middle.x, middle.y, {(outside / "letter.txt").string()});
      Settle(desktop);
      Then(desktop, [] {
        EXPECT_TRUE(Lists(hwnd, "letter.txt"));
        EXPECT_EQ(GetActiveWindow(), hwnd);
        EXPECT_EQ(GetFocus(), hwnd);
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// The window open on a folder of another window is known to that folder's entry; closing it
// makes the entry forget it, whatever index the closing window was told it came from.
TEST(ClosingAWindow, TheFolderEntryOfItsOpenerForgetsIt) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "TOP" / "ALPHA");
  std::filesystem::create_directories(desktop.DriveRoot('C') / "TOP" / "ZETA");
  Then(desktop, [] {
    HWND hwndAlpha = openDirectoryWindow("C:\\TOP\\ALPHA", HWND{});
    HWND hwndZeta = openDirectoryWindow("C:\\TOP\\ZETA", HWND{});
    HWND hwndTop = openDirectoryWindow("C:\\TOP", HWND{});
    ASSERT_NE(hwndTop, HWND{});
    auto openOn = [hwndTop](const char* name) {
      HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwndTop, hFileList));
      const auto* entries = static_cast<const FileEntry*>(GlobalLock(hList));
      HWND found{};
      for (int i = 0; i < GetStateNumber(hwndTop, fileCount); ++i)
        if (lstrcmp(entries[i].label, name) == 0) found = entries[i].hwndOpen;
      GlobalUnlock(hList);
      return found;
    };
    ASSERT_EQ(ListedNames(hwndTop), (std::vector<std::string>{"..", "alpha", "zeta"}));
    ASSERT_EQ(openOn("alpha"), hwndAlpha);
    ASSERT_EQ(openOn("zeta"), hwndZeta);
    // Opened "by other means": index 0, which is the parent entry, not zeta.
    SetStateField(hwndZeta, hwndOpener, static_cast<WORD>(hwndTop));
    SendMessage(hwndZeta, WM_CLOSE, 0, 0);
    EXPECT_EQ(openOn("zeta"), HWND{});
    EXPECT_EQ(openOn("alpha"), hwndAlpha);
    SetStateField(hwndAlpha, hwndOpener, static_cast<WORD>(hwndTop));
    SetStateField(hwndAlpha, openerIndex, 1);
    SendMessage(hwndAlpha, WM_CLOSE, 0, 0);
    EXPECT_EQ(openOn("alpha"), HWND{});
    EXPECT_TRUE(IsWindow(hwndTop));
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// A right double click on a window's caption starts the undelete program in the window's
// directory; a root window's caption names its drive alone, and means the drive's root, not
// the directory the drive was last left in.
TEST(TheUndeleteProgram, StartsInTheDirectoryOfTheWindowWhoseCaptionWasRightDoubleClicked) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  struct Case {
    const char* window;
    const char* directory;
  };
  static const Case cases[] = {{"C:\\DOCS", "C:\\DOCS"}, {"C:", "C:\\"}};
  // One case after the other: each starts once the one before has been checked.
  static std::function<void(size_t)> doubleClickCaption;
  doubleClickCaption = [&desktop](size_t i) {
    if (i == std::size(cases)) return;
    const Case& c = cases[i];
    platform::shell::SetDryLaunch(true);
    _chdir("C:\\WINDOWS");
    HWND hwnd = openDirectoryWindow(c.window, HWND{});
    ASSERT_NE(hwnd, HWND{});
    RECT frame;
    GetWindowRect(hwnd, &frame);
    desktop.DoubleClick((frame.left + frame.right) / 2, frame.top + 10, 2);
    Then(desktop, [i, c] {
      char current[80] = "";
      _getcwd(current, sizeof current);
      EXPECT_STREQ(current, c.directory) << "from the window of " << c.window;
      platform::shell::SetDryLaunch(false);
      doubleClickCaption(i + 1);
    });
  };
  Then(desktop, [] { doubleClickCaption(0); });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

}  // namespace
