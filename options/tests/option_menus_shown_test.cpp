// The option menus as a person opens them from a window's system box: what each popup shows
// (its items, check marks, greying and columns, read from the desktop dump), the same at every
// opening, and nothing left behind when the menu closes.
#include <cstring>

#include "core/program.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"
#include "options/fonts.h"
#include "options/option_menus.h"
#include "options/tests/menu_walk.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

namespace {

using namespace kadu_run;
using namespace menu_walk;

// The shown state of each item of a popup, by its text: "checked", "grey", both or "".
std::map<std::string, std::string> Marks(const std::vector<TraceRecord>& items) {
  std::map<std::string, std::string> marks;
  for (const TraceRecord& item : items) {
    std::string mark;
    if (item.Get("checked") == "yes") mark += "checked";
    if (item.Get("grey") == "yes") mark += mark.empty() ? "grey" : " grey";
    marks[item.Get("text")] = mark;
  }
  return marks;
}

// The items of the popup that is open deepest.
std::vector<TraceRecord> DeepestItems(TestDesktop& desktop) {
  std::vector<TraceRecord> menus = OpenMenus(desktop);
  return ItemsAtLevel(menus, OpenLevels(menus) - 1);
}

HWND WorkWindow() {
  return FindWindow(kDirectoryClass, "C:\\WORK [SYSTEM]");
}

// A directory's own settings pick the marks of its window's View, Size and Style menus; the
// main window's menus follow the defaults. Each opening shows the same, and the handles of
// menus and pictures are what they were once the menus are closed again.
TEST(OptionMenusShown, EachPopupChecksTheWindowsOwnOptionsAtEveryOpening) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  WriteHostFile(desktop.DriveRoot('C') / "WORK" / ".kadu.ini",
                "[Display]\nType=3\nIcon=2\nSHOWby=3\nSHOWlong=1\nSHOWdll=1\n"
                "[Fonts]\nWeight=700\nItalic=1\nSize=14\n");
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefFonts]\nWYSIWYGflash=N\n");
  static std::map<std::string, std::string> view, style, size, mainStyle;
  static size_t menus = 0, pictures = 0;
  Then(desktop, [&desktop] {
    ASSERT_NE(openDirectoryWindow("C:\\WORK", HWND{}), HWND{});
    auto openAll = [&desktop](HWND hwnd, std::function<void()> then) {
      ChooseFromSystemMenu(
          desktop, hwnd, {hwnd == hwndMain ? "&Options (default)" : "&Options", "View"},
          [&desktop, hwnd, then] {
            view = Marks(DeepestItems(desktop));
            ClickItems(desktop, {"Size"}, [&desktop, hwnd, then] {
              size = Marks(DeepestItems(desktop));
              ClickItems(desktop, {"Style"}, [&desktop, hwnd, then] {
                (hwnd == hwndMain ? mainStyle : style) = Marks(DeepestItems(desktop));
                CloseMenus(desktop, then);
              });
            });
          });
    };
    menus = LiveHandles("menu");
    pictures = LiveHandles("GDI objects");
    openAll(WorkWindow(), [&desktop, openAll] {
      const std::map<std::string, std::string> firstView = view;
      EXPECT_EQ(view["List Display"], "checked");  // a view type of 3 reads as the list
      EXPECT_EQ(view["Icon Display"], "");
      EXPECT_EQ(view["Small"], "checked");
      EXPECT_EQ(view["Actual Icons"], "");
      EXPECT_EQ(view["Sort By Date"], "checked");
      EXPECT_EQ(view["Inc. DLL's"], "checked");
      EXPECT_EQ(view["Inc. Un-Assoc"], "");
      EXPECT_EQ(view["Full Names"], "checked");
      EXPECT_EQ(view["Descriptions (EXE)"], "grey");  // full names replace descriptions
      EXPECT_EQ(size["14"], "checked");
      EXPECT_EQ(size["12"], "");
      EXPECT_EQ(style["Bold"], "checked");
      EXPECT_EQ(style["Normal"], "");
      EXPECT_EQ(style["Italic"], "checked");
      EXPECT_EQ(style.count("WYSIWYG Font list"), 0u);
      EXPECT_EQ(LiveHandles("menu"), menus);
      EXPECT_EQ(LiveHandles("GDI objects"), pictures);
      openAll(WorkWindow(), [&desktop, openAll, firstView] {
        EXPECT_EQ(view, firstView);
        openAll(hwndMain, [] {
          EXPECT_EQ(view["Icon Display"], "checked");
          EXPECT_EQ(view["Actual Icons"], "checked");
          EXPECT_EQ(view["Full Names"], "");
          EXPECT_EQ(view["Descriptions (EXE)"], "");
          EXPECT_EQ(size["12"], "checked");
          EXPECT_EQ(mainStyle["Normal"], "checked");
          EXPECT_EQ(mainStyle["Italic"], "");
          EXPECT_EQ(mainStyle["WYSIWYG Font list"], "checked");
          EXPECT_EQ(mainStyle["WYSIWYG Flashback list"], "");
          EXPECT_EQ(LiveHandles("menu"), menus);
          EXPECT_EQ(LiveHandles("GDI objects"), pictures);
        });
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// An item chosen from a menu is the one checked at the next opening, and the item it replaced
// is not: in a directory window and in the main window alike.
TEST(OptionMenusShown, AChoiceShowsItsMarkAtTheNextOpening) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  struct Case {
    const char* popup;
    const char* chosen;
    const char* replaced;  // checked before, unchecked after; "" when none
  };
  static const std::vector<Case> cases = {
      {"View", "Large", "Actual Icons"},
      {"View", "Sort By Size", "Sort By Name"},
      {"View", "List Display", "Icon Display"},
      {"View", "Inc. Un-Assoc", ""},
      {"Size", "20", "12"},
      {"Style", "Heavy", "Normal"},
      {"Style", "Underline", ""},
  };
  static std::function<void(HWND, size_t, std::function<void()>)> walk;
  walk = [&desktop](HWND hwnd, size_t index, std::function<void()> done) {
    if (index == cases.size()) {
      done();
      return;
    }
    const Case& c = cases[index];
    const char* options = hwnd == hwndMain ? "&Options (default)" : "&Options";
    ChooseFromSystemMenu(
        desktop, hwnd, {options, c.popup, c.chosen}, [&desktop, hwnd, index, options, done] {
          const Case& c = cases[index];
          ChooseFromSystemMenu(desktop, hwnd, {options, c.popup}, [&desktop, hwnd, index, done] {
            const Case& c = cases[index];
            std::map<std::string, std::string> marks = Marks(DeepestItems(desktop));
            EXPECT_EQ(marks[c.chosen], "checked") << c.chosen;
            if (c.replaced[0] != '\0') {
              EXPECT_EQ(marks[c.replaced], "") << c.replaced;
            }
            CloseMenus(desktop, [hwnd, index, done] { walk(hwnd, index + 1, done); });
          });
        });
  };
  Then(desktop, [] {
    HWND hwndWork = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwndWork, HWND{});
    walk(hwndWork, 0, [] { walk(hwndMain, 0, [] {}); });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// The program-wide WYSIWYG marks of the main window's Style menu follow their toggles: a mark
// shown at one opening is gone at the next once the option was turned off.
TEST(OptionMenusShown, TheWysiwygMarksFollowTheirToggles) {
  TestDesktop desktop;
  Then(desktop, [&desktop] {
    const std::vector<std::string> style = {"&Options (default)", "Style"};
    ChooseFromSystemMenu(desktop, hwndMain, style, [&desktop, style] {
      std::map<std::string, std::string> marks = Marks(DeepestItems(desktop));
      EXPECT_EQ(marks["WYSIWYG Font list"], "checked");
      EXPECT_EQ(marks["WYSIWYG Flashback list"], "checked");
      CloseMenus(desktop, [&desktop, style] {
        desktop.Answer(IDOK);  // the warning that the menu changes at the next start
        std::vector<std::string> toggle = style;
        toggle.push_back("WYSIWYG Flashback list");
        ChooseFromSystemMenu(desktop, hwndMain, toggle, [&desktop, style] {
          ASSERT_FALSE(wysiwygFlashBack);
          desktop.Answer(IDOK);
          std::vector<std::string> toggle = style;
          toggle.push_back("WYSIWYG Font list");
          ChooseFromSystemMenu(desktop, hwndMain, toggle, [&desktop, style] {
            ChooseFromSystemMenu(desktop, hwndMain, style, [&desktop] {
              std::map<std::string, std::string> marks = Marks(DeepestItems(desktop));
              EXPECT_EQ(marks["WYSIWYG Font list"], "");
              EXPECT_EQ(marks["WYSIWYG Flashback list"], "");
              CloseMenus(desktop, [] {});
            });
          });
        });
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// A face list of that many faces named "Face 1", "Face 2"... in place of the installed ones,
// drawn as text: what no test machine has installed.
void ReplaceFaceList(int count) {
  releaseFaceList();
  hFaces = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(FaceEntry) * count);
  auto* faces = static_cast<FaceEntry*>(GlobalLock(hFaces));
  for (int i = 0; i < count; ++i)
    wsprintf(faces[i].enumLogFont.elfLogFont.lfFaceName, "Face %d", i + 1);
  GlobalUnlock(hFaces);
  faceCount = count;
}

// On a 480-pixel screen the system font gives 27 rows a column: 80 faces stand in columns of
// 27, 27 and 26, each column's first item carrying the break, and the window's face checked.
TEST(OptionMenusShown, TheFontMenuPutsEightyFacesInColumnsOfTwentySeven) {
  TestDesktop desktop(640, 480);
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  Then(desktop, [&desktop] {
    ReplaceFaceList(80);
    HWND hwnd = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwnd, HWND{});
    SetStateField(hwnd, fontFaceId, kSysFirstFace + 30);
    ASSERT_EQ(menuRowsPerColumn(), 27);
    static size_t menus = 0;
    menus = LiveHandles("menu");
    static std::function<void(int)> open;
    open = [&desktop, hwnd](int opening) {
      ChooseFromSystemMenu(desktop, hwnd, {"&Options", "Font"}, [&desktop, opening] {
        std::vector<TraceRecord> items = DeepestItems(desktop);
        ASSERT_EQ(items.size(), 80u);
        std::vector<size_t> columns;
        for (size_t i = 0; i < items.size(); ++i) {
          if (items[i].Get("break") == "column") columns.push_back(0);
          ASSERT_FALSE(columns.empty()) << "the first face carries no break";
          ++columns.back();
          EXPECT_EQ(items[i].Get("text"), "Face " + std::to_string(i + 1));
          EXPECT_EQ(items[i].Get("id"), std::to_string(kSysFirstFace + i));
          EXPECT_EQ(items[i].Get("checked"), i == 30 ? "yes" : "no") << i;
        }
        EXPECT_EQ(columns, (std::vector<size_t>{27, 27, 26}));
        CloseMenus(desktop, [opening] {
          EXPECT_EQ(LiveHandles("menu"), menus);
          if (opening == 0) open(1);
        });
      });
    };
    open(0);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

}  // namespace
