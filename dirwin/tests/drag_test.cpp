// Dragging marked files with the mouse as a person does: a press on a marked entry's rectangle as
// the last paint stored it, moves, and the release over a folder of another window, a program,
// a drive icon, the shredder, the desktop or a window of another kind; the outline, the cursors
// while the button is held, and what lands on disk.
#include <algorithm>
#include <cstdlib>

#include "core/program.h"
#include "dirwin/tests/directory_run.h"
#include "flashback/flashback.h"
#include "platform/backend/trace.h"
#include "platform/shellapi/spawn.h"
#include "platform/testing/trace_records.h"

namespace {

using namespace directory_run;
using platform::testing::RecordsOf;
using platform::testing::TraceRecord;

constexpr WORD kAlt = platform::kModAlt;
constexpr WORD kCtrl = platform::kModCtrl;
constexpr int kMiddle = 3;

void Defaults(TestDesktop& desktop) {
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini",
                "[DefDisplay]\nType=0\nIcon=0\nSHOWassoc=1\n");
}

HWND OpenAt(LPCSTR path, int x, int y) {
  HWND hwnd = openDirectoryWindow(path, HWND{});
  if (hwnd != HWND{}) MoveWindow(hwnd, x, y, 440, 300, TRUE);
  return hwnd;
}

// Moves the held pointer a pixel short of a point and then onto it. A drag reads no messages: a
// step runs whenever it polls the mouse twice without news, which may be in the middle of its
// pass; the second move makes sure a whole pass has seen the first before the next step looks.
void MoveHeld(TestDesktop& desktop, POINT to) {
  desktop.Move(to.x - 1, to.y);
  desktop.Move(to.x, to.y);
}

// Alt goes down while the left button is held: the script holds a modifier only with a button,
// so the middle one carries it.
void PressAltHeld(TestDesktop& desktop, POINT at) {
  desktop.Press(at.x - 1, at.y, kMiddle, kAlt);
  desktop.Move(at.x, at.y);
}

HCURSOR Cursor(DragCursor which) {
  return dragCursors[which];
}

// The top left corner of the outline around an entry, in the window's client coordinates.
POINT OutlineCorner(HWND hwnd, const std::string& label) {
  const FileEntry entry = EntryNamed(hwnd, label);
  return POINT{std::min(entry.iconRect.left, entry.labelRect.left) - 3,
               std::min(entry.iconRect.top, entry.labelRect.top) - 3};
}

COLORREF PixelAt(HWND hwnd, POINT pt) {
  HDC hdc = GetDC(hwnd);
  COLORREF color = GetPixel(hdc, pt.x, pt.y);
  ReleaseDC(hwnd, hdc);
  return color;
}

// The DOS paths of the drops posted so far, one list per drop.
std::vector<std::vector<std::string>> PostedDrops() {
  std::vector<std::vector<std::string>> drops;
  for (const TraceRecord& drop : RecordsOf(platform::CapturedTraceLines(), "files-dropped"))
    drops.push_back(drop.All("file"));
  return drops;
}

TEST(Drag, AMarkedFileOntoAFolderOfAnotherWindowCopiesOrMovesAsAltSaidWhenTheOutlineCame) {
  struct Case {
    const char* name;
    bool altBeforeOutline;
    bool altAfterOutline;
    bool moves;
  };
  const Case cases[] = {
      {"no Alt", false, false, false},
      {"Alt before the outline", true, false, true},
      {"Alt after the outline", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDesktop desktop;
    Defaults(desktop);
    const std::filesystem::path src = desktop.DriveRoot('C') / "SRC";
    const std::filesystem::path dst = desktop.DriveRoot('C') / "DST";
    const std::string bytes(3000, 'm');
    WriteHostFile(src / "memo.txt", bytes);
    WriteHostFile(src / "keep.txt", "k");
    WriteHostFile(dst / "INBOX" / "old.txt", "o");
    static HWND hwndSrc, hwndDst;
    Then(desktop, [&desktop, c] {
      hwndSrc = OpenAt("C:\\SRC", 20, 40);
      hwndDst = OpenAt("C:\\DST", 520, 40);
      ASSERT_NE(hwndSrc, HWND{});
      ASSERT_NE(hwndDst, HWND{});
      Settle(desktop);
      Then(desktop, [&desktop, c] {
        const POINT from = LabelOf(hwndSrc, "memo.txt");
        const POINT to = PictureOf(hwndDst, "inbox");
        const POINT corner = OutlineCorner(hwndDst, "inbox");
        desktop.Press(from.x, from.y);
        desktop.Move(from.x + 10, from.y);
        if (c.altBeforeOutline) PressAltHeld(desktop, POINT{to.x - 30, to.y});
        MoveHeld(desktop, to);
        // While the button is held: the folder is outlined in navy, and the cursor says copy
        // or move of one file.
        Then(desktop, [c, corner] {
          EXPECT_EQ(PixelAt(hwndDst, corner), RGB(0, 0, 128)) << "the outline is drawn";
          EXPECT_EQ(GetCursor(), Cursor(c.altBeforeOutline ? kMoveSingle : kDropSingle));
          EXPECT_EQ(EntryNamed(hwndDst, "inbox").dropTarget, 1);
          EXPECT_EQ(EntryNamed(hwndDst, "inbox").dropMove, c.altBeforeOutline ? 1 : 0);
        });
        if (c.altAfterOutline) {
          PressAltHeld(desktop, to);
          Then(desktop, [] {
            EXPECT_EQ(GetCursor(), Cursor(kMoveSingle)) << "Alt now shows the move cursor";
            EXPECT_EQ(EntryNamed(hwndDst, "inbox").dropMove, 0) << "but the drop still copies";
          });
        }
        const bool altHeld = c.altBeforeOutline || c.altAfterOutline;
        desktop.Release(to.x, to.y, 1, altHeld ? kAlt : 0);
        if (altHeld) desktop.Release(to.x, to.y, kMiddle);
        Settle(desktop);
        Then(desktop, [c, corner] {
          EXPECT_NE(PixelAt(hwndDst, corner), RGB(0, 0, 128)) << "the outline is gone";
          EXPECT_EQ(Lists(hwndSrc, "memo.txt"), !c.moves) << "the source window shows the move";
          ASSERT_EQ(PostedDrops().size(), 1u);
          EXPECT_EQ(PostedDrops()[0], std::vector<std::string>{"C:\\SRC\\memo.txt"});
        });
      });
    });
    EXPECT_EQ(desktop.Run(&WinMain), 0);
    EXPECT_EQ(ReadHostFile(dst / "INBOX" / "memo.txt"), bytes) << "every byte arrived";
    EXPECT_EQ(std::filesystem::exists(src / "memo.txt"), !c.moves);
    EXPECT_TRUE(std::filesystem::exists(src / "keep.txt")) << "an unmarked file stays";
    EXPECT_FALSE(std::filesystem::exists(dst / "memo.txt"))
        << "not into the window's own directory";
  }
}

TEST(Drag, AMoveOfMoreThanFourPixelsWithAMarkedFileStartsTheDrag) {
  struct Case {
    const char* pressed;  // the entry pressed (and so marked)
    int dx, dy;
    bool drags;
  };
  const Case cases[] = {
      {"memo.txt", 4, 0, false}, {"memo.txt", 0, -4, false}, {"memo.txt", 5, 0, true},
      {"memo.txt", 0, 5, true},  {"fold", 9, 0, false},
  };
  TestDesktop desktop;
  Defaults(desktop);
  WriteHostFile(desktop.DriveRoot('C') / "SRC" / "memo.txt", "m");
  WriteHostFile(desktop.DriveRoot('C') / "SRC" / "FOLD" / "x.txt", "x");
  static HWND hwndSrc;
  Then(desktop, [&desktop, &cases] {
    hwndSrc = OpenAt("C:\\SRC", 20, 40);
    Settle(desktop);
    // Every position is taken before the first press: pressing moves no entry.
    Then(desktop, [&desktop, &cases] {
      for (const Case& c : cases) {
        const POINT from = LabelOf(hwndSrc, c.pressed);
        desktop.Press(from.x, from.y);
        desktop.Move(from.x + c.dx, from.y + c.dy);
        Then(desktop, [c] {
          EXPECT_EQ(dragSourceWindow == hwndSrc, c.drags)
              << c.pressed << " moved by " << c.dx << "," << c.dy;
        });
        desktop.Release(from.x + c.dx, from.y + c.dy);
        Settle(desktop);  // input after the release, so no step runs before the drag sees it
      }
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(PostedDrops().empty()) << "nothing is dropped on its own window";
}

TEST(Drag, ThreeMarkedEntriesWithAFolderShowTheMultipleCursorAndDropOnlyTheTwoFiles) {
  TestDesktop desktop;
  Defaults(desktop);
  const std::filesystem::path src = desktop.DriveRoot('C') / "SRC";
  const std::filesystem::path dst = desktop.DriveRoot('C') / "DST";
  WriteHostFile(src / "a.txt", "alpha");
  WriteHostFile(src / "b.txt", "beta");
  WriteHostFile(src / "FOLD" / "inner.txt", "i");
  WriteHostFile(dst / "x.txt", "x");
  static HWND hwndSrc, hwndDst;
  Then(desktop, [&desktop] {
    hwndSrc = OpenAt("C:\\SRC", 20, 40);
    hwndDst = OpenAt("C:\\DST", 520, 40);
    Settle(desktop);
    Then(desktop, [&desktop] {
      desktop.Click(LabelOf(hwndSrc, "fold").x, LabelOf(hwndSrc, "fold").y, 1, kCtrl);
      desktop.Click(LabelOf(hwndSrc, "a.txt").x, LabelOf(hwndSrc, "a.txt").y, 1, kCtrl);
      // The third is marked by the press that starts the drag.
      const POINT from = PictureOf(hwndSrc, "b.txt");
      RECT client;
      GetClientRect(hwndDst, &client);
      POINT empty{client.right / 2, client.bottom - statusBarHeight - 20};
      ClientToScreen(hwndDst, &empty);
      desktop.Press(from.x, from.y, 1, kCtrl);
      desktop.Move(from.x, from.y + 6);
      MoveHeld(desktop, empty);
      Then(desktop, [] { EXPECT_EQ(GetCursor(), Cursor(kDropMultiple)); });
      desktop.Release(empty.x, empty.y);
      Settle(desktop);
      Then(desktop, [] {
        ASSERT_EQ(PostedDrops().size(), 1u);
        EXPECT_EQ(PostedDrops()[0], (std::vector<std::string>{"C:\\SRC\\a.txt", "C:\\SRC\\b.txt"}));
        EXPECT_TRUE(Lists(hwndDst, "a.txt"));
        EXPECT_TRUE(Lists(hwndDst, "b.txt"));
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(ReadHostFile(dst / "a.txt"), "alpha");
  EXPECT_EQ(ReadHostFile(dst / "b.txt"), "beta");
  EXPECT_FALSE(std::filesystem::exists(dst / "FOLD")) << "marked folders are never dropped";
}

// A window of another kind that takes dropped files and reads them as any program would.
struct ForeignDrop {
  std::vector<std::string> paths;
  POINT point{};
  POINT expected{};  // where the button came up, in the window's client coordinates
  BOOL inClient = FALSE;
  bool got = false;
  bool inFlashBack = false;  // the dropped file as a launched item, when the drop came
};
ForeignDrop& Foreign() {
  static ForeignDrop drop;
  return drop;
}

HWND CreateForeignWindow() {
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (msg != WM_DROPFILES) return DefWindowProc(hwnd, msg, wParam, lParam);
    HDROP hDrop = static_cast<HDROP>(wParam);
    ForeignDrop& drop = Foreign();
    drop.got = true;
    const UINT count = DragQueryFile(hDrop, 0xFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      char path[256];
      DragQueryFile(hDrop, i, path, sizeof path);
      drop.paths.push_back(path);
    }
    drop.inClient = DragQueryPoint(hDrop, &drop.point);
    const auto* entries = static_cast<const FlashBackEntry*>(GlobalLock(runfiles));
    for (int i = 0; entries != nullptr && i < runfileCount; ++i) {
      drop.inFlashBack = drop.inFlashBack || (std::string(entries[i].path) == "c:\\src\\memo.txt" &&
                                              entries[i].kind == kFlashBackLaunch);
    }
    if (entries != nullptr) GlobalUnlock(runfiles);
    DragFinish(hDrop);
    return 0;
  };
  wc.hInstance = hInstance;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "KaduTestForeign";
  RegisterClass(&wc);
  // Made for another module: a window of another program as far as the drag can tell.
  HWND hwnd = CreateWindow("KaduTestForeign", "Foreign", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 520, 400,
                           300, 200, HWND{}, HMENU{}, static_cast<HINSTANCE>(0x7777), nullptr);
  DragAcceptFiles(hwnd, TRUE);
  return hwnd;
}

TEST(Drag, WhereTheButtonComesUpDecidesWhatHappens) {
  enum Target {
    kProgram,
    kDocument,
    kShredder,
    kDriveIcon,
    kDesktop,
    kOwnFolder,
    kOwnEmpty,
    kForeign
  };
  struct Case {
    const char* name;
    Target target;
    DragCursor cursor;
    bool dropped;  // a drop block was posted
    bool alt = false;
  };
  const Case cases[] = {
      {"a program of another window", kProgram, kDropSingle, true},
      // Only a folder takes a move: a document stands for its window's directory.
      {"a document of another window, Alt held", kDocument, kMoveSingle, true, true},
      {"the shredder", kShredder, kDropSingle, true},
      {"a drive icon", kDriveIcon, kDropSingle, true},
      {"the desktop", kDesktop, kDropNotAllowed, false},
      {"a folder of its own window", kOwnFolder, kDropSingle, true},
      {"empty space in its own window", kOwnEmpty, kDropNotAllowed, false},
      {"a window of another kind", kForeign, kDropSingle, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDesktop desktop;
    Defaults(desktop);
    const std::filesystem::path root = desktop.DriveRoot('C');
    WriteHostFile(root / "SRC" / "memo.txt", "memo");
    WriteHostFile(root / "SRC" / "OWN" / "old.txt", "o");
    WriteHostFile(root / "BIN" / "SHOW.BAT", "@echo off\r\n");
    WriteHostFile(root / "BIN" / "readme.txt", "r");
    Foreign() = ForeignDrop{};
    // A batch file goes to the runner of DOS programs; the dry run starts nothing.
    setenv("KADU_WINRUNNER", "/bin/true", 1);
    static HWND hwndSrc, hwndBin, hwndForeign;
    Then(desktop, [&desktop, c] {
      hwndSrc = OpenAt("C:\\SRC", 20, 40);
      hwndBin = OpenAt("C:\\BIN", 520, 40);
      hwndForeign = CreateForeignWindow();
      platform::shell::SetDryLaunch(true);
      Settle(desktop);
      Then(desktop, [&desktop, c] {
        const POINT from = LabelOf(hwndSrc, "memo.txt");
        POINT to{};
        switch (c.target) {
          case kProgram: to = PictureOf(hwndBin, "show.bat"); break;
          case kDocument: to = PictureOf(hwndBin, "readme.txt"); break;
          case kShredder: to = Centre(hwndMain); break;
          case kDriveIcon: to = Centre(WindowsOfClass(kHardDriveClass).at(0)); break;
          case kDesktop: to = POINT{990, 300}; break;
          case kOwnFolder: to = PictureOf(hwndSrc, "own"); break;
          case kOwnEmpty: to = POINT{from.x + 200, from.y}; break;
          case kForeign: to = Centre(hwndForeign); break;
        }
        Foreign().expected = to;
        ScreenToClient(hwndForeign, &Foreign().expected);
        desktop.Press(from.x, from.y);
        desktop.Move(from.x + 10, from.y);
        if (c.alt) PressAltHeld(desktop, POINT{from.x + 12, from.y});
        MoveHeld(desktop, to);
        Then(desktop, [c] { EXPECT_EQ(GetCursor(), Cursor(c.cursor)); });
        desktop.Release(to.x, to.y, 1, c.alt ? kAlt : 0);
        if (c.alt) desktop.Release(to.x, to.y, kMiddle);
        Settle(desktop);
        Then(desktop, [c] {
          platform::shell::SetDryLaunch(false);
          EXPECT_EQ(PostedDrops().size(), c.dropped ? 1u : 0u);
          // The shredder's source window no longer lists what was deleted.
          if (c.target == kShredder) {
            EXPECT_FALSE(Lists(hwndSrc, "memo.txt"));
          }
        });
      });
    });
    EXPECT_EQ(desktop.Run(&WinMain), 0);
    unsetenv("KADU_WINRUNNER");
    const bool stays = c.target != kShredder;
    EXPECT_EQ(std::filesystem::exists(root / "SRC" / "memo.txt"), stays);
    EXPECT_EQ(std::filesystem::exists(root / "memo.txt"), c.target == kDriveIcon);
    EXPECT_EQ(std::filesystem::exists(root / "SRC" / "OWN" / "memo.txt"), c.target == kOwnFolder);
    EXPECT_EQ(std::filesystem::exists(root / "BIN" / "memo.txt"), c.target == kDocument)
        << "a program takes no copy";
    if (c.target == kProgram) {
      std::vector<TraceRecord> starts = RecordsOf(desktop.TraceLines(), "shellexecute");
      std::vector<TraceRecord> execs = RecordsOf(desktop.TraceLines(), "winexec");
      starts.insert(starts.end(), execs.begin(), execs.end());
      ASSERT_EQ(starts.size(), 1u) << "the program is started with the dropped file";
      const std::string line =
          starts[0].Get("command") + starts[0].Get("file") + " " + starts[0].Get("parameters");
      EXPECT_NE(line.find("C:\\BIN\\show.bat"), std::string::npos) << line;
      EXPECT_NE(line.find("C:\\SRC\\memo.txt"), std::string::npos) << line;
    }
    if (c.target == kForeign) {
      EXPECT_TRUE(Foreign().got);
      EXPECT_EQ(Foreign().paths, std::vector<std::string>{"C:\\SRC\\memo.txt"});
      EXPECT_TRUE(Foreign().inClient);
      EXPECT_EQ(Foreign().point.x, Foreign().expected.x) << "client coordinates";
      EXPECT_EQ(Foreign().point.y, Foreign().expected.y);
      EXPECT_TRUE(Foreign().inFlashBack) << "a drop on another program is remembered";
    } else {
      EXPECT_FALSE(Foreign().got);
    }
  }
}

// A run whose last step lets go of a drag: the program is told to quit only once it has done
// what the drop asked, so the copy is whole and not cancelled by the end of the run. The drag
// loop looks at the mouse and the keys in turn, and the release may come at any of them.
TEST(Drag, ARunThatEndsWithTheReleaseStillCopiesTheFileWhole) {
  std::string bytes(1000000, 'b');
  for (size_t i = 0; i < bytes.size(); i += 997) bytes[i] = static_cast<char>(i);
  for (int moves = 1; moves <= 3; ++moves) {
    SCOPED_TRACE(std::to_string(moves) + " move(s) over the window before the release");
    TestDesktop desktop;
    Defaults(desktop);
    const std::filesystem::path src = desktop.DriveRoot('C') / "SRC";
    const std::filesystem::path dst = desktop.DriveRoot('C') / "DST";
    WriteHostFile(src / "big.bin", bytes);
    std::filesystem::create_directories(dst);
    static HWND hwndSrc, hwndDst;
    Then(desktop, [&desktop, moves] {
      hwndSrc = OpenAt("C:\\SRC", 20, 40);
      hwndDst = OpenAt("C:\\DST", 520, 40);
      ASSERT_NE(hwndDst, HWND{});
      Settle(desktop);
      Then(desktop, [&desktop, moves] {
        const POINT from = LabelOf(hwndSrc, "big.bin");
        RECT client;
        GetClientRect(hwndDst, &client);
        POINT to{client.right / 2, client.bottom / 2};
        ClientToScreen(hwndDst, &to);
        desktop.Press(from.x, from.y);
        desktop.Move(from.x + 10, from.y);
        for (int i = moves; i > 0; --i) desktop.Move(to.x - i, to.y);
        desktop.Release(to.x - 1, to.y);
        desktop.Script("idle\ndump /dev/null\n");
      });
    });
    EXPECT_EQ(desktop.Run(&WinMain), 0);
    EXPECT_TRUE(ReadHostFile(dst / "big.bin") == bytes) << "the copy is missing or not whole";
    EXPECT_TRUE(ReadHostFile(src / "big.bin") == bytes);
  }
}

}  // namespace
