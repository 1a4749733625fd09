// Region: a set of pixels kept as non-overlapping rectangles. USER keeps update regions and
// visible regions in it; GDI clips drawing to it. Coordinates are whatever the owner uses
// (screen coordinates for clipping), and empty rectangles are never stored.
#pragma once

#include <vector>

#include "platform/types.h"

namespace platform {

bool IsEmptyRect(const RECT& r);
RECT IntersectRects(const RECT& a, const RECT& b);  // empty when they do not meet
RECT UnionBounds(const RECT& a, const RECT& b);

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r) { Add(r); }

  void Add(const RECT& r);       // union
  void Subtract(const RECT& r);  // difference
  void Intersect(const RECT& r);
  void Add(const Region& other);
  void Subtract(const Region& other);
  void Intersect(const Region& other);
  void Offset(int dx, int dy);
  void Clear() { rects_.clear(); }

  bool IsEmpty() const { return rects_.empty(); }
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;
  RECT Bounds() const;  // all zero when empty
  const std::vector<RECT>& Rects() const { return rects_; }

 private:
  std::vector<RECT> rects_;
};

}  // namespace platform
