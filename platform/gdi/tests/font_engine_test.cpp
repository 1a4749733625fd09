/*
 * Checks two parts of the font code: the bold and italic made from a regular face, and the
 * conversion between the Windows-1252 code page and Unicode. The first compares metrics and glyph
 * coverage of fonts realised from one regular file, so it needs DejaVu Sans to be found on the
 * machine.
 */
#include "platform/gdi/font_engine.h"

#include <gtest/gtest.h>

namespace platform::gdi {
namespace {

// A regular face asked for bold or italic gets them synthesised.
class SynthesisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ResolveFace("DejaVu Sans", FW_NORMAL, false, regular));
    // If a bold or italic file had been picked, nothing would need synthesising and the
    // comparisons would mean nothing.
    ASSERT_EQ(regular.weight, FW_NORMAL);
    ASSERT_FALSE(regular.italic);
  }
  std::shared_ptr<FontInstance> Make(int weight, bool italic) {
    LOGFONT lf{};
    lf.lfHeight = -20;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    // Passing the file fixes the face, so a real bold or italic file can't be chosen instead.
    return RealizeFontFromFile(lf, regular);
  }
  // The mean column of a glyph's ink in its top and bottom quarters.
  static std::pair<double, double> InkColumns(const Glyph& g) {
    double top = 0, topN = 0, bottom = 0, bottomN = 0;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        int a = g.coverage[static_cast<size_t>(y * g.width + x)];
        // Columns are weighted by coverage and shifted by the glyph's left offset. With 16 rows,
        // the top quarter is rows 0 to 3 and the bottom one rows 12 to 15.
        if (y < g.height / 4) top += a * (x + g.left), topN += a;
        if (y >= g.height * 3 / 4) bottom += a * (x + g.left), bottomN += a;
      }
    return {top / topN, bottom / bottomN};
  }
  FaceFile regular;
};

TEST_F(SynthesisTest, BoldWidensAndItalicSlants) {
  auto plain = Make(FW_NORMAL, false), bold = Make(FW_BOLD, false), italic = Make(FW_NORMAL, true);
  ASSERT_TRUE(plain && bold && italic);
  EXPECT_EQ(bold->Metrics().tmWeight, FW_BOLD);
  EXPECT_GT(bold->Advance('m'), plain->Advance('m'));
  EXPECT_GT(bold->Metrics().tmAveCharWidth, plain->Metrics().tmAveCharWidth);
  auto ink = [](const Glyph& g) {
    long sum = 0;
    for (uint8_t a : g.coverage) sum += a;
    return sum;
  };
  EXPECT_GT(ink(bold->GlyphOf('l')), ink(plain->GlyphOf('l')) * 5 / 4);
  EXPECT_EQ(italic->Metrics().tmItalic, 1);
  auto [top, bottom] = InkColumns(italic->GlyphOf('l'));
  auto [plainTop, plainBottom] = InkColumns(plain->GlyphOf('l'));
  // An upright 'l' has its ink in nearly the same column at both ends, so a gap here comes from
  // the slant.
  EXPECT_GT(top - bottom, 1.5);
  EXPECT_NEAR(plainTop, plainBottom, 0.5);
}

TEST(FontCatalog, Windows1252MapsToUnicodeAndBack) {
  EXPECT_EQ(CodePointOf(0x80), U'\u20AC');
  EXPECT_EQ(CodePointOf(0xE9), U'\u00E9');
  EXPECT_EQ(CodePointOf('A'), U'A');
  EXPECT_EQ(AnsiToUtf8("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
  EXPECT_EQ(Utf8ToAnsi("caf\xc3\xa9 \xe2\x82\xac"), "caf\xe9 \x80");
  // Three bytes form one character, hence a single question mark.
  EXPECT_EQ(Utf8ToAnsi("\xe4\xb8\xad"), "?");  // outside the code page
  EXPECT_EQ(Utf8ToAnsi("\xc3"), "?");          // cut short
}

}  // namespace
}  // namespace platform::gdi
