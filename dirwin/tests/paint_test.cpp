// paintFileList in a real window on the headless desktop: where entries go in each view, which
// entries get rectangles as the keys scroll the window, the label colours, the pictures and strip
// offsets, Full Display indentation, the beeps, and the device context left as it was.
#include "dirwin/tests/paint_fixture.h"
#include "resources/command_ids.h"
#include "shell/shell.h"

namespace {

using namespace paint_test;
using kadu_test::Settle;
using kadu_test::StopBeeps;
using kadu_test::Then;
using kadu_test::WriteHostFile;

bool RectIsZero(const EntryRect& r) {
  return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

void ExpectRect(const EntryRect& r, int left, int top, int width, int height) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, left + width);
  EXPECT_EQ(r.bottom, top + height);
}

// Whether the window shows, at (x, y), the w x h block of the bitmap that starts at srcX.
bool ShowsBitmapBlock(HWND hwnd, int x, int y, int w, int h, HBITMAP hBitmap, int srcX) {
  HDC hdcWindow = GetDC(hwnd);
  HDC hdcBitmap = CreateCompatibleDC(hdcWindow);
  HBITMAP hOld = SelectObject(hdcBitmap, hBitmap);
  bool same = true;
  for (int dy = 0; dy < h && same; ++dy) {
    for (int dx = 0; dx < w && same; ++dx)
      same = GetPixel(hdcWindow, x + dx, y + dy) == GetPixel(hdcBitmap, srcX + dx, dy);
  }
  SelectObject(hdcBitmap, hOld);
  DeleteDC(hdcBitmap);
  ReleaseDC(hwnd, hdcWindow);
  return same;
}

bool StripBlocksDiffer(int a, int b) {
  HDC hdc = CreateCompatibleDC(HDC{});
  HBITMAP hOld = SelectObject(hdc, hSmlIcoBitmap);
  bool differ = false;
  for (int y = 0; y < 16 && !differ; ++y) {
    for (int x = 0; x < 18 && !differ; ++x)
      differ = GetPixel(hdc, a + x, y) != GetPixel(hdc, b + x, y);
  }
  SelectObject(hdc, hOld);
  DeleteDC(hdc);
  return differ;
}

// A copy of the entry of the window's list with that label; an empty record when none has it.
FileEntry EntryLabelled(HWND hwnd, const char* label) {
  FileEntry copy{};
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  const auto* entries = static_cast<const FileEntry*>(GlobalLock(hList));
  if (entries == nullptr) return copy;
  for (int i = 0; i < GetStateNumber(hwnd, fileCount); ++i)
    if (lstrcmp(entries[i].label, label) == 0) copy = entries[i];
  GlobalUnlock(hList);
  return copy;
}

// A fixture directory C:\DEMO of a program, an associated document, another file and three
// folders, "open" of them shown expanded in Full Display, and every window listing one entry
// per row with the internal small pictures until its own menu says otherwise.
void MakeDemoDirectory(TestDesktop& desktop) {
  const std::filesystem::path demo = desktop.DriveRoot('C') / "DEMO";
  WriteHostFile(desktop.WindowsDirectory() / "win.ini", "[extensions]\ntxt=notepad.exe ^.txt\n");
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefDisplay]\nType=0\nIcon=0\n");
  WriteHostFile(demo / "kadu.ini",
                "[Display]\nSHOWdll=1\nSHOWassoc=1\n[FullDisplay]\nC:\\DEMO\\open=Chip\n");
  WriteHostFile(demo / "prog.exe", "MZ");
  WriteHostFile(demo / "notes.txt", "notes");
  WriteHostFile(demo / "data.xyz", "data");
  std::filesystem::create_directories(demo / "dir");
  std::filesystem::create_directories(demo / "shut");
  WriteHostFile(demo / "open" / "inside.xyz", "inside");
}

// Pixels of the given colour inside the label's own text box.
int LabelPixelsOf(HWND hwnd, const FileEntry& e, COLORREF colour) {
  int count = 0;
  for (int y = e.labelRect.top; y < e.labelRect.top + e.labelHeight; ++y) {
    for (int x = e.labelRect.left; x < e.labelRect.left + e.labelWidth; ++x)
      count += PixelAt(hwnd, x, y) == colour;
  }
  return count;
}

// Ten files and the parent entry, listed one per row, in a window a few rows high; the keys
// scroll it two rows down and back to the top.
TEST(PaintFileList, ListViewStoresRectanglesOfTheVisibleRowsOnly) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini",
                "[DefDisplay]\nType=0\nIcon=0\nSHOWassoc=1\n");
  for (int i = 0; i < 10; ++i)
    WriteHostFile(desktop.DriveRoot('C') / "DEMO" / ("file" + std::to_string(i) + ".txt"), "x");
  static HWND hwnd;
  static int drawn;
  Then(desktop, [&desktop] {
    hwnd = openDirectoryWindow("C:\\DEMO", HWND{});
    ASSERT_NE(hwnd, HWND{});
    ASSERT_EQ(GetStateNumber(hwnd, fileCount), 11);
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    const int frame = (window.bottom - window.top) - client.bottom;
    const int rowHigh = GetStateNumber(hwnd, rowHeight);
    const int clientHigh = statusBarHeight + 3 + 4 * rowHigh - rowHigh / 2;  // 3 rows and a half
    MoveWindow(hwnd, 10, 10, 400, frame + clientHigh, TRUE);
    drawn = (clientHigh - statusBarHeight - 3 + rowHigh - 1) / rowHigh;  // rows that start above
    ASSERT_EQ(drawn, 4);                                                 // the bottom
    SetActiveWindow(hwnd);
    SetFocus(hwnd);
    desktop.Key("Down");
    desktop.Key("Down");
    Then(desktop, [] {
      ASSERT_EQ(GetStateNumber(hwnd, topRow), 2);
      EXPECT_EQ(GetStateNumber(hwnd, firstVisible), 2);
      const int rowHigh = GetStateNumber(hwnd, rowHeight);
      const int nameHigh = GetStateNumber(hwnd, nameHeight);
      const int nameWide = GetStateNumber(hwnd, nameWidth);
      for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        FileEntry e = EntryAt(hwnd, i);
        if (i < 2 || i >= 2 + drawn) {
          EXPECT_TRUE(RectIsZero(e.iconRect));
          EXPECT_TRUE(RectIsZero(e.labelRect));
          continue;
        }
        const int y = (i - 2) * rowHigh;
        ExpectRect(e.iconRect, 3, y + (rowHigh - 16) / 2 + 2, 18, 16);
        ExpectRect(e.labelRect, 3 + 18 + 12, y + (rowHigh - nameHigh) / 2 + 2, nameWide, nameHigh);
      }
    });
    // Back to the top: the rectangles of the last paint are gone.
    desktop.Key("Home");
    Then(desktop, [] {
      ASSERT_EQ(GetStateNumber(hwnd, topRow), 0);
      EXPECT_EQ(GetStateNumber(hwnd, firstVisible), 0);
      EXPECT_FALSE(RectIsZero(EntryAt(hwnd, 0).iconRect));
      EXPECT_TRUE(RectIsZero(EntryAt(hwnd, drawn).iconRect));
      EXPECT_TRUE(RectIsZero(EntryAt(hwnd, drawn + 1).iconRect));
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(StopBeeps(desktop), 0u);
}

TEST(PaintFileList, IconViewPlacesCellsThatWrapAtTheRightEdge) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    ListOptions options;
    options.view = kIconView;
    HWND hwnd = CreateListWindow("C:\\DEMO ", 300, 300, options);
    SetList(hwnd, {File("one.txt", 1), File("two.txt", 2), File("three.txt", 3)});
    SetStateField(hwnd, nameWidth, 96);  // cells of 100 pixels
    ShowAndPaint(hwnd);
    const int rowHigh = GetStateField(hwnd, rowHeight);
    const int xs[3] = {5, 105, 5};
    const int ys[3] = {0, 0, rowHigh};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      FileEntry e = EntryAt(hwnd, i);
      ExpectRect(e.iconRect, xs[i] + (100 - 18) / 2, ys[i] + 3, 18, 16);
      ExpectRect(e.labelRect, xs[i] + (100 - e.labelWidth) / 2, ys[i] + 16 + 3, e.labelWidth,
                 e.labelHeight);
    }
    DestroyWindow(hwnd);

    // Rows that start below the usable height are not drawn: two rows of two fit here.
    hwnd = CreateListWindow("C:\\DEMO ", 300, statusBarHeight + 3 + rowHigh + 5, options);
    std::vector<TestEntry> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(File("f" + std::to_string(i), i));
    SetList(hwnd, seven);
    SetStateField(hwnd, nameWidth, 96);
    ShowAndPaint(hwnd);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(RectIsZero(EntryAt(hwnd, i).iconRect), i >= 4) << i;
    DestroyWindow(hwnd);

    // Narrower than one cell: every entry starts a row of its own, the first one included.
    hwnd = CreateListWindow("C:\\DEMO ", 60, 400, options);
    SetList(hwnd, {File("one.txt", 1), File("two.txt", 2)});
    SetStateField(hwnd, nameWidth, 96);
    ShowAndPaint(hwnd);
    EXPECT_EQ(EntryAt(hwnd, 0).iconRect.top, rowHigh + 3);
    EXPECT_EQ(EntryAt(hwnd, 1).iconRect.top, 2 * rowHigh + 3);
    DestroyWindow(hwnd);
  });
}

TEST(PaintFileList, MarkedLabelsAreDrawnInTheHighlightColoursInEveryView) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    ASSERT_NE(highlight, window);
    for (int view : {kListView, kIconView, kFullView}) {
      SCOPED_TRACE(view);
      ListOptions options;
      options.view = view;
      HWND hwnd = CreateListWindow("C:\\DEMO ", 400, 300, options);
      SetList(hwnd, {File("marked.txt", 10, 2, true), File("plain.txt", 10)});
      ShowAndPaint(hwnd);
      FileEntry marked = EntryAt(hwnd, 0);
      FileEntry plain = EntryAt(hwnd, 1);
      const int area = marked.labelWidth * marked.labelHeight;
      ASSERT_GT(area, 0);
      // Mostly the highlight behind the text, and the text itself in another colour.
      EXPECT_GT(LabelPixelsOf(hwnd, marked, highlight), area / 2);
      EXPECT_LT(LabelPixelsOf(hwnd, marked, highlight), area);
      EXPECT_EQ(LabelPixelsOf(hwnd, plain, highlight), 0);
      EXPECT_GT(LabelPixelsOf(hwnd, plain, window), plain.labelWidth * plain.labelHeight / 2);
      DestroyWindow(hwnd);
    }
  });
}

// The internal small pictures of a fixture directory, listed by the scan, in each view the
// window's own system-menu command chooses: programs, associated documents, other files and
// folders each take their block of the strip, and in Full Display a folder takes the closed or
// the open folder block as it is shown expanded or not.
TEST(PaintFileList, InternalSmallPicturesComeFromTheStripByKindAndExpansion) {
  TestDesktop desktop;
  MakeDemoDirectory(desktop);
  static HWND hwnd;
  Then(desktop, [&desktop] {
    for (int a : {0, 16, 32, 48, 65, 84}) {
      for (int b : {0, 16, 32, 48, 65, 84}) {
        if (a < b) {
          ASSERT_TRUE(StripBlocksDiffer(a, b)) << a << " and " << b;
        }
      }
    }
    hwnd = openDirectoryWindow("C:\\DEMO", HWND{});
    ASSERT_NE(hwnd, HWND{});
    MoveWindow(hwnd, 10, 10, 420, 420, TRUE);
    struct Case {
      UINT command;  // the view
      const char* label;
      int offset;
    };
    static const Case cases[] = {
        {kSysListDisplay, "prog.exe", 0},   {kSysListDisplay, "notes.txt", 16},
        {kSysListDisplay, "data.xyz", 32},  {kSysListDisplay, "dir", 48},
        {kSysListDisplay, "open", 48},      {kSysIconDisplay, "dir", 48},
        {kSysIconDisplay, "notes.txt", 16}, {kSysFullDisplay, "dir", 65},
        {kSysFullDisplay, "open", 84},      {kSysFullDisplay, "prog.exe", 0},
    };
    for (UINT view : {kSysListDisplay, kSysIconDisplay, kSysFullDisplay}) {
      // The item of the window's View menu, as a person picks it.
      Then(desktop, [view] { SendMessage(hwnd, WM_SYSCOMMAND, view, 0); });
      Settle(desktop);
      Then(desktop, [view] {
        for (const Case& c : cases) {
          if (c.command != view) continue;
          SCOPED_TRACE(std::string(c.label) + " in view " + std::to_string(view));
          const EntryRect r = EntryLabelled(hwnd, c.label).iconRect;
          ASSERT_FALSE(RectIsZero(r));
          EXPECT_TRUE(ShowsBitmapBlock(hwnd, r.left, r.top, 18, 16, hSmlIcoBitmap, c.offset));
        }
      });
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(StopBeeps(desktop), 0u);
}

// The same directory with each size of real pictures, in List and Full Display: the parent entry
// shows the parent folder's picture and, in Full Display, an expanded folder the open folder's,
// in place of the picture the scan gave them.
TEST(PaintFileList, SharedPicturesReplaceThoseOfTheParentAndOfExpandedFolders) {
  TestDesktop desktop;
  MakeDemoDirectory(desktop);
  static HWND hwnd;
  Then(desktop, [&desktop] {
    hwnd = openDirectoryWindow("C:\\DEMO", HWND{});
    ASSERT_NE(hwnd, HWND{});
    MoveWindow(hwnd, 10, 10, 500, 700, TRUE);
    for (int kind : {1, 2, 3}) {
      for (UINT view : {kSysListDisplay, kSysFullDisplay}) {
        Then(desktop, [kind, view] {
          SendMessage(hwnd, WM_SYSCOMMAND, view, 0);
          SendMessage(hwnd, WM_SYSCOMMAND, kSysInternalSmall + kind, 0);
        });
        Settle(desktop);
        Then(desktop, [kind, view] {
          SCOPED_TRACE("kind " + std::to_string(kind) + " view " + std::to_string(view));
          ASSERT_EQ(GetStateNumber(hwnd, iconKind), kind);
          const PictureSize size = kind == 1   ? kNormalPicture
                                   : kind == 2 ? kSmallPicture
                                               : kLargePicture;
          const bool full = view == kSysFullDisplay;
          struct Expected {
            const char* label;
            HBITMAP picture;
          };
          std::vector<Expected> expected = {
              {"open", sharedPictures[size][full ? kSelFolderIcon : kFolderIcon]},
              {"shut", sharedPictures[size][kFolderIcon]},
              {"data.xyz", sharedPictures[size][kFileIcon]}};
          if (!full) expected.push_back({"..", sharedPictures[size][kPFolderIcon]});
          int wide = 0, high = 0;
          iconExtentForKind(kind, &wide, &high);
          for (const Expected& x : expected) {
            FileEntry e = EntryLabelled(hwnd, x.label);
            EXPECT_EQ(e.hBitmap, x.picture) << x.label;
            EXPECT_EQ(e.iconRect.right - e.iconRect.left, wide) << x.label;
            EXPECT_TRUE(
                ShowsBitmapBlock(hwnd, e.iconRect.left, e.iconRect.top, wide, high, e.hBitmap, 0))
                << x.label;
          }
        });
      }
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(StopBeeps(desktop), 0u);
}

TEST(PaintFileList, FullDisplayIndentsEachEntryByItsDepthBelowTheWindowsDirectory) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    ListOptions options;
    options.view = kFullView;
    struct Case {
      const char* caption;
      const char* directory;  // as the entries' paths start
    } cases[] = {{"C:\\DEMO [LABEL]", "C:\\DEMO"}, {"C: [LABEL]", "C:"}, {"C:\\ [LABEL]", "C:"}};
    for (const Case& c : cases) {
      for (int kind : {0, 1}) {
        options.kind = kind;
        HWND hwnd = CreateListWindow(c.caption, 500, 400, options);
        std::string dir = c.directory;
        TestEntry games = Folder("games", true);
        games.path = dir + "\\games";
        TestEntry inner = File("chess.exe", 5, 3);
        inner.path = dir + "\\games\\chess.exe";
        TestEntry deeper = File("save.dat", 5);
        deeper.path = dir + "\\games\\saves\\save.dat";
        TestEntry readme = File("readme.txt", 5);
        readme.path = dir + "\\readme.txt";
        SetList(hwnd, {games, inner, deeper, readme});
        ShowAndPaint(hwnd);
        int step = 0, pictureHeight = 0;
        iconExtentForKind(kind, &step, &pictureHeight);
        EXPECT_EQ(EntryAt(hwnd, 0).iconRect.left, 0) << c.caption;
        EXPECT_EQ(EntryAt(hwnd, 1).iconRect.left, step) << c.caption;
        EXPECT_EQ(EntryAt(hwnd, 2).iconRect.left, 2 * step) << c.caption;
        EXPECT_EQ(EntryAt(hwnd, 3).iconRect.left, 0) << c.caption;
        // The label follows its picture.
        EXPECT_EQ(EntryAt(hwnd, 1).labelRect.left, step + step + 12) << c.caption;
        DestroyWindow(hwnd);
      }
    }
  });
}

TEST(PaintFileList, BeepsWithoutAListOrACaptionWordAndDrawsNothingForAnEmptyList) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [&] {
    HWND hwnd = CreateListWindow("C:\\DEMO ", 300, 200, ListOptions{});
    size_t before = desktop.Beeps().size();
    ShowAndPaint(hwnd);  // no list yet
    EXPECT_EQ(desktop.Beeps().size(), before + 1);

    SetList(hwnd, {});
    before = desktop.Beeps().size();
    ShowAndPaint(hwnd);
    EXPECT_EQ(desktop.Beeps().size(),
              before);  // an empty list is not a missing one
    EXPECT_EQ(GetStateField(hwnd, firstVisible), 0);

    SetList(hwnd, {File("a.txt", 1)});
    ShowAndPaint(hwnd);
    ASSERT_FALSE(RectIsZero(EntryAt(hwnd, 0).iconRect));
    SetWindowText(hwnd, " C:\\DEMO");
    before = desktop.Beeps().size();
    ShowAndPaint(hwnd);
    ASSERT_EQ(desktop.Beeps().size(), before + 3);
    for (size_t i = before; i < before + 3; ++i)
      EXPECT_EQ(desktop.Beeps()[i], static_cast<UINT>(MB_ICONHAND));
    DestroyWindow(hwnd);
  });
}

TEST(PaintFileList, LeavesTheFontMappingModeAndColoursOfTheDeviceContext) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateListWindow("C:\\DEMO ", 400, 200, ListOptions{});
    SetList(hwnd, {File("marked.txt", 10, 2, true), File("b.txt", 10)});
    ShowWindow(hwnd, SW_SHOW);
    HDC hdc = GetDC(hwnd);
    HFONT hMine = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HFONT hOriginal = SelectObject(hdc, hMine);
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetTextColor(hdc, RGB(1, 2, 3));
    SetBkColor(hdc, RGB(4, 5, 6));
    paintFileList(hwnd, hdc);
    EXPECT_EQ(GetMapMode(hdc), MM_ANISOTROPIC);
    EXPECT_EQ(GetTextColor(hdc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(hdc), RGB(4, 5, 6));
    EXPECT_EQ(SelectObject(hdc, hOriginal), hMine);
    ReleaseDC(hwnd, hdc);
    DeleteObject(hMine);
    DestroyWindow(hwnd);
  });
}

TEST(PaintFileList, NeverWalksPastTheListWhateverCountTheStateBlockHolds) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateListWindow("C:\\DEMO ", 400, 300, ListOptions{});
    SetList(hwnd, {File("a.txt", 10), File("b.txt", 20)});
    SetStateField(hwnd, fileCount, 500);
    ShowAndPaint(hwnd);
    EXPECT_FALSE(RectIsZero(EntryAt(hwnd, 1).iconRect));
    EXPECT_EQ(std::string(statusText).rfind("2 File(s), 30 Bytes Used", 0), 0u) << statusText;
    DestroyWindow(hwnd);
  });
}

}  // namespace
