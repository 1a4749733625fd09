#include "platform/gdi/region.h"

#include <algorithm>

namespace platform {

namespace {

// Appends the parts of r outside cut (up to four rectangles) to out.
void AppendDifference(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
  RECT c = IntersectRects(r, cut);
  if (IsEmptyRect(c)) {
    out.push_back(r);
    return;
  }
  if (r.top < c.top) out.push_back(RECT{r.left, r.top, r.right, c.top});
  if (c.bottom < r.bottom) out.push_back(RECT{r.left, c.bottom, r.right, r.bottom});
  if (r.left < c.left) out.push_back(RECT{r.left, c.top, c.left, c.bottom});
  if (c.right < r.right) out.push_back(RECT{c.right, c.top, r.right, c.bottom});
}

}  // namespace

void Region::Add(const RECT& r) {
  if (IsEmptyRect(r)) return;
  // Most additions are inside a stored rectangle already, or meet none: neither needs cutting.
  bool meets = false;
  for (const RECT& have : rects_) {
    RECT c = IntersectRects(have, r);
    if (IsEmptyRect(c)) continue;
    if (c.left == r.left && c.top == r.top && c.right == r.right && c.bottom == r.bottom) return;
    meets = true;
  }
  if (!meets) {
    rects_.push_back(r);
  } else {
    // Keep the rectangles disjoint: add only the parts of r no stored rectangle covers yet. The
    // scratch lists live on, so painting a frame does not allocate for each rectangle.
    thread_local std::vector<RECT> pieces, next;
    pieces.assign(1, r);
    for (const RECT& have : rects_) {
      next.clear();
      for (const RECT& p : pieces) AppendDifference(p, have, next);
      pieces.swap(next);
      if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
  }
  // Many small updates of one window otherwise fragment the list without bound.
  if (rects_.size() > 64) {
    RECT b = Bounds();
    rects_.assign(1, b);
  }
}

void Region::Subtract(const RECT& r) {
  if (IsEmptyRect(r) || rects_.empty()) return;
  thread_local std::vector<RECT> next;
  next.clear();
  for (const RECT& have : rects_) AppendDifference(have, r, next);
  rects_.swap(next);
}

void Region::Intersect(const RECT& r) {
  size_t kept = 0;
  for (const RECT& have : rects_) {
    RECT c = IntersectRects(have, r);
    if (!IsEmptyRect(c)) rects_[kept++] = c;
  }
  rects_.resize(kept);
}

void Region::Add(const Region& other) {
  for (const RECT& r : other.rects_) Add(r);
}

void Region::Subtract(const Region& other) {
  for (const RECT& r : other.rects_) Subtract(r);
}

void Region::Intersect(const Region& other) {
  std::vector<RECT> next;
  for (const RECT& a : rects_) {
    for (const RECT& b : other.rects_) {
      RECT c = IntersectRects(a, b);
      if (!IsEmptyRect(c)) next.push_back(c);
    }
  }
  rects_.swap(next);
}

void Region::Offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

bool Region::Contains(int x, int y) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  });
}

bool Region::Intersects(const RECT& r) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const RECT& have) { return !IsEmptyRect(IntersectRects(have, r)); });
}

RECT Region::Bounds() const {
  RECT b{};
  for (const RECT& r : rects_) b = UnionBounds(b, r);
  return b;
}

}  // namespace platform
