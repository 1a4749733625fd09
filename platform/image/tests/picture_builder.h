// Small DIBs, .bmp, .ico and .cur files written byte by byte for tests, so the decoders are
// checked against the file formats rather than against themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::testing {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void Set16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
inline void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Set16(b, at, v & 0xFFFF);
  Set16(b, at + 2, v >> 16);
}

struct DibPicture {
  int width = 0;
  int height = 0;
  int bpp = 8;
  bool topDown = false;
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  // A palette index for 1, 4 and 8 bits; 0x00RRGGBB for 24; 0xAARRGGBB for 32.
  std::function<uint32_t(int x, int y)> pixel;
  // Set for an icon image: the AND mask (true = transparent) follows the bits and the header
  // holds the doubled height.
  std::function<bool(int x, int y)> transparent;
};

inline size_t RowBytes(int width, int bpp) {
  return ((size_t(width) * bpp + 31) / 32) * 4;
}

inline std::vector<uint8_t> BuildDib(const DibPicture& s) {
  std::vector<uint8_t> b;
  const bool icon = bool(s.transparent);
  Put32(b, 40);
  Put32(b, uint32_t(s.width));
  Put32(b, uint32_t(s.topDown ? -s.height : (icon ? 2 * s.height : s.height)));
  Put16(b, 1);
  Put16(b, uint32_t(s.bpp));
  Put32(b, 0);  // BI_RGB
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, uint32_t(s.palette.size()));
  Put32(b, 0);
  for (uint32_t c : s.palette) Put32(b, c);
  size_t row = RowBytes(s.width, s.bpp);
  for (int r = 0; r < s.height; ++r) {
    int y = s.topDown ? r : s.height - 1 - r;
    std::vector<uint8_t> bits(row, 0);
    for (int x = 0; x < s.width; ++x) {
      uint32_t v = s.pixel(x, y);
      switch (s.bpp) {
        case 1: bits[x / 8] |= uint8_t((v & 1) << (7 - x % 8)); break;
        case 4: bits[x / 2] |= uint8_t((v & 0xF) << (x % 2 ? 0 : 4)); break;
        case 8: bits[x] = uint8_t(v); break;
        case 16: bits[2 * x] = uint8_t(v), bits[2 * x + 1] = uint8_t(v >> 8); break;
        case 24:
          bits[3 * x] = uint8_t(v), bits[3 * x + 1] = uint8_t(v >> 8);
          bits[3 * x + 2] = uint8_t(v >> 16);
          break;
        case 32:
          for (int k = 0; k < 4; ++k) bits[4 * x + k] = uint8_t(v >> (8 * k));
          break;
      }
    }
    b.insert(b.end(), bits.begin(), bits.end());
  }
  if (icon) {
    size_t maskRow = RowBytes(s.width, 1);
    for (int r = 0; r < s.height; ++r) {
      int y = s.height - 1 - r;
      std::vector<uint8_t> bits(maskRow, 0);
      for (int x = 0; x < s.width; ++x) {
        if (s.transparent(x, y)) bits[x / 8] |= uint8_t(1 << (7 - x % 8));
      }
      b.insert(b.end(), bits.begin(), bits.end());
    }
  }
  return b;
}

inline std::vector<uint8_t> BuildBmpFile(const DibPicture& s) {
  std::vector<uint8_t> dib = BuildDib(s);
  std::vector<uint8_t> b = {'B', 'M'};
  Put32(b, uint32_t(14 + dib.size()));
  Put32(b, 0);
  Put32(b, uint32_t(14 + 40 + 4 * s.palette.size()));
  b.insert(b.end(), dib.begin(), dib.end());
  return b;
}

struct IcoEntry {
  std::vector<uint8_t> image;  // an icon DIB (or any bytes, such as a PNG signature)
  int width = 0, height = 0, colors = 0;
  int field4 = 1, field6 = 0;  // planes and depth, or a cursor's hot spot
};

// type 1 for .ico, 2 for .cur.
inline std::vector<uint8_t> BuildIcoFile(const std::vector<IcoEntry>& entries, int type = 1) {
  std::vector<uint8_t> b;
  Put16(b, 0);
  Put16(b, uint32_t(type));
  Put16(b, uint32_t(entries.size()));
  size_t offset = 6 + 16 * entries.size();
  for (const IcoEntry& e : entries) {
    b.push_back(uint8_t(e.width));
    b.push_back(uint8_t(e.height));
    b.push_back(uint8_t(e.colors));
    b.push_back(0);
    Put16(b, uint32_t(e.field4));
    Put16(b, uint32_t(e.field6));
    Put32(b, uint32_t(e.image.size()));
    Put32(b, uint32_t(offset));
    offset += e.image.size();
  }
  for (const IcoEntry& e : entries) b.insert(b.end(), e.image.begin(), e.image.end());
  return b;
}

// A 16-colour icon image of w x h: colour index (x + y) % 16 of the standard VGA palette, with
// the left column transparent.
inline std::vector<uint8_t> BuildTestIconDib(int w, int h, int bpp = 4) {
  DibPicture s;
  s.width = w;
  s.height = h;
  s.bpp = bpp;
  for (int i = 0; i < (1 << (bpp < 8 ? bpp : 8)); ++i)
    s.palette.push_back(uint32_t(i * 0x0F0F0F) & 0xFFFFFF);
  s.pixel = [bpp](int x, int y) { return uint32_t((x + y) % (1 << (bpp < 8 ? bpp : 4))); };
  s.transparent = [](int x, int) { return x == 0; };
  return BuildDib(s);
}

}  // namespace platform::testing
