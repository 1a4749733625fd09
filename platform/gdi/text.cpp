// Text output and measurement: TextOut, ExtTextOut, GetTextExtent, and the glyph drawing they
// share with DrawText.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/text_render.h"

namespace platform::gdi {

namespace {

// Blends coverage a (0..255) of colour c over d. Red and blue are mixed together, one lane of 16
// bits each (a lane's sum stays below 65536); (t + (t >> 8)) >> 8 with the rounding term divides
// by 255 exactly for these ranges.
inline uint32_t Blend(uint32_t d, uint32_t c, unsigned a) {
  unsigned na = 255 - a;
  uint32_t rb = (c & 0xFF00FF) * a + (d & 0xFF00FF) * na + 0x800080;
  rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  uint32_t g = ((c >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * na + 128;
  g = ((g + (g >> 8)) >> 8) << 8;
  return rb | g;
}

// The blends of one colour over one background at every coverage: text mostly lies on the
// plain background of its line, where a pixel is then a look-up. Other pixels blend as ever.
struct BlendTable {
  uint32_t color = 0;
  uint32_t background = 0;
  bool made = false;
  uint32_t blended[256] = {};

  void Prepare(uint32_t c, uint32_t b) {
    if (made && c == color && b == background) return;
    color = c;
    background = b;
    made = true;
    for (unsigned a = 1; a < 255; ++a) blended[a] = Blend(b, c, a);
    blended[0] = b;  // no ink leaves the pixel as it is
    blended[255] = c;
  }
};

// Draws one glyph clipped to `clip`, the canvas's clip rectangles that meet the glyph's line
// (found once per run: a window under many others has many, and a line meets few), over each
// row's inked columns only. What it drew is added to `drawn`.
void DrawGlyph(Canvas& canvas, const std::vector<RECT>& clip, int penX, int baseline,
               const Glyph& g, uint32_t color, const BlendTable& blends, RECT& drawn) {
  if (g.width == 0 || g.height == 0) return;
  RECT box{penX + g.left, baseline - g.top, penX + g.left + g.width, baseline - g.top + g.height};
  if (IsEmptyRect(IntersectRects(box, canvas.ClipBounds()))) return;
  Surface& s = canvas.Target();
  const bool mono = canvas.Mono();
  const uint32_t background = blends.background;
  for (const RECT& c : clip) {
    RECT r = IntersectRects(c, box);
    if (IsEmptyRect(r)) continue;
    drawn = UnionBounds(drawn, r);
    for (int y = r.top; y < r.bottom; ++y) {
      const Glyph::Ink ink = g.ink[static_cast<size_t>(y - box.top)];
      const int x0 = std::max(r.left, box.left + ink.begin);
      const int x1 = std::min(r.right, box.left + ink.end);
      if (x0 >= x1) continue;
      uint32_t* row = s.Row(y);
      // Coverage indexed by surface column.
      const uint8_t* cov =
          g.coverage.data() + static_cast<ptrdiff_t>(y - box.top) * g.width - box.left;
      if (mono) {
        for (int x = x0; x < x1; ++x) {
          if (cov[x] >= 128) row[x] = color;
        }
        continue;
      }
      for (int x = x0; x < x1; ++x) {
        const unsigned a = cov[x];
        const uint32_t d = row[x];
        // On the line's own background the table holds every blend, no ink and full ink too.
        if (d == background) {
          row[x] = blends.blended[a];
        } else if (a == 255) {
          row[x] = color;
        } else if (a != 0) {
          row[x] = Blend(d, color, a);
        }
      }
    }
  }
}

TextObserver textObserver = nullptr;

// Screen pixels are 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
COLORREF ColorOfPixel(uint32_t pixel) {
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void ReportRun(const Canvas& canvas, const RECT& cell, std::string_view text,
               const TextStyle& style) {
  RECT shown = IntersectRects(cell, canvas.ClipBounds());
  if (IsEmptyRect(shown) || text.empty()) return;
  DrawnText run;
  run.hdc = canvas.Handle();
  run.cell = cell;
  run.text = text;
  run.color = ColorOfPixel(style.color);
  run.opaque = style.opaque;
  run.background =
      ColorOfPixel(style.opaque ? style.background : canvas.Target().Pixel(shown.left, shown.top));
  textObserver(run);
}

size_t Length(LPCSTR s, int count) {
  if (!s) return 0;
  if (count < 0) return std::strlen(s);
  return static_cast<size_t>(count);
}

}  // namespace

void SetTextObserver(TextObserver observer) {
  textObserver = observer;
}

FontInstance* FontOfDC(HDC hdc, const FontObject** record) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return nullptr;
  FontObject* font = FindFont(dc->attr.font);
  if (!font) return nullptr;
  if (!font->instance) font->instance = RealizeFont(font->logFont);
  if (record) *record = font;
  return font->instance.get();
}

TEXTMETRIC MetricsOf(FontInstance& font, const FontObject& record) {
  TEXTMETRIC tm = font.Metrics();
  tm.tmUnderlined = record.logFont.lfUnderline ? 1 : 0;
  tm.tmStruckOut = record.logFont.lfStrikeOut ? 1 : 0;
  return tm;
}

int TextWidth(FontInstance& font, std::string_view text) {
  int w = 0;
  for (char ch : text) w += font.Advance(static_cast<uint8_t>(ch));
  return w;
}

TextStyle StyleOf(const Canvas& canvas, const DcAttributes& attr, const FontObject& record) {
  TextStyle st;
  st.color = canvas.PixelOf(attr.textColor);
  st.background = canvas.PixelOf(attr.bkColor);
  st.opaque = attr.bkMode == OPAQUE;
  st.underline = record.logFont.lfUnderline != 0;
  st.strikeOut = record.logFont.lfStrikeOut != 0;
  return st;
}

int DrawTextRun(Canvas& canvas, FontInstance& font, int x, int y, std::string_view text,
                const TextStyle& style, const int* lpDx, int width) {
  const TEXTMETRIC& tm = font.Metrics();
  if (width < 0 && lpDx) {
    width = 0;
    for (size_t i = 0; i < text.size(); ++i) width += lpDx[i];
  } else if (width < 0) {
    width = TextWidth(font, text);
  }
  if (textObserver != nullptr && canvas.OnScreen()) {
    ReportRun(canvas, RECT{x, y, x + width, y + tm.tmHeight}, text, style);
  }
  if (style.opaque)
    canvas.FillRect(RECT{x, y, x + width, y + tm.tmHeight}, style.background, R2_COPYPEN);
  int baseline = y + tm.tmAscent;
  const RECT band{x - tm.tmMaxCharWidth, y - tm.tmHeight, x + width + tm.tmMaxCharWidth,
                  y + 2 * tm.tmHeight};
  if (!IsEmptyRect(IntersectRects(band, canvas.ClipBounds()))) {
    // The program's thread is the only one drawing, so one list serves every run.
    static std::vector<RECT> clip;
    clip.clear();
    // The columns the visible part of the line spans: a line mostly under other windows shows
    // a few glyphs, and the ones beside them are only stepped over.
    int shownLeft = band.right, shownRight = band.left;
    for (const RECT& c : canvas.Clip()) {
      if (IsEmptyRect(IntersectRects(c, band))) continue;
      clip.push_back(c);
      shownLeft = std::min(shownLeft, c.left);
      shownRight = std::max(shownRight, c.right);
    }
    // How far a glyph's ink may lie beyond its cell (an overhang, a slanted stroke).
    const int reach = tm.tmMaxCharWidth + tm.tmHeight;
    static BlendTable blends;
    if (!canvas.Mono() && !clip.empty()) {
      // The background the run lies on: its own, or what is under its first visible column.
      const RECT& first = clip.front();
      const int px = std::clamp(x, first.left, first.right - 1);
      const int py = std::clamp(y, first.top, first.bottom - 1);
      blends.Prepare(style.color, style.opaque ? style.background : canvas.Target().Pixel(px, py));
    }
    int pen = x;
    RECT drawn{};
    for (size_t i = 0; i < text.size() && !clip.empty(); ++i) {
      uint8_t ch = static_cast<uint8_t>(text[i]);
      const int step = lpDx ? lpDx[i] : font.Advance(ch);
      // Without spacing of the caller's, the pen only moves right: nothing further shows.
      if (lpDx == nullptr && pen - reach >= shownRight) break;
      if (pen + std::max(step, 0) + reach > shownLeft && pen - reach < shownRight) {
        DrawGlyph(canvas, clip, pen, baseline, font.GlyphOf(ch), style.color, blends, drawn);
      }
      pen += step;
    }
    if (!IsEmptyRect(drawn)) canvas.Touch(drawn);
  }
  int thick = font.LineThickness();
  if (style.underline) {
    int top = baseline + font.UnderlineOffset() - thick / 2;
    canvas.FillRect(RECT{x, top, x + width, top + thick}, style.color, R2_COPYPEN);
  }
  if (style.strikeOut) {
    int top = baseline - font.StrikeoutOffset() - thick / 2;
    canvas.FillRect(RECT{x, top, x + width, top + thick}, style.color, R2_COPYPEN);
  }
  return width;
}

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

namespace {

// The cell's top-left for text whose reference point is (x, y) under the DC's alignment; with
// TA_UPDATECP the reference point is the current position, which moves past the text.
POINT AlignText(DcAttributes& a, const TEXTMETRIC& tm, int x, int y, int width) {
  UINT align = a.textAlign;
  if (align & TA_UPDATECP) {
    x = a.position.x;
    y = a.position.y;
  }
  int left = x;
  if ((align & TA_CENTER) == TA_CENTER) {
    left -= width / 2;
  } else if (align & TA_RIGHT) {
    left -= width;
    if (align & TA_UPDATECP) a.position.x = x - width;
  } else if (align & TA_UPDATECP) {
    a.position.x = x + width;
  }
  int top = y;
  if ((align & TA_BASELINE) == TA_BASELINE)
    top -= tm.tmAscent;
  else if (align & TA_BOTTOM)
    top -= tm.tmHeight;
  return POINT{left, top};
}

}  // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int count) {
  if (!lpString && count > 0) return FALSE;
  size_t n = Length(lpString, count);
  if (n > 0xFFFF) n = 0xFFFF;
  return ExtTextOut(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(n), nullptr);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lpRect, LPCSTR lpString,
                UINT count, const int* lpDx) {
  if (!lpString && count > 0) return FALSE;
  DeviceContext* dc = FindDC(hdc);
  const FontObject* record = nullptr;
  FontInstance* font = FontOfDC(hdc, &record);
  if (!dc || !font) return FALSE;
  std::string_view text(lpString ? lpString : "", count);
  int width = 0;
  if (lpDx) {
    for (UINT i = 0; i < count; ++i) width += lpDx[i];
  } else {
    width = TextWidth(*font, text);
  }
  POINT cell = AlignText(dc->attr, font->Metrics(), x, y, width);
  Canvas canvas;
  if (!canvas.Open(hdc)) return dc->kind == DcKind::kInfo ? TRUE : FALSE;
  TextStyle style = StyleOf(canvas, dc->attr, *record);
  if (lpRect) {
    RECT r = canvas.ToSurface(*lpRect);
    if (options & ETO_OPAQUE) {
      canvas.FillRect(r, style.background, R2_COPYPEN);
      style.opaque = false;  // the background is painted already
    }
    if (options & ETO_CLIPPED) canvas.Restrict(r);
  }
  POINT p = canvas.ToSurface(cell.x, cell.y);
  DrawTextRun(canvas, *font, p.x, p.y, text, style, lpDx, width);
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR lpString, int count) {
  SIZE size;
  if (!GetTextExtentPoint(hdc, lpString, count, &size)) return 0;
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR lpString, int count, SIZE* lpSize) {
  if (!lpSize || (!lpString && count > 0)) return FALSE;
  FontInstance* font = FontOfDC(hdc);
  if (!font) return FALSE;
  std::string_view text(lpString ? lpString : "", Length(lpString, count));
  lpSize->cx = TextWidth(*font, text);
  lpSize->cy = font->Metrics().tmHeight;
  return TRUE;
}
