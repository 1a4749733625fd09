/*
 * Exercises the calls that select, delete, save and query GDI objects and device contexts. The
 * tests rely on the state the fixture hands them: bitmap is selected in dc, and oldBitmap is the
 * handle it displaced. Much of the order of calls follows from one rule: an object selected in a
 * DC cannot be deleted, nor a bitmap selected elsewhere, until it is deselected, its DC is deleted
 * or an earlier state is restored. Refusals show as FALSE, zero or a null handle.
 */
#include "platform/gdi/tests/gdi_fixture.h"

namespace platform::gdi {
namespace {

TEST_F(GdiTest, SelectObjectReturnsThePreviousObjectOfEachKind) {
  HPEN red = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH blue = CreateSolidBrush(kBlue);
  HFONT font =
      CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Liberation Sans");
  ASSERT_NE(font, HFONT{});
  EXPECT_EQ(SelectObject(dc, red), GetStockPen(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, blue), GetStockBrush(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, font), SystemFont());
  EXPECT_EQ(SelectObject(dc, GetStockPen(BLACK_PEN)), red);
  EXPECT_EQ(SelectObject(dc, ToGdiObj(GetStockBrush(WHITE_BRUSH))), ToGdiObj(blue));
  EXPECT_EQ(SelectObject(dc, SystemFont()), font);
  // A memory DC starts with its 1x1 monochrome bitmap; selecting it back returns ours.
  BITMAP info;
  ASSERT_EQ(GetObject(oldBitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);
  EXPECT_EQ(SelectObject(dc, oldBitmap), bitmap);
}

TEST_F(GdiTest, DeleteObjectRefusesSelectedUnknownAndMistypedHandles) {
  HPEN pen = CreatePen(PS_SOLID, 2, kRed);
  SelectObject(dc, pen);
  EXPECT_FALSE(DeleteObject(pen));  // still selected: drawing must go on safely
  EXPECT_TRUE(LineTo(dc, 10, 10));
  SelectObject(dc, GetStockPen(BLACK_PEN));
  // The cast keeps the handle's value and changes only its C++ type, so the call has to notice
  // that the object behind it is a pen.
  EXPECT_FALSE(DeleteObject(static_cast<HBRUSH>(static_cast<WORD>(pen))));  // not a brush
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));  // already freed
  EXPECT_EQ(SelectObject(dc, pen), HPEN{});
  EXPECT_FALSE(DeleteObject(HGDIOBJ{}));

  // The bitmap selected in the DC cannot go until it is deselected or the DC is deleted.
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(GdiTest, StockObjectsSurviveDeleteObject) {
  for (int stock : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                    WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT}) {
    HGDIOBJ h = GetStockObject(stock);
    ASSERT_NE(h, HGDIOBJ{}) << stock;
    // Deleting a stock object reports success and yet frees nothing: the same handle comes back
    // and still answers.
    EXPECT_TRUE(DeleteObject(h)) << stock;
    EXPECT_EQ(GetStockObject(stock), h);
    // A null buffer asks only for the size of the object's data, which is positive for a live
    // object.
    EXPECT_GT(GetObject(h, 0, nullptr), 0) << stock;
  }
  EXPECT_EQ(GetStockObject(9), HGDIOBJ{});
  // WHITE_BRUSH is a valid stock index, but of a brush, so the pen getter returns a null handle.
  EXPECT_EQ(GetStockPen(WHITE_BRUSH), HPEN{});
  LOGBRUSH lb;
  GetObject(GetStockBrush(LTGRAY_BRUSH), sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
}

TEST_F(GdiTest, BitmapGoesIntoOneMemoryDCAtATime) {
  HDC other = CreateCompatibleDC(dc);
  EXPECT_EQ(SelectObject(other, bitmap), HBITMAP{});
  SelectObject(dc, oldBitmap);
  EXPECT_NE(SelectObject(other, bitmap), HBITMAP{});
  HDC screen = CreateScreenDC(POINT{}, Region(RECT{0, 0, 640, 480}));
  EXPECT_EQ(SelectObject(screen, bitmap), HBITMAP{});  // only memory DCs take bitmaps
  EXPECT_FALSE(DeleteDC(screen));                      // USER's DCs go back through USER
  EXPECT_TRUE(DestroyScreenDC(screen));
  EXPECT_FALSE(DestroyScreenDC(screen));
  EXPECT_TRUE(DeleteDC(other));
}

TEST_F(GdiTest, DisplayInformationAndCompatibleBitmaps) {
  HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(ic, HDC{});
  EXPECT_EQ(GetDeviceCaps(ic, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(ic, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(ic, HORZRES), Screen().Width());
  EXPECT_TRUE(GetDeviceCaps(ic, RASTERCAPS) & RC_STRETCHBLT);
  EXPECT_EQ(CreateIC("PRINTER", nullptr, nullptr, nullptr), HDC{});

  HBITMAP display =
      CreateBitmap(20, 10, GetDeviceCaps(ic, PLANES), GetDeviceCaps(ic, BITSPIXEL), nullptr);
  BITMAP info;
  GetObject(display, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 20);
  EXPECT_EQ(info.bmHeight, 10);
  // 20 pixels of 32 bits are 640 bits, or 80 bytes, a row with no padding.
  EXPECT_EQ(info.bmWidthBytes, 80);
  // A memory DC with its default bitmap makes monochrome bitmaps, as in Windows; the display
  // makes colour ones.
  HDC mem = CreateCompatibleDC(HDC{});
  GetObject(CreateCompatibleBitmap(mem, 8, 8), sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  GetObject(CreateCompatibleBitmap(ic, 8, 8), sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 32);
  EXPECT_EQ(CreateBitmap(-1, 5, 1, 32, nullptr), HBITMAP{});
  EXPECT_EQ(CreateBitmap(5, 5, 1, 7, nullptr), HBITMAP{});
  // At 4 bytes a pixel this asks for 40,000,000,000 bytes, a size that does not fit in 32 bits.
  EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), HBITMAP{});
  EXPECT_TRUE(DeleteDC(ic));
}

TEST_F(GdiTest, SaveDCAndRestoreDCBringBackAttributesAndObjects) {
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  int level = SaveDC(dc);
  EXPECT_EQ(level, 1);
  SelectObject(dc, pen);
  SetTextColor(dc, kBlue);
  SetBkMode(dc, TRANSPARENT);
  // -1 means the most recently saved state; restoring it also takes it off the stack, so the
  // second call below finds nothing.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetTextColor(dc), kBlack);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_TRUE(DeleteObject(pen));  // no longer selected anywhere
  EXPECT_FALSE(RestoreDC(dc, -1));
  // SetMapMode returns the mode it replaces, so the second call checks that the first took effect.
  EXPECT_EQ(SetMapMode(dc, MM_LOENGLISH), MM_TEXT);
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_LOENGLISH);
}

TEST_F(GdiTest, BitmapBitsRoundTrip) {
  // 0xA0 is 1010 in its top four bits, so pixels 0 and 2 of the first row are white; the second
  // byte of each row is padding.
  uint8_t mono[2 * 3] = {0xA0, 0, 0x00, 0, 0xFF, 0};  // rows of 4 pixels, word aligned
  HBITMAP m = CreateBitmap(4, 3, 1, 1, mono);
  HDC mem = CreateCompatibleDC(HDC{});
  SelectObject(mem, m);
  EXPECT_EQ(GetPixel(mem, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(mem, 1, 0), kBlack);
  EXPECT_EQ(GetPixel(mem, 2, 0), kWhite);
  EXPECT_EQ(GetPixel(mem, 3, 2), kWhite);
  uint8_t back[6] = {};
  EXPECT_EQ(GetBitmapBits(m, sizeof back, back), 6);
  EXPECT_EQ(back[0], 0xA0);
  EXPECT_EQ(back[4], 0xF0);  // the bits past the width read as zero

  // Each pixel is stored blue, green, red, unused, so 00 00 FF is red and FF 00 00 blue.
  uint8_t bgrx[8] = {0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0};
  EXPECT_EQ(SetBitmapBits(bitmap, sizeof bgrx, bgrx), 0);  // less than one row of 64 pixels
  HBITMAP two = CreateBitmap(2, 1, 1, 32, bgrx);
  SelectObject(mem, two);
  EXPECT_EQ(GetPixel(mem, 0, 0), kRed);
  EXPECT_EQ(GetPixel(mem, 1, 0), kBlue);
  DeleteDC(mem);
}

}  // namespace
}  // namespace platform::gdi
