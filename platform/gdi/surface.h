// Surface: an in-memory RGB framebuffer. The desktop is one (the backends show it), and every
// GDI bitmap is one. Pixels are 0x00RRGGBB, rows top to bottom.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <vector>

#include "platform/types.h"

namespace platform {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, uint32_t fill = 0) { Resize(width, height, fill); }

  void Resize(int width, int height, uint32_t fill = 0) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint32_t* Data() { return pixels_.data(); }
  const uint32_t* Data() const { return pixels_.data(); }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  uint32_t Pixel(int x, int y) const { return Contains(x, y) ? Row(y)[x] : 0; }
  void SetPixel(int x, int y, uint32_t c) {
    if (Contains(x, y)) Row(y)[x] = c;
  }

  // Fills r, cut to the surface: one plain fill per row.
  void Fill(const RECT& r, uint32_t c) {
    int l = r.left < 0 ? 0 : r.left, t = r.top < 0 ? 0 : r.top;
    int rt = r.right > width_ ? width_ : r.right, b = r.bottom > height_ ? height_ : r.bottom;
    if (l >= rt) return;
    for (int y = t; y < b; ++y) FillPixels(Row(y) + l, rt - l, c);
  }

  // n pixels of c from p on. A pixel is 32 bits, as wchar_t is here: the C library's fill of
  // wide characters is the widest store loop the machine has, where std::fill_n stores a pixel
  // at a time.
  static void FillPixels(uint32_t* p, int n, uint32_t c) {
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    if (n > 0)
      std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(c), static_cast<size_t>(n));
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

// COLORREF (0x00BBGGRR) to a surface pixel (0x00RRGGBB) and back.
constexpr uint32_t ToPixel(COLORREF c) {
  return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}
constexpr COLORREF ToColorRef(uint32_t p) {
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

}  // namespace platform
