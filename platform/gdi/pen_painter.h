// PenPainter: strokes lines with the DC's pen and binary raster operation. Thin pens step
// pixel by pixel (styled pens follow their dash pattern, gaps in the background colour when the
// background is opaque); wide pens gather every covered pixel of a whole figure into spans
// first, so an XOR stroke changes each pixel once.
#pragma once

#include <map>
#include <vector>

#include "platform/gdi/canvas.h"

namespace platform::gdi {

class PenPainter {
 public:
  PenPainter(Canvas& canvas, const PenObject& pen, const DcAttributes& attr);
  ~PenPainter();  // applies what a wide pen gathered

  bool Invisible() const { return style_ == PS_NULL; }
  // A segment in surface coordinates. Thin pens leave out the end point, as LineTo does; wide
  // pens cover it (their ends are round).
  void Segment(POINT from, POINT to);

 private:
  void ThinSegment(POINT from, POINT to);
  void Stamp(int x, int y);

  Canvas& canvas_;
  int style_;
  int width_;
  int rop2_;
  uint32_t color_;
  uint32_t background_;
  bool opaque_;
  int patternStep_ = 0;  // runs across the segments of one figure, as in a polyline
  std::vector<std::pair<int, int>> disc_;  // per row of the pen's disc: [from, to) offsets
  std::map<int, std::vector<std::pair<int, int>>> spans_;  // wide pens: row -> [x0, x1)
};

}  // namespace platform::gdi
