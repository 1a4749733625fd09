// BitBlt and StretchBlt: copying between DCs with a ternary raster operation, converting
// between monochrome and colour the way Windows does (monochrome black becomes the destination's
// text colour and white its background colour; colour becomes white where it equals the source's
// background colour and black elsewhere).
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/canvas.h"
#include "platform/gdi/gdi.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// One axis of a blit: for each destination pixel, the source pixels it takes, [from, to).
struct AxisMap {
  std::vector<int> from, to;
};

AxisMap MapAxis(int dstLen, int srcStart, int srcLen, bool flip, bool combine) {
  AxisMap m;
  m.from.resize(static_cast<size_t>(dstLen));
  m.to.resize(static_cast<size_t>(dstLen));
  for (int i = 0; i < dstLen; ++i) {
    int k = flip ? dstLen - 1 - i : i;
    long long a = static_cast<long long>(k) * srcLen / dstLen;
    long long b = static_cast<long long>(k + 1) * srcLen / dstLen;
    if (!combine || b <= a) b = a + 1;
    m.from[static_cast<size_t>(i)] = srcStart + static_cast<int>(a);
    m.to[static_cast<size_t>(i)] = srcStart + static_cast<int>(b);
  }
  return m;
}

struct Conversion {
  enum Kind { kNone, kMonoToColor, kColorToMono } kind = kNone;
  uint32_t black = 0, white = 0xFFFFFF;  // mono to colour: what 0 and 1 become
  uint32_t sourceBk = 0;                 // colour to mono: the colour that becomes white
  uint32_t Apply(uint32_t s) const {
    switch (kind) {
      case kMonoToColor: return (s & 0xFFFFFF) ? white : black;
      case kColorToMono: return (s & 0xFFFFFF) == sourceBk ? 0xFFFFFF : 0;
      default: return s;
    }
  }
};

// Negative extents run backwards from their origin pixel: origin 3, extent -4 covers pixels
// 3, 2, 1, 0, and mirrors.
void Normalise(int& a, int& b, bool& flip) {
  if (b < a) {
    int from = b + 1, to = a + 1;
    a = from;
    b = to;
    flip = !flip;
  }
}

// Where the source pixels of one blit come from: a surface, the destination pixels each takes
// from it, and how they convert.
struct SourceView {
  const Surface* surface = nullptr;
  Surface copy;  // when source and destination are one surface
  AxisMap xs, ys;
  Conversion conv;
  bool straight = false;  // one to one, not mirrored, no conversion: rows copy as they are
};

// Copies the part of the surface the maps read, so an overlapping blit (scrolling) reads what
// was there before; the maps are moved to index the copy.
void ReadThroughCopy(SourceView& v) {
  const Surface& s = *v.surface;
  auto bounds = [](const AxisMap& m, int limit) {
    int lo = limit, hi = 0;
    for (size_t i = 0; i < m.from.size(); ++i) {
      lo = std::min(lo, std::max(0, m.from[i]));
      hi = std::max(hi, std::min(limit, m.to[i]));
    }
    return std::pair{lo, std::max(lo, hi)};
  };
  auto [x0, x1] = bounds(v.xs, s.Width());
  auto [y0, y1] = bounds(v.ys, s.Height());
  v.copy.Resize(x1 - x0, y1 - y0);
  for (int y = y0; y < y1; ++y) std::copy(s.Row(y) + x0, s.Row(y) + x1, v.copy.Row(y - y0));
  for (int& f : v.xs.from) f -= x0;
  for (int& t : v.xs.to) t -= x0;
  for (int& f : v.ys.from) f -= y0;
  for (int& t : v.ys.to) t -= y0;
  v.surface = &v.copy;
}

// Resolves the source side; false when the source DC cannot be read.
bool OpenSource(HDC hdcSrc, RECT src, bool flipX, bool flipY, int dw, int dh,
                const DeviceContext& ddc, const Canvas& dest, SourceView& v) {
  DeviceContext* sdc = FindDC(hdcSrc);
  Canvas from;
  if (!sdc || !from.Open(hdcSrc)) return false;
  Normalise(src.left, src.right, flipX);
  Normalise(src.top, src.bottom, flipY);
  RECT r = from.ToSurface(src);
  int sw = r.right - r.left, sh = r.bottom - r.top;
  bool combine = ddc.attr.stretchMode != COLORONCOLOR;
  v.xs = MapAxis(dw, r.left, sw, flipX, combine);
  v.ys = MapAxis(dh, r.top, sh, flipY, combine);
  v.surface = &from.Target();
  if (from.Mono() && !dest.Mono()) {
    v.conv.kind = Conversion::kMonoToColor;
    v.conv.black = ToPixel(ddc.attr.textColor);
    v.conv.white = ToPixel(ddc.attr.bkColor);
  } else if (!from.Mono() && dest.Mono()) {
    v.conv.kind = Conversion::kColorToMono;
    v.conv.sourceBk = ToPixel(sdc->attr.bkColor);
  }
  v.straight = sw == dw && sh == dh && !flipX && !flipY && v.conv.kind == Conversion::kNone;
  if (v.surface == &dest.Target()) ReadThroughCopy(v);
  return true;
}

// One destination row [x0, x1) of a blit that reads a source.
void BlitRow(uint32_t* row, int x0, int x1, int targetLeft, int sy0, int sy1, const SourceView& v,
             uint8_t table, uint32_t pattern, bool orOnShrink) {
  const Surface& s = *v.surface;
  int srcW = s.Width();
  if (v.straight && table == 0xCC) {
    // A plain copy: clamp to what the source has and move the row at once.
    int shift = v.xs.from[0] - targetLeft;
    int lo = std::max(x0, -shift), hi = std::min(x1, srcW - shift);
    if (hi > lo) std::copy(s.Row(sy0) + lo + shift, s.Row(sy0) + hi + shift, row + lo);
    return;
  }
  for (int x = x0; x < x1; ++x) {
    size_t xi = static_cast<size_t>(x - targetLeft);
    int sx0 = v.xs.from[xi], sx1 = v.xs.to[xi];
    if (sx0 < 0 || sx1 > srcW) continue;  // nothing to read there
    uint32_t p = s.Row(sy0)[sx0];
    if (sx1 - sx0 > 1 || sy1 - sy0 > 1) {
      // A shrink: the dropped pixels are ANDed (black on white) or ORed in.
      for (int sy = sy0; sy < sy1; ++sy) {
        const uint32_t* srow = s.Row(sy);
        for (int sx = sx0; sx < sx1; ++sx) p = orOnShrink ? (p | srow[sx]) : (p & srow[sx]);
      }
    }
    p = v.conv.Apply(p) & 0xFFFFFF;
    row[x] = table == 0xCC ? p : Rop3(table, pattern, p, row[x]);
  }
}

bool Blit(HDC hdcDest, RECT dst, HDC hdcSrc, RECT src, DWORD rop) {
  DeviceContext* ddc = FindDC(hdcDest);
  uint8_t table = RopTable(rop);
  if (!ddc) return false;
  bool flipX = false, flipY = false;
  Normalise(dst.left, dst.right, flipX);
  Normalise(dst.top, dst.bottom, flipY);
  Canvas canvas;
  if (!canvas.Open(hdcDest)) return ddc->kind == DcKind::kInfo;
  int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
  bool usesSource = RopUsesSource(table);
  if (usesSource && (src.left == src.right || src.top == src.bottom)) return true;
  if (dw == 0 || dh == 0) return true;
  BrushObject* brush = FindBrush(ddc->attr.brush);
  uint32_t pattern = brush && !brush->hollow ? canvas.PixelOf(brush->color) : 0;
  RECT target = canvas.ToSurface(dst);
  SourceView view;
  if (usesSource && !OpenSource(hdcSrc, src, flipX, flipY, dw, dh, *ddc, canvas, view))
    return false;
  bool orOnShrink = ddc->attr.stretchMode == WHITEONBLACK;
  int srcH = view.surface ? view.surface->Height() : 0;

  for (const RECT& c : canvas.Clip()) {
    RECT r = IntersectRects(c, target);
    if (IsEmptyRect(r)) continue;
    canvas.Touch(r);
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t* row = canvas.Target().Row(y);
      if (!usesSource) {
        for (int x = r.left; x < r.right; ++x) row[x] = Rop3(table, pattern, 0, row[x]);
        continue;
      }
      size_t yi = static_cast<size_t>(y - target.top);
      int sy0 = view.ys.from[yi], sy1 = view.ys.to[yi];
      if (sy0 < 0 || sy1 > srcH) continue;
      BlitRow(row, r.left, r.right, target.left, sy0, sy1, view, table, pattern, orOnShrink);
    }
  }
  return true;
}

}  // namespace

BOOL BitBlt(HDC hdcDest, int x, int y, int width, int height, HDC hdcSrc, int xSrc, int ySrc,
            DWORD rop) {
  return Blit(hdcDest, RECT{x, y, x + width, y + height}, hdcSrc,
              RECT{xSrc, ySrc, xSrc + width, ySrc + height}, rop)
             ? TRUE
             : FALSE;
}

BOOL StretchBlt(HDC hdcDest, int x, int y, int width, int height, HDC hdcSrc, int xSrc, int ySrc,
                int widthSrc, int heightSrc, DWORD rop) {
  return Blit(hdcDest, RECT{x, y, x + width, y + height}, hdcSrc,
              RECT{xSrc, ySrc, xSrc + widthSrc, ySrc + heightSrc}, rop)
             ? TRUE
             : FALSE;
}
