// Region objects (HRGN): rectangle sets made, combined and tested by the program, and filled
// or selected as a DC's clip.
#include <algorithm>

#include "platform/gdi/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"

using namespace platform;
using namespace platform::gdi;

namespace {

int TypeOf(const Region& r) {
  size_t n = r.Rects().size();
  if (n == 0) return NULLREGION;
  if (n == 1) return SIMPLEREGION;
  // Disjoint pieces may still make up one rectangle (a split that was added back).
  RECT b = r.Bounds();
  // Because the stored rectangles are disjoint, their areas add up to that of the bounding box
  // only when they fill it. A 10x10 square less a 5x5 corner has 75 of 100 and is complex.
  long long area = 0;
  for (const RECT& x : r.Rects())
    area += static_cast<long long>(x.right - x.left) * (x.bottom - x.top);
  return area == static_cast<long long>(b.right - b.left) * (b.bottom - b.top) ? SIMPLEREGION
                                                                               : COMPLEXREGION;
}

// Corners may come in either order; equal edges still give an empty rectangle, which Region does
// not store.
RECT Ordered(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
}

// Two equal sets can be cut into different rectangles, so the lists can't be compared directly.
// The sets are equal when neither has a pixel left after the other is subtracted.
bool SameSet(const Region& a, const Region& b) {
  Region x = a;
  x.Subtract(b);
  if (!x.IsEmpty()) return false;
  Region y = b;
  y.Subtract(a);
  return y.IsEmpty();
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  RegionObject r{Region(Ordered(left, top, right, bottom))};
  return As<HRGN>(State().objects.Add(GdiObject{std::move(r), false, 0}));
}

HRGN CreateRectRgnIndirect(const RECT* lpRect) {
  if (!lpRect) return HRGN{};
  return CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Replaces the contents under the same handle; an unknown handle is ignored, as there is no result
// to report it.
void SetRectRgn(HRGN hRgn, int left, int top, int right, int bottom) {
  if (RegionObject* r = FindRegion(hRgn)) r->region = Region(Ordered(left, top, right, bottom));
}

int CombineRgn(HRGN hDest, HRGN hSrc1, HRGN hSrc2, int mode) {
  RegionObject* dest = FindRegion(hDest);
  RegionObject* a = FindRegion(hSrc1);
  // The destination must already exist, since its contents are replaced and no handle is made
  // here.
  if (!dest || !a) return ERROR;
  RegionObject* b = FindRegion(hSrc2);
  if (mode != RGN_COPY && !b) return ERROR;
  // The work is done on a copy, so the destination may also be one of the sources, and an unknown
  // mode returns with the destination unchanged.
  Region result = a->region;
  switch (mode) {
    case RGN_AND: result.Intersect(b->region); break;
    case RGN_OR: result.Add(b->region); break;
    case RGN_DIFF: result.Subtract(b->region); break;
    // Union less intersection. The common part is taken from the untouched source, because result
    // has already grown by the time it is subtracted.
    case RGN_XOR: {
      Region both = a->region;
      both.Intersect(b->region);
      result.Add(b->region);
      result.Subtract(both);
      break;
    }
    // The copy above is already the answer, and the second source may be missing in this mode.
    case RGN_COPY: break;
    default: return ERROR;
  }
  dest->region = std::move(result);
  return TypeOf(dest->region);
}

int OffsetRgn(HRGN hRgn, int dx, int dy) {
  RegionObject* r = FindRegion(hRgn);
  if (!r) return ERROR;
  r->region.Offset(dx, dy);
  return TypeOf(r->region);
}

BOOL EqualRgn(HRGN hRgn1, HRGN hRgn2) {
  RegionObject* a = FindRegion(hRgn1);
  RegionObject* b = FindRegion(hRgn2);
  if (!a || !b) return FALSE;
  return SameSet(a->region, b->region) ? TRUE : FALSE;
}

BOOL PtInRegion(HRGN hRgn, int x, int y) {
  RegionObject* r = FindRegion(hRgn);
  return r && r->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN hRgn, const RECT* lpRect) {
  RegionObject* r = FindRegion(hRgn);
  return r && lpRect && r->region.Intersects(*lpRect) ? TRUE : FALSE;
}

int GetRgnBox(HRGN hRgn, RECT* lpRect) {
  RegionObject* r = FindRegion(hRgn);
  if (!r || !lpRect) return ERROR;
  *lpRect = r->region.Bounds();
  return TypeOf(r->region);
}

BOOL FillRgn(HDC hdc, HRGN hRgn, HBRUSH hBrush) {
  RegionObject* r = FindRegion(hRgn);
  BrushObject* brush = FindBrush(hBrush);
  DeviceContext* dc = FindDC(hdc);
  Canvas canvas;
  // The canvas is opened last, once the three handles are known to be good, and before the hollow
  // test, so a DC that can't be drawn on fails even with a hollow brush.
  if (!r || !brush || !dc || !canvas.Open(hdc)) return FALSE;
  // A hollow brush paints nothing, which counts as success.
  if (brush->hollow) return TRUE;
  uint32_t pixel = canvas.PixelOf(brush->color);
  // Region coordinates are logical, like the rectangles of FillRect.
  for (const RECT& rect : r->region.Rects())
    canvas.FillRect(canvas.ToSurface(rect), pixel, R2_COPYPEN);
  return TRUE;
}

// Looks up the DC only to get its selected brush; FillRgn checks the region and the brush.
BOOL PaintRgn(HDC hdc, HRGN hRgn) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  return FillRgn(hdc, hRgn, dc->attr.brush);
}
