/*
 * Loads a dump file whole, checks its header and sizes, then unpacks each pixel through the
 * header's colour masks into the surface's red, green, blue order. Each failed check sets a
 * message that begins with the path and returns before the surface is resized, so a refused dump
 * leaves the caller's picture as it was.
 */
#include "platform/examples/tests/xwd_image.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The header: 25 big-endian 32-bit fields, then the window name up to header_size.
enum Field {
  kHeaderSize,
  kFileVersion,
  kPixmapFormat,
  kPixmapDepth,
  kWidth,
  kHeight,
  kXOffset,
  kByteOrder,
  kBitmapUnit,
  kBitmapBitOrder,
  kBitmapPad,
  kBitsPerPixel,
  kBytesPerLine,
  kVisualClass,
  kRedMask,
  kGreenMask,
  kBlueMask,
  kBitsPerRgb,
  kColormapEntries,
  kColorCount,
  kFieldCount = 25
};
// Colour entries lie between the window name and the pixels; they are skipped, not read.
constexpr size_t kColorEntrySize = 12;
constexpr uint32_t kZPixmap = 2;

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Scales one masked channel to 8 bits. With mask 0xF800 a full channel is 31, shifted left by 3 to
// 248. A zero mask must leave early: countr_zero would give 32, and shifting by that is undefined.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  uint32_t value = (pixel & mask) >> std::countr_zero(mask);
  int bits = std::popcount(mask);
  return bits >= 8 ? value >> (bits - 8) : value << (8 - bits);
}

}  // namespace

bool ReadXwd(const std::string& path, platform::Surface& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened yields no bytes, so it ends here too.
  if (data.size() < kFieldCount * 4) {
    error = path + ": too short for an X window dump";
    return false;
  }
  uint32_t h[kFieldCount];
  for (int i = 0; i < kFieldCount; ++i) h[i] = BigEndian32(&data[i * 4]);
  if (h[kFileVersion] != 7 || h[kPixmapFormat] != kZPixmap ||
      (h[kBitsPerPixel] != 32 && h[kBitsPerPixel] != 24) || h[kWidth] == 0 || h[kHeight] == 0 ||
      h[kWidth] > 16384 || h[kHeight] > 16384) {
    error = path + ": not a true-colour X window dump of version 7";
    return false;
  }
  size_t offset = h[kHeaderSize] + static_cast<size_t>(h[kColorCount]) * kColorEntrySize;
  size_t bytesPerPixel = h[kBitsPerPixel] / 8;
  // Lines may be padded, so the stride can exceed the pixels' own bytes: 3 pixels of 24 bits need
  // 9.
  if (h[kBytesPerLine] < h[kWidth] * bytesPerPixel ||
      offset + static_cast<size_t>(h[kBytesPerLine]) * h[kHeight] > data.size()) {
    error = path + ": the dump is cut short";
    return false;
  }
  bool mostSignificantFirst = h[kByteOrder] == 1;
  out.Resize(static_cast<int>(h[kWidth]), static_cast<int>(h[kHeight]));
  for (uint32_t y = 0; y < h[kHeight]; ++y) {
    const uint8_t* row = &data[offset + static_cast<size_t>(y) * h[kBytesPerLine]];
    for (uint32_t x = 0; x < h[kWidth]; ++x) {
      const uint8_t* p = row + x * bytesPerPixel;
      uint32_t pixel = 0;
      for (size_t b = 0; b < bytesPerPixel; ++b) {
        // With three bytes, most significant first, the shifts run 16, 8, 0; otherwise 0, 8, 16.
        size_t shift = mostSignificantFirst ? (bytesPerPixel - 1 - b) * 8 : b * 8;
        pixel |= uint32_t{p[b]} << shift;
      }
      out.Row(static_cast<int>(y))[x] = (Channel(pixel, h[kRedMask]) << 16) |
                                        (Channel(pixel, h[kGreenMask]) << 8) |
                                        Channel(pixel, h[kBlueMask]);
    }
  }
  return true;
}
