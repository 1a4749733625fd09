// Bitmap objects: creation in the display's format or monochrome, their bits in the 16-bit
// layout (rows top down, each rounded up to a word), and DrawIcon.
#include <algorithm>
#include <cstring>

#include "platform/gdi/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// Bigger bitmaps are refused: 64 million pixels is 256 MB already.
constexpr int kMaxSide = 16384;
// The side limit alone would admit 16384 by 16384, which is 268 million pixels, so the area is
// limited as well.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

bool SupportedDepth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}
// Depths whose bits SetBitmapBits and GetBitmapBits exchange.
bool ExchangeableDepth(const BitmapObject& bm) {
  return bm.planes == 1 && (bm.bitsPixel == 1 || bm.bitsPixel == 24 || bm.bitsPixel == 32);
}

// Bytes in one row, rounded up to 16 bits: 17 pixels at 1 bit take 4 bytes, 3 pixels at 24 bits
// take 10 rather than 9.
long RowBytes(int width, int bits) {
  return ((static_cast<long>(width) * bits + 15) / 16) * 2;
}

// Pixels are held as 32-bit values whatever the depth; planes and bits are just recorded, and
// decide how the bits are packed on exchange. A zero side yields the shared default bitmap instead
// of a new object, so callers must check for it before they write.
HBITMAP NewBitmap(int width, int height, int planes, int bits) {
  if (width == 0 || height == 0) return State().defaultBitmap;  // as Windows answers
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<long long>(width) * height > kMaxPixels)
    return HBITMAP{};
  BitmapObject bm;
  bm.planes = planes;
  bm.bitsPixel = bits;
  bm.pixels.Resize(width, height, 0);
  return As<HBITMAP>(State().objects.Add(GdiObject{std::move(bm), false, 0}));
}

// Takes whole rows only and returns the bytes they used. At 10 pixels of 24 bits the stride is 30,
// so 100 bytes fill 3 rows and the result is 90. Rows that get no data keep their old pixels.
LONG WriteBits(BitmapObject& bm, DWORD cbBits, const uint8_t* src) {
  int w = bm.pixels.Width(), h = bm.pixels.Height();
  long stride = RowBytes(w, bm.bitsPixel);
  int rows = static_cast<int>(std::min<long>(h, static_cast<long>(cbBits) / stride));
  for (int y = 0; y < rows; ++y) {
    const uint8_t* s = src + y * stride;
    uint32_t* d = bm.pixels.Row(y);
    for (int x = 0; x < w; ++x) {
      switch (bm.bitsPixel) {
        // The leftmost pixel is the high bit: x = 10 tests 0x20 in byte 1.
        case 1: d[x] = (s[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0; break;
        case 24:
          d[x] = (uint32_t{s[3 * x + 2]} << 16) | (uint32_t{s[3 * x + 1]} << 8) | s[3 * x];
          break;
        default:
          // The fourth byte of a 32-bit pixel is ignored, so stored pixels keep a zero top byte.
          d[x] = (uint32_t{s[4 * x + 2]} << 16) | (uint32_t{s[4 * x + 1]} << 8) | s[4 * x];
          break;
      }
    }
  }
  return static_cast<LONG>(rows * stride);
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* lpBits) {
  // Both factors are bounded before they are multiplied, so the product cannot wrap round to a
  // supported depth.
  if (planes < 1 || bitsPerPixel < 1 || planes > 32 || bitsPerPixel > 32) return HBITMAP{};
  int depth = static_cast<int>(planes * bitsPerPixel);
  if (!SupportedDepth(depth)) return HBITMAP{};
  HBITMAP h = NewBitmap(width, height, static_cast<int>(planes), static_cast<int>(bitsPerPixel));
  // Without bits the new bitmap stays zero, which is black. The default bitmap is shared by memory
  // DCs, so bits are never written into it.
  if (h == HBITMAP{} || !lpBits || h == State().defaultBitmap) return h;
  BitmapObject* bm = FindBitmap(h);
  if (!ExchangeableDepth(*bm)) {
    // Palette-indexed bits have no palette to read them through here.
    State().objects.Remove(ToGdiObj(h));
    return HBITMAP{};
  }
  long stride = RowBytes(width, bm->bitsPixel);
  WriteBits(*bm, static_cast<DWORD>(stride * height), static_cast<const uint8_t*>(lpBits));
  return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* lpBitmap) {
  if (!lpBitmap) return HBITMAP{};
  return CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes,
                      lpBitmap->bmBitsPixel, lpBitmap->bmBits);
}

// The result depends on the kind of DC and, for a memory DC, on its selected bitmap. To get a
// colour bitmap, pass a display DC or a memory DC that already holds a colour one.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return HBITMAP{};
  if (dc->kind == DcKind::kMemory) {
    // A memory DC makes bitmaps like the one selected in it: monochrome while it has its
    // default bitmap, as in Windows.
    BitmapObject* bm = FindBitmap(dc->bitmap);
    if (bm && bm->IsMono()) return NewBitmap(width, height, 1, 1);
  }
  return NewBitmap(width, height, 1, 32);
}

// Returns the bytes used, or 0 when nothing could be written; the shared default bitmap is refused
// here as well.
LONG SetBitmapBits(HBITMAP hBitmap, DWORD cbBits, const void* lpBits) {
  BitmapObject* bm = FindBitmap(hBitmap);
  if (!bm || !lpBits || !ExchangeableDepth(*bm) || hBitmap == State().defaultBitmap) return 0;
  return WriteBits(*bm, cbBits, static_cast<const uint8_t*>(lpBits));
}

// The reverse of WriteBits, with the same row layout and the same rule of whole rows: a buffer
// smaller than one row receives nothing and the result is 0.
LONG GetBitmapBits(HBITMAP hBitmap, LONG cbBuffer, void* lpBits) {
  BitmapObject* bm = FindBitmap(hBitmap);
  if (!bm || !lpBits || cbBuffer <= 0 || !ExchangeableDepth(*bm)) return 0;
  int w = bm->pixels.Width(), h = bm->pixels.Height();
  long stride = RowBytes(w, bm->bitsPixel);
  int rows = static_cast<int>(std::min<long>(h, cbBuffer / stride));
  auto* out = static_cast<uint8_t*>(lpBits);
  for (int y = 0; y < rows; ++y) {
    uint8_t* d = out + y * stride;
    // The monochrome case ORs single bits in, so the row must start at zero. This also clears the
    // padding and the unused fourth byte of 32-bit pixels.
    std::memset(d, 0, static_cast<size_t>(stride));
    const uint32_t* s = bm->pixels.Row(y);
    for (int x = 0; x < w; ++x) {
      uint32_t p = s[x];
      switch (bm->bitsPixel) {
        case 1:
          if (p & 0xFFFFFF) d[x >> 3] = static_cast<uint8_t>(d[x >> 3] | (0x80 >> (x & 7)));
          break;
        case 24:
          d[3 * x] = static_cast<uint8_t>(p);
          d[3 * x + 1] = static_cast<uint8_t>(p >> 8);
          d[3 * x + 2] = static_cast<uint8_t>(p >> 16);
          break;
        default:
          d[4 * x] = static_cast<uint8_t>(p);
          d[4 * x + 1] = static_cast<uint8_t>(p >> 8);
          d[4 * x + 2] = static_cast<uint8_t>(p >> 16);
          break;
      }
    }
  }
  return static_cast<LONG>(rows * stride);
}

// Draws at the icon's own size with its top left at the logical point x, y, and succeeds even when
// the clip hides it all.
BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon) {
  const IconImage* icon = IconImageOf(hIcon);
  Canvas canvas;
  if (!icon || !canvas.Open(hdc)) return FALSE;
  const Image& c = icon->color;
  POINT p = canvas.ToSurface(x, y);
  RECT box{p.x, p.y, p.x + c.width, p.y + c.height};
  bool mono = canvas.Mono();
  for (const RECT& clip : canvas.Clip()) {
    RECT r = IntersectRects(clip, box);
    if (IsEmptyRect(r)) continue;
    canvas.Touch(r);
    for (int ty = r.top; ty < r.bottom; ++ty) {
      uint32_t* row = canvas.Target().Row(ty);
      // Indexes count from the unclipped corner, so a cut icon still shows the right part: with
      // p.y at -5, surface row 0 reads icon row 5.
      size_t base = static_cast<size_t>(ty - p.y) * c.width;
      for (int tx = r.left; tx < r.right; ++tx) {
        size_t i = base + static_cast<size_t>(tx - p.x);
        uint32_t color = c.pixels[i] & 0xFFFFFF;
        if (mono) color = MonoPixel(color);
        // The AND mask keeps or clears the background, then the colour is XORed in: a
        // transparent black pixel leaves the background, a transparent coloured one inverts it.
        uint32_t keep = icon->mask[i] ? row[tx] : 0;
        row[tx] = keep ^ color;
      }
    }
  }
  return TRUE;
}
