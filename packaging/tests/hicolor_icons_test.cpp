// The hicolor icons are the program's icon resource drawn at each size by repeating or
// skipping whole pixels: every pixel of a size is the pixel of the drawing it stands on, with
// its transparency, so nothing is smoothed.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/image/decode.h"
#include "resources/pictures.h"

namespace {

struct Rgba {
  int size = 0;
  std::vector<uint8_t> pixels;  // 4 bytes a pixel
};

// Reads a PNG into rows of RGBA bytes, top row first. libpng converts whatever format the file
// has, so the test can index four bytes a pixel. A picture that is not square counts as a failed
// read, since one size describes both sides.
bool ReadRgba(const std::string& path, Rgba& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  out.size = static_cast<int>(image.width);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  bool ok = image.width == image.height &&
            png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

platform::IconImage ProgramIcon() {
  platform::IconImage icon;
  for (const platform::ResourceEntry& entry : PictureResources()) {
    // A resource name up to 0xFFFF is a number held in the pointer, so this test must come before
    // the pointer is read as a string.
    if (entry.type == platform::ResourceType::kIcon &&
        reinterpret_cast<uintptr_t>(entry.name) > 0xFFFF && std::string(entry.name) == "KADU") {
      platform::DecodeIcon(std::span(static_cast<const uint8_t*>(entry.data), entry.size), 0, 0,
                           icon);
    }
  }
  return icon;
}

TEST(HicolorIcons, EachSizeIsTheProgramsIconPixelForPixel) {
  const platform::IconImage icon = ProgramIcon();
  ASSERT_EQ(icon.color.width, 32);
  for (int size : {16, 32, 48, 64, 128}) {
    const std::string side = std::to_string(size);
    Rgba png;
    ASSERT_TRUE(
        ReadRgba(std::string(HICOLOR_DIR) + "/" + side + "x" + side + "/apps/kadu.png", png))
        << size;
    ASSERT_EQ(png.size, size);
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // Integer division picks the source pixel: at 48, x = 47 gives 47 * 32 / 48 = 31, the last
        // column; at 16, x = 5 gives 10, so every other column is skipped; at 128, x = 0 to 3 all
        // give 0.
        const size_t from = size_t(y * 32 / size) * 32 + size_t(x * 32 / size);
        const uint8_t* p = &png.pixels[(size_t(y) * size + x) * 4];
        const bool clear = icon.mask[from] != 0;
        ASSERT_EQ(p[3], clear ? 0 : 255) << size << " at " << x << "," << y;
        // The colour under a transparent pixel is not compared, only its alpha.
        if (clear) continue;
        ++opaque;
        const uint32_t c = icon.color.pixels[from];
        ASSERT_EQ((p[0] << 16) | (p[1] << 8) | p[2], static_cast<int>(c))
            << size << " at " << x << "," << y;
      }
    }
    EXPECT_GT(opaque, size * size / 4) << "a picture, not a blank, at " << size;
  }
}

}  // namespace
