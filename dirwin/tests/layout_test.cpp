// computeLayout: cell and row sizes, entries per row and whole rows per page for the three views
// and four icon sizes.
#include "dirwin/tests/paint_fixture.h"

namespace {

using namespace paint_test;

// Checks the layout computation against a table of window sizes, name sizes, views and icon sizes,
// and then its refusal when the window has no file list. Each table row gives the inputs and the
// expected figures. The first test builds a new window for each row, writes the name size into the
// window's state, runs the computation and compares both the returned structure and the values
// stored in the window.
struct LayoutCase {
  const char* what;
  int view, kind;
  int clientWidth, clientHeight;
  int nameWide, nameHigh;
  // Expected:
  int iconWide, iconHigh, cell, perRow, rowHigh, rows;
};

// In the icon view a cell is the wider of name and icon plus a twentieth: 96 + 4 = 100. The cells
// share the width less 5, so 300 gives 295 / 100 = 2, and a window of 60 still gets one. A row is
// 16 + 7 + 20 + 7 = 50 high. With a status bar of 19, a height of 200 leaves 178, or three whole
// rows. The other views take the full width for one entry per row.
TEST(ComputeLayout, FollowsTheViewTheIconSizeAndTheClientArea) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    const int sb = statusBarHeight;  // 19 on the headless desktop
    const int sys = systemIconWidth;
    // The expected figures use the one size for both width and height, which holds just for square
    // icons.
    ASSERT_EQ(sys, systemIconHeight);
    // Whole-number division drops the rest: an icon of 32 gives 64 / 3 = 21.
    const int small = 2 * sys / 3;
    const LayoutCase cases[] = {
        // Two cells of 100 fit in 300 pixels: 5 + 3 x 100 would pass the edge.
        {"icon view, cells of 100", kIconView, 0, 300, 200, 96, 20, 18, 16, 100, 2, 50,
         (200 - sb - 3) / 50},
        {"icon view, exactly three cells", kIconView, 0, 305, 200, 96, 20, 18, 16, 100, 3, 50,
         (200 - sb - 3) / 50},
        {"icon view narrower than a cell", kIconView, 0, 60, 200, 96, 20, 18, 16, 100, 1, 50,
         (200 - sb - 3) / 50},
        {"icon view, no name width", kIconView, 1, 300, 300, 0, 15, sys, sys, sys + sys / 20,
         (300 - 5) / (sys + sys / 20), sys + 7 + 15 + 7, (300 - sb - 3) / (sys + 29)},
        {"list view, picture taller than the text", kListView, 0, 400, 300, 120, 10, 18, 16, 400, 1,
         24, (300 - sb - 3) / 24},
        {"list view, text taller than the picture", kListView, 0, 400, 300, 120, 30, 18, 16, 400, 1,
         34, (300 - sb - 3) / 34},
        {"full display, small icons", kFullView, 2, 250, 300, 120, 10, small, small, 250, 1,
         small + 8, (300 - sb - 3) / (small + 8)},
        {"full display, large icons", kFullView, 3, 250, 300, 120, 10, 2 * sys, 2 * sys, 250, 1,
         2 * sys + 8, (300 - sb - 3) / (2 * sys + 8)},
        // A window no higher than its status bar has room for no row at all.
        {"list view in a tiny window", kListView, 0, 100, 12, 60, 10, 18, 16, 100, 1, 24, 0},
        {"icon view in a tiny window", kIconView, 0, 100, 30, 60, 10, 18, 16, 63, 1, 40, 0},
    };
    for (const LayoutCase& c : cases) {
      SCOPED_TRACE(c.what);
      ListOptions options;
      options.view = c.view;
      options.kind = c.kind;
      HWND hwnd = CreateListWindow("C:\\DEMO ", c.clientWidth, c.clientHeight, options);
      // One entry is enough, but there has to be a list, as the computation fails without one.
      SetList(hwnd, {File("a.txt", 1)});
      // The name size is set directly, so the expected figures do not hang on how wide a.txt is in
      // the font.
      SetStateField(hwnd, nameWidth, static_cast<WORD>(c.nameWide));
      SetStateField(hwnd, nameHeight, static_cast<WORD>(c.nameHigh));
      HDC hdc = GetDC(hwnd);
      Layout layout{};
      EXPECT_TRUE(computeLayout(hwnd, hdc, &layout));
      ReleaseDC(hwnd, hdc);
      EXPECT_EQ(layout.iconWidth, c.iconWide);
      EXPECT_EQ(layout.iconHeight, c.iconHigh);
      EXPECT_EQ(layout.cellWidth, c.cell);
      EXPECT_EQ(layout.itemsPerRow, c.perRow);
      EXPECT_EQ(layout.rowHeight, c.rowHigh);
      EXPECT_EQ(layout.rowsPerPage, c.rows);
      // The row height and the rows per page are also kept in the window's state, and both copies
      // must agree.
      EXPECT_EQ(GetStateNumber(hwnd, rowHeight), c.rowHigh);
      EXPECT_EQ(GetStateNumber(hwnd, rowsPerPage), c.rows);
      DestroyWindow(hwnd);
    }
  });
}

TEST(ComputeLayout, WithoutAFileListBeepsAndChangesNothing) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [&] {
    HWND hwnd = CreateListWindow("C:\\DEMO ", 300, 200, ListOptions{});
    // Recognizable values that the failed call must leave in place.
    SetStateField(hwnd, rowHeight, 77);
    SetStateField(hwnd, rowsPerPage, 5);
    // Counted beforehand, so that just the beep of the failed call is measured.
    const size_t beepsBefore = desktop.Beeps().size();
    HDC hdc = GetDC(hwnd);
    // Six different numbers, so that a write to the checked first or last field would show.
    Layout layout{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(computeLayout(hwnd, hdc, &layout));
    EXPECT_EQ(layout.cellWidth, 1);
    EXPECT_EQ(layout.rowsPerPage, 6);
    ReleaseDC(hwnd, hdc);
    // Stops here if no beep was added, since the next line reads the last one.
    ASSERT_EQ(desktop.Beeps().size(), beepsBefore + 1);
    EXPECT_EQ(desktop.Beeps().back(), static_cast<UINT>(MB_ICONHAND));
    EXPECT_EQ(GetStateField(hwnd, rowHeight), 77);
    EXPECT_EQ(GetStateField(hwnd, rowsPerPage), 5);
    DestroyWindow(hwnd);
  });
}

}  // namespace
