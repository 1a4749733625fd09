// Decoded pictures as the platform passes them between modules: plain 32-bit pixels, top row
// first, with a transparency mask for icons and cursors. Decoders (platform/image) fill these;
// GDI turns them into bitmaps, icons and cursors.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// 0x00RRGGBB per pixel, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// An icon or cursor: the colour picture and its AND mask (1 = the screen shows through; a
// transparent pixel whose colour is not black inverts the screen, as Windows draws it).
struct IconImage {
  Image color;
  std::vector<uint8_t> mask;  // width * height entries, 0 or 1
  int hotspotX = 0;           // cursors only
  int hotspotY = 0;
};

}  // namespace platform
