// Where an open popup shows: drawn straight onto the desktop framebuffer, above every window,
// with the pixels it covers kept aside and put back when it closes. Windows waiting for
// WM_PAINT are painted before the first popup shows, and nothing paints them while the menu
// tracks (its loop reads host input, not messages), so the kept pixels are still right when
// the popup goes; a handler of WM_INITMENUPOPUP or WM_MENUSELECT that draws under an
// open popup has that drawing covered again when the popup closes, until its window repaints.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/menus/menu_layout.h"
#include "platform/menus/menu_paint.h"
#include "platform/menus/menu_store.h"
#include "platform/types.h"

namespace platform::menus {

class PopupSurface {
 public:
  PopupSurface() = default;
  PopupSurface(const PopupSurface&) = delete;
  PopupSurface& operator=(const PopupSurface&) = delete;
  PopupSurface(PopupSurface&& other) noexcept { *this = std::move(other); }
  PopupSurface& operator=(PopupSurface&& other) noexcept;
  ~PopupSurface() { Hide(); }

  // Keeps the pixels under `screenRect` and takes the place; a shown popup is hidden first.
  void Show(const RECT& screenRect);
  // Puts the kept pixels back.
  void Hide();
  bool Shown() const { return shown_; }
  const RECT& Rect() const { return rect_; }

  // Draws the popup, or one item of it, clipped to its place less `covered` (the popups
  // above it), in screen coordinates.
  void Paint(const Menu& menu, const PopupLayout& layout, const MenuColors& colors,
             const Region& covered);
  void PaintOneItem(const Menu& menu, const PopupLayout& layout, size_t index,
                    const MenuColors& colors, const Region& covered);

 private:
  Region Clip(const Region& covered) const;

  bool shown_ = false;
  RECT rect_{};
  RECT kept_{};  // rect_ cut to the screen
  std::vector<uint32_t> pixels_;
};

}  // namespace platform::menus
