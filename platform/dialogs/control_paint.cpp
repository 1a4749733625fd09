#include "platform/dialogs/control_paint.h"

#include <algorithm>
#include <string>

#include "platform/dialogs/dialogs_internal.h"
#include "platform/dialogs/text_layout.h"
#include "platform/user/user.h"

namespace platform::dialogs {

void FillSolid(HDC hdc, const RECT& rect, COLORREF color) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  SolidBrush brush(color);
  FillRect(hdc, &rect, brush.get());
}

void FrameSolid(HDC hdc, const RECT& rect, COLORREF color) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  SolidBrush brush(color);
  FrameRect(hdc, &rect, brush.get());
}

void DrawFocusDots(HDC hdc, const RECT& r, COLORREF color) {
  for (int x = r.left; x < r.right; x += 2) {
    SetPixel(hdc, x, r.top, color);
    SetPixel(hdc, x, r.bottom - 1, color);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    SetPixel(hdc, r.left, y, color);
    SetPixel(hdc, r.right - 1, y, color);
  }
}

namespace {

void HLine(HDC hdc, int x0, int x1, int y, COLORREF color) {
  if (x1 > x0) FillSolid(hdc, RECT{x0, y, x1, y + 1}, color);
}
void VLine(HDC hdc, int x, int y0, int y1, COLORREF color) {
  if (y1 > y0) FillSolid(hdc, RECT{x, y0, x + 1, y1}, color);
}

// The black outline with its corners left out, as Windows 3.1 rounds its buttons.
void RoundedOutline(HDC hdc, const RECT& r, COLORREF color) {
  HLine(hdc, r.left + 1, r.right - 1, r.top, color);
  HLine(hdc, r.left + 1, r.right - 1, r.bottom - 1, color);
  VLine(hdc, r.left, r.top + 1, r.bottom - 1, color);
  VLine(hdc, r.right - 1, r.top + 1, r.bottom - 1, color);
}

}  // namespace

RECT DrawPushButtonFrame(HDC hdc, const RECT& rect, bool isDefault, bool pressed) {
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  RECT r = rect;
  RoundedOutline(hdc, r, frame);
  InflateRect(&r, -1, -1);
  if (isDefault) {
    FrameSolid(hdc, r, frame);
    InflateRect(&r, -1, -1);
  }
  FillSolid(hdc, r, face);
  if (pressed) {
    HLine(hdc, r.left, r.right, r.top, shadow);
    VLine(hdc, r.left, r.top, r.bottom, shadow);
    RECT text = r;
    OffsetRect(&text, 1, 1);
    return text;
  }
  // Raised: white on the top and left, two pixels of shadow on the bottom and right.
  HLine(hdc, r.left, r.right - 1, r.top, light);
  VLine(hdc, r.left, r.top, r.bottom - 1, light);
  HLine(hdc, r.left, r.right, r.bottom - 1, shadow);
  VLine(hdc, r.right - 1, r.top, r.bottom, shadow);
  HLine(hdc, r.left + 1, r.right - 1, r.bottom - 2, shadow);
  VLine(hdc, r.right - 2, r.top + 1, r.bottom - 1, shadow);
  RECT text = r;
  InflateRect(&text, -1, -1);
  return text;
}

void DrawArrowButton(HDC hdc, const RECT& rect, ArrowDirection direction, bool pressed) {
  FillSolid(hdc, rect, GetSysColor(COLOR_BTNFACE));
  FrameSolid(hdc, rect, GetSysColor(COLOR_WINDOWFRAME));
  RECT inner = rect;
  InflateRect(&inner, -1, -1);
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  if (pressed) {
    HLine(hdc, inner.left, inner.right, inner.top, shadow);
    VLine(hdc, inner.left, inner.top, inner.bottom, shadow);
  } else {
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    HLine(hdc, inner.left, inner.right - 1, inner.top, light);
    VLine(hdc, inner.left, inner.top, inner.bottom - 1, light);
    HLine(hdc, inner.left, inner.right, inner.bottom - 1, shadow);
    VLine(hdc, inner.right - 1, inner.top, inner.bottom, shadow);
  }
  int w = inner.right - inner.left;
  int h = inner.bottom - inner.top;
  int size = std::max(2, std::min(w, h) / 3);
  int cx = inner.left + w / 2 + (pressed ? 1 : 0);
  int cy = inner.top + h / 2 + (pressed ? 1 : 0);
  COLORREF black = GetSysColor(COLOR_BTNTEXT);
  for (int i = 0; i < size; ++i) {
    switch (direction) {
      case ArrowDirection::kDown:
        HLine(hdc, cx - size + 1 + i, cx + size - i, cy - size / 2 + i, black);
        break;
      case ArrowDirection::kUp: HLine(hdc, cx - i, cx + i + 1, cy - size / 2 + i, black); break;
      case ArrowDirection::kRight:
        VLine(hdc, cx - size / 2 + i, cy - size + 1 + i, cy + size - i, black);
        break;
      case ArrowDirection::kLeft: VLine(hdc, cx - size / 2 + i, cy - i, cy + i + 1, black); break;
    }
  }
}

int TextHeightOf(HDC hdc) {
  TEXTMETRIC tm;
  if (!GetTextMetrics(hdc, &tm) || tm.tmHeight <= 0) return 16;
  return tm.tmHeight;
}

int TextWidthOf(HDC hdc, const char* text, int count) {
  if (count <= 0) return 0;
  SIZE size;
  if (!GetTextExtentPoint(hdc, text, count, &size)) return count * 8;
  return size.cx;
}

int DrawControlText(HDC hdc, LPCSTR text, const RECT& rect, DWORD align, bool prefix, bool wrap,
                    bool grayed) {
  if (text == nullptr) return 0;
  std::string source = text;
  auto measure = [hdc](std::string_view s) {
    return TextWidthOf(hdc, s.data(), static_cast<int>(s.size()));
  };
  int width = rect.right - rect.left;
  // The mnemonic marks are taken out before wrapping; the underline is found again per line.
  int mnemonic = -1;
  std::string shown = prefix ? StripMnemonic(source, &mnemonic) : source;
  std::vector<std::string> lines = WrapLines(shown, wrap ? width : 0, measure);
  int lineHeight = TextHeightOf(hdc);
  int y = rect.top;
  size_t consumed = 0;
  int oldMode = SetBkMode(hdc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(hdc, GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  for (const std::string& line : lines) {
    if (y >= rect.bottom && y > rect.top) break;
    int lineWidth = measure(line);
    int x = rect.left;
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
