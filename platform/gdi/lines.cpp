// Pixels, lines and outlined shapes: SetPixel, GetPixel, MoveTo, LineTo, Polyline, Rectangle,
// Ellipse.
#include <algorithm>
#include <cmath>

#include "platform/gdi/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/pen_painter.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// Packs x into the low word and y into the high word, each cut to 16 bits: (-1, 2) becomes
// 0x0002FFFF. Coordinates outside that range lose their upper bits here, though the DC keeps them
// whole.
DWORD PackPoint(POINT p) {
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

// The row span [x0, x1) of the ellipse inscribed in [l, r) x [t, b) at row y, in pixel
// centres; empty when the row misses it.
std::pair<int, int> EllipseSpan(double l, double t, double r, double b, int y) {
  double a = (r - l) / 2, bb = (b - t) / 2;
  // An inset wider than half the figure turns the box inside out, which counts as an empty
  // ellipse.
  if (a <= 0 || bb <= 0) return {0, 0};
  double cx = l + a, cy = t + bb;
  // The row is measured at its centre, y + 0.5, and scaled so that -1 to 1 covers the ellipse's
  // height. For the box (0,0)-(4,4), row 0 gives v = -0.75 and hw of about 1.32, so the span is
  // [1, 3); row 1 gives v = -0.25 and the span [0, 4).
  double v = (y + 0.5 - cy) / bb;
  if (v * v > 1) return {0, 0};
  double hw = a * std::sqrt(1 - v * v);
  int x0 = static_cast<int>(std::ceil(cx - hw - 0.5));
  int x1 = static_cast<int>(std::floor(cx + hw - 0.5)) + 1;
  // A row can touch the ellipse between two pixel centres and cover neither. It is returned as {0,
  // 0}, so callers need only compare the two ends.
  return x1 > x0 ? std::pair{x0, x1} : std::pair{0, 0};
}

}  // namespace

// Writes with R2_COPYPEN whatever the DC's drawing mode is. The return value is the colour that
// was stored, after PixelOf has fitted it to the target, and may differ from the one asked for.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  Canvas canvas;
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !canvas.Open(hdc)) return CLR_INVALID;
  POINT p = canvas.ToSurface(x, y);
  if (!canvas.Visible(p.x, p.y)) return CLR_INVALID;
  uint32_t pixel = canvas.PixelOf(color);
  canvas.Plot(p.x, p.y, pixel, R2_COPYPEN);
  return ToColorRef(pixel);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  Canvas canvas;
  if (!canvas.Open(hdc)) return CLR_INVALID;
  POINT p = canvas.ToSurface(x, y);
  // This test must come before the read below, which indexes the row directly with p.x.
  if (!canvas.Visible(p.x, p.y)) return CLR_INVALID;
  return ToColorRef(canvas.Target().Row(p.y)[p.x]);
}

// The position is kept in the coordinates the caller gave and converted only when a line is drawn,
// so a later change of mapping affects where that line starts. A result of 0 can mean an unknown
// DC or an old position of (0, 0); MoveToEx tells the two apart.
DWORD MoveTo(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  POINT old = dc->attr.position;
  dc->attr.position = POINT{x, y};
  return PackPoint(old);
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* lpPrevious) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  if (lpPrevious) *lpPrevious = dc->attr.position;
  dc->attr.position = POINT{x, y};
  return TRUE;
}

DWORD GetCurrentPosition(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? PackPoint(dc->attr.position) : 0;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  POINT from = dc->attr.position;
  // The position moves before anything can fail, so an information DC, which has no surface, still
  // follows a chain of LineTo calls.
  dc->attr.position = POINT{x, y};
  Canvas canvas;
  PenObject* pen = FindPen(dc->attr.pen);
  // Having nothing to draw on counts as success for an information DC and as failure for the other
  // kinds.
  if (!canvas.Open(hdc) || !pen) return dc->kind == DcKind::kInfo ? TRUE : FALSE;
  PenPainter painter(canvas, *pen, dc->attr);
  painter.Segment(canvas.ToSurface(from.x, from.y), canvas.ToSurface(x, y));
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* lpPoints, int count) {
  DeviceContext* dc = FindDC(hdc);
  // One point makes no line, so at least two are required. The current position is neither used
  // nor changed.
  if (!dc || !lpPoints || count < 2) return FALSE;
  Canvas canvas;
  PenObject* pen = FindPen(dc->attr.pen);
  if (!canvas.Open(hdc) || !pen) return dc->kind == DcKind::kInfo ? TRUE : FALSE;
  PenPainter painter(canvas, *pen, dc->attr);
  for (int i = 1; i < count; ++i) {
    painter.Segment(canvas.ToSurface(lpPoints[i - 1].x, lpPoints[i - 1].y),
                    canvas.ToSurface(lpPoints[i].x, lpPoints[i].y));
  }
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  Canvas canvas;
  PenObject* pen = FindPen(dc->attr.pen);
  BrushObject* brush = FindBrush(dc->attr.brush);
  if (!canvas.Open(hdc) || !pen || !brush) return dc->kind == DcKind::kInfo ? TRUE : FALSE;
  // The corners may be given in any order; sorting them first gives the conversion a left no
  // greater than right and a top no greater than bottom.
  RECT r = canvas.ToSurface(RECT{std::min(left, right), std::min(top, bottom),
                                 std::max(left, right), std::max(top, bottom)});
  // Anything under two pixels wide or high has no room for separate borders, so nothing is drawn
  // and the call still succeeds.
  if (r.right - r.left < 2 || r.bottom - r.top < 2) return TRUE;
  PenPainter painter(canvas, *pen, dc->attr);
  if (!brush->hollow) {
    // Without a pen the figure is one pixel smaller, as the border would have been there.
    RECT inside = painter.Invisible() ? RECT{r.left, r.top, r.right - 1, r.bottom - 1}
                                      : RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    // For (10,10)-(20,20) this fills 11 to 18 in both directions under a visible pen, and 10 to 18
    // without one. The fill goes down before the outline, so the inner part of a wide pen lies
    // over it.
    canvas.FillRect(inside, canvas.PixelOf(brush->color), dc->attr.rop2);
  }
  // Right and bottom are exclusive, so the border runs along right - 1 and bottom - 1: a box from
  // 10 to 20 has corners at 10 and 19. The first corner is repeated to close the figure.
  POINT corners[5] = {{r.left, r.top},
                      {r.right - 1, r.top},
                      {r.right - 1, r.bottom - 1},
                      {r.left, r.bottom - 1},
                      {r.left, r.top}};
  for (int i = 1; i < 5; ++i) painter.Segment(corners[i - 1], corners[i]);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return FALSE;
  Canvas canvas;
  PenObject* pen = FindPen(dc->attr.pen);
  BrushObject* brush = FindBrush(dc->attr.brush);
  if (!canvas.Open(hdc) || !pen || !brush) return dc->kind == DcKind::kInfo ? TRUE : FALSE;
  RECT r = canvas.ToSurface(RECT{std::min(left, right), std::min(top, bottom),
                                 std::max(left, right), std::max(top, bottom)});
  // A width of 0 stands for no outline. Apart from PS_NULL the pen's style is not looked at, so a
  // dashed pen gives a solid ring here, as PenPainter is not involved.
  int w = pen->style == PS_NULL ? 0 : std::max(1, pen->width);
  uint32_t penPixel = canvas.PixelOf(pen->color);
  uint32_t brushPixel = canvas.PixelOf(brush->color);
  int rop = dc->attr.rop2;
  // The outline is the ring between the ellipse and the one inset by the pen's width.
  for (int y = r.top; y < r.bottom; ++y) {
    auto [o0, o1] = EllipseSpan(r.left, r.top, r.right, r.bottom, y);
    if (o0 == o1) continue;
    // A box from 0 to 10 with a pen of width 2 has its inner ellipse in 2 to 8. With width 0 the
    // inner ellipse equals the outer one.
    auto [i0, i1] = EllipseSpan(r.left + w, r.top + w, r.right - w, r.bottom - w, y);
    // Near the top and bottom a row crosses the ring but misses the inner ellipse, so its whole
    // span belongs to the pen.
    if (i0 == i1) {
      if (w > 0)
        canvas.Span(y, o0, o1, penPixel, rop);
      else if (!brush->hollow)
        canvas.Span(y, o0, o1, brushPixel, rop);
      continue;
    }
    if (w > 0) {
      // The left ring part, the interior and the right ring part meet without overlapping. This
      // matters for drawing modes that combine with what is there, such as XOR, where a pixel
      // painted twice would come out wrong.
      canvas.Span(y, o0, i0, penPixel, rop);
      canvas.Span(y, i1, o1, penPixel, rop);
    }
    if (!brush->hollow) canvas.Span(y, i0, i1, brushPixel, rop);
  }
  return TRUE;
}
