#include "platform/gdi/canvas.h"

#include <algorithm>
#include <cwchar>

namespace platform::gdi {

Canvas::~Canvas() {
  if (screen_ && !IsEmptyRect(touched_)) State().damage.Add(touched_);
}

bool Canvas::Open(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return false;
  hdc_ = hdc;
  Region clip;
  POINT origin{};
  switch (dc->kind) {
    case DcKind::kScreen:
      surface_ = &State().screen;
      origin = dc->origin;
      clip = dc->visClip;
      clip.Intersect(RECT{0, 0, surface_->Width(), surface_->Height()});
      screen_ = true;
      break;
    case DcKind::kDisplay:
      surface_ = &State().screen;
      clip = Region(RECT{0, 0, surface_->Width(), surface_->Height()});
      screen_ = true;
      break;
    case DcKind::kMemory: {
      BitmapObject* bm = FindBitmap(dc->bitmap);
      if (!bm) return false;
      surface_ = &bm->pixels;
      mono_ = bm->IsMono();
      clip = Region(RECT{0, 0, surface_->Width(), surface_->Height()});
      break;
    }
    case DcKind::kInfo: return false;
  }
  if (dc->attr.userClip) {
    Region user = *dc->attr.userClip;
    user.Offset(origin.x, origin.y);
    clip.Intersect(user);
  }
  dx_ = origin.x + dc->attr.viewportOrg.x - dc->attr.windowOrg.x;
  dy_ = origin.y + dc->attr.viewportOrg.y - dc->attr.windowOrg.y;
  clip_ = clip.Rects();
  clipBounds_ = clip.Bounds();
  return true;
}

void Canvas::Restrict(const RECT& r) {
  std::vector<RECT> next;
  for (const RECT& c : clip_) {
    RECT i = IntersectRects(c, r);
    if (!IsEmptyRect(i)) next.push_back(i);
  }
  clip_.swap(next);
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
      if (rop2 == R2_COPYPEN) {
        // A pixel is 32 bits, as wchar_t is here: the C library's fill of wide characters is
        // the widest store loop the machine has, where std::fill goes a pixel at a time.
        static_assert(sizeof(wchar_t) == sizeof(uint32_t));
        std::wmemset(reinterpret_cast<wchar_t*>(row + i.left), static_cast<wchar_t>(pixel),
                     static_cast<size_t>(i.right - i.left));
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

void Canvas::Touch(const RECT& r) {
  if (screen_) touched_ = UnionBounds(touched_, r);
}

}  // namespace platform::gdi
