/*
 * Turns a device context into a surface, an offset and a list of clip rectangles, and draws
 * through them. Open must succeed before the surface is used, because the pointer is null until
 * then; Restrict can narrow the clip afterwards. Drawing cuts its area to the clip and reports it
 * to Touch, which gathers one box for screen surfaces, and the destructor passes that box to the
 * shared damage.
 */
#include "platform/gdi/canvas.h"

#include <algorithm>

namespace platform::gdi {

// Damage is recorded once, when the canvas goes out of scope, so code that needs the damage must
// let the canvas end first.
Canvas::~Canvas() {
  if (screen_ && !IsEmptyRect(touched_)) State().damage.Add(touched_);
}

bool Canvas::Open(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return false;
  hdc_ = hdc;
  const Region* allowed = nullptr;  // screen DCs: what USER allows; others: the whole surface
  POINT origin{};
  switch (dc->kind) {
    case DcKind::kScreen:
      surface_ = &State().screen;
      origin = dc->origin;
      allowed = &dc->visClip;
      screen_ = true;
      break;
    case DcKind::kDisplay:
      surface_ = &State().screen;
      screen_ = true;
      break;
    case DcKind::kMemory: {
      BitmapObject* bm = FindBitmap(dc->bitmap);
      if (!bm) return false;
      surface_ = &bm->pixels;
      mono_ = bm->IsMono();
      break;
    }
    case DcKind::kInfo: return false;
  }
  // Every drawing call opens a canvas, so the clip is cut straight into the list: the rectangles
  // of the allowed area in their order, each cut to the surface.
  const RECT whole{0, 0, surface_->Width(), surface_->Height()};
  clip_.clear();
  if (allowed) {
    clip_.reserve(allowed->Rects().size());
    for (const RECT& r : allowed->Rects()) {
      RECT c = IntersectRects(r, whole);
      if (!IsEmptyRect(c)) clip_.push_back(c);
    }
  } else if (!IsEmptyRect(whole)) {
    clip_.push_back(whole);
  }
  // The DC's own clip is relative to its origin, while clip_ is in surface coordinates. A copy is
  // shifted, so the stored region stays put when the origin changes.
  if (dc->attr.userClip) {
    Region user = *dc->attr.userClip;
    user.Offset(origin.x, origin.y);
    std::vector<RECT> cut;
    for (const RECT& a : clip_) {
      for (const RECT& b : user.Rects()) {
        RECT c = IntersectRects(a, b);
        if (!IsEmptyRect(c)) cut.push_back(c);
      }
    }
    clip_.swap(cut);
  }
  // With origin 100, viewport origin 10 and window origin 30 the offset is 80, so logical 30 lands
  // on surface 110.
  dx_ = origin.x + dc->attr.viewportOrg.x - dc->attr.windowOrg.x;
  dy_ = origin.y + dc->attr.viewportOrg.y - dc->attr.windowOrg.y;
  clipBounds_ = RECT{};
  for (const RECT& r : clip_) clipBounds_ = UnionBounds(clipBounds_, r);
  return true;
}

void Canvas::Restrict(const RECT& r) {
  std::vector<RECT> next;
  for (const RECT& c : clip_) {
    RECT i = IntersectRects(c, r);
    if (!IsEmptyRect(i)) next.push_back(i);
  }
  clip_.swap(next);
  // This can be looser than a fresh union of the remaining rectangles, even non-empty when none
  // remain. Visible therefore uses it as a quick rejection and still asks the list.
  clipBounds_ = IntersectRects(clipBounds_, r);
}

uint32_t Canvas::PixelOf(COLORREF c) const {
  uint32_t p = ToPixel(c);
  return mono_ ? MonoPixel(p) : p;
}

void Canvas::FillRect(const RECT& r, uint32_t pixel, int rop2) {
  for (const RECT& c : clip_) {
    RECT i = IntersectRects(c, r);
    if (IsEmptyRect(i)) continue;
    Touch(i);
    for (int y = i.top; y < i.bottom; ++y) {
      uint32_t* row = surface_->Row(y);
      // A plain copy does not depend on the old pixels, so the run is filled without reading them.
      if (rop2 == R2_COPYPEN) {
        Surface::FillPixels(row + i.left, i.right - i.left, pixel);
      } else {
        for (int x = i.left; x < i.right; ++x) row[x] = Rop2(rop2, pixel, row[x]);
      }
    }
  }
}

void Canvas::Span(int y, int x0, int x1, uint32_t pixel, int rop2) {
  FillRect(RECT{x0, y, x1, y + 1}, pixel, rop2);
}

bool Canvas::Visible(int x, int y) const {
  if (x < clipBounds_.left || x >= clipBounds_.right || y < clipBounds_.top ||
      y >= clipBounds_.bottom)
    return false;
  return std::any_of(clip_.begin(), clip_.end(), [&](const RECT& c) {
    return x >= c.left && x < c.right && y >= c.top && y < c.bottom;
  });
}

void Canvas::Plot(int x, int y, uint32_t pixel, int rop2) {
  if (!Visible(x, y)) return;
  uint32_t& d = surface_->Row(y)[x];
  d = Rop2(rop2, pixel, d);
  Touch(RECT{x, y, x + 1, y + 1});
}

// Two distant changes become one box that also covers the space between them. Memory bitmaps
// record nothing.
void Canvas::Touch(const RECT& r) {
  if (screen_) touched_ = UnionBounds(touched_, r);
}

}  // namespace platform::gdi
