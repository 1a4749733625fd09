#include "platform/image/decode.h"

#include <gtest/gtest.h>

#include "platform/image/tests/picture_builder.h"

namespace platform {
namespace {

using testing::BuildBmpFile;
using testing::BuildDib;
using testing::BuildIcoFile;
using testing::BuildTestIconDib;
using testing::DibPicture;
using testing::IcoEntry;

// A 5 x 3 picture whose pixel (x, y) has the colour Expected(x, y) in every format below.
uint32_t Expected(int x, int y) {
  return 0x102030u * uint32_t((x + 2 * y) % 4);
}

DibPicture Picture(int bpp, bool topDown) {
  DibPicture s;
  s.width = 5;
  s.height = 3;
  s.bpp = bpp;
  s.topDown = topDown;
  if (bpp == 1) {
    s.palette = {0, 0x102030};
    s.pixel = [](int x, int y) { return uint32_t((x + 2 * y) % 2); };
  } else if (bpp <= 8) {
    for (uint32_t i = 0; i < 4; ++i) s.palette.push_back(0x102030u * i);
    s.pixel = [](int x, int y) { return uint32_t((x + 2 * y) % 4); };
  } else {
    s.pixel = [](int x, int y) { return Expected(x, y) | 0xFF000000u; };
  }
  return s;
}

TEST(DecodeBmp, EveryDepthBothDirections) {
  for (int bpp : {1, 4, 8, 24, 32}) {
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(::testing::Message() << bpp << " bpp, top-down " << topDown);
      Image img;
      ASSERT_TRUE(DecodeBmp(BuildBmpFile(Picture(bpp, topDown)), img));
      ASSERT_EQ(img.width, 5);
      ASSERT_EQ(img.height, 3);
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
          uint32_t want = bpp == 1 ? 0x102030u * uint32_t((x + 2 * y) % 2) : Expected(x, y);
          EXPECT_EQ(img.pixels[y * 5 + x], want) << x << "," << y;
        }
      }
    }
  }
}

TEST(DecodeBmp, CoreHeaderAndSixteenBits) {
  // A 2 x 1 BITMAPCOREHEADER picture with a 3-byte palette.
  std::vector<uint8_t> core = {'B',  'M', 0, 0,  0,    0,    0,    0,    0,    0,    14 + 12 + 6,
                               0,    0,   0, 12, 0,    0,    0,    2,    0,    1,    0,
                               1,    0,   1, 0,  0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00,  // red, blue
                               0x40, 0,   0, 0};
  Image img;
  ASSERT_TRUE(DecodeBmp(core, img));
  EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0xFF0000, 0x0000FF}));

  DibPicture s;  // 16 bits, 5-5-5: pure red and pure blue
  s.width = 2;
  s.height = 1;
  s.bpp = 16;
  s.pixel = [](int x, int) { return x == 0 ? 0x7C00u : 0x001Fu; };
  ASSERT_TRUE(DecodeBmp(BuildBmpFile(s), img));
  EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0xFF0000, 0x0000FF}));
}

std::vector<uint8_t> RleFile(int compression, std::vector<uint8_t> data, int w, int h) {
  std::vector<uint8_t> b = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
  testing::Put32(b, 14 + 40 + 16 * 4);
  testing::Put32(b, 40);
  testing::Put32(b, uint32_t(w));
  testing::Put32(b, uint32_t(h));
  testing::Put16(b, 1);
  testing::Put16(b, compression == 1 ? 8 : 4);
  testing::Put32(b, uint32_t(compression));
  for (int i = 0; i < 3; ++i) testing::Put32(b, 0);
  testing::Put32(b, 16);
  testing::Put32(b, 0);
  for (uint32_t i = 0; i < 16; ++i) testing::Put32(b, i);  // index i has the colour i
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(DecodeBmp, RunLengthEncoded) {
  struct Case {
    int compression;
    std::vector<uint8_t> data;
    std::vector<uint32_t> want;  // 4 x 2, top row first
  };
  const Case cases[] = {
      // RLE8: bottom row a run of three 5s then an absolute 7; top row a jump then a 9.
      {1, {3, 5, 0, 3, 7, 8, 9, 0, 0, 0, 0, 2, 3, 0, 1, 9, 0, 1}, {0, 0, 0, 9, 5, 5, 5, 7}},
      // RLE4: bottom row alternating 1,2 for four pixels; top row absolute 3,4,5.
      {2, {4, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1}, {3, 4, 5, 0, 1, 2, 1, 2}},
  };
  for (const Case& c : cases) {
    Image img;
    ASSERT_TRUE(DecodeBmp(RleFile(c.compression, c.data, 4, 2), img)) << c.compression;
    EXPECT_EQ(img.pixels, c.want) << c.compression;
  }
}

TEST(DecodeBmp, HostileFilesAreRefused) {
  const std::vector<uint8_t> good = BuildBmpFile(Picture(8, false));
  Image img;
  ASSERT_TRUE(DecodeBmp(good, img));
  // Every truncation that cuts into the header, palette or bits fails cleanly.
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + n);
    EXPECT_FALSE(DecodeBmp(cut, img)) << n;
  }
  struct Patch {
    size_t at;
    uint32_t value;
    const char* what;
  };
  const Patch patches[] = {
      {10, 0xFFFFFFF0, "bits offset far past the end"},
      {14, 0x7FFFFFFF, "header size huge"},
      {18, 0xFFFFFFFB, "negative width"},
      {18, 100000, "width over the limit"},
      {22, 0, "zero height"},
      {14 + 14, 7, "7 bits per pixel"},
      {14 + 16, 9, "unknown compression"},
      {14 + 16, 2, "RLE4 on an 8-bit picture"},
  };
  for (const Patch& p : patches) {
    std::vector<uint8_t> bad = good;
    if (p.at == 14 + 14) {
      testing::Set16(bad, p.at, p.value);
    } else {
      testing::Set32(bad, p.at, p.value);
    }
    EXPECT_FALSE(DecodeBmp(bad, img)) << p.what;
  }
  EXPECT_FALSE(DecodeBmp(std::vector<uint8_t>{'X', 'M'}, img));
}

TEST(DecodeDib, IconImageWithMaskAndAlpha) {
  IconImage icon;
  ASSERT_TRUE(DecodeIconDib(BuildTestIconDib(4, 4), 0, 0, icon));
  ASSERT_EQ(icon.color.width, 4);
  ASSERT_EQ(icon.color.height, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(icon.color.pixels[y * 4 + x], uint32_t((x + y) % 16) * 0x0F0F0F);
      EXPECT_EQ(icon.mask[y * 4 + x], x == 0 ? 1 : 0);
    }
  }

  // 32 bits with alpha: alpha decides, whatever the AND mask says.
  DibPicture s;
  s.width = 2;
  s.height = 1;
  s.bpp = 32;
  s.pixel = [](int x, int) { return x == 0 ? 0x00FFFFFFu : 0xFF123456u; };
  s.transparent = [](int, int) { return false; };
  ASSERT_TRUE(DecodeIconDib(BuildDib(s), 0, 0, icon));
  EXPECT_EQ(icon.mask, (std::vector<uint8_t>{1, 0}));
  EXPECT_EQ(icon.color.pixels, (std::vector<uint32_t>{0, 0x123456}));

  // Without its AND mask an icon image of 4 bits is refused.
  std::vector<uint8_t> dib = BuildTestIconDib(4, 4);
  dib.resize(dib.size() - 4);
  EXPECT_FALSE(DecodeIconDib(dib, 0, 0, icon));
}

TEST(ChooseIconEntry, PicksSizeThenDepth) {
  const std::vector<IconEntryInfo> entries = {
      {16, 16, 4}, {32, 32, 4}, {32, 32, 8}, {48, 48, 32}, {0, 0, 32}};
  struct Case {
    int w, h, want;
  };
  const Case cases[] = {
      {32, 32, 2},    // exact size, deepest of the two
      {16, 16, 0},    // exact
      {24, 24, 2},    // nearest larger: the 32s, deepest
      {40, 40, 3},    // 48
      {256, 256, 4},  // 0 stands for 256
      {300, 300, 4},  // nothing larger: the largest
      {0, 0, 4},      // no size asked: the largest
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseIconEntry(entries, c.w, c.h), c.want) << c.w;
  EXPECT_EQ(ChooseIconEntry({}, 32, 32), -1);
}

TEST(ScaleIcon, BoxFilterKeepsShapesAndMask) {
  // 4 x 4: left half opaque white, right half transparent; the top-right quarter of the
  // transparent part is one opaque pixel (a minority, so its block stays transparent).
  IconImage icon;
  icon.color.width = icon.color.height = 4;
  icon.color.pixels.assign(16, 0);
  icon.mask.assign(16, 1);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) icon.color.pixels[y * 4 + x] = 0xFFFFFF, icon.mask[y * 4 + x] = 0;
  }
  icon.mask[3] = 0;
  icon.color.pixels[3] = 0x808080;
  icon.hotspotX = 3;
  icon.hotspotY = 2;
  IconImage half = ScaleIcon(icon, 2, 2);
  EXPECT_EQ(half.mask, (std::vector<uint8_t>{0, 1, 0, 1}));
  EXPECT_EQ(half.color.pixels[0], 0xFFFFFFu);
  EXPECT_EQ(half.hotspotX, 1);
  EXPECT_EQ(half.hotspotY, 1);
  IconImage twice = ScaleIcon(icon, 8, 8);
  EXPECT_EQ(twice.color.pixels[7], 0x808080u);  // nearest neighbour when growing
  EXPECT_EQ(twice.mask[7], 0);
}

TEST(DecodeIcon, ChoosesScalesAndKeepsHotSpot) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0, 0, 0};
  std::vector<uint8_t> ico = BuildIcoFile({{BuildTestIconDib(16, 16), 16, 16, 16},
                                           {BuildTestIconDib(32, 32, 8), 32, 32, 0},
                                           {png, 48, 48, 0}});
  IconImage icon;
  ASSERT_TRUE(DecodeIcon(ico, 32, 32, icon));
  EXPECT_EQ(icon.color.width, 32);
  EXPECT_EQ(icon.color.pixels[33], 2u * 0x0F0F0F);  // (1, 1) of the 32 x 32 image
  ASSERT_TRUE(DecodeIcon(ico, 16, 16, icon));
  EXPECT_EQ(icon.color.pixels[17], 2u * 0x0F0F0F);
  ASSERT_TRUE(DecodeIcon(ico, 48, 48, icon));  // the PNG is skipped; the 32 is grown
  EXPECT_EQ(icon.color.width, 48);
  ASSERT_TRUE(DecodeIcon(ico, 8, 8, icon));
  EXPECT_EQ(icon.color.width, 8);
  // From the 16 x 16 (the nearest larger): (0, 0) covers a 2 x 2 block whose left column is
  // transparent; a tie stays opaque, with the average of the opaque two, 1.5 steps of 0x0F.
  EXPECT_EQ(icon.mask[0], 0);
  EXPECT_EQ(icon.color.pixels[0], 0x161616u);

  std::vector<uint8_t> cur = BuildIcoFile({{BuildTestIconDib(32, 32), 32, 32, 0, 5, 7}}, 2);
  ASSERT_TRUE(DecodeIcon(cur, 32, 32, icon));
  EXPECT_EQ(icon.hotspotX, 5);
  EXPECT_EQ(icon.hotspotY, 7);
  ASSERT_TRUE(DecodeIcon(cur, 16, 16, icon));
  EXPECT_EQ(icon.hotspotX, 2);
  EXPECT_EQ(icon.hotspotY, 3);
}

TEST(DecodeIcon, HostileFilesAreRefused) {
  std::vector<uint8_t> good = BuildIcoFile({{BuildTestIconDib(16, 16), 16, 16, 16}});
  IconImage icon;
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + n);
    EXPECT_FALSE(DecodeIcon(cut, 32, 32, icon)) << n;
  }
  std::vector<uint8_t> bad = good;
  testing::Set32(bad, 6 + 12, 0xFFFFFFF0);  // image offset past the end
  EXPECT_FALSE(DecodeIcon(bad, 32, 32, icon));
  bad = good;
  testing::Set32(bad, 6 + 8, 0x7FFFFFFF);  // image size past the end
  EXPECT_FALSE(DecodeIcon(bad, 32, 32, icon));
  bad = good;
  testing::Set16(bad, 4, 5000);  // more entries than the file holds
  EXPECT_FALSE(DecodeIcon(bad, 32, 32, icon));
  bad = good;
  testing::Set16(bad, 2, 3);  // neither icon nor cursor
  EXPECT_FALSE(DecodeIcon(bad, 32, 32, icon));
}

}  // namespace
}  // namespace platform
