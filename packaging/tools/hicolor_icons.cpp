// hicolor_icons: writes the program's own icon, the "KADU" icon of its resources, as the PNG
// files of the desktop's hicolor icon theme: OUTDIR/<size>x<size>/apps/kadu.png for each size
// asked for. Every pixel of a size is the nearest pixel of the drawing, so the pixel art stays
// sharp at every size instead of being smoothed; the icon's mask becomes the alpha channel.
//
//   hicolor_icons OUTDIR 16 32 48 64 128
#include <png.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/decode.h"
#include "resources/pictures.h"

namespace {

constexpr std::string_view kIconName = "KADU";

bool SameName(const char* a, std::string_view b) {
  if (reinterpret_cast<uintptr_t>(a) <= 0xFFFF) return false;  // a numbered resource
  std::string_view name(a);
  if (name.size() != b.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != b[i]) return false;
  }
  return true;
}

// RGBA rows of the icon at size x size, each pixel the nearest one of the drawing.
std::vector<uint8_t> NearestRgba(const platform::IconImage& icon, int size) {
  const int sw = icon.color.width, sh = icon.color.height;
  std::vector<uint8_t> out(size_t(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    int sy = y * sh / size;
    for (int x = 0; x < size; ++x) {
      int sx = x * sw / size;
      size_t from = size_t(sy) * sw + sx;
      uint32_t c = icon.color.pixels[from];
      bool clear = icon.mask.size() == icon.color.pixels.size() && icon.mask[from] != 0;
      uint8_t* p = &out[(size_t(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(c >> 16);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c);
      p[3] = clear ? 0 : 255;
      if (clear) p[0] = p[1] = p[2] = 0;
    }
  }
  return out;
}

bool WriteRgbaPng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int size) {
  FILE* f = std::fopen(file.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = info != nullptr;
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) {
      png_write_row(png, const_cast<png_bytep>(&rgba[size_t(y) * size * 4]));
    }
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
    return 2;
  }
  platform::IconImage icon;
  bool found = false;
  for (const platform::ResourceEntry& entry : PictureResources()) {
    if (entry.type != platform::ResourceType::kIcon || !SameName(entry.name, kIconName)) continue;
    std::span<const uint8_t> bytes(static_cast<const uint8_t*>(entry.data), entry.size);
    found = platform::DecodeIcon(bytes, 0, 0, icon);  // the largest drawing, as it is
    break;
  }
  if (!found) {
    std::fprintf(stderr, "%s: the resources hold no icon %s\n", argv[0], kIconName.data());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "%s: bad size %s\n", argv[0], argv[i]);
      return 2;
    }
    std::string side = std::to_string(size);
    std::filesystem::path dir = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!WriteRgbaPng(dir / "kadu.png", NearestRgba(icon, size), size)) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (dir / "kadu.png").c_str());
      return 1;
    }
  }
  return 0;
}
