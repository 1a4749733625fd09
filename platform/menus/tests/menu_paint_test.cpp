// Drawing a popup into an in-memory bitmap and looking at its pixels.
#include "platform/menus/menu_paint.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/menus/menus.h"
#include "platform/menus/menus_internal.h"

namespace platform::menus {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kGray = RGB(128, 128, 128);

// The values are matched to the members of MenuColors by position, so their order matters. The
// highlight pair and the gray differ from black, which lets a test tell by colour alone how an
// item was drawn.
MenuColors Win31Colors() {
  return MenuColors{kWhite, kBlack, kNavy, kWhite, kGray, kBlack};
}

// A test builds a menu, calls Paint once and then reads pixels. Paint overwrites dc_ and bitmap_,
// and TearDown deletes only the pair held at the end.
class MenuPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    gdi::ResetGdi();
    ResetMenus();
  }
  void TearDown() override {
    // The DC goes first because the bitmap is still selected into it. The checks cover a test that
    // ended before it reached Paint.
    if (dc_ != HDC{}) DeleteDC(dc_);
    if (bitmap_ != HBITMAP{}) DeleteObject(bitmap_);
    ResetMenus();
  }

  // Lays the menu out with the system font and paints it on a fresh red canvas, so pixels the
  // painter leaves alone stand out.
  void Paint(HMENU hMenu) {
    // The handle must name a live menu, as the result of Find is dereferenced unchecked.
    const Menu& menu = *Store().Find(hMenu);
    layout_ = LayoutPopup(menu, SystemMenuMetrics());
    dc_ = CreateCompatibleDC(HDC{});
    bitmap_ = CreateBitmap(layout_.width, layout_.height, 1, 32, nullptr);
    SelectObject(dc_, bitmap_);
    RECT all{0, 0, layout_.width, layout_.height};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc_, &all, red);
    DeleteObject(red);
    PaintPopup(dc_, menu, layout_, Win31Colors());
  }

  // How many pixels of the rectangle have the colour.
  int Count(const RECT& r, COLORREF color) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      // The comparison adds 1 or 0. Right and bottom are exclusive, so rectangles that share an
      // edge never count a pixel twice.
      for (int x = r.left; x < r.right; ++x) n += GetPixel(dc_, x, y) == color;
    }
    return n;
  }

  RECT CheckArea(size_t item) const {
    RECT r = layout_.items[item];
    r.right = r.left + layout_.checkMargin;
    return r;
  }
  // What remains of the item between its two margins. Accelerator text falls inside it too.
  RECT TextArea(size_t item) const {
    RECT r = layout_.items[item];
    r.left += layout_.checkMargin;
    r.right -= layout_.rightMargin;
    return r;
  }

  PopupLayout layout_;
  HDC dc_{};
  HBITMAP bitmap_{};
};

TEST_F(MenuPaint, FrameShadowSeparatorAndPlainItems) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, "&Restore");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, 2, "&Close\tAlt+F4");
  Paint(menu);
  const int w = layout_.width, h = layout_.height;
  EXPECT_EQ(GetPixel(dc_, 0, 0), kBlack);
  EXPECT_EQ(GetPixel(dc_, w - 2, h / 2), kBlack);  // frame
  EXPECT_EQ(GetPixel(dc_, w - 1, h / 2), kBlack);  // shadow
  EXPECT_EQ(GetPixel(dc_, w / 2, h - 1), kBlack);
  EXPECT_EQ(GetPixel(dc_, w - 1, 0), RGB(255, 0, 0));  // the corners the shadow leaves
  EXPECT_EQ(GetPixel(dc_, 0, h - 1), RGB(255, 0, 0));
  // One pixel of frame on the left and top, and frame plus shadow on the right and bottom,
  // surround this area. No red left in it means the painter covered the whole interior.
  EXPECT_EQ(Count(RECT{1, 1, w - 2, h - 2}, RGB(255, 0, 0)), 0);

  const RECT& sep = layout_.items[1];
  int mid = sep.top + (sep.bottom - sep.top) / 2;
  // The separator is a line one pixel high at half the item's height, and it must span the full
  // width of the item.
  EXPECT_EQ(Count(RECT{sep.left, mid, sep.right, mid + 1}, kBlack), sep.right - sep.left);
  EXPECT_EQ(Count(RECT{sep.left, sep.top, sep.right, mid}, kBlack), 0);

  // The limits on text are low counts because the exact number of pixels depends on the font's
  // glyphs.
  EXPECT_GT(Count(TextArea(0), kBlack), 20);  // text drawn
  EXPECT_EQ(Count(CheckArea(0), kBlack), 0);  // no check mark
  // The accelerator text stands in its own column.
  RECT accel = layout_.items[2];
  accel.left = layout_.columns[0].accelX;
  EXPECT_GT(Count(accel, kBlack), 10);
}

TEST_F(MenuPaint, HighlightCheckGrayAndPopupArrow) {
  HMENU sub = CreatePopupMenu();
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING | MF_CHECKED, 1, "Checked");
  AppendMenu(menu, MF_STRING | MF_GRAYED, 2, "Grayed");
  AppendMenu(menu, MF_POPUP, sub, "More");
  AppendMenu(menu, MF_STRING | MF_CHECKED, 3, "Lit");
  // No tracking loop runs here to highlight an item, so the flag is set on the stored item, before
  // Paint reads it.
  Store().Find(menu)->items[3].flags |= MF_HILITE;
  Paint(menu);

  EXPECT_GE(Count(CheckArea(0), kBlack), 15);  // the mark, in the margin
  EXPECT_GT(Count(TextArea(1), kGray), 10);
  // Gray must replace the normal text colour, not be drawn over it.
  EXPECT_EQ(Count(TextArea(1), kBlack), 0);
  RECT arrow = layout_.items[2];
  arrow.left = arrow.right - layout_.rightMargin;
  EXPECT_GE(Count(arrow, kBlack), 16);
  // The highlighted item: navy behind white text and a white check mark, nothing black.
  const RECT& lit = layout_.items[3];
  // Over half the item's area must be navy, so a highlight drawn only as an outline would fail.
  EXPECT_GT(Count(lit, kNavy), (lit.right - lit.left) * (lit.bottom - lit.top) / 2);
  EXPECT_GE(Count(CheckArea(3), kWhite), 15);
  EXPECT_GT(Count(TextArea(3), kWhite), 10);
  EXPECT_EQ(Count(lit, kBlack), 0);
}

TEST_F(MenuPaint, BitmapItemShowsTheBitmapAndInvertsWhenLit) {
  HDC screen = CreateCompatibleDC(HDC{});
  HBITMAP picture = CreateBitmap(20, 10, 1, 32, nullptr);
  HBITMAP old = SelectObject(screen, picture);
  RECT r{0, 0, 20, 10};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(screen, &r, green);
  DeleteObject(green);
  // A bitmap can be selected into only one DC at a time, so picture is released here before the
  // menu is painted.
  SelectObject(screen, old);
  DeleteDC(screen);

  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_BITMAP, 1, picture);
  AppendMenu(menu, MF_BITMAP, 2, picture);
  Store().Find(menu)->items[1].flags |= MF_HILITE;
  Paint(menu);
  EXPECT_EQ(layout_.items[0].bottom - layout_.items[0].top, 10);
  int x = layout_.items[0].left + layout_.checkMargin;
  // All 20 * 10 = 200 pixels must show, starting right after the check margin.
  EXPECT_EQ(Count(RECT{x, layout_.items[0].top, x + 20, layout_.items[0].bottom}, RGB(0, 255, 0)),
            200);
  // Inverting each channel turns green (0, 255, 0) into (255, 0, 255).
  EXPECT_EQ(Count(RECT{x, layout_.items[1].top, x + 20, layout_.items[1].bottom}, RGB(255, 0, 255)),
            200);
  // The fixture deletes only its own canvas, so the test frees the picture itself.
  DeleteObject(picture);
}

TEST_F(MenuPaint, TwentySevenRowsOfTheSystemFontFitA480LineScreen) {
  // Programs break long menus into columns of (screen height / text height) less an eighth.
  MenuMetrics metrics = SystemMenuMetrics();
  // The 27 below rests on this height: 480 / 16 = 30 rows, less an eighth rounded down to 3.
  ASSERT_EQ(metrics.textHeight, 16);
  Menu menu;
  for (int i = 0; i < 27; ++i) {
    MenuItem item;
    item.id = static_cast<UINT>(100 + i);
    item.text = "Face";
    menu.items.push_back(item);
  }
  // At 17 pixels a row, 27 rows take 459 and leave 21 for the frame. At 18 they would take 486 and
  // no longer fit.
  EXPECT_LE(LayoutPopup(menu, metrics).height, 480);
}

}  // namespace
}  // namespace platform::menus
