#include "platform/shellapi/exe_icon.h"

#include <gtest/gtest.h>

#include "platform/shellapi/exe_file.h"
#include "platform/shellapi/tests/exe_builder.h"

namespace platform::exe {
namespace {

using namespace platform::testing;

// Two icon groups: the first with 16 x 16 and 32 x 32 pictures in 16 colours and a 32 x 32 in
// 256 colours (the one a 32-pixel request must get), the second with a single 16 x 16.
std::vector<TestResource> TwoGroups() {
  std::vector<TestResource> r = IconResources(
      {BuildTestIconDib(16, 16, 4), BuildTestIconDib(32, 32, 4), BuildTestIconDib(32, 32, 8)}, 1,
      1);
  std::vector<TestResource> second = IconResources({BuildTestIconDib(16, 16, 4)}, 2, 10);
  r.insert(r.end(), second.begin(), second.end());
  r.push_back({16, 1, {1, 2, 3, 4}});  // something else in between
  return r;
}

// The 8-bit picture's palette index (x + y) % 16 reads the same as the 4-bit one's, so the
// chosen picture is told apart by the palette: BuildTestIconDib(…, 8) has 256 entries, and both
// map index i to i * 0x0F0F0F; the size and the mask check the rest.
void ExpectTestIcon(const IconImage& icon, int size) {
  ASSERT_EQ(icon.color.width, size);
  ASSERT_EQ(icon.color.height, size);
  EXPECT_EQ(icon.color.pixels[size + 2], 3u * 0x0F0F0F);  // (2, 1)
  EXPECT_EQ(icon.mask[size], 1);                          // (0, 1): the transparent column
  EXPECT_EQ(icon.mask[size + 1], 0);
}

TEST(ExtractIconImage, FromNeAndPe) {
  for (const auto& [kind, file] : {std::pair{"NE", BuildNe(TwoGroups(), "Test Program")},
                                   std::pair{"PE", BuildPe(TwoGroups())}}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(CountIcons(file), 2);
    IconImage icon;
    ASSERT_EQ(ExtractIconImage(file, 0, 32, icon), IconResult::kIcon);
    ExpectTestIcon(icon, 32);
    ASSERT_EQ(ExtractIconImage(file, 1, 32, icon), IconResult::kIcon);  // 16 grown to 32
    EXPECT_EQ(icon.color.width, 32);
    EXPECT_EQ(icon.color.pixels[2 * 32 + 4], 3u * 0x0F0F0F);  // source (2, 1)
    EXPECT_EQ(ExtractIconImage(file, 2, 32, icon), IconResult::kNoIcon);
  }
}

TEST(ExtractIconImage, PicksTheDeepestPictureOfTheSize) {
  // The 8-bit picture here uses palette entries beyond 16, so only it gives this colour.
  DibPicture s;
  s.width = s.height = 32;
  s.bpp = 8;
  for (int i = 0; i < 256; ++i) s.palette.push_back(uint32_t(i) << 16);
  s.pixel = [](int, int) { return 200u; };
  s.transparent = [](int, int) { return false; };
  std::vector<uint8_t> file =
      BuildNe(IconResources({BuildTestIconDib(32, 32, 4), BuildDib(s)}, 1, 1), "x");
  IconImage icon;
  ASSERT_EQ(ExtractIconImage(file, 0, 32, icon), IconResult::kIcon);
  EXPECT_EQ(icon.color.pixels[0], 200u << 16);
}

TEST(ExtractIconImage, FilesThatAreNotProgramsOrHaveNoIcons) {
  IconImage icon;
  std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_EQ(ExtractIconImage(text, 0, 32, icon), IconResult::kNotProgram);
  EXPECT_EQ(CountIcons(text), -1);
  EXPECT_EQ(ExtractIconImage({}, 0, 32, icon), IconResult::kNotProgram);
  EXPECT_EQ(ExtractIconImage(BuildDosProgram(), 0, 32, icon), IconResult::kNoIcon);
  EXPECT_EQ(CountIcons(BuildDosProgram()), 0);
  EXPECT_EQ(ExtractIconImage(BuildNe({{16, 1, {0}}}, "no icons"), 0, 32, icon),
            IconResult::kNoIcon);
  std::vector<uint8_t> ico = BuildIcoFile({{BuildTestIconDib(32, 32), 32, 32, 16}});
  ASSERT_EQ(ExtractIconImage(ico, 0, 32, icon), IconResult::kIcon);
  ExpectTestIcon(icon, 32);
  EXPECT_EQ(ExtractIconImage(ico, 1, 32, icon), IconResult::kNoIcon);
}

TEST(ExtractIconImage, TruncatedPrograms) {
  // A cut file gives no icon, or one of the first group's pictures that survived whole (another
  // size scaled, when the best one was cut).
  for (const std::vector<uint8_t>& good : {BuildNe(TwoGroups(), "Test"), BuildPe(TwoGroups())}) {
    for (size_t n = 0; n < good.size(); n += 3) {
      std::vector<uint8_t> cut(good.begin(), good.begin() + n);
      IconImage icon;
      IconResult result = ExtractIconImage(cut, 0, 32, icon);
      if (n < 2) {
        EXPECT_EQ(result, IconResult::kNotProgram) << n;
      } else if (result == IconResult::kIcon) {
        EXPECT_EQ(icon.color.width, 32);
        EXPECT_EQ(icon.mask.size(), 32u * 32u);
      }
    }
    std::vector<uint8_t> headers(good.begin(), good.begin() + 0x100);  // no picture whole
    IconImage icon;
    EXPECT_EQ(ExtractIconImage(headers, 0, 32, icon), IconResult::kNoIcon);
  }
}

TEST(ExtractIconImage, PeOffsetsOutsideTheFile) {
  const std::vector<uint8_t> good = BuildPe(TwoGroups());
  const size_t opt = 0x40 + 24, section = opt + 224;
  struct Patch {
    size_t at;
    uint32_t value;
    int width;
    const char* what;
  };
  const Patch patches[] = {
      {section + 20, 0x7FFFFFF0, 4, "section data far past the end"},
      {section + 16, 16, 4, "section raw data ends after the root header"},
      {opt + 96 + 16, 0x90000000, 4, "resource directory at an unmapped address"},
      {0x200 + 12, 0xFFFF, 2, "root directory claims 65535 named entries"},
      {0x3C, 0xFFFFFFF0, 4, "new header past the end (reads as a DOS program)"},
      {0x40 + 6, 0xFFFF, 2, "65535 sections"},
  };
  for (const Patch& p : patches) {
    std::vector<uint8_t> bad = good;
    p.width == 2 ? Set16(bad, p.at, p.value) : Set32(bad, p.at, p.value);
    IconImage icon;
    EXPECT_EQ(ExtractIconImage(bad, 0, 32, icon), IconResult::kNoIcon) << p.what;
  }
  // Every data entry (RVA, size) moved past the section: the groups are gone.
  std::vector<uint8_t> bad = good;
  std::vector<Resource> resources;
  ASSERT_TRUE(ReadResources(good, resources));
  for (const Resource& r : resources) {
    uint32_t rva = 0x1000 + uint32_t(r.data.data() - good.data()) - 0x200;
    for (size_t at = 0x200; at + 8 <= bad.size(); at += 4) {
      uint32_t v =
          bad[at] | (bad[at + 1] << 8) | (bad[at + 2] << 16) | (uint32_t(bad[at + 3]) << 24);
      if (v == rva) Set32(bad, at, 0x7FFF0000);
    }
  }
  IconImage icon;
  EXPECT_EQ(ExtractIconImage(bad, 0, 32, icon), IconResult::kNoIcon);
  EXPECT_TRUE(ReadResources(bad, resources));
  EXPECT_TRUE(resources.empty());
}

TEST(ModuleDescription, FirstNonResidentName) {
  std::string text;
  ASSERT_TRUE(ModuleDescription(BuildNe({}, "Spatial Tool 1.0"), text));
  EXPECT_EQ(text, "Spatial Tool 1.0");
  ASSERT_TRUE(ModuleDescription(BuildNe({}, ""), text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(ModuleDescription(BuildDosProgram(), text));
  EXPECT_FALSE(ModuleDescription(BuildPe({}), text));
  std::vector<uint8_t> ne = BuildNe({}, "Spatial Tool 1.0");
  ne[ne[0x40 + 0x2C] | (ne[0x40 + 0x2D] << 8)] = 200;  // the text runs past the end
  EXPECT_FALSE(ModuleDescription(ne, text));
}

TEST(Classify, Formats) {
  EXPECT_EQ(Classify(BuildDosProgram()), Format::kDos);
  EXPECT_EQ(Classify(BuildNe({}, "x")), Format::kNe);
  EXPECT_EQ(Classify(BuildPe({})), Format::kPe);
  EXPECT_EQ(Classify(std::vector<uint8_t>{'M'}), Format::kNotExecutable);
  EXPECT_EQ(Classify(std::vector<uint8_t>{'M', 'Z'}), Format::kDos);
}

}  // namespace
}  // namespace platform::exe
