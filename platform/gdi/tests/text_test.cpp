/*
 * Checks how fonts are resolved and measured and what text leaves on the bitmap. A test typically
 * selects a font in dc, draws or measures, and compares the outcome with that font's own metrics
 * or with pixels read back through At and Inked, so that little depends on exact glyph shapes.
 * Sizes are exact where the request fixes them and relative elsewhere. The font selected in dc is
 * shared state: it must be replaced before it can be deleted, which is why the helpers and loops
 * put another one back.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/tests/gdi_fixture.h"

namespace platform::gdi {
namespace {

// Metrics and Width put dc's earlier font back before returning, so a test can measure one font
// while another stays selected, and can delete the measured one afterwards.
class TextTest : public GdiTest {
 protected:
  // A font as the program makes one from a point size at 96 pixels per inch.
  HFONT PointFont(int points, int weight = FW_NORMAL, const char* face = "Liberation Sans") {
    // Adding 36, half of 72, rounds to the nearest pixel: 10 points give 996 / 72 = 13, and 14
    // points give 1380 / 72 = 19. The minus sign asks for an em height instead of a cell height.
    int height = -((points * 96 + 36) / 72);
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
  }
  TEXTMETRIC Metrics(HFONT font) {
    HFONT old = SelectObject(dc, font);
    TEXTMETRIC tm;
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    SelectObject(dc, old);
    return tm;
  }
  int Width(HFONT font, const char* text) {
    HFONT old = SelectObject(dc, font);
    DWORD e = GetTextExtent(dc, text, static_cast<int>(std::strlen(text)));
    SelectObject(dc, old);
    // The extent packs the width in the low word and the height in the high word.
    return LOWORD(e);
  }
};

TEST_F(TextTest, PointSizesGiveCharacterHeights) {
  struct Case {
    int points, em;
  } cases[] = {{10, 13}, {12, 16}, {24, 32}};
  for (const Case& c : cases) {
    HFONT font = PointFont(c.points);
    ASSERT_NE(font, HFONT{}) << c.points;
    TEXTMETRIC tm = Metrics(font);
    // The height asked for is the em; the cell adds the internal leading on top.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.em) << c.points;
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAscent, 2 * tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_TRUE(DeleteObject(font));
  }
  // A positive height is the cell height.
  HFONT cell = CreateFont(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Liberation Sans");
  EXPECT_EQ(Metrics(cell).tmHeight, 20);
}

TEST_F(TextTest, ExtentsGrowWithSizeAndWeightAndLength) {
  HFONT small = PointFont(10), big = PointFont(14), bold = PointFont(10, FW_BOLD);
  const char* text = "Directory of C:\\WINDOWS";
  EXPECT_LT(Width(small, text), Width(big, text));
  EXPECT_LT(Width(small, text), Width(bold, text));
  EXPECT_LT(Width(small, "abc"), Width(small, "abcd"));
  EXPECT_EQ(Metrics(bold).tmWeight, FW_BOLD);
  SelectObject(dc, small);
  SIZE size;
  EXPECT_TRUE(GetTextExtentPoint(dc, text, 5, &size));
  // The count of 5 limits the measurement to the first five characters of the longer string.
  EXPECT_EQ(size.cx, Width(small, "Direc"));
  EXPECT_EQ(size.cy, Metrics(small).tmHeight);
  // Empty text has no width but still has the height of a line, so the packed result is not zero.
  EXPECT_EQ(GetTextExtent(dc, "", 0), static_cast<DWORD>(MAKELONG(0, size.cy)));
  // Synthesised styles: a face with no bold gets wider strokes all the same.
  HFONT mono = PointFont(10, FW_NORMAL, "DejaVu Sans Mono");
  HFONT boldMono = CreateFont(-13, 0, 0, 0, FW_HEAVY, 1, 1, 1, 0, 0, 0, 0, 0, "DejaVu Sans Mono");
  TEXTMETRIC tm = Metrics(boldMono);
  EXPECT_EQ(tm.tmItalic, 1);
  EXPECT_EQ(tm.tmUnderlined, 1);
  EXPECT_EQ(tm.tmStruckOut, 1);
  EXPECT_EQ(Metrics(mono).tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // fixed pitch: bit clear
}

TEST_F(TextTest, UninstalledFacesResolveToWorkingFonts) {
  for (const char* face : {"Arial", "NoSuchFace", "", "System"}) {
    HFONT font = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
    ASSERT_NE(font, HFONT{}) << face;
    SelectObject(dc, font);
    char name[LF_FACESIZE] = {};
    EXPECT_GT(GetTextFace(dc, sizeof name, name), 0) << face;
    EXPECT_GT(Width(font, "Hello"), 10) << face;
    SelectObject(dc, SystemFont());
  }
  // Arial's metric-compatible face is found, and the font tells which face it got.
  HFONT arial = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(dc, arial);
  char name[LF_FACESIZE] = {};
  GetTextFace(dc, sizeof name, name);
  EXPECT_STREQ(name, "Liberation Sans");
  // Four bytes hold three characters and the terminating zero; the returned length leaves the zero
  // out.
  EXPECT_EQ(GetTextFace(dc, 4, name), 3);
  EXPECT_STREQ(name, "Lib");
}

TEST_F(TextTest, SystemFontHasFixedMetrics) {
  SelectObject(dc, SystemFont());
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_GE(tm.tmAveCharWidth, 6);
  EXPECT_LE(tm.tmAveCharWidth, 9);
  char name[LF_FACESIZE];
  GetTextFace(dc, sizeof name, name);
  EXPECT_STREQ(name, "System");
}

struct Enumerated {
  std::vector<ENUMLOGFONT> faces;
  std::vector<int> types;
  // -1 never equals a number of faces, so by default the enumeration runs to its end.
  int stopAfter = -1;
};

// The enumeration goes on while this returns non-zero. With stopAfter at 2, the first call returns
// 1 and the second 0, which ends it. The record is copied into faces, so the results outlive the
// callback.
int Collect(const ENUMLOGFONT* elf, const NEWTEXTMETRIC* ntm, int type, LPARAM lParam) {
  auto* e = reinterpret_cast<Enumerated*>(lParam);
  e->faces.push_back(*elf);
  e->types.push_back(type);
  EXPECT_GT(ntm->tmHeight, 0);
  return static_cast<int>(e->faces.size()) == e->stopAfter ? 0 : 1;
}

TEST_F(TextTest, EveryEnumeratedFamilyIsCreatableAndMeasurable) {
  Enumerated all;
  // A null family name asks for one entry per family, and the result is the callback's last return
  // value: 1 here, 0 for the stopped run below.
  EXPECT_EQ(EnumFontFamilies(dc, nullptr, Collect, reinterpret_cast<LPARAM>(&all)), 1);
  ASSERT_GE(all.faces.size(), 3u);
  std::vector<std::string> names;
  for (size_t i = 0; i < all.faces.size(); ++i) {
    const LOGFONT& lf = all.faces[i].elfLogFont;
    names.push_back(lf.lfFaceName);
    EXPECT_EQ(all.types[i], TRUETYPE_FONTTYPE);
    LOGFONT ask{};
    ask.lfHeight = -16;
    std::strcpy(ask.lfFaceName, lf.lfFaceName);
    HFONT font = CreateFontIndirect(&ask);
    ASSERT_NE(font, HFONT{}) << lf.lfFaceName;
    SelectObject(dc, font);
    char got[LF_FACESIZE];
    GetTextFace(dc, sizeof got, got);
    EXPECT_STREQ(got, lf.lfFaceName);  // an installed family resolves to itself
    EXPECT_GT(LOWORD(GetTextExtent(dc, "Ag", 2)), 0) << lf.lfFaceName;
    // Without this the font would still be selected and DeleteObject would refuse it.
    SelectObject(dc, SystemFont());
    EXPECT_TRUE(DeleteObject(font));
  }
  // Each family once.
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  // Sorting brings equal names together, so std::unique returns the end unchanged only if there
  // are no duplicates.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Liberation Sans"), names.end());

  Enumerated two;
  two.stopAfter = 2;
  EXPECT_EQ(EnumFontFamilies(dc, nullptr, Collect, reinterpret_cast<LPARAM>(&two)), 0);
  EXPECT_EQ(two.faces.size(), 2u);

  Enumerated styles;
  // Given a family name, the enumeration calls back for each style of that family instead.
  EnumFontFamilies(dc, "Liberation Sans", Collect, reinterpret_cast<LPARAM>(&styles));
  EXPECT_GE(styles.faces.size(), 4u);  // regular, bold, italic, bold italic
}

TEST_F(TextTest, OpaqueTextPaintsItsCellTransparentTextOnlyItsGlyphs) {
  HFONT font = PointFont(12);
  SelectObject(dc, font);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  SetBkColor(dc, kBlue);
  SetTextColor(dc, kRed);
  ASSERT_TRUE(TextOut(dc, 2, 2, "Hi", 2));
  int w = LOWORD(GetTextExtent(dc, "Hi", 2));
  // The opaque fill covers columns 2 to 2 + w - 1 and rows 2 to 2 + tmHeight - 1; the checks below
  // take its far corner and the first pixels outside.
  EXPECT_EQ(At(2, 2), kBlue);  // the cell's corner is background
  EXPECT_EQ(At(2 + w - 1, 2 + tm.tmHeight - 1), kBlue);
  EXPECT_EQ(At(2 + w, 2), kWhite);
  EXPECT_EQ(At(2, 2 + tm.tmHeight), kWhite);
  int red = 0;
  // Glyph edges are blends of red and blue, so only fully covered pixels compare equal to kRed.
  for (int y = 2; y < 2 + tm.tmHeight; ++y)
    for (int x = 2; x < 2 + w; ++x) red += At(x, y) == kRed;
  EXPECT_GT(red, 10);

  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 2, 25, "Hi", 2);
  EXPECT_EQ(At(2, 25), kWhite);
  int inked = Inked(RECT{2, 25, 2 + w, 25 + tm.tmHeight});
  EXPECT_GT(inked, 10);
  // A painted background would ink the whole cell, so staying under half of it shows that only
  // glyphs were drawn.
  EXPECT_LT(inked, w * tm.tmHeight / 2);
}

// A line seen through a few columns (a window mostly under others) shows there exactly the
// pixels it shows whole, over a background of every shade, and nothing beside them.
TEST_F(TextTest, TextSeenThroughAFewColumnsShowsThereWhatItShowsWhole) {
  HFONT font = PointFont(10, FW_NORMAL, "Liberation Serif");
  SelectObject(dc, font);
  SetTextColor(dc, RGB(20, 90, 160));
  SetBkColor(dc, RGB(250, 240, 200));
  auto stripes = [&] {
    for (int x = 0; x < kWidth; ++x) {
      RECT column{x, 0, x + 1, kHeight};
      // Every third column has its own shade, such as RGB(240, 200, 15) at x = 60, and the others
      // are white. DrawTextRun prepares its blend table for a single background, so transparent
      // text here meets pixels that use the table as well as pixels that DrawGlyph blends one by
      // one.
      HBRUSH brush = CreateSolidBrush(x % 3 ? RGB(255, 255, 255) : RGB(x * 4, 200, 255 - x * 4));
      FillRect(dc, &column, brush);
      DeleteObject(brush);
    }
  };
  auto pixels = [&] {
    std::vector<COLORREF> all;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) all.push_back(At(x, y));
    return all;
  };
  const char* line = "Wide lines of text, wider than the bitmap";
  for (int mode : {OPAQUE, TRANSPARENT}) {
    SCOPED_TRACE(mode);
    SetBkMode(dc, mode);
    stripes();
    const std::vector<COLORREF> before = pixels();
    TextOut(dc, 2, 10, line, static_cast<int>(std::strlen(line)));
    const std::vector<COLORREF> whole = pixels();
    // Repainting the stripes wipes the whole line, so what is seen afterwards comes from the
    // clipped drawing alone.
    stripes();
    HRGN columns = CreateRectRgn(4, 0, 8, kHeight);
    HRGN right = CreateRectRgn(40, 0, 47, kHeight);
    CombineRgn(columns, columns, right, RGN_OR);
    SelectClipRgn(dc, columns);
    TextOut(dc, 2, 10, line, static_cast<int>(std::strlen(line)));
    // The clip has to go before the next mode's round, or stripes() would repaint only the two
    // strips.
    SelectClipRgn(dc, HRGN{0});
    const std::vector<COLORREF> seen = pixels();
    int inked = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const size_t i = static_cast<size_t>(y) * kWidth + x;
        const bool inside = (x >= 4 && x < 8) || (x >= 40 && x < 47);
        ASSERT_EQ(seen[i], inside ? whole[i] : before[i]) << x << "," << y;
        // Counting the pixels that changed inside the strips keeps the comparison from passing
        // when nothing was drawn at all.
        inked += inside && whole[i] != before[i];
      }
    }
    EXPECT_GT(inked, 20);
    DeleteObject(columns);
    DeleteObject(right);
  }
}

TEST_F(TextTest, DrawTextCentresAndMeasures) {
  HFONT font = PointFont(10);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  RECT box{0, 0, kWidth, kHeight};
  int h = DrawText(dc, "Ok", -1, &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  EXPECT_EQ(h, tm.tmHeight);
  // The ink sits in the middle rows and columns.
  int top = (kHeight - tm.tmHeight) / 2;
  EXPECT_EQ(Inked(RECT{0, 0, kWidth, top}), 0);
  EXPECT_EQ(Inked(RECT{0, top + tm.tmHeight, kWidth, kHeight}), 0);
  EXPECT_GT(Inked(RECT{0, top, kWidth, top + tm.tmHeight}), 0);
  EXPECT_EQ(Inked(RECT{0, 0, 20, kHeight}), 0);

  RECT calc{5, 5, 5, 5};
  // DT_CALCRECT draws nothing and resizes the rectangle from its top-left corner, which is why
  // right and bottom are checked against the starting 5, 5.
  EXPECT_EQ(DrawText(dc, "Ok", 2, &calc, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  EXPECT_EQ(calc.right - calc.left, LOWORD(GetTextExtent(dc, "Ok", 2)));
  EXPECT_EQ(calc.bottom, 5 + tm.tmHeight);
  // A prefix is not measured; a doubled one is one ampersand.
  RECT a{0, 0, 0, 0}, b{0, 0, 0, 0}, c{0, 0, 0, 0};
  DrawText(dc, "&Open", -1, &a, DT_CALCRECT | DT_SINGLELINE);
  DrawText(dc, "Open", -1, &b, DT_CALCRECT | DT_SINGLELINE);
  DrawText(dc, "&&Open", -1, &c, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(a.right, b.right);
  // DT_NOPREFIX makes both ampersands ordinary characters, hence two widths of one on top of
  // "Open".
  EXPECT_EQ(c.right, b.right + 2 * LOWORD(GetTextExtent(dc, "&", 1)));
  // Lines and word breaks.
  RECT lines{0, 0, 200, 0};
  // A lone \n and the pair \r\n each end one line, so the text has three.
  EXPECT_EQ(DrawText(dc, "one\ntwo\r\nthree", -1, &lines, DT_CALCRECT), 3 * tm.tmHeight);
  // One pixel less than two words need, so each of the three words gets a line of its own.
  RECT narrow{0, 0, LOWORD(GetTextExtent(dc, "word word", 9)) - 1, 0};
  EXPECT_EQ(DrawText(dc, "word word word", -1, &narrow, DT_CALCRECT | DT_WORDBREAK),
            3 * tm.tmHeight);
}

TEST_F(TextTest, DrawTextClipsToItsRectangleAndUnderlinesThePrefix) {
  SelectObject(dc, PointFont(10));
  SetBkMode(dc, TRANSPARENT);
  RECT box{10, 10, 20, 30};
  DrawText(dc, "WWWWWWWW", -1, &box, DT_SINGLELINE);
  EXPECT_GT(Inked(box), 0);
  EXPECT_EQ(Inked(RECT{20, 0, kWidth, kHeight}), 0);

  RECT plain{0, 30, kWidth, kHeight}, prefixed{0, 30, kWidth, kHeight};
  FillRect(dc, &plain, GetStockBrush(WHITE_BRUSH));
  DrawText(dc, "_o", -1, &plain, DT_SINGLELINE | DT_NOPREFIX);  // not drawn; measure only
  FillRect(dc, &plain, GetStockBrush(WHITE_BRUSH));
  DrawText(dc, "o", -1, &plain, DT_SINGLELINE);
  int without = Inked(plain);
  FillRect(dc, &plain, GetStockBrush(WHITE_BRUSH));
  DrawText(dc, "&o", -1, &prefixed, DT_SINGLELINE);
  // plain and prefixed are the same area, wiped white between drawings, so the extra ink is the
  // line under the o.
  EXPECT_GT(Inked(plain), without);
}

TEST_F(TextTest, OutlandishFontRequestsStayUsable) {
  LOGFONT lf{};
  lf.lfHeight = -100000;  // clamped, so a cache of glyph bitmaps stays bounded
  lf.lfWidth = 100000;
  std::memset(lf.lfFaceName, 'x', sizeof lf.lfFaceName);  // no terminating zero
  HFONT huge = CreateFontIndirect(&lf);
  ASSERT_NE(huge, HFONT{});
  SelectObject(dc, huge);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  EXPECT_GT(tm.tmHeight, 100);
  EXPECT_LT(tm.tmHeight, 2000);
  EXPECT_TRUE(TextOut(dc, 0, 0, "W", 1));
  LOGFONT back;
  EXPECT_EQ(GetObject(huge, sizeof back, &back), static_cast<int>(sizeof back));
  // The face name went in with all its bytes set to 'x'; the stored copy must end in a zero, or
  // reading it as a string would run past the array.
  EXPECT_EQ(back.lfFaceName[LF_FACESIZE - 1], '\0');
  HFONT tiny = CreateFont(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Liberation Sans");
  SelectObject(dc, tiny);
  EXPECT_TRUE(TextOut(dc, 0, 0, "W", 1));
  EXPECT_EQ(CreateFontIndirect(nullptr), HFONT{});
}

TEST_F(TextTest, TextOnAMonochromeBitmapIsBlackOrWhite) {
  // A memory DC starts with a monochrome bitmap, so the compatible bitmap made from it has one bit
  // per pixel too.
  HDC mono = CreateCompatibleDC(HDC{});
  HBITMAP bm = CreateCompatibleBitmap(mono, 40, 20);
  SelectObject(mono, bm);
  PatBlt(mono, 0, 0, 40, 20, WHITENESS);
  SelectObject(mono, PointFont(12));
  TextOut(mono, 0, 0, "Hg", 2);
  int black = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      COLORREF c = GetPixel(mono, x, y);
      // On a monochrome canvas DrawGlyph does not blend: coverage of 128 or more takes the text
      // colour, while 127 leaves the white pixel alone.
      EXPECT_TRUE(c == kBlack || c == kWhite);
      black += c == kBlack;
    }
  EXPECT_GT(black, 10);
  DeleteDC(mono);
}

TEST_F(TextTest, EllipsisAndCurrentPosition) {
  SelectObject(dc, PointFont(10));
  // Even unclipped, an ellipsis text ends inside its rectangle; without it the text runs on.
  RECT box{0, 0, 30, 20};
  DrawText(dc, "A long name that does not fit", -1, &box,
           DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
  EXPECT_GT(Inked(RECT{0, 0, 30, 20}), 0);
  EXPECT_EQ(Inked(RECT{30, 0, kWidth, 20}), 0);
  // The same text and box without the ellipsis: DT_NOCLIP now lets the ink pass column 30, so the
  // empty area above was due to the shortening.
  DrawText(dc, "A long name that does not fit", -1, &box, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(Inked(RECT{30, 0, kWidth, 20}), 0);

  SetTextAlign(dc, TA_UPDATECP);
  MoveTo(dc, 5, 25);
  // Under TA_UPDATECP the 0, 0 passed here is ignored: the text starts at the current position (5,
  // 25), and AlignText then moves x on by the text's width and leaves y as it was.
  TextOut(dc, 0, 0, "ab", 2);
  int w = LOWORD(GetTextExtent(dc, "ab", 2));
  EXPECT_EQ(GetCurrentPosition(dc), static_cast<DWORD>(MAKELONG(5 + w, 25)));
  EXPECT_GT(Inked(RECT{5, 25, 5 + w, kHeight}), 0);
}

}  // namespace
}  // namespace platform::gdi
