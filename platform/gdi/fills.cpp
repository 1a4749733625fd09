// Filled and inverted rectangles: FillRect, FrameRect, InvertRect, PatBlt.
#include <algorithm>

#include "platform/gdi/canvas.h"
#include "platform/gdi/gdi.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// Paints rectangles through a Canvas opened on the DC, after converting them from DC to surface
// coordinates. FillRect, FrameRect and InvertRect leave the pixels to Canvas::FillRect with an R2
// mode, while PatBlt turns its raster operation into a table that PatternRop applies inside each
// clip rectangle. A hollow brush counts as success with nothing painted. PatBlt alone orders its
// corners first, because its width and height may be negative: x = 10 with width -4 covers 6 to
// 10.
RECT Normalised(const RECT& r) {
  return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
              std::max(r.top, r.bottom)};
}

// Applies a raster operation that uses only pattern and destination over r (surface
// coordinates), row by row.
void PatternRop(Canvas& canvas, const RECT& r, uint32_t pattern, uint8_t table) {
  for (const RECT& c : canvas.Clip()) {
    RECT i = IntersectRects(c, r);
    if (IsEmptyRect(i)) continue;
    canvas.Touch(i);
    for (int y = i.top; y < i.bottom; ++y) {
      uint32_t* row = canvas.Target().Row(y);
      // These three tables give pattern, black and white whatever the destination holds, so the
      // row is filled without reading it. Others, such as 0x5A (pattern XOR destination), need
      // each old pixel; the source is passed as 0 because PatBlt refuses tables that use one.
      if (table == 0xF0 || table == 0x00 || table == 0xFF) {
        uint32_t v = table == 0xF0 ? pattern : table == 0 ? 0 : 0xFFFFFF;
        Surface::FillPixels(row + i.left, i.right - i.left, v);
      } else {
        for (int x = i.left; x < i.right; ++x) row[x] = Rop3(table, pattern, 0, row[x]);
      }
    }
  }
}

}  // namespace

int FillRect(HDC hdc, const RECT* lpRect, HBRUSH hBrush) {
  BrushObject* brush = FindBrush(hBrush);
  Canvas canvas;
  if (!lpRect || !brush || !canvas.Open(hdc)) return 0;
  if (!brush->hollow)
    canvas.FillRect(canvas.ToSurface(*lpRect), canvas.PixelOf(brush->color), R2_COPYPEN);
  return 1;
}

int FrameRect(HDC hdc, const RECT* lpRect, HBRUSH hBrush) {
  BrushObject* brush = FindBrush(hBrush);
  Canvas canvas;
  if (!lpRect || !brush || !canvas.Open(hdc)) return 0;
  RECT r = canvas.ToSurface(*lpRect);
  if (brush->hollow || IsEmptyRect(r)) return 1;
  uint32_t p = canvas.PixelOf(brush->color);
  canvas.FillRect(RECT{r.left, r.top, r.right, r.top + 1}, p, R2_COPYPEN);
  canvas.FillRect(RECT{r.left, r.bottom - 1, r.right, r.bottom}, p, R2_COPYPEN);
  // The sides leave out the rows already painted: for 0,0,10,5 the top and bottom take rows 0 and
  // 4, the sides rows 1 to 3.
  canvas.FillRect(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, p, R2_COPYPEN);
  canvas.FillRect(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, p, R2_COPYPEN);
  return 1;
}

void InvertRect(HDC hdc, const RECT* lpRect) {
  Canvas canvas;
  if (!lpRect || !canvas.Open(hdc)) return;
  // R2_NOT depends on the destination alone, so the colour 0 has no effect.
  canvas.FillRect(canvas.ToSurface(*lpRect), 0, R2_NOT);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* dc = FindDC(hdc);
  uint8_t table = RopTable(rop);
  if (!dc || RopUsesSource(table)) return FALSE;
  Canvas canvas;
  if (!canvas.Open(hdc)) return dc->kind == DcKind::kInfo ? TRUE : FALSE;
  BrushObject* brush = FindBrush(dc->attr.brush);
  // A hollow brush has no pattern to apply.
  if (RopUsesPattern(table) && (!brush || brush->hollow)) return TRUE;
  // Without a brush, only tables that ignore the pattern get this far, so 0 is just a filler.
  uint32_t pattern = brush ? canvas.PixelOf(brush->color) : 0;
  PatternRop(canvas, canvas.ToSurface(Normalised(RECT{x, y, x + width, y + height})), pattern,
             table);
  return TRUE;
}
