// Region: a set of pixels kept as non-overlapping rectangles. USER keeps update regions and
// visible regions in it; GDI clips drawing to it. Coordinates are whatever the owner uses
// (screen coordinates for clipping), and empty rectangles are never stored.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/types.h"

namespace platform {

// Inline: clipping calls these for every rectangle of every line drawn.
inline bool IsEmptyRect(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

// Empty (all zero) when they do not meet.
inline RECT IntersectRects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (IsEmptyRect(r)) return RECT{};
  return r;
}

inline RECT UnionBounds(const RECT& a, const RECT& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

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
