/*
 * Draws simple shapes, text and icons straight onto the screen surface, limited to a clip region
 * fixed at construction. Lines, frames, buttons and triangles all come down to Fill, which cuts
 * the shape against each clip rectangle and widens the matching box in touched_. VLines does the
 * same with its own pixel loop, and the destructor hands the boxes over as screen damage. Text
 * goes through a temporary screen DC, and icons report their damage at once, so neither uses
 * touched_.
 */
#include "platform/user/screen_painter.h"

#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/user/user.h"

namespace platform::user {

ScreenPainter::ScreenPainter(Region clip) : clip_(std::move(clip)) {
  Surface& s = gdi::Screen();
  // Cutting the clip to the surface first is what lets VLines write through row pointers without
  // bounds checks. touched_ then gets one slot per clip rectangle, matched by index, so clip_ must
  // not change afterwards.
  clip_.Intersect(RECT{0, 0, s.Width(), s.Height()});
  touched_.resize(clip_.Rects().size());
  bounds_ = clip_.Bounds();
}

ScreenPainter::~ScreenPainter() {
  for (const RECT& r : touched_) {
    if (!IsEmptyRect(r)) gdi::AddScreenDamage(r);
  }
}

void ScreenPainter::Fill(const RECT& r, COLORREF color) {
  if (IsEmptyRect(IntersectRects(r, bounds_))) return;
  Surface& s = gdi::Screen();
  uint32_t pixel = ToPixel(color);
  const std::vector<RECT>& clip = clip_.Rects();
  for (size_t i = 0; i < clip.size(); ++i) {
    RECT cut = IntersectRects(clip[i], r);
    if (IsEmptyRect(cut)) continue;
    s.Fill(cut, pixel);
    touched_[i] = UnionBounds(touched_[i], cut);
  }
}

void ScreenPainter::Frame(const RECT& r, COLORREF color) {
  // Without this test an empty r would still leave lines, since each edge below is given a
  // thickness of one pixel.
  if (r.right <= r.left || r.bottom <= r.top) return;
  HLine(r.left, r.right, r.top, color);
  HLine(r.left, r.right, r.bottom - 1, color);
  VLine(r.left, r.top, r.bottom, color);
  VLine(r.right - 1, r.top, r.bottom, color);
}

void ScreenPainter::HLine(int x0, int x1, int y, COLORREF color) {
  Fill(RECT{x0, y, x1, y + 1}, color);
}

void ScreenPainter::VLine(int x, int y0, int y1, COLORREF color) {
  Fill(RECT{x, y0, x + 1, y1}, color);
}

void ScreenPainter::VLines(int x, int y0, int y1, const COLORREF* colors, int count) {
  RECT r{x, y0, x + count, y1};
  if (IsEmptyRect(IntersectRects(r, bounds_))) return;
  uint32_t pixels[16];
  // Lines beyond the sixteenth are dropped. r.right is recomputed from the reduced count, which
  // keeps px - x inside pixels: with x = 100, column 103 reads pixels[3].
  count = std::min(count, 16);
  r.right = x + count;
  for (int i = 0; i < count; ++i) pixels[i] = ToPixel(colors[i]);
  Surface& s = gdi::Screen();
  const std::vector<RECT>& clip = clip_.Rects();
  for (size_t i = 0; i < clip.size(); ++i) {
    RECT cut = IntersectRects(clip[i], r);
    if (IsEmptyRect(cut)) continue;
    for (int y = cut.top; y < cut.bottom; ++y) {
      uint32_t* row = s.Row(y);
      for (int px = cut.left; px < cut.right; ++px) row[px] = pixels[px - x];
    }
    touched_[i] = UnionBounds(touched_[i], cut);
  }
}

void ScreenPainter::Button(const RECT& r, bool pressed) {
  Fill(r, GetSysColor(COLOR_BTNFACE));
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  if (pressed) {
    HLine(r.left, r.right, r.top, shadow);
    VLine(r.left, r.top, r.bottom, shadow);
    return;
  }
  // The highlight stops one pixel short so the top right and bottom left corners belong to the
  // shadow. The inner shadow lines start one pixel further in, which gives the bevel its slanted
  // ends.
  HLine(r.left, r.right - 1, r.top, light);
  VLine(r.left, r.top, r.bottom - 1, light);
  HLine(r.left, r.right, r.bottom - 1, shadow);
  HLine(r.left + 1, r.right, r.bottom - 2, shadow);
  VLine(r.right - 1, r.top, r.bottom, shadow);
  VLine(r.right - 2, r.top + 1, r.bottom, shadow);
}

void ScreenPainter::Triangle(int cx, int tipY, int size, bool up, COLORREF color) {
  // Row n is 2n + 1 pixels wide, so size 4 gives widths 1, 3, 5 and 7, growing away from the tip.
  for (int row = 0; row < size; ++row) {
    int y = up ? tipY + row : tipY - row;
    HLine(cx - row, cx + row + 1, y, color);
  }
}

void ScreenPainter::Text(const RECT& r, std::string_view text, COLORREF color, UINT dtFormat,
                         HFONT font) {
  Region clip = clip_;
  clip.Intersect(r);
  if (clip.IsEmpty() || text.empty()) return;
  // The DC has its origin at the screen's corner, so r can be passed on in screen coordinates.
  // Each return after this point must destroy the DC.
  HDC hdc = gdi::CreateScreenDC(POINT{0, 0}, clip);
  if (hdc == HDC{}) return;
  SelectObject(hdc, font != HFONT{} ? font : gdi::SystemFont());
  SetTextColor(hdc, color);
  SetBkMode(hdc, TRANSPARENT);
  std::string copy(text);
  RECT box = r;
  DrawText(hdc, copy.c_str(), static_cast<int>(copy.size()), &box, dtFormat | DT_NOPREFIX);
  gdi::DestroyScreenDC(hdc);
}

int ScreenPainter::MeasureWrapped(std::string_view text, int width, int* usedWidth) {
  HDC hdc = CreateCompatibleDC(HDC{});
  if (hdc == HDC{}) return 0;
  SelectObject(hdc, GetStockFont(ANSI_VAR_FONT));
  // Empty text is measured as one space, so an untitled item still gets the height of a line.
  std::string copy(text.empty() ? std::string_view(" ") : text);
  RECT box{0, 0, width, 0};
  // The font, word break and centring must match WrappedText, or the measured height will not fit
  // what is drawn.
  int height = DrawText(hdc, copy.c_str(), static_cast<int>(copy.size()), &box,
                        DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
  DeleteDC(hdc);
  // A single word wider than the limit can make the box exceed width, hence the cap.
  if (usedWidth) *usedWidth = std::min(width, box.right - box.left);
  return height;
}

void ScreenPainter::WrappedText(const RECT& r, std::string_view text, COLORREF color) {
  Text(r, text, color, DT_WORDBREAK | DT_CENTER, GetStockFont(ANSI_VAR_FONT));
}

void ScreenPainter::Icon(int x, int y, const IconImage& image) {
  if (clip_.IsEmpty()) return;
  gdi::DrawIconImage(gdi::Screen(), x, y, image, clip_);
  // The damage covers the whole image rectangle, whatever part of it the clip lets through.
  gdi::AddScreenDamage(RECT{x, y, x + image.color.width, y + image.color.height});
}

}  // namespace platform::user
