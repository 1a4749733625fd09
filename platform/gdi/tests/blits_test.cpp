#include "platform/gdi/tests/gdi_fixture.h"

namespace platform::gdi {
namespace {

class BlitTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    src = CreateCompatibleDC(dc);
    srcBitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    SelectObject(src, srcBitmap);
    // A 4x4 picture: red left half, blue right half, one black pixel at (0, 0).
    RECT left{0, 0, 2, 4}, right{2, 0, 4, 4};
    HBRUSH red = CreateSolidBrush(kRed), blue = CreateSolidBrush(kBlue);
    FillRect(src, &left, red);
    FillRect(src, &right, blue);
    SetPixel(src, 0, 0, kBlack);
    DeleteObject(red);
    DeleteObject(blue);
  }
  HDC src{};
  HBITMAP srcBitmap{};
};

TEST_F(BlitTest, BitBltCopiesWithRasterOperations) {
  EXPECT_TRUE(BitBlt(dc, 10, 10, 4, 4, src, 0, 0, SRCCOPY));
  EXPECT_EQ(At(10, 10), kBlack);
  EXPECT_EQ(At(11, 12), kRed);
  EXPECT_EQ(At(13, 13), kBlue);
  EXPECT_EQ(At(14, 13), kWhite);
  BitBlt(dc, 10, 10, 4, 4, src, 0, 0, SRCINVERT);  // x ^ x = 0
  EXPECT_EQ(At(11, 12), kBlack);
  BitBlt(dc, 10, 10, 4, 4, HDC{}, 0, 0, DSTINVERT);  // needs no source
  EXPECT_EQ(At(11, 12), kWhite);
  BitBlt(dc, 20, 20, 4, 4, src, 0, 0, SRCAND);  // white AND x = x
  EXPECT_EQ(At(22, 22), kBlue);
  BitBlt(dc, 20, 20, 4, 4, src, 0, 0, SRCPAINT);
  EXPECT_EQ(At(22, 22), kBlue);
  PatBlt(dc, 30, 30, 2, 2, BLACKNESS);
  EXPECT_EQ(At(31, 31), kBlack);
  PatBlt(dc, 30, 30, 2, 2, WHITENESS);
  EXPECT_EQ(At(31, 31), kWhite);
  SelectObject(dc, GetStockBrush(GRAY_BRUSH));
  PatBlt(dc, 30, 30, 2, 2, PATCOPY);
  EXPECT_EQ(At(30, 30), RGB(128, 128, 128));
  EXPECT_FALSE(PatBlt(dc, 0, 0, 2, 2, SRCCOPY));  // PatBlt has no source
  // Where the source has no pixels the destination stays as it was.
  BitBlt(dc, 40, 40, 8, 8, src, 2, 2, SRCCOPY);
  EXPECT_EQ(At(41, 41), kBlue);
  EXPECT_EQ(At(42, 41), kWhite);
  EXPECT_EQ(At(41, 42), kWhite);
}

TEST_F(BlitTest, StretchBltScalesUpAndDown) {
  EXPECT_TRUE(StretchBlt(dc, 0, 0, 8, 8, src, 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(At(0, 0), kBlack);
  EXPECT_EQ(At(1, 1), kBlack);
  EXPECT_EQ(At(2, 0), kRed);
  EXPECT_EQ(At(3, 7), kRed);
  EXPECT_EQ(At(4, 0), kBlue);
  EXPECT_EQ(At(7, 7), kBlue);
  EXPECT_EQ(At(8, 0), kWhite);
  // Shrinking in the default mode ANDs the dropped pixels, so the black pixel survives.
  EXPECT_TRUE(StretchBlt(dc, 20, 0, 2, 2, src, 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(At(20, 0), kBlack);
  EXPECT_EQ(At(21, 1), kBlue);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, 20, 0, 2, 2, src, 1, 0, 3, 4, SRCCOPY);
  EXPECT_EQ(At(20, 0), kRed);
  // A negative width mirrors.
  StretchBlt(dc, 30, 0, 4, 1, src, 3, 0, -4, 1, SRCCOPY);
  EXPECT_EQ(At(30, 0), kBlue);
  EXPECT_EQ(At(33, 0), kBlack);
}

TEST_F(BlitTest, MonochromeConvertsThroughTextAndBackgroundColours) {
  HDC mono = CreateCompatibleDC(dc);
  HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
  SelectObject(mono, mask);
  // Colour to monochrome: the source background colour becomes white, all else black.
  SetBkColor(src, kRed);
  BitBlt(mono, 0, 0, 4, 4, src, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mono, 1, 1), kWhite);
  EXPECT_EQ(GetPixel(mono, 3, 3), kBlack);
  EXPECT_EQ(GetPixel(mono, 0, 0), kBlack);
  // Monochrome to colour: black becomes the text colour, white the background colour.
  SetTextColor(dc, kBlue);
  SetBkColor(dc, kRed);
  BitBlt(dc, 0, 0, 4, 4, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(At(1, 1), kRed);
  EXPECT_EQ(At(3, 3), kBlue);
  DeleteDC(mono);
}

TEST_F(BlitTest, OverlappingBlitOnOneSurfaceReadsTheOldPixels) {
  for (int x = 0; x < 8; ++x) SetPixel(dc, x, 0, RGB(static_cast<BYTE>(x * 10), 0, 0));
  BitBlt(dc, 1, 0, 7, 1, dc, 0, 0, SRCCOPY);  // scroll right by one
  for (int x = 1; x < 8; ++x) EXPECT_EQ(At(x, 0), RGB(static_cast<BYTE>((x - 1) * 10), 0, 0));
}

TEST_F(BlitTest, DrawIconHonoursItsMask) {
  IconImage icon;
  icon.color.width = 2;
  icon.color.height = 2;
  // Opaque red, transparent (screen shows), transparent white (inverts), opaque black.
  icon.color.pixels = {0xFF0000, 0x000000, 0xFFFFFF, 0x000000};
  icon.mask = {0, 1, 1, 0};
  HICON h = CreateIconFromImage(icon);
  ASSERT_NE(h, HICON{});
  RECT back{0, 0, 2, 2};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &back, green);
  EXPECT_TRUE(DrawIcon(dc, 0, 0, h));
  EXPECT_EQ(At(0, 0), kRed);
  EXPECT_EQ(At(1, 0), RGB(0, 255, 0));
  EXPECT_EQ(At(0, 1), RGB(255, 0, 255));
  EXPECT_EQ(At(1, 1), kBlack);
  EXPECT_TRUE(DestroyIconObject(h));
  EXPECT_FALSE(DrawIcon(dc, 0, 0, h));
  icon.mask.pop_back();
  EXPECT_EQ(CreateIconFromImage(icon), HICON{});  // a mask that does not fit the picture
}

}  // namespace
}  // namespace platform::gdi
