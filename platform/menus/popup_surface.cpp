// Popups on the desktop framebuffer: the pixels under them kept and put back.
#include "platform/menus/popup_surface.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"

namespace platform::menus {

// Saves the framebuffer pixels under a popup, lets the popup be drawn over them and copies them
// back when it closes. Show fills the kept copy, Paint and PaintOneItem draw through a screen DC
// clipped to the popup's place less the popups above it, and Hide restores the copy and reports
// the damage. Each popup keeps what was on the screen when it opened, so overlapping popups must
// be hidden in the reverse order of showing.
PopupSurface& PopupSurface::operator=(PopupSurface&& other) noexcept {
  if (this != &other) {
    Hide();
    // The source is left not shown, so its destructor returns early from Hide instead of restoring
    // pixels it no longer holds.
    shown_ = std::exchange(other.shown_, false);
    rect_ = other.rect_;
    kept_ = other.kept_;
    pixels_ = std::move(other.pixels_);
  }
  return *this;
}

void PopupSurface::Show(const RECT& screenRect) {
  Hide();
  Surface& screen = gdi::Screen();
  rect_ = screenRect;
  kept_ = IntersectRects(screenRect, RECT{0, 0, screen.Width(), screen.Height()});
  pixels_.clear();
  if (!IsEmptyRect(kept_)) {
    const int w = kept_.right - kept_.left;
    pixels_.reserve(static_cast<size_t>(w) * (kept_.bottom - kept_.top));
    for (int y = kept_.top; y < kept_.bottom; ++y) {
      const uint32_t* row = screen.Row(y) + kept_.left;
      pixels_.insert(pixels_.end(), row, row + w);
    }
  }
  shown_ = true;
}

void PopupSurface::Hide() {
  if (!shown_) return;
  shown_ = false;
  Surface& screen = gdi::Screen();
  // The screen may have changed size under an open popup; put back only what still fits.
  RECT fits = IntersectRects(kept_, RECT{0, 0, screen.Width(), screen.Height()});
  if (IsEmptyRect(fits) || pixels_.empty()) return;
  const int keptWidth = kept_.right - kept_.left;
  for (int y = fits.top; y < fits.bottom; ++y) {
    // Kept rows stay kept_ wide even when less fits now: with kept_ at left 10, top 20 and 100
    // wide, row 22 starts at 2 * 100 = 200.
    const uint32_t* from =
        pixels_.data() + static_cast<size_t>(y - kept_.top) * keptWidth + (fits.left - kept_.left);
    std::copy(from, from + (fits.right - fits.left), screen.Row(y) + fits.left);
  }
  gdi::AddScreenDamage(fits);
  pixels_.clear();
}

Region PopupSurface::Clip(const Region& covered) const {
  Region clip(rect_);
  clip.Subtract(covered);
  return clip;
}

void PopupSurface::Paint(const Menu& menu, const PopupLayout& layout, const MenuColors& colors,
                         const Region& covered) {
  if (!shown_) return;
  HDC dc = gdi::CreateScreenDC(POINT{rect_.left, rect_.top}, Clip(covered));
  if (dc == HDC{}) return;
  PaintPopup(dc, menu, layout, colors);
  gdi::DestroyScreenDC(dc);
}

void PopupSurface::PaintOneItem(const Menu& menu, const PopupLayout& layout, size_t index,
                                const MenuColors& colors, const Region& covered) {
  if (!shown_) return;
  HDC dc = gdi::CreateScreenDC(POINT{rect_.left, rect_.top}, Clip(covered));
  if (dc == HDC{}) return;
  PaintItem(dc, menu, layout, index, colors);
  gdi::DestroyScreenDC(dc);
}

}  // namespace platform::menus
