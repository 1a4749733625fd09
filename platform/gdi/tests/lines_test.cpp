/*
 * Checks lines, outlines, fills and single pixels by drawing on the fixture's white 64x48 bitmap
 * and counting or reading pixels afterwards. Exact counts catch both missing and stray pixels. A
 * count sees only what differs from white, so colours are checked separately at chosen points.
 */
#include "platform/gdi/tests/gdi_fixture.h"

namespace platform::gdi {
namespace {

TEST_F(GdiTest, LineToLeavesOutItsEndPixel) {
  // Covers both horizontal directions, a vertical, an exact diagonal and a shallow line running
  // left.
  struct Case {
    POINT from, to;
  } cases[] = {{{2, 5}, {12, 5}},
               {{12, 7}, {2, 7}},
               {{3, 2}, {3, 20}},
               {{5, 5}, {15, 15}},
               {{20, 2}, {10, 7}}};
  for (const Case& c : cases) {
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, GetStockBrush(WHITE_BRUSH));
    MoveTo(dc, c.from.x, c.from.y);
    EXPECT_TRUE(LineTo(dc, c.to.x, c.to.y));
    EXPECT_EQ(At(c.from.x, c.from.y), kBlack);
    EXPECT_EQ(At(c.to.x, c.to.y), kWhite);
    // A line takes one pixel per step along its longer axis, the start included and the end left
    // out: (20, 2) to (10, 7) gives max(10, 5) = 10.
    int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
    EXPECT_EQ(Inked(all), steps);
    // The current position moves to the end point even though that pixel is not drawn.
    EXPECT_EQ(GetCurrentPosition(dc), static_cast<DWORD>(MAKELONG(c.to.x, c.to.y)));
  }
}

TEST_F(GdiTest, MoveToReturnsThePreviousPosition) {
  MoveTo(dc, 3, 4);
  // The old position comes back packed in one DWORD, x in the low word and y in the high word.
  EXPECT_EQ(MoveTo(dc, 7, 8), static_cast<DWORD>(MAKELONG(3, 4)));
  POINT prev;
  EXPECT_TRUE(MoveToEx(dc, 1, 1, &prev));
  EXPECT_EQ(prev.x, 7);
  EXPECT_EQ(prev.y, 8);
}

TEST_F(GdiTest, ThickPenIsCentredOnTheLine) {
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 128));
  SelectObject(dc, pen);
  MoveTo(dc, 10, 10);
  LineTo(dc, 30, 10);
  // A pen of width 3 adds one pixel on each side and at both ends, so 10 to 30 covers columns 9 to
  // 31.
  for (int x = 9; x <= 31; ++x) {
    for (int y = 9; y <= 11; ++y) EXPECT_EQ(At(x, y), RGB(0, 0, 128)) << x << "," << y;
  }
  EXPECT_EQ(At(20, 8), kWhite);
  EXPECT_EQ(At(20, 12), kWhite);
  EXPECT_EQ(At(32, 10), kWhite);
}

TEST_F(GdiTest, XorOutlineDrawnTwiceLeavesNoTrace) {
  // The drag outline: a closed five-point figure in a wide pen, drawn and erased with XOR.
  HPEN pen = CreatePen(PS_SOLID, 3, kRed);
  SelectObject(dc, pen);
  SetROP2(dc, R2_XORPEN);
  POINT box[5] = {{8, 8}, {40, 8}, {40, 30}, {8, 30}, {8, 8}};
  Polyline(dc, box, 5);
  // Edges meet here and the first point is repeated, so stamping straight to the bitmap would
  // invert this pixel several times.
  EXPECT_EQ(At(8, 8), RGB(0, 255, 255));  // white XOR red, once even at the corner
  EXPECT_EQ(At(24, 9), RGB(0, 255, 255));
  // Polyline doesn't fill the closed figure.
  EXPECT_EQ(At(24, 20), kWhite);
  Polyline(dc, box, 5);
  EXPECT_EQ(Inked(RECT{0, 0, kWidth, kHeight}), 0);
}

TEST_F(GdiTest, RectangleFillsInsideItsPenBorder) {
  HBRUSH brush = CreateSolidBrush(kBlue);
  SelectObject(dc, brush);
  Rectangle(dc, 10, 10, 20, 16);
  EXPECT_EQ(At(10, 10), kBlack);
  EXPECT_EQ(At(19, 15), kBlack);
  EXPECT_EQ(At(20, 15), kWhite);
  EXPECT_EQ(At(15, 12), kBlue);
  EXPECT_EQ(At(11, 11), kBlue);
  // The right and bottom edges are exclusive, so border and fill together cover 10 x 6 pixels.
  EXPECT_EQ(Inked(RECT{0, 0, kWidth, kHeight}), 60);
}

TEST_F(GdiTest, FillFrameAndInvertCoverExactlyTheirRectangle) {
  RECT r{5, 6, 15, 12};
  HBRUSH red = CreateSolidBrush(kRed);
  EXPECT_TRUE(FillRect(dc, &r, red));
  EXPECT_EQ(Inked(RECT{0, 0, kWidth, kHeight}), 60);
  EXPECT_EQ(At(14, 11), kRed);
  EXPECT_EQ(At(15, 11), kWhite);
  InvertRect(dc, &r);
  EXPECT_EQ(At(5, 6), RGB(0, 255, 255));
  InvertRect(dc, &r);
  EXPECT_EQ(At(5, 6), kRed);
  RECT frame{30, 30, 40, 35};
  EXPECT_TRUE(FrameRect(dc, &frame, GetStockBrush(BLACK_BRUSH)));
  // The top and bottom rows have 10 pixels each, and the sides add 2 in each of the 3 rows between
  // them.
  EXPECT_EQ(Inked(frame), 2 * 10 + 2 * 3);
  EXPECT_EQ(At(30, 34), kBlack);
  EXPECT_EQ(At(39, 30), kBlack);
  EXPECT_EQ(At(31, 31), kWhite);
  EXPECT_FALSE(FillRect(dc, &r, HBRUSH{}));
}

TEST_F(GdiTest, NullPenAndStyledPens) {
  SelectObject(dc, GetStockPen(NULL_PEN));
  MoveTo(dc, 0, 0);
  LineTo(dc, 30, 0);
  EXPECT_EQ(Inked(RECT{0, 0, kWidth, 1}), 0);
  HPEN dot = CreatePen(PS_DOT, 1, kBlack);
  SelectObject(dc, dot);
  SetBkMode(dc, TRANSPARENT);
  MoveTo(dc, 0, 2);
  LineTo(dc, 40, 2);
  // Two drawn and two skipped pixels in turn give 20 of 40; the bounds are loose, so another dot
  // spacing would pass too.
  int inked = Inked(RECT{0, 2, 40, 3});
  EXPECT_GT(inked, 10);
  EXPECT_LT(inked, 30);
}

TEST_F(GdiTest, SetPixelAndGetPixelStayInsideTheBitmap) {
  EXPECT_EQ(SetPixel(dc, 3, 4, kRed), kRed);
  EXPECT_EQ(At(3, 4), kRed);
  // Points just off the left and right edges are refused.
  EXPECT_EQ(SetPixel(dc, -1, 4, kRed), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, kWidth, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(HDC{}, 0, 0), CLR_INVALID);
}

TEST_F(GdiTest, EllipseStaysInItsBox) {
  SelectObject(dc, GetStockBrush(BLACK_BRUSH));
  Ellipse(dc, 10, 10, 30, 20);
  EXPECT_EQ(At(20, 15), kBlack);
  EXPECT_EQ(At(10, 10), kWhite);  // corners are outside
  // The strips on all four sides of the box must stay white, its exclusive right and bottom edges
  // included.
  EXPECT_EQ(Inked(RECT{0, 0, 10, kHeight}) + Inked(RECT{30, 0, kWidth, kHeight}), 0);
  EXPECT_EQ(Inked(RECT{0, 0, kWidth, 10}) + Inked(RECT{0, 20, kWidth, kHeight}), 0);
}

}  // namespace
}  // namespace platform::gdi
