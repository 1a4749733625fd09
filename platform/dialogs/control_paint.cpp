/*
 * Paints the common pieces of a control straight into the caller's DC: solid fills, frames, focus
 * dots, button faces, arrows and lines of text. The shape functions open a Pen on the DC and build
 * their figure from one-pixel-wide fills, working inwards from the outer rectangle; rectangles
 * exclude their right and bottom edges. Text goes through the GDI text calls instead and is
 * measured with whatever font the DC holds, so a caller selects its font first.
 * DrawPushButtonFrame hands back the rectangle for the label, which the caller then draws itself.
 * Nothing is kept between calls.
 */
#include "platform/dialogs/control_paint.h"

#include <algorithm>
#include <string>

#include "platform/dialogs/dialogs_internal.h"
#include "platform/dialogs/text_layout.h"
#include "platform/gdi/canvas.h"
#include "platform/user/user.h"

namespace platform::dialogs {

namespace {

// A control's frame is a dozen fills and its focus rectangle a hundred dots: each through the
// GDI call of its own would resolve the DC's clip and report its damage again, which costs far
// more than the pixels. One canvas serves the whole figure; the pixels are those the calls
// would set (solid colours, copied).
class Pen {
 public:
  explicit Pen(HDC hdc) : open_(canvas_.Open(hdc)) {}
  void Fill(const RECT& r, COLORREF color) {
    // An empty or inverted rectangle is dropped here, so callers can pass the leftovers of very
    // small figures unchecked.
    if (!open_ || r.right <= r.left || r.bottom <= r.top) return;
    canvas_.FillRect(canvas_.ToSurface(r), canvas_.PixelOf(color & 0xFFFFFF), R2_COPYPEN);
  }
  void Frame(const RECT& r, COLORREF color) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    Fill(RECT{r.left, r.top, r.right, r.top + 1}, color);
    Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    // The sides leave out the top and bottom rows, which already hold the corners. In a frame one
    // or two pixels high they come out empty and Fill skips them.
    Fill(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, color);
    Fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, color);
  }
  void HLine(int x0, int x1, int y, COLORREF color) { Fill(RECT{x0, y, x1, y + 1}, color); }
  void VLine(int x, int y0, int y1, COLORREF color) { Fill(RECT{x, y0, x + 1, y1}, color); }
  // Unlike Fill this does not test open_, so the caller must check Open() first. It takes a
  // finished pixel value so that a loop converts its colour once.
  void Dot(int x, int y, uint32_t pixel) {
    POINT p = canvas_.ToSurface(x, y);
    canvas_.Plot(p.x, p.y, pixel, R2_COPYPEN);
  }
  bool Open() const { return open_; }
  uint32_t PixelOf(COLORREF color) const { return canvas_.PixelOf(color); }

 private:
  // Must stay declared before open_: members are initialised in this order, and open_ gets its
  // value by calling Open on this canvas.
  gdi::Canvas canvas_;
  bool open_;
};

// The black outline with its corners left out, as Windows 3.1 rounds its buttons.
void RoundedOutline(Pen& pen, const RECT& r, COLORREF color) {
  pen.HLine(r.left + 1, r.right - 1, r.top, color);
  pen.HLine(r.left + 1, r.right - 1, r.bottom - 1, color);
  pen.VLine(r.left, r.top + 1, r.bottom - 1, color);
  pen.VLine(r.right - 1, r.top + 1, r.bottom - 1, color);
}

}  // namespace

void FillSolid(HDC hdc, const RECT& rect, COLORREF color) {
  Pen(hdc).Fill(rect, color);
}

void FrameSolid(HDC hdc, const RECT& rect, COLORREF color) {
  Pen(hdc).Frame(rect, color);
}

void DrawFocusDots(HDC hdc, const RECT& r, COLORREF color) {
  Pen pen(hdc);
  if (!pen.Open()) return;
  uint32_t pixel = pen.PixelOf(color);
  // Dots are counted from the left and top edges. The top left corner is plotted by both loops,
  // which is harmless because the pixels are copied, not inverted; for the same reason drawing the
  // dots twice does not erase them.
  for (int x = r.left; x < r.right; x += 2) {
    pen.Dot(x, r.top, pixel);
    pen.Dot(x, r.bottom - 1, pixel);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    pen.Dot(r.left, y, pixel);
    pen.Dot(r.right - 1, y, pixel);
  }
}

RECT DrawPushButtonFrame(HDC hdc, const RECT& rect, bool isDefault, bool pressed) {
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  Pen pen(hdc);
  RECT r = rect;
  RoundedOutline(pen, r, frame);
  InflateRect(&r, -1, -1);
  if (isDefault) {
    pen.Frame(r, frame);
    InflateRect(&r, -1, -1);
  }
  pen.Fill(r, face);
  if (pressed) {
    pen.HLine(r.left, r.right, r.top, shadow);
    pen.VLine(r.left, r.top, r.bottom, shadow);
    RECT text = r;
    // The face is moved but not shrunk. For a plain button of 80 by 24 at the origin the face is
    // (1,1)-(79,23); pressed text gets (2,2)-(80,24), raised text (2,2)-(78,22), so a centred
    // label moves one pixel right and down.
    OffsetRect(&text, 1, 1);
    return text;
  }
  // Raised: white on the top and left, two pixels of shadow on the bottom and right.
  pen.HLine(r.left, r.right - 1, r.top, light);
  pen.VLine(r.left, r.top, r.bottom - 1, light);
  // The shadow takes the bottom left and top right corners, where the white lines stop one pixel
  // short.
  pen.HLine(r.left, r.right, r.bottom - 1, shadow);
  pen.VLine(r.right - 1, r.top, r.bottom, shadow);
  pen.HLine(r.left + 1, r.right - 1, r.bottom - 2, shadow);
  pen.VLine(r.right - 2, r.top + 1, r.bottom - 1, shadow);
  RECT text = r;
  InflateRect(&text, -1, -1);
  return text;
}

void DrawArrowButton(HDC hdc, const RECT& rect, ArrowDirection direction, bool pressed) {
  Pen pen(hdc);
  pen.Fill(rect, GetSysColor(COLOR_BTNFACE));
  pen.Frame(rect, GetSysColor(COLOR_WINDOWFRAME));
  RECT inner = rect;
  InflateRect(&inner, -1, -1);
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  if (pressed) {
    pen.HLine(inner.left, inner.right, inner.top, shadow);
    pen.VLine(inner.left, inner.top, inner.bottom, shadow);
  } else {
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    pen.HLine(inner.left, inner.right - 1, inner.top, light);
    pen.VLine(inner.left, inner.top, inner.bottom - 1, light);
    pen.HLine(inner.left, inner.right, inner.bottom - 1, shadow);
    pen.VLine(inner.right - 1, inner.top, inner.bottom, shadow);
  }
  int w = inner.right - inner.left;
  int h = inner.bottom - inner.top;
  // A third of the shorter side, but at least 2 so that a tiny button still shows an arrow. An
  // inner area of 14 by 18 gives 4: the down arrow's rows are then 7, 5, 3 and 1 pixels wide.
  int size = std::max(2, std::min(w, h) / 3);
  int cx = inner.left + w / 2 + (pressed ? 1 : 0);
  int cy = inner.top + h / 2 + (pressed ? 1 : 0);
  COLORREF black = GetSysColor(COLOR_BTNTEXT);
  for (int i = 0; i < size; ++i) {
    switch (direction) {
      case ArrowDirection::kDown:
        pen.HLine(cx - size + 1 + i, cx + size - i, cy - size / 2 + i, black);
        break;
      case ArrowDirection::kUp: pen.HLine(cx - i, cx + i + 1, cy - size / 2 + i, black); break;
      case ArrowDirection::kRight:
        pen.VLine(cx - size / 2 + i, cy - size + 1 + i, cy + size - i, black);
        break;
      case ArrowDirection::kLeft: pen.VLine(cx - size / 2 + i, cy - i, cy + i + 1, black); break;
    }
  }
}

int TextHeightOf(HDC hdc) {
  TEXTMETRIC tm;
  // The fallback keeps the height positive, which DrawControlText needs to move down from line to
  // line.
  if (!GetTextMetrics(hdc, &tm) || tm.tmHeight <= 0) return 16;
  return tm.tmHeight;
}

int TextWidthOf(HDC hdc, const char* text, int count) {
  if (count <= 0) return 0;
  SIZE size;
  // When measuring fails, eight pixels a character stand in, so layout can go on.
  if (!GetTextExtentPoint(hdc, text, count, &size)) return count * 8;
  return size.cx;
}

int DrawControlText(HDC hdc, LPCSTR text, const RECT& rect, DWORD align, bool prefix, bool wrap,
                    bool grayed) {
  // No text draws nothing: a static waiting for its text (a copy's paths before they are
  // known) is painted by its background alone.
  if (text == nullptr || text[0] == '\0') return 0;
  std::string source = text;
  auto measure = [hdc](std::string_view s) {
    return TextWidthOf(hdc, s.data(), static_cast<int>(s.size()));
  };
  int width = rect.right - rect.left;
  // The mnemonic marks are taken out before wrapping; the underline is found again per line.
  int mnemonic = -1;
  std::string shown = prefix ? StripMnemonic(source, &mnemonic) : source;
  // A width of 0 is passed when the caller wants no wrapping.
  std::vector<std::string> lines = WrapLines(shown, wrap ? width : 0, measure);
  int lineHeight = TextHeightOf(hdc);
  int y = rect.top;
  size_t consumed = 0;
  int oldMode = SetBkMode(hdc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(hdc, GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  for (const std::string& line : lines) {
    // The first line is let through even when the rectangle has no height. A line that starts
    // above the bottom is drawn cut off: with 16-pixel lines in a height of 40, the third covers
    // only 8 rows, and the result is still 48.
    if (y >= rect.bottom && y > rect.top) break;
    int lineWidth = measure(line);
    int x = rect.left;
    // A line wider than the rectangle starts left of it, and the clip cuts both ends: 120 pixels
    // in 100 start at -10. Alignments other than centre and right stay at the left edge.
    if (align == SS_CENTER) x = rect.left + (width - lineWidth) / 2;
    if (align == SS_RIGHT) x = rect.right - lineWidth;
    RECT clip{rect.left, y, rect.right, std::min(rect.bottom, y + lineHeight)};
    ExtTextOut(hdc, x, y, ETO_CLIPPED, &clip, line.c_str(), static_cast<UINT>(line.size()),
               nullptr);
    // Where this line sits in the shown text, to underline the mnemonic on its own line.
    size_t at = shown.find(line, consumed);
    if (mnemonic >= 0 && at != std::string::npos && static_cast<size_t>(mnemonic) >= at &&
        static_cast<size_t>(mnemonic) < at + line.size()) {
      size_t i = static_cast<size_t>(mnemonic) - at;
      int ux = x + measure(std::string_view(line).substr(0, i));
      int uw = measure(std::string_view(line).substr(i, 1));
      TEXTMETRIC tm;
      int baseline = GetTextMetrics(hdc, &tm) ? tm.tmAscent + 1 : lineHeight - 2;
      RECT underline{ux, y + baseline, ux + uw, y + baseline + 1};
      // Keeps the underline inside the line's clip; if nothing is left, FillSolid draws nothing.
      IntersectRect(&underline, &underline, &clip);
      FillSolid(hdc, underline, GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    }
    if (at != std::string::npos) consumed = at + line.size();
    y += lineHeight;
  }
  SetTextColor(hdc, oldColor);
  SetBkMode(hdc, oldMode);
  return y - rect.top;
}

}  // namespace platform::dialogs
