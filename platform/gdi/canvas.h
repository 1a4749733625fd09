// Canvas: one drawing call's view of a device context, resolved once per call: the surface it
// draws on, the offset from logical to surface coordinates, the clip as rectangles in surface
// coordinates, and the raster operations every primitive applies row by row.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_state.h"
#include "platform/gdi/surface.h"

namespace platform::gdi {

class Canvas {
 public:
  Canvas() = default;
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // False for unknown handles and for DCs that cannot draw (information contexts).
  bool Open(HDC hdc);

  HDC Handle() const { return hdc_; }
  bool OnScreen() const { return screen_; }
  Surface& Target() { return *surface_; }
  const Surface& Target() const { return *surface_; }
  bool Mono() const { return mono_; }
  const std::vector<RECT>& Clip() const { return clip_; }
  const RECT& ClipBounds() const { return clipBounds_; }
  int Dx() const { return dx_; }
  int Dy() const { return dy_; }
  POINT ToSurface(int x, int y) const { return POINT{x + dx_, y + dy_}; }
  RECT ToSurface(const RECT& r) const {
    return RECT{r.left + dx_, r.top + dy_, r.right + dx_, r.bottom + dy_};
  }
  // Cuts the clip further to r (surface coordinates), for DrawText and ExtTextOut clipping.
  void Restrict(const RECT& r);

  // A colour as this surface stores it (monochrome surfaces: black or white).
  uint32_t PixelOf(COLORREF c) const;

  // Row operations in surface coordinates, clipped.
  void FillRect(const RECT& r, uint32_t pixel, int rop2);
  void Span(int y, int x0, int x1, uint32_t pixel, int rop2);
  // Sets one pixel with a raster operation, clipped.
  void Plot(int x, int y, uint32_t pixel, int rop2);
  bool Visible(int x, int y) const;

  // Records that r (surface coordinates, already clipped) changed, for the screen's damage.
  void Touch(const RECT& r);

 private:
  HDC hdc_{};
  Surface* surface_ = nullptr;
  int dx_ = 0, dy_ = 0;
  std::vector<RECT> clip_;
  RECT clipBounds_{};
  bool mono_ = false;
  bool screen_ = false;
  RECT touched_{};
};

// Binary raster operation of pen and destination (R2_ codes 1..16).
inline uint32_t Rop2(int mode, uint32_t pen, uint32_t dst) {
  switch (mode) {
    case R2_COPYPEN: return pen;
    case R2_XORPEN: return (pen ^ dst) & 0xFFFFFF;
    case R2_NOT: return ~dst & 0xFFFFFF;
    case R2_NOP: return dst;
    default: break;
  }
  // The code minus one is the truth table of (pen, dst) bit pairs: bit (pen * 2 + dst).
  unsigned t = static_cast<unsigned>(mode - 1) & 15;
  uint32_t r = 0;
  if (t & 1) r |= ~pen & ~dst;
  if (t & 2) r |= ~pen & dst;
  if (t & 4) r |= pen & ~dst;
  if (t & 8) r |= pen & dst;
  return r & 0xFFFFFF;
}

// Ternary raster operation: the third byte of the ROP code is the truth table of (pattern,
// source, destination) bit triples: bit (pattern * 4 + source * 2 + destination).
inline uint32_t Rop3(uint8_t table, uint32_t p, uint32_t s, uint32_t d) {
  switch (table) {
    case 0xCC: return s;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0xF0: return p;
    case 0x55: return ~d & 0xFFFFFF;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    default: break;
  }
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(table & (1 << i))) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

inline uint8_t RopTable(DWORD rop) {
  return static_cast<uint8_t>(rop >> 16);
}
inline bool RopUsesSource(uint8_t t) {
  return ((t >> 2) & 0x33) != (t & 0x33);
}
inline bool RopUsesPattern(uint8_t t) {
  return ((t >> 4) & 0x0F) != (t & 0x0F);
}

// Nearest of black and white, as a monochrome device shows a colour.
inline uint32_t MonoPixel(uint32_t p) {
  int sum = static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF) +
            static_cast<int>(p & 0xFF);
  return sum >= 3 * 128 ? 0xFFFFFF : 0;
}

}  // namespace platform::gdi
