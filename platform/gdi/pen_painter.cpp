/*
 * Turns line segments into pixels on a canvas for one pen, in one of two ways chosen by the pen's
 * width. A pen one pixel wide draws at once, and its dash pattern follows a step counter that runs
 * on from segment to segment. A wider pen only records the row spans its disc covers, and the
 * destructor merges and draws them. A wide stroke therefore appears when the painter is destroyed,
 * and the canvas must outlive the painter.
 */
#include "platform/gdi/pen_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::gdi {

namespace {

// Dash patterns of the styled thin pens: alternating drawn and skipped runs, in pixels.
struct Pattern {
  int runs[6];
  int count;
};
constexpr Pattern kDash{{6, 3}, 2};
constexpr Pattern kDot{{2, 2}, 2};
constexpr Pattern kDashDot{{6, 3, 2, 3}, 4};
constexpr Pattern kDashDotDot{{6, 2, 2, 2, 2, 2}, 6};

// A null result means a solid line, and a style not listed here counts as solid too.
const Pattern* PatternOf(int style) {
  switch (style) {
    case PS_DASH: return &kDash;
    case PS_DOT: return &kDot;
    case PS_DASHDOT: return &kDashDot;
    case PS_DASHDOTDOT: return &kDashDotDot;
    default: return nullptr;
  }
}

// Whether step n of the pattern is a drawn pixel.
bool Drawn(const Pattern& p, int n) {
  // The step wraps at the pattern's full length, and runs with an even index are drawn. For kDash
  // the period is 9, so step 7 leaves 1 after the first run, lands in run 1 and is a gap.
  int period = 0;
  for (int i = 0; i < p.count; ++i) period += p.runs[i];
  n %= period;
  for (int i = 0; i < p.count; ++i) {
    if (n < p.runs[i]) return i % 2 == 0;
    n -= p.runs[i];
  }
  return true;
}

}  // namespace

PenPainter::PenPainter(Canvas& canvas, const PenObject& pen, const DcAttributes& attr)
    : canvas_(canvas),
      style_(pen.style),
      width_(pen.width < 1 ? 1 : pen.width),
      rop2_(attr.rop2),
      color_(canvas.PixelOf(pen.color)),
      background_(canvas.PixelOf(attr.bkColor)),
      opaque_(attr.bkMode == OPAQUE) {
  if (width_ > 1) {
    // A disc of the pen's width centred on the pixel (a square for widths up to 3).
    double r = width_ / 2.0;
    // An even width reaches one pixel further right and down: width 4 spans offsets -1 to 2 around
    // a centre of 0.5.
    int lo = -(width_ - 1) / 2;
    double c = lo + (width_ - 1) / 2.0;
    for (int dy = lo; dy < lo + width_; ++dy) {
      int from = 0, to = 0;
      bool any = false;
      for (int dx = lo; dx < lo + width_; ++dx) {
        double ex = dx - c, ey = dy - c;
        if (ex * ex + ey * ey <= r * r + 0.5) {
          if (!any) from = dx;
          to = dx + 1;
          any = true;
        }
      }
      // A row is pushed even when nothing in it is covered, because Stamp indexes disc_ by row
      // number. For width 5 the first row is [-1, 2) and the second [-2, 3).
      disc_.push_back(any ? std::pair{from, to} : std::pair{0, 0});
    }
  }
}

PenPainter::~PenPainter() {
  for (auto& [y, spans] : spans_) {
    std::sort(spans.begin(), spans.end());
    int x0 = spans.front().first, x1 = spans.front().second;
    // The extra pass past the last span flushes the final run. Spans that overlap or touch are
    // joined: [9, 12) and [10, 13) go out as [9, 13), so the raster operation is applied to them
    // once.
    for (size_t i = 1; i <= spans.size(); ++i) {
      if (i < spans.size() && spans[i].first <= x1) {
        x1 = std::max(x1, spans[i].second);
        continue;
      }
      canvas_.Span(y, x0, x1, color_, rop2_);
      if (i < spans.size()) {
        x0 = spans[i].first;
        x1 = spans[i].second;
      }
    }
  }
}

void PenPainter::Segment(POINT from, POINT to) {
  if (style_ == PS_NULL) return;
  if (width_ <= 1) {
    ThinSegment(from, to);
    return;
  }
  // Wide pens: stamp the disc along the whole line, both ends included.
  int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  int err = dx + dy, x = from.x, y = from.y;
  for (;;) {
    // Stamping before the end test gives a zero-length segment one disc, where a thin pen draws
    // nothing.
    Stamp(x, y);
    if (x == to.x && y == to.y) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void PenPainter::Stamp(int x, int y) {
  int lo = -(width_ - 1) / 2;
  for (int i = 0; i < width_; ++i) {
    auto [from, to] = disc_[static_cast<size_t>(i)];
    if (from == to) continue;
    spans_[y + lo + i].push_back({x + from, x + to});
  }
}

void PenPainter::ThinSegment(POINT from, POINT to) {
  const Pattern* pattern = PatternOf(style_);
  if (!pattern && from.y == to.y) {
    // A solid horizontal line is one span.
    if (from.x < to.x) canvas_.Span(from.y, from.x, to.x, color_, rop2_);
    // Going left, the start pixel is drawn and the end pixel is not: 12 to 2 fills [3, 13).
    if (from.x > to.x) canvas_.Span(from.y, to.x + 1, from.x + 1, color_, rop2_);
    return;
  }
  int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  int err = dx + dy, x = from.x, y = from.y;
  while (x != to.x || y != to.y) {
    if (!pattern) {
      canvas_.Plot(x, y, color_, rop2_);
    } else if (Drawn(*pattern, patternStep_)) {
      canvas_.Plot(x, y, color_, rop2_);
    } else if (opaque_) {
      canvas_.Plot(x, y, background_, rop2_);
    }
    // Gap pixels count as steps too, or the pattern would never leave a gap.
    ++patternStep_;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace platform::gdi
