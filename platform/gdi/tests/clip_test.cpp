/*
 * Checks that drawing on the shared screen surface is moved by a DC's origin and cut to its clip,
 * and that region handles combine as sets. The tests draw through a DC, or straight onto the
 * surface for the icon, and then read the framebuffer itself. Each test starts from a reset GDI
 * and a white 100x80 screen, so handles and pixels don't carry over.
 */
#include "platform/gdi/tests/gdi_fixture.h"

namespace platform::gdi {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGdi();
    Screen().Resize(100, 80, 0xFFFFFF);
  }
  void TearDown() override { ResetGdi(); }
  // Reads past any clip. Values are 0x00RRGGBB, so red is 0xFF0000, and a point off the surface
  // reads as 0, the same as black.
  static uint32_t Pixel(int x, int y) { return Screen().Pixel(x, y); }
};

TEST_F(ScreenTest, ScreenDCDrawsAtItsOriginAndOnlyInsideItsClip) {
  // A window's client area at (20, 10), 40x30, with its lower right quarter covered.
  Region visible(RECT{20, 10, 60, 40});
  // Leaves an L shape of two rectangles, which is why the clip box below is reported as complex.
  visible.Subtract(RECT{40, 25, 60, 40});
  HDC hdc = CreateScreenDC(POINT{20, 10}, visible);
  // Empties the damage gathered so far, so the later call reports the fill alone.
  TakeScreenDamage();
  RECT all{-50, -50, 200, 200};
  FillRect(hdc, &all, GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(Pixel(20, 10), 0u);
  EXPECT_EQ(Pixel(39, 39), 0u);
  EXPECT_EQ(Pixel(45, 30), 0xFFFFFFu);  // covered
  EXPECT_EQ(Pixel(19, 10), 0xFFFFFFu);
  EXPECT_EQ(Pixel(60, 10), 0xFFFFFFu);
  Region damage = TakeScreenDamage();
  EXPECT_EQ(damage.Bounds().left, 20);
  EXPECT_EQ(damage.Bounds().bottom, 40);
  EXPECT_TRUE(TakeScreenDamage().IsEmpty());

  // Logical (0,0) is the origin; reading back goes through the same clip.
  EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(0, 0, 0));
  // Logical (25, 20) is screen (45, 30), in the covered quarter.
  EXPECT_EQ(GetPixel(hdc, 25, 20), CLR_INVALID);
  RECT box;
  EXPECT_EQ(GetClipBox(hdc, &box), COMPLEXREGION);
  // The box is in logical coordinates: 60 - 20 = 40 and 40 - 10 = 30.
  EXPECT_EQ(box.right, 40);
  EXPECT_EQ(box.bottom, 30);

  // Moving the DC (a paint after the window moved) keeps its objects.
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  SelectObject(hdc, red);
  SetScreenDCClip(hdc, POINT{0, 0}, Region(RECT{0, 0, 10, 10}));
  MoveTo(hdc, 0, 5);
  LineTo(hdc, 50, 5);
  EXPECT_EQ(Pixel(9, 5), 0xFF0000u);
  EXPECT_EQ(Pixel(10, 5), 0xFFFFFFu);
  // A pen still selected into a DC can't be deleted.
  EXPECT_FALSE(DeleteObject(red));
  EXPECT_TRUE(DestroyScreenDC(hdc));
  EXPECT_TRUE(DeleteObject(red));  // released with the DC
}

TEST_F(ScreenTest, DCClipRegionNarrowsWhatUserAllows) {
  HDC hdc = CreateScreenDC(POINT{10, 10}, Region(RECT{10, 10, 50, 50}));
  // Logical 5 is screen 15, so the clip becomes 15 to 50 on both axes, still one rectangle. The
  // exclusion below cuts a hole at 20 to 30 in it.
  EXPECT_EQ(IntersectClipRect(hdc, 5, 5, 100, 100), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(hdc, 10, 10, 20, 20), COMPLEXREGION);
  RECT all{0, 0, 100, 100};
  FillRect(hdc, &all, GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(Pixel(14, 14), 0xFFFFFFu);  // outside the intersected rectangle
  EXPECT_EQ(Pixel(15, 15), 0u);
  EXPECT_EQ(Pixel(25, 25), 0xFFFFFFu);  // excluded
  EXPECT_EQ(Pixel(55, 55), 0xFFFFFFu);  // outside what USER allows
  // A null region drops the DC's own clip, and the hole can be painted again.
  EXPECT_EQ(SelectClipRgn(hdc, HRGN{}), SIMPLEREGION);
  FillRect(hdc, &all, GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(Pixel(25, 25), 0u);
  DestroyScreenDC(hdc);
}

TEST_F(ScreenTest, RegionsCombine) {
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15),
       r = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(r, a, b, RGN_AND), SIMPLEREGION);
  RECT box;
  GetRgnBox(r, &box);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.right, 10);
  // Two 10x10 squares share 25 pixels, leaving 150 of the 225 in their bounding box.
  EXPECT_EQ(CombineRgn(r, a, b, RGN_XOR), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(r, 7, 7));
  EXPECT_TRUE(PtInRegion(r, 2, 2));
  EXPECT_TRUE(PtInRegion(r, 12, 12));
  EXPECT_EQ(CombineRgn(r, a, a, RGN_DIFF), NULLREGION);
  EXPECT_EQ(CombineRgn(r, a, HRGN{}, RGN_OR), ERROR);
  EXPECT_TRUE(DeleteObject(a));
  EXPECT_FALSE(DeleteObject(a));
}

TEST_F(ScreenTest, IconImageDrawsThroughItsClip) {
  IconImage icon;
  icon.color.width = 3;
  icon.color.height = 1;
  icon.color.pixels = {0x00FF00, 0x00FF00, 0x00FF00};
  icon.mask = {0, 0, 0};
  // The icon covers columns 5 to 7, and the clip ends before column 6.
  DrawIconImage(Screen(), 5, 5, icon, Region(RECT{0, 0, 6, 100}));
  EXPECT_EQ(Pixel(5, 5), 0x00FF00u);
  EXPECT_EQ(Pixel(6, 5), 0xFFFFFFu);
}

}  // namespace
}  // namespace platform::gdi
