#include "platform/shellapi/exe_icon.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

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

// Hostile NE files, each a good program with one field broken: every read stays inside the file,
// and what comes back is no icon, or an icon that is whole.
TEST(ExtractIconImage, HostileNeResourceTables) {
  const std::vector<uint8_t> good = BuildNe(TwoGroups(), "Test");
  const size_t ne = 0x40, table = ne + (good[ne + 0x24] | (good[ne + 0x25] << 8));
  std::vector<Resource> resources;
  ASSERT_TRUE(ReadResources(good, resources));
  const size_t group = size_t(resources.front().data.data() - good.data());
  ASSERT_EQ(resources.front().typeId, kRtGroupIcon);
  // The 12-byte entries of the first type (the two groups) and the second (the four pictures).
  auto entries = [&](std::vector<uint8_t>& b, size_t field, uint32_t value) {
    for (size_t at :
         {table + 2 + 8, table + 2 + 8 + 12, table + 2 + 8 + 24 + 8, table + 2 + 8 + 24 + 8 + 12,
          table + 2 + 8 + 24 + 8 + 24, table + 2 + 8 + 24 + 8 + 36})
      Set16(b, at + field, value);
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
    bool iconSurvives;
  };
  const Case cases[] = {
      {"resource table past the end", [&](auto& b) { Set16(b, ne + 0x24, 0xFFF0); }, false},
      {"alignment shift of 65535", [&](auto& b) { Set16(b, table, 0xFFFF); }, false},
      {"a type claims 65535 resources", [&](auto& b) { Set16(b, table + 2 + 2, 0xFFFF); }, false},
      {"every resource starts past the end", [&](auto& b) { entries(b, 0, 0xFFFF); }, false},
      {"every length runs past the end (cut at it)", [&](auto& b) { entries(b, 2, 0xFFFF); }, true},
      // The two groups, four pictures and one other resource, and no end of the list after them.
      {"the file ends inside the type list",
       [&](auto& b) { b.resize(table + 2 + (8 + 2 * 12) + (8 + 4 * 12) + (8 + 12)); }, false},
      {"a group of 65535 pictures", [&](auto& b) { Set16(b, group + 4, 0xFFFF); }, false},
      {"a group naming pictures that do not exist",
       [&](auto& b) {
         for (size_t i = 0; i < 3; ++i) Set16(b, group + 6 + 14 * i + 12, 0x7777);
       },
       false},
      {"the NE header cut short", [&](auto& b) { b.resize(ne + 0x10); }, false},
      {"nothing but MZ", [&](auto& b) { b.resize(2); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    c.spoil(bad);
    IconImage icon;
    IconResult result = ExtractIconImage(bad, 0, 32, icon);
    EXPECT_EQ(result, c.iconSurvives ? IconResult::kIcon : IconResult::kNoIcon);
    if (result == IconResult::kIcon) {
      EXPECT_EQ(icon.color.pixels.size(), 32u * 32u);
      EXPECT_EQ(icon.mask.size(), 32u * 32u);
    }
    std::string description;
    ModuleDescription(bad, description);  // reads inside the file whatever it says
  }
}

// PE resource directories that point back at themselves: reading ends, and finds nothing that
// is not there.
TEST(ExtractIconImage, PeResourceDirectoriesThatLoop) {
  const std::vector<uint8_t> good = BuildPe(TwoGroups());
  const size_t root = 0x200;
  const size_t names = root + (good[root + 16 + 4] | (good[root + 16 + 5] << 8));
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  };
  const Case cases[] = {
      {"the first type's names are the root itself", root + 16 + 4, 0x80000000u},
      {"a name's languages are the root", names + 16 + 4, 0x80000000u},
      {"a name's languages are its own directory", names + 16 + 4,
       0x80000000u | uint32_t(names - root)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    Set32(bad, c.at, c.value);
    IconImage icon;
    IconResult result = ExtractIconImage(bad, 0, 32, icon);
    if (result == IconResult::kIcon) {
      EXPECT_EQ(icon.mask.size(), 32u * 32u);
    } else {
      EXPECT_EQ(result, IconResult::kNoIcon);
    }
  }
}

// The Windows programs found on this machine: the launchers that Python's packaging tools ship,
// wherever an interpreter keeps its library. None of them is in the source tree.
std::vector<std::filesystem::path> WindowsProgramsOfThisMachine() {
  namespace fs = std::filesystem;
  std::vector<fs::path> roots;
  auto addMatching = [&roots](const fs::path& dir, const std::string& prefix) {
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, error)) {
      if (e.path().filename().string().rfind(prefix, 0) == 0) roots.push_back(e.path());
    }
  };
  addMatching("/usr/lib", "python3");
  addMatching("/usr/local/lib", "python3");
  roots.push_back("/usr/share/python-wheels");
  // Interpreters a user installed, in the real home (tests run with a home of their own).
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
    std::error_code error;
    for (const fs::directory_entry& v :
         fs::directory_iterator(fs::path(user->pw_dir) / ".pyenv" / "versions", error))
      addMatching(v.path() / "lib", "python3");
  }
  std::vector<fs::path> found;
  for (const fs::path& root : roots) {
    std::error_code error;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      const fs::path& p = it->path();
      if (p.extension() == ".exe" && it->is_regular_file(error) && found.size() < 60)
        found.push_back(p);
    }
  }
  return found;
}

TEST(ExtractIconImage, RealWindowsProgramsOfThisMachine) {
  const std::vector<std::filesystem::path> programs = WindowsProgramsOfThisMachine();
  if (programs.empty())
    GTEST_SKIP() << "no Windows programs on this machine (Python's packaging tools ship some)";
  int withIcons = 0;
  for (const std::filesystem::path& path : programs) {
    SCOPED_TRACE(path.string());
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    ASSERT_EQ(Classify(bytes), Format::kPe);
    std::vector<Resource> resources;
    int count = CountIcons(bytes);
    EXPECT_GE(count, 0);
    for (int size : {16, 32, 64}) {
      IconImage icon;
      IconResult result = ExtractIconImage(bytes, 0, size, icon);
      if (count == 0) {
        EXPECT_EQ(result, IconResult::kNoIcon);
        continue;
      }
      ASSERT_EQ(result, IconResult::kIcon) << size;
      EXPECT_EQ(icon.color.width, size);
      EXPECT_EQ(icon.mask.size(), size_t(size) * size);
      // A real icon is a picture: some of it is drawn, and not all in one colour.
      bool opaque = false, varied = false;
      for (size_t i = 0; i < icon.mask.size(); ++i) {
        opaque = opaque || icon.mask[i] == 0;
        varied = varied || icon.color.pixels[i] != icon.color.pixels[0];
      }
      EXPECT_TRUE(opaque && varied) << size;
    }
    withIcons += count > 0;
  }
  std::printf("read %zu Windows programs of this machine, %d with icons\n", programs.size(),
              withIcons);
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
