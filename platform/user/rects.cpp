// The rectangle helpers of the API.
#include <algorithm>

#include "platform/user/user.h"

void SetRect(RECT* r, int left, int top, int right, int bottom) {
  if (r) *r = RECT{left, top, right, bottom};
}

void SetRectEmpty(RECT* r) {
  if (r) *r = RECT{};
}

void CopyRect(RECT* dst, const RECT* src) {
  if (dst && src) *dst = *src;
}

// Positive values push the sides outward, so the width grows by twice dx; negative ones pull them
// in with no check. {0,0,10,10} with dx = -6 ends with left 6 and right 4, which IsRectEmpty
// reports as empty.
void InflateRect(RECT* r, int dx, int dy) {
  if (!r) return;
  r->left -= dx;
  r->top -= dy;
  r->right += dx;
  r->bottom += dy;
}

void OffsetRect(RECT* r, int dx, int dy) {
  if (!r) return;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
}

// Right and bottom are exclusive, so equal edges already mean empty, and so do inverted ones. A
// null pointer counts as empty too.
BOOL IsRectEmpty(const RECT* r) {
  return (!r || r->right <= r->left || r->bottom <= r->top) ? TRUE : FALSE;
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // The result is built in a local, so dst may be the same rectangle as a or b. Rectangles that
  // merely touch give equal edges here and count as not intersecting.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *dst = RECT{};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // An empty operand is left out, otherwise its coordinates would stretch the result: {0,0,0,0}
  // with {10,10,20,20} gives {10,10,20,20}, not {0,0,20,20}.
  bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
  if (ea && eb) {
    *dst = RECT{};
    return FALSE;
  }
  if (ea) {
    *dst = *b;
  } else if (eb) {
    *dst = *a;
  } else {
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}

// a without b, when that is still a rectangle (b covers a whole side of a); otherwise a.
BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT r = *a;
  RECT i;
  if (IntersectRect(&i, a, b)) {
    bool fullWidth = i.left <= a->left && i.right >= a->right;
    bool fullHeight = i.top <= a->top && i.bottom >= a->bottom;
    // With a = {0,0,10,10} and b = {0,0,10,4} the top strip goes and r.top becomes 4. When b
    // covers all of a, this first branch sets r.top to a's bottom, and the empty test below
    // returns FALSE.
    if (fullWidth && i.top <= a->top)
      r.top = i.bottom;
    else if (fullWidth && i.bottom >= a->bottom)
      r.bottom = i.top;
    else if (fullHeight && i.left <= a->left)
      r.left = i.right;
    else if (fullHeight && i.right >= a->right)
      r.right = i.left;
  }
  if (IsRectEmpty(&r)) {
    *dst = RECT{};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  if (!a || !b) return FALSE;
  return (a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom)
             ? TRUE
             : FALSE;
}

BOOL PtInRect(const RECT* r, POINT p) {
  if (!r) return FALSE;
  return (p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom) ? TRUE : FALSE;
}
