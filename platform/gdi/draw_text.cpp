// DrawText: formatted text in a rectangle: lines and word breaks, alignment, '&' prefixes,
// tabs, ellipsis and measuring with DT_CALCRECT.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text_render.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// Lays the text out as lines first, then measures or paints them. DrawText hands the text to
// Layout, which resolves prefixes, expands tabs and breaks lines as it appends characters, storing
// a pixel advance beside each one. Measuring, ellipsis, alignment and underlining all work from
// these advances, so text and advances must keep the same length. With DT_CALCRECT the work ends
// before a canvas is opened.
constexpr int kTabChars = 8;

// A line ready to draw: its characters with prefixes resolved and tabs expanded into pixel
// stops, and the index of the character to underline (or -1).
struct Line {
  std::string text;
  std::vector<int> advances;
  int underline = -1;
  int Width() const {
    int w = 0;
    for (int a : advances) w += a;
    return w;
  }
};

class Layout {
 public:
  Layout(FontInstance& font, UINT format, int width)
      : font_(font),
        format_(format),
        width_(width),
        tabWidth_(kTabChars * std::max(1, font.Metrics().tmAveCharWidth)) {}

  // Returns at least one line: empty text gives one empty line, and "a\n" gives two, so the
  // measured height counts the empty last line as well.
  std::vector<Line> Lines(std::string_view text) {
    std::vector<Line> lines;
    Line current;
    bool pendingPrefix = false;
    for (size_t i = 0; i < text.size(); ++i) {
      char ch = text[i];
      if (!(format_ & DT_SINGLELINE) && (ch == '\r' || ch == '\n')) {
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(current));
        current = Line{};
        continue;
      }
      if (!(format_ & DT_NOPREFIX) && ch == '&' && !pendingPrefix) {
        pendingPrefix = true;
        continue;
      }
      // Taken before Append, so the index is that of the character about to be added: "a&bc"
      // becomes "abc" with underline 1. In "&&" the second '&' is appended as text and sets no
      // underline.
      if (pendingPrefix && ch != '&') current.underline = static_cast<int>(current.text.size());
      pendingPrefix = false;
      Append(current, ch);
      // Tested after each append, so a word moves once it crosses the edge and its remaining
      // characters follow on the new line. A width of zero or less turns wrapping off.
      if ((format_ & DT_WORDBREAK) && !(format_ & DT_SINGLELINE) && width_ > 0 &&
          current.Width() > width_) {
        Break(current, lines);
      }
    }
    lines.push_back(std::move(current));
    return lines;
  }

  // Cuts the line to fit the width with "..." at its end.
  void Ellipsis(Line& line) const {
    if (line.Width() <= width_) return;
    int dots = 3 * font_.Advance('.');
    // With width 50, letters of 10 and dots of 5, "abcdefg" is cut to "abc", since 30 + 15 fits
    // and 40 + 15 does not. When the dots alone are too wide, they are still added to the emptied
    // text.
    while (!line.text.empty() && line.Width() + dots > width_) {
      line.text.pop_back();
      line.advances.pop_back();
    }
    if (line.underline >= static_cast<int>(line.text.size())) line.underline = -1;
    for (int k = 0; k < 3; ++k) {
      line.text.push_back('.');
      line.advances.push_back(font_.Advance('.'));
    }
  }

 private:
  void Append(Line& line, char ch) {
    int advance;
    if (ch == '\t' && (format_ & DT_EXPANDTABS)) {
      int x = line.Width();
      // Goes to the next stop strictly right of x: with stops every 40, x = 30 gives 10 and x = 40
      // gives 40. Storing the tab as a space lets Break cut there.
      advance = (x / tabWidth_ + 1) * tabWidth_ - x;
      ch = ' ';
    } else {
      advance = font_.Advance(static_cast<uint8_t>(ch));
    }
    line.text.push_back(ch);
    line.advances.push_back(advance);
  }

  // The line grew past the width: move its last word to a new line. A single word wider than
  // the width stays whole on its own line.
  void Break(Line& line, std::vector<Line>& lines) {
    size_t space = line.text.find_last_of(' ');
    if (space == std::string::npos) return;
    Line rest;
    // Advances can move unchanged because a tab, whose advance depends on its position, is stored
    // as a space and so never lies after the last one. In "ab cde" the space is at 2, and an
    // underline at 4 becomes 4 - 2 - 1 = 1.
    for (size_t k = space + 1; k < line.text.size(); ++k) {
      rest.text.push_back(line.text[k]);
      rest.advances.push_back(line.advances[k]);
    }
    if (line.underline > static_cast<int>(space)) {
      rest.underline = line.underline - static_cast<int>(space) - 1;
      line.underline = -1;
    }
    line.text.resize(space);
    line.advances.resize(space);
    // Spaces at the break are dropped.
    while (!line.text.empty() && line.text.back() == ' ') {
      line.text.pop_back();
      line.advances.pop_back();
    }
    lines.push_back(std::move(line));
    line = std::move(rest);
  }

  FontInstance& font_;
  UINT format_;
  int width_;
  int tabWidth_;
};

}  // namespace

int DrawText(HDC hdc, LPCSTR lpString, int count, RECT* lpRect, UINT format) {
  if (!lpRect || (!lpString && count != 0)) return 0;
  DeviceContext* dc = FindDC(hdc);
  const FontObject* record = nullptr;
  FontInstance* font = FontOfDC(hdc, &record);
  if (!dc || !font) return 0;
  std::string_view text(
      lpString ? lpString : "",
      lpString ? (count < 0 ? std::strlen(lpString) : static_cast<size_t>(count)) : 0);
  const TEXTMETRIC& tm = font->Metrics();
  int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  RECT box = *lpRect;
  int boxWidth = box.right - box.left;

  Layout layout(*font, format, boxWidth);
  std::vector<Line> lines = layout.Lines(text);
  if ((format & DT_END_ELLIPSIS) && !(format & DT_CALCRECT)) {
    for (Line& line : lines) layout.Ellipsis(line);
  }
  int height = lineHeight * static_cast<int>(lines.size());

  // Only right and bottom change. The incoming width has already served as the wrapping limit, yet
  // right can end up beyond it when a single word is wider.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.Width());
    lpRect->right = box.left + widest;
    lpRect->bottom = box.top + height;
    return height;
  }

  Canvas canvas;
  if (!canvas.Open(hdc)) return dc->kind == DcKind::kInfo ? height : 0;
  RECT surfaceBox = canvas.ToSurface(box);
  if (!(format & DT_NOCLIP)) canvas.Restrict(surfaceBox);
  TextStyle style = StyleOf(canvas, dc->attr, *record);

  int y = box.top;
  if (format & DT_SINGLELINE) {
    // DT_VCENTER wins over DT_BOTTOM. In a box from 0 to 40 a line of 16 starts at 12; a line
    // taller than the box starts above its top.
    if (format & DT_VCENTER)
      y = box.top + (box.bottom - box.top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = box.bottom - lineHeight;
  }
  for (const Line& line : lines) {
    int w = line.Width();
    int x = box.left;
    if (format & DT_CENTER)
      x = box.left + (boxWidth - w) / 2;
    else if (format & DT_RIGHT)
      x = box.right - w;
    POINT p = canvas.ToSurface(x, y);
    DrawTextRun(canvas, *font, p.x, p.y, line.text, style, line.advances.data());
    if (line.underline >= 0) {
      int ux = p.x;
      // The underline starts after the advances before its character: with advances 7, 6, 8 and
      // index 1 it covers 7 to 13 from p.x, one pixel high.
      for (int k = 0; k < line.underline; ++k) ux += line.advances[static_cast<size_t>(k)];
      int uy = p.y + tm.tmAscent + 1;
      canvas.FillRect(RECT{ux, uy, ux + line.advances[static_cast<size_t>(line.underline)], uy + 1},
                      style.color, R2_COPYPEN);
    }
    y += lineHeight;
  }
  return height;
}
