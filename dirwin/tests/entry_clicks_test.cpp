// Clicking entries of a directory window as a person does, at the rectangles the last paint
// stored: marks and the status texts, folders opened, raised and refreshed, the parent folder,
// Full Display expansion kept in the settings file, and the context menus as the screen shows
// them.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dirwin/tests/directory_run.h"
#include "flashback/flashback.h"
#include "platform/backend/trace.h"
#include "platform/image/tests/picture_builder.h"
#include "platform/shellapi/spawn.h"
#include "platform/shellapi/tests/exe_builder.h"
#include "platform/testing/trace_records.h"
#include "platform/user/user_internal.h"

namespace {

using namespace directory_run;
using platform::testing::RecordsOf;
using platform::testing::TraceRecord;

constexpr WORD kCtrl = platform::kModCtrl;

// The dump of the screen now, and the records of one kind in it.
std::vector<TraceRecord> OnScreen(const std::string& kind) {
  // A fresh dump is taken at each call, so records from two calls may describe two different
  // screens. Code that has to match one kind against another takes a single dump and filters it
  // twice.
  return RecordsOf(platform::user::DumpDesktop(), kind);
}

// What the window's status bar shows, read from the screen.
std::string StatusBarText(HWND hwnd) {
  // Both passes read the same dump: the first finds the status bar's handle among the child
  // records whose parent is this window, the second finds the text drawn in that handle.
  const std::vector<std::string> dump = platform::user::DumpDesktop();
  std::string bar;
  for (const TraceRecord& child : RecordsOf(dump, "child")) {
    if (child.Get("parent") == platform::TraceHandle(hwnd) && child.Get("class") == kStatusBarClass)
      bar = child.handle;
  }
  std::string shown;
  // There is no early exit, so the last text record of the bar wins. The result is empty when the
  // bar has no text record.
  for (const TraceRecord& text : RecordsOf(dump, "text")) {
    if (text.handle == bar) shown = text.Get("text");
  }
  return shown;
}

// The background the window's last drawing of that text stands on.
std::string LabelBackground(HWND hwnd, const std::string& label) {
  // A later record overwrites an earlier one. The result stays empty when the window has drawn no
  // text equal to the label, for instance because the entry is not listed.
  std::string background;
  for (const TraceRecord& text : OnScreen("text")) {
    if (text.handle == platform::TraceHandle(hwnd) && text.Get("text") == label)
      background = text.Get("background");
  }
  return background;
}

// Writes the whole settings file, with the view as Type: 0 unless the caller says otherwise, 2 for
// the Full Display test. The tests call it before Run, so the file is in place when the program
// starts.
void ListDisplayDefaults(TestDesktop& desktop, int view = 0) {
  WriteHostFile(
      desktop.WindowsDirectory() / "kadu.ini",
      "[DefDisplay]\nType=" + std::to_string(view) + "\nIcon=0\nSHOWassoc=1\nSHOWdll=1\n");
}

// A null handle means the window did not open; it is passed back unmoved and the callers assert on
// it. The fixed place and size are set after opening, so a Settle must follow before a test asks
// where an entry was painted.
HWND OpenAt(LPCSTR path, int x, int y) {
  HWND hwnd = openDirectoryWindow(path, HWND{});
  if (hwnd != HWND{}) MoveWindow(hwnd, x, y, 460, 320, TRUE);
  return hwnd;
}

// One run carries all the presses, and each starts from the marks the previous one left, so the
// order of the table matters.
TEST(EntryClicks, PressesMarkAndCtrlPressesAddOrRemoveWithTheStatusTexts) {
  TestDesktop desktop;
  ListDisplayDefaults(desktop);
  const std::filesystem::path demo = desktop.DriveRoot('C') / "DEMO";
  // The sizes are 1, 2 and 4 times 500, so each combination of marked files has its own total:
  // 3,000 can only be a.txt with b.txt, and 3,500 only all three.
  WriteHostFile(demo / "a.txt", std::string(1000, 'a'));
  WriteHostFile(demo / "b.txt", std::string(2000, 'b'));
  WriteHostFile(demo / "c.txt", std::string(500, 'c'));
  static HWND hwnd;
  // The step only runs inside Run, further down. The handle is static so that this step and the
  // later ones share it without capturing it, and capturing locals by reference works because Run
  // returns before they go out of scope.
  Then(desktop, [&] {
    hwnd = OpenAt("C:\\DEMO", 60, 40);
    ASSERT_NE(hwnd, HWND{});
  });
  Settle(desktop);
  struct Press {
    const char* label;
    bool onPicture;
    WORD modifiers;
    // Compared as a prefix. The texts that end with an opening parenthesis leave whatever follows
    // it unchecked.
    const char* status;  // what the status bar begins with afterwards
    std::vector<std::string> marked;
  };
  // The marks run as follows: b alone (2,000), a added (3,000), then a plain press on c drops both
  // (500). Ctrl on the parent entry adds the folder without touching the file counts, Ctrl on c
  // removes the last file (0 Of 3), and Ctrl on the parent entry again leaves nothing marked,
  // which brings back the totals: 1,000 + 2,000 + 500 = 3,500.
  const Press presses[] = {
      {"b.txt", false, 0, "1 Of 3 Selected File(s), 2,000 Bytes, 1 Folder(s) (", {"b.txt"}},
      {"a.txt",
       true,
       kCtrl,
       "2 Of 3 Selected File(s), 3,000 Bytes, 1 Folder(s) (",
       {"a.txt", "b.txt"}},
      {"c.txt", false, 0, "1 Of 3 Selected File(s), 500 Bytes, 1 Folder(s) (", {"c.txt"}},
      {"..",
       true,
       kCtrl,
       "1 Of 3 Selected File(s), 500 Bytes, 1 Of 1 Folder(s) Also Selected (",
       {"..", "c.txt"}},
      {"c.txt",
       true,
       kCtrl,
       "0 Of 3 Selected File(s), 0 Bytes, 1 Of 1 Folder(s) Also Selected (",
       {".."}},
      {"..", false, kCtrl, "3 File(s), 1 Folder(s), 3,500 Bytes Used (", {}},
  };
  // Steps queued in a step run after everything queued before, so every position is taken before
  // the first press: marks move no entry.
  for (const Press& press : presses) {
    // Each step appends its click and then its check to the end of the queue, so the clicks and
    // checks still alternate in table order, and a check sees the marks before the next click
    // changes them.
    Then(desktop, [&desktop, press] {
      POINT at = press.onPicture ? PictureOf(hwnd, press.label) : LabelOf(hwnd, press.label);
      desktop.Click(at.x, at.y, 1, press.modifiers);
      Then(desktop, [press] {
        SCOPED_TRACE(std::string(press.modifiers != 0 ? "ctrl+" : "") + "press on " + press.label);
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for "begins with".
        EXPECT_EQ(StatusBarText(hwnd).rfind(press.status, 0), 0u) << StatusBarText(hwnd);
        // The loop covers all listed names, not just the expected marks, so an entry that wrongly
        // kept or gained a mark fails too. The entry's own flag and the colour on the screen are
        // checked separately, since one could change without the other.
        for (const std::string& label : ListedNames(hwnd)) {
          const bool marked = std::count(press.marked.begin(), press.marked.end(), label) != 0;
          EXPECT_EQ(EntryNamed(hwnd, label).selected, marked ? 1 : 0) << label;
          EXPECT_EQ(LabelBackground(hwnd, label),
                    platform::TraceColor(GetSysColor(marked ? COLOR_HIGHLIGHT : COLOR_WINDOW)))
              << label << " is drawn in the wrong colours";
        }
      });
    });
  }
  // A plain press where no entry is leaves nothing marked.
  Then(desktop, [&desktop] {
    // The table ends with nothing marked, so a file is marked first; otherwise the check after the
    // press on empty space would hold without that press doing anything.
    desktop.Click(LabelOf(hwnd, "a.txt").x, LabelOf(hwnd, "a.txt").y);
    RECT client;
    GetClientRect(hwnd, &client);
    // A point in the middle of the width and 10 pixels above the status bar, below the few
    // entries. It is worked out in client coordinates and converted, because clicks are given in
    // screen coordinates.
    POINT empty{client.right / 2, client.bottom - statusBarHeight - 10};
    ClientToScreen(hwnd, &empty);
    desktop.Click(empty.x, empty.y);
    Then(desktop, [] {
      EXPECT_EQ(EntryNamed(hwnd, "a.txt").selected, 0);
      EXPECT_EQ(StatusBarText(hwnd).rfind("3 File(s), 1 Folder(s), 3,500 Bytes Used", 0), 0u);
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(StopBeeps(desktop), 0u);
}

// The comparison is exact, including case, so callers give the path in lower case as it is stored.
// An item with the same path but another kind does not count.
bool InFlashBack(const std::string& place) {
  const auto* entries = static_cast<const FlashBackEntry*>(GlobalLock(runfiles));
  bool found = false;
  // A failed lock gives a null pointer, which ends the loop before the first read and also skips
  // the unlock, so the answer is then false.
  for (int i = 0; entries != nullptr && i < runfileCount; ++i) {
    found = found || (place == entries[i].path && entries[i].kind == kFlashBackPlace);
  }
  if (entries != nullptr) GlobalUnlock(runfiles);
  return found;
}

TEST(EntryClicks, AFolderPictureOpensItsWindowThenRaisesAndRefreshesIt) {
  TestDesktop desktop;
  ListDisplayDefaults(desktop);
  const std::filesystem::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "SUB" / "one.txt", "1");
  WriteHostFile(work / "note.txt", "n");
  // The txt extension is tied to write, and an executable script of that name stands in the
  // Windows directory. It exits at once should it be run.
  WriteHostFile(desktop.WindowsDirectory() / "win.ini", "[Extensions]\ntxt=write ^.txt\n");
  std::filesystem::path write = desktop.WindowsDirectory() / "WRITE";
  WriteHostFile(write, "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(write, std::filesystem::perms::owner_all);
  static HWND hwnd, hwndSub;
  // Steps queued in a step run after everything queued before: each step queues the next.
  Then(desktop, [&desktop, work] {
    hwnd = OpenAt("C:\\WORK", 40, 40);
    ASSERT_NE(hwnd, HWND{});
    // Queued between the opening and the next step, so the window has been painted at its new
    // place before that step looks up the folder's rectangles.
    Settle(desktop);
    Then(desktop, [&desktop, work] {
      // A double click on the label is the rename's, and opens no window.
      desktop.DoubleClick(LabelOf(hwnd, "sub").x, LabelOf(hwnd, "sub").y);
      Then(desktop, [&desktop, work] {
        EXPECT_EQ(WindowsOfClass(kDirectoryClass).size(), 1u);
        // The position is looked up again in this step instead of being kept from the label's
        // double click, so it follows the latest paint.
        desktop.DoubleClick(PictureOf(hwnd, "sub").x, PictureOf(hwnd, "sub").y);
        Then(desktop, [&desktop, work] {
          std::vector<HWND> windows = WindowsOfClass(kDirectoryClass);
          ASSERT_EQ(windows.size(), 2u);
          hwndSub = windows[0];  // the new window is in front
          EXPECT_EQ(Caption(hwndSub), "C:\\WORK\\SUB [SYSTEM]");
          EXPECT_TRUE(Lists(hwndSub, "one.txt"));
          // The link is checked from both ends: the new window's state names its opener, and the
          // folder's entry in the opener names the new window.
          EXPECT_EQ(static_cast<HWND>(GetStateField(hwndSub, hwndOpener)), hwnd);
          EXPECT_EQ(EntryNamed(hwnd, "sub").hwndOpen, hwndSub);
          EXPECT_TRUE(InFlashBack("c:\\work\\sub"));
          // The first window comes forward, the folder gains a file, and is opened again.
          MoveWindow(hwndSub, 80, 80, 460, 320, TRUE);
          // With the first window in front, its folder picture can take the double click even
          // where the two windows overlap. It also gives the later check its meaning: the folder's
          // window is in front again only if opening it raised it.
          BringWindowToTop(hwnd);
          WriteHostFile(work / "SUB" / "two.txt", "2");
          Settle(desktop);
          Then(desktop, [&desktop] {
            desktop.DoubleClick(PictureOf(hwnd, "sub").x, PictureOf(hwnd, "sub").y);
            Then(desktop, [&desktop] {
              std::vector<HWND> windows = WindowsOfClass(kDirectoryClass);
              ASSERT_EQ(windows.size(), 2u) << "no second window of the folder";
              EXPECT_EQ(windows[0], hwndSub) << "the folder's window is raised";
              EXPECT_TRUE(Lists(hwndSub, "two.txt")) << "and refreshed";
              // A file's picture launches the file, in its window's directory.
              BringWindowToTop(hwnd);
              // On before the double click and off again in the check that follows, so the launch
              // is recorded in the trace without a program being started, and the setting does not
              // stay on for later steps.
              platform::shell::SetDryLaunch(true);
              Settle(desktop);
              Then(desktop, [&desktop] {
                desktop.DoubleClick(PictureOf(hwnd, "note.txt").x, PictureOf(hwnd, "note.txt").y);
                Then(desktop, [] {
                  platform::shell::SetDryLaunch(false);
                  std::vector<TraceRecord> launches =
                      RecordsOf(platform::CapturedTraceLines(), "shellexecute");
                  ASSERT_EQ(launches.size(), 1u);
                  EXPECT_EQ(launches[0].Get("file"), "C:\\WORK\\note.txt");
                  EXPECT_EQ(launches[0].Get("directory"), "C:\\WORK");
                  // ShellExecute reports success with a value above 32, so 33 stands for a launch
                  // that worked.
                  EXPECT_EQ(launches[0].Get("result"), "33");
                });
              });
            });
          });
        });
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(EntryClicks, TheParentEntryOpensOrRaisesTheParentsWindow) {
  TestDesktop desktop;
  ListDisplayDefaults(desktop);
  WriteHostFile(desktop.DriveRoot('C') / "TOP" / "INNER" / "deep.txt", "d");
  WriteHostFile(desktop.DriveRoot('C') / "TOP" / "top.txt", "t");
  static HWND hwndInner, hwndTop;
  Then(desktop, [&desktop] {
    hwndInner = OpenAt("C:\\TOP\\INNER", 300, 200);
    ASSERT_NE(hwndInner, HWND{});
    Settle(desktop);
    Then(desktop, [&desktop] {
      desktop.DoubleClick(PictureOf(hwndInner, "..").x, PictureOf(hwndInner, "..").y);
      Then(desktop, [&desktop] {
        std::vector<HWND> windows = WindowsOfClass(kDirectoryClass);
        ASSERT_EQ(windows.size(), 2u);
        hwndTop = windows[0];
        EXPECT_EQ(Caption(hwndTop), "C:\\TOP [SYSTEM]");
        EXPECT_TRUE(Lists(hwndTop, "top.txt"));
        // The parent's window now ends at 20 + 300 = 320 and 20 + 200 = 220, so it overlaps the
        // corner of the inner window at 300, 200. Raising the inner one keeps its parent entry
        // clickable and puts the parent's window behind, where the second double click has to
        // fetch it from.
        MoveWindow(hwndTop, 20, 20, 300, 200, TRUE);
        BringWindowToTop(hwndInner);
        Settle(desktop);
        Then(desktop, [&desktop] {
          desktop.DoubleClick(PictureOf(hwndInner, "..").x, PictureOf(hwndInner, "..").y);
          Then(desktop, [] {
            std::vector<HWND> windows = WindowsOfClass(kDirectoryClass);
            ASSERT_EQ(windows.size(), 2u);
            EXPECT_EQ(windows[0], hwndTop);
          });
        });
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(StopBeeps(desktop), 0u);
}

// A double click on the folder's picture, then the list and the settings file on disk.
void ToggleAndCheck(TestDesktop& desktop, HWND hwnd, const std::filesystem::path& settings,
                    bool expanded) {
  // Called from within a step, after a Settle, because the picture's rectangle comes from the last
  // paint and expanding or collapsing changes the list.
  desktop.DoubleClick(PictureOf(hwnd, "inner").x, PictureOf(hwnd, "inner").y);
  Then(desktop, [&desktop, hwnd, settings, expanded] {
    EXPECT_EQ(Lists(hwnd, "deep.txt"), expanded);
    const std::string onDisk = ReadHostFile(settings);
    // The same search serves both directions: the line must be there after expanding and be gone
    // after collapsing.
    EXPECT_EQ(onDisk.find("C:\\TREE\\inner=Chip") != std::string::npos, expanded) << onDisk;
    EXPECT_EQ(WindowsOfClass(kDirectoryClass).size(), 1u) << "no window is opened";
    // Lets the changed list be painted and keeps the two double clicks apart before the position
    // is looked up again.
    Settle(desktop);
    // Only the expanding pass queues another one, with expanded false, so the recursion ends after
    // two double clicks: one opens the folder, one closes it.
    if (expanded)
      Then(desktop, [&desktop, hwnd, settings] { ToggleAndCheck(desktop, hwnd, settings, false); });
  });
}

TEST(EntryClicks, InFullDisplayAFolderExpandsAndCollapsesAndTheSettingsFileSaysSo) {
  TestDesktop desktop;
  ListDisplayDefaults(desktop, 2);
  const std::filesystem::path tree = desktop.DriveRoot('C') / "TREE";
  WriteHostFile(tree / "INNER" / "deep.txt", "d");
  WriteHostFile(tree / "leaf.txt", "l");
  Then(desktop, [&desktop, tree] {
    HWND hwnd = OpenAt("C:\\TREE", 40, 40);
    ASSERT_NE(hwnd, HWND{});
    // The folder starts collapsed; without this the check after the first double click would prove
    // nothing.
    EXPECT_FALSE(Lists(hwnd, "deep.txt"));
    Settle(desktop);
    // The settings file checked is the one inside the listed directory, not the kadu.ini of the
    // Windows directory that chose the view.
    Then(desktop,
         [&desktop, hwnd, tree] { ToggleAndCheck(desktop, hwnd, tree / ".kadu.ini", true); });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// The popup that is open now and its items, as the dump shows them.
struct OpenPopup {
  TraceRecord popup;
  std::vector<TraceRecord> items;
  // Ids are compared as the decimal text of the dump. The pointer leads into items, so it is good
  // only as long as this object lives and items is unchanged; null means the popup has no such
  // item.
  const TraceRecord* Item(const std::string& id) const {
    for (const TraceRecord& item : items)
      if (item.Get("id") == id) return &item;
    return nullptr;
  }
};

// Has to be called from a step that runs while the menu is open. With no popup the result is
// empty, and the callers then stop at their null check on Item.
OpenPopup PopupOnScreen() {
  OpenPopup open;
  const std::vector<std::string> dump = platform::user::DumpDesktop();
  std::vector<TraceRecord> popups = RecordsOf(dump, "menu-popup");
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // one.
  EXPECT_EQ(popups.size(), 1u) << "one popup is open";
  if (popups.empty()) return open;
  open.popup = popups[0];
  // The items of all popups share one dump, so they are picked by the handle of the popup they
  // belong to.
  for (const TraceRecord& item : RecordsOf(dump, "menu-item"))
    if (item.handle == open.popup.handle) open.items.push_back(item);
  return open;
}

TEST(EntryClicks, TheEntryMenuShowsSizeDateAndAttributesAndTheWindowMenuItsDirectory) {
  TestDesktop desktop;
  ListDisplayDefaults(desktop);
  const std::filesystem::path info = desktop.DriveRoot('C') / "INFO";
  // The first two sizes sit on either side of the change of unit: 9,999 is still given in bytes,
  // 10,000 already in K.
  WriteDatedFile(info / "nine.txt", std::string(9999, 'n'), 1994, 3, 5, 14, 7);
  WriteDatedFile(info / "ten.txt", std::string(10000, 't'), 1999, 12, 31, 0, 30);
  WriteDatedFile(info / "big.txt", std::string(1234567, 'b'), 2000, 1, 2, 12, 5);
  WriteDatedFile(info / "ro.txt", "r", 1994, 3, 5, 0, 30);
  std::filesystem::create_directories(info / "FOLD");
  // The date is set after the directory exists, and nothing is put into it afterwards, which could
  // change the date.
  SetDate(info / "FOLD", 2009, 10, 11, 23, 59);
  static HWND hwnd;
  Then(desktop, [] {
    // Each call replaces the whole set of attributes, so 0 clears the archive bit too. They are
    // set before the window opens and reads the directory. BIG.TXT is hidden and system and must
    // be listed all the same, since its entry is clicked below.
    _dos_setfileattr("C:\\INFO\\RO.TXT", _A_RDONLY | _A_ARCH);
    _dos_setfileattr("C:\\INFO\\BIG.TXT", _A_SYSTEM | _A_HIDDEN);
    _dos_setfileattr("C:\\INFO\\NINE.TXT", 0);
    _dos_setfileattr("C:\\INFO\\TEN.TXT", _A_ARCH);
    hwnd = OpenAt("C:\\INFO", 40, 40);
    ASSERT_NE(hwnd, HWND{});
  });
  Settle(desktop);
  struct Case {
    const char* label;
    const char* size;
    const char* date;
    bool archive, readOnly, hidden, system;
  };
  // K means 1,000 and the rest is cut off: 1,234,567 gives 1,234, where 1,024 would give 1,205.
  // The times cover both ends of the 12-hour clock: 0:30 becomes 12:30 am, 12:05 becomes 12:05 pm
  // and 14:07 becomes 02:07 pm. The year keeps two digits, so 2000 is 00 and 2009 is 09.
  const Case cases[] = {
      {"nine.txt", "Size: 9,999 Bytes", "03/05/94 At 02:07 pm", false, false, false, false},
      {"ten.txt", "Size: 10 K", "12/31/99 At 12:30 am", true, false, false, false},
      {"big.txt", "Size: 1,234 K", "01/02/00 At 12:05 pm", false, false, true, true},
      {"ro.txt", "Size: 1 Bytes", "03/05/94 At 12:30 am", true, true, false, false},
      {"fold", "Size: 0 Bytes", "10/11/09 At 11:59 pm", false, false, false, false},
  };
  // Every position is taken before the first click: the menus change nothing in the list.
  for (const Case& c : cases) {
    Then(desktop, [&desktop, c] {
      const POINT at = LabelOf(hwnd, c.label);
      // Button 2 opens the menus. The click, the check and Esc are queued together, so the check
      // runs while the menu is up and the next entry is clicked after it has closed.
      desktop.Click(at.x, at.y, 2);
      Then(desktop, [c, at] {
        SCOPED_TRACE(c.label);
        OpenPopup open = PopupOnScreen();
        EXPECT_EQ(open.popup.handle, platform::TraceHandle(rightMenuPopup));
        // Only left and top are compared, and the final comma keeps a number from matching the
        // start of a longer one: a pointer at 100, 90 asks for "96,86," at the beginning.
        EXPECT_EQ(open.popup.Get("rect").rfind(
                      std::to_string(at.x - 4) + "," + std::to_string(at.y - 4) + ",", 0),
                  0u)
            << "the menu opens 4 pixels left of and above the pointer";
        struct Line {
          const char* id;
          std::string text;
        };
        for (const Line& line : {Line{"2356", c.size}, Line{"2361", "Created On"},
                                 Line{"2362", c.date}, Line{"2363", "Run..."}}) {
          const TraceRecord* item = open.Item(line.id);
          // A missing item ends only this step, because the assertion returns from the lambda. Esc
          // is already queued, so the menu is still closed for the next case.
          ASSERT_NE(item, nullptr) << line.id;
          EXPECT_EQ(item->Get("text"), line.text);
        }
        struct Mark {
          const char* id;
          bool checked;
        };
        // All four attributes are compared for both yes and no, so a check mark too many fails as
        // well as a missing one.
        for (const Mark& mark : {Mark{"2360", c.archive}, Mark{"2357", c.readOnly},
                                 Mark{"2358", c.hidden}, Mark{"2359", c.system}}) {
          const TraceRecord* item = open.Item(mark.id);
          ASSERT_NE(item, nullptr) << mark.id;
          EXPECT_EQ(item->Get("checked"), mark.checked ? "yes" : "no") << mark.id;
        }
        // The right click also fills two shared paths: the full path of the entry under the
        // pointer, and the directory of its window. Where no entry is, both hold the directory, as
        // the last step checks.
        EXPECT_EQ(std::string(sourcePath), std::string("C:\\INFO\\") + c.label);
        EXPECT_EQ(std::string(targetPath), "C:\\INFO");
      });
      desktop.Key("Esc");
    });
  }
  // Where no entry is: the window's menu, acting on the directory; its Update Window rescans.
  Then(desktop, [&desktop, info] {
    RECT client;
    GetClientRect(hwnd, &client);
    POINT empty{client.right - 20, client.bottom - statusBarHeight - 10};
    ClientToScreen(hwnd, &empty);
    desktop.Click(empty.x, empty.y, 2);
    Then(desktop, [&desktop, info] {
      OpenPopup open = PopupOnScreen();
      EXPECT_EQ(open.popup.handle, platform::TraceHandle(rightMenu2Popup));
      EXPECT_EQ(open.Item("2354"), nullptr) << "no Rename... where no entry is";
      EXPECT_EQ(std::string(sourcePath), "C:\\INFO");
      EXPECT_EQ(std::string(targetPath), "C:\\INFO");
      const TraceRecord* update = open.Item("2352");
      ASSERT_NE(update, nullptr);
      EXPECT_EQ(update->Get("text"), "Update Window");
      RECT r{};
      std::sscanf(update->Get("rect").c_str(), "%d,%d,%d,%d", &r.left, &r.top, &r.right, &r.bottom);
      // The file is created while the menu is open and is not listed yet, so its appearance
      // afterwards comes from the command and not from an earlier reading.
      WriteHostFile(info / "new.txt", "new");
      EXPECT_FALSE(Lists(hwnd, "new.txt"));
      // The centre of the item's rectangle as the dump gave it, so the command is chosen with the
      // mouse.
      desktop.Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      Then(desktop, [] {
        EXPECT_TRUE(Lists(hwnd, "new.txt")) << "Update Window read the directory again";
        EXPECT_TRUE(OnScreen("menu-popup").empty());
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// A 32 x 32 icon: a white page with blue lines and a dark border, transparent around it.
std::vector<uint8_t> PageIcon() {
  platform::testing::DibPicture icon;
  icon.width = icon.height = 32;
  icon.bpp = 24;
  // Columns 0 to 4 and 27 to 31 are transparent, which leaves a page 22 pixels wide.
  icon.transparent = [](int x, int) { return x < 5 || x > 26; };
  icon.pixel = [](int x, int y) -> uint32_t {
    if (x == 5 || x == 26 || y == 1 || y == 30) return 0x202020;
    // Colours are 0xRRGGBB. The lines fall on rows 8, 12, 16, 20 and 24, the multiples of 4
    // between 4 and 27, and run from column 9 to 22, clear of the border.
    return y > 4 && y < 27 && y % 4 == 0 && x > 8 && x < 23 ? 0x0000C0 : 0xFFFFFF;
  };
  return platform::testing::BuildDib(icon);
}

// The picture of the entry menu in the README: a directory window of a program with its own
// icon, a document of that program, a plain document and a folder in the icon view, with the
// document's menu open. KADU_ENTRY_MENU_PNG names the file to write (docs/entry-menu.png); by
// default a temporary one.
TEST(EntryClicks, TheEntryMenuAsThePictureShowsIt) {
  TestDesktop desktop(800, 600);
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini",
                "[DefDisplay]\nType=1\nIcon=1\nSHOWassoc=1\n");
  WriteHostFile(desktop.WindowsDirectory() / "win.ini",
                "[Extensions]\nwri=C:\\WORK\\EDIT.EXE ^.wri\n");
  const std::filesystem::path work = desktop.DriveRoot('C') / "WORK";
  const std::vector<uint8_t> program =
      platform::testing::BuildNe(platform::testing::IconResources({PageIcon()}, 1, 1), "Edit");
  // The string is built from the two ends of the byte vector, so zero bytes inside the program are
  // kept.
  WriteHostFile(work / "EDIT.EXE", std::string(program.begin(), program.end()));
  WriteDatedFile(work / "letter.wri", std::string(9999, 'l'), 1994, 3, 5, 14, 7);
  WriteHostFile(work / "budget.txt", "budget");
  std::filesystem::create_directories(work / "ARCHIVE");
  // An unset variable and an empty one are treated alike: the picture goes to the temporary
  // directory.
  const char* named = std::getenv("KADU_ENTRY_MENU_PNG");
  const std::filesystem::path picture =
      named != nullptr && named[0] != '\0' ? named : desktop.TempRoot() / "entry-menu.png";
  Then(desktop, [&desktop, picture] {
    HWND hwnd = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwnd, HWND{});
    // Three cells a row: the menu of the last entry leaves the others in sight.
    MoveWindow(hwnd, 40, 30, 280, 240, TRUE);
    Settle(desktop);
    Then(desktop, [&desktop, hwnd, picture] {
      const POINT at = PictureOf(hwnd, "letter.wri");
      desktop.Click(at.x, at.y, 2);
      Then(desktop, [] {
        const OpenPopup open = PopupOnScreen();
        const TraceRecord* size = open.Item("2356");
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->Get("text"), "Size: 9,999 Bytes");
      });
      // Queued between the click and Esc, so the menu is still open when the picture is taken.
      desktop.Snapshot(picture.string());
      desktop.Key("Esc");
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_GT(std::filesystem::file_size(picture), 0u);
}

}  // namespace
