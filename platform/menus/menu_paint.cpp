// Popup drawing through the GDI API, and the system font's metrics for the layout.
#include "platform/menus/menu_paint.h"

#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace platform::menus {
namespace {

// The check mark, one string per row, 'x' drawn.
constexpr const char* kCheckMark[kCheckMarkHeight] = {
    ".......x",  //
    "......xx",  //
    "x....xx.",  //
    "xx..xx..",  //
    "xxxxx...",  //
    ".xxx....",  //
    "..x.....",
};
// The drawing loop reads kCheckMarkWidth characters from each row, so the pattern and the constant
// must change together. The subtraction leaves out the terminating zero.
static_assert(sizeof(".......x") - 1 == kCheckMarkWidth);

// Owns one GDI brush for a scope. Copying is disabled because two owners would delete the same
// handle twice.
class SolidBrush {
 public:
  explicit SolidBrush(COLORREF color) : brush_(CreateSolidBrush(color)) {}
  ~SolidBrush() { DeleteObject(brush_); }
  SolidBrush(const SolidBrush&) = delete;
  SolidBrush& operator=(const SolidBrush&) = delete;
  HBRUSH get() const { return brush_; }

 private:
  HBRUSH brush_;
};

void FillColor(HDC hdc, const RECT& r, COLORREF color) {
  SolidBrush brush(color);
  FillRect(hdc, &r, brush.get());
}

// Measures with whatever font is selected in hdc, so callers select the system font first.
int TextWidth(HDC hdc, std::string_view text) {
  SIZE size{};
  if (text.empty()) return 0;
  GetTextExtentPoint(hdc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The item text with its mnemonic underlined.
void DrawItemText(HDC hdc, int x, int y, std::string_view raw, COLORREF color, int ascent) {
  DrawnText drawn = StripMnemonic(raw);
  if (drawn.text.empty()) return;
  SetTextColor(hdc, color);
  TextOut(hdc, x, y, drawn.text.data(), static_cast<int>(drawn.text.size()));
  if (drawn.mnemonicIndex >= 0) {
    std::string_view all = drawn.text;
    // Both ends are measured from the start of the text: the prefix without the mnemonic and the
    // prefix with it. The underline is one pixel high and sits one row clear of the baseline.
    int x0 = x + TextWidth(hdc, all.substr(0, static_cast<size_t>(drawn.mnemonicIndex)));
    int x1 = x + TextWidth(hdc, all.substr(0, static_cast<size_t>(drawn.mnemonicIndex) + 1));
    FillColor(hdc, RECT{x0, y + ascent + 1, x1, y + ascent + 2}, color);
  }
}

void DrawCheckMark(HDC hdc, int x, int y, COLORREF color) {
  for (int row = 0; row < kCheckMarkHeight; ++row) {
    for (int col = 0; col < kCheckMarkWidth; ++col) {
      if (kCheckMark[row][col] == 'x') SetPixel(hdc, x + col, y + row, color);
    }
  }
}

// A solid triangle pointing right, seven pixels high.
void DrawPopupArrow(HDC hdc, int x, int yMiddle, COLORREF color) {
  // Each column is one pixel wide and shrinks by a pixel at both ends: heights 7, 5, 3 and 1.
  for (int col = 0; col < 4; ++col) {
    int half = 3 - col;
    FillColor(hdc, RECT{x + col, yMiddle - half, x + col + 1, yMiddle + half + 1}, color);
  }
}

void DrawBitmap(HDC hdc, int x, int y, HBITMAP bitmap) {
  BITMAP info{};
  if (!GetObject(bitmap, sizeof info, &info)) return;
  HDC source = CreateCompatibleDC(hdc);
  if (source == HDC{}) return;
  HBITMAP previous = SelectObject(source, bitmap);
  // A null result means the bitmap could not be selected, so nothing is copied. Otherwise the old
  // bitmap goes back before the DC is deleted, which leaves the item's bitmap free to be selected
  // elsewhere.
  if (previous != HBITMAP{}) {
    BitBlt(hdc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
  }
  DeleteDC(source);
}

// Draws an item from its background up, so the same code serves a full paint and a repaint of one
// item. It expects MenuDrawingState to have set the font and transparent text mode.
void DrawOneItem(HDC hdc, const Menu& menu, const PopupLayout& layout, size_t index,
                 const MenuColors& colors, int ascent, int textHeight) {
  const MenuItem& item = menu.items[index];
  const RECT& r = layout.items[index];
  const bool lit = (item.flags & MF_HILITE) && !item.IsSeparator();
  const bool bitmapItem = item.IsBitmap();
  // Bitmap items are drawn plain and inverted as a whole when highlighted.
  const bool litColours = lit && !bitmapItem;
  // The whole rectangle is filled first, since transparent text would otherwise leave the old
  // highlight and glyphs showing through.
  FillColor(hdc, r, litColours ? colors.highlight : colors.menu);

  if (item.IsSeparator()) {
    int y = r.top + (r.bottom - r.top) / 2;
    FillColor(hdc, RECT{r.left, y, r.right, y + 1}, colors.text);
    return;
  }
  COLORREF ink = litColours ? colors.highlightText : colors.text;
  // Gray is set last so that it wins over the highlight text colour; a grayed item can be
  // highlighted and still look gray.
  if (item.flags & MF_GRAYED) ink = colors.grayText;
  const int h = r.bottom - r.top;

  if (item.flags & MF_CHECKED) {
    // The mark is centred in the margin and the row: with a margin of 16 and a row of 17 it sits 4
    // pixels in and 5 down.
    DrawCheckMark(hdc, r.left + (layout.checkMargin - kCheckMarkWidth) / 2,
                  r.top + (h - kCheckMarkHeight) / 2, ink);
  }
  if (bitmapItem) {
    DrawBitmap(hdc, r.left + layout.checkMargin, r.top, item.bitmap);
  } else {
    ItemTexts texts = SplitItemText(item.text);
    // Rounding up puts an odd spare pixel above the text: a row of 17 with text 16 high starts the
    // text 1 pixel down.
    int y = r.top + (h - textHeight + 1) / 2;
    DrawItemText(hdc, r.left + layout.checkMargin, y, texts.text, ink, ascent);
    if (!texts.accel.empty()) {
      int column = layout.columnOf[index];
      // The start comes from the column, not from this item's text, so accelerators line up
      // whatever the text lengths.
      DrawItemText(hdc, layout.columns[static_cast<size_t>(column)].accelX, y, texts.accel, ink,
                   ascent);
    }
  }
  if (item.IsPopup()) {
    // The arrow is 4 pixels wide, so starting 2 left of the margin's middle centres it: a margin
    // of 16 leaves 6 pixels on each side.
    DrawPopupArrow(hdc, r.right - layout.rightMargin / 2 - 2, r.top + h / 2, ink);
  }
  // Inverting comes last so that the check mark and arrow are inverted along with the bitmap and
  // stay visible against it.
  if (lit && bitmapItem) InvertRect(hdc, &r);
}

// Selects the system font and transparent text for the time of one drawing.
class MenuDrawingState {
 public:
  explicit MenuDrawingState(HDC hdc) : hdc_(hdc) {
    font_ = SelectObject(hdc, GetStockFont(SYSTEM_FONT));
    mode_ = SetBkMode(hdc, TRANSPARENT);
    // Saved because DrawItemText changes the text colour and does not put it back.
    color_ = GetTextColor(hdc);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    ascent = tm.tmAscent;
    height = tm.tmHeight;
  }
  // Gives the caller's DC back its colour, mode and font. A zero mode or null font means the
  // earlier call failed, so there is nothing to restore.
  ~MenuDrawingState() {
    SetTextColor(hdc_, color_);
    if (mode_) SetBkMode(hdc_, mode_);
    if (font_ != HFONT{}) SelectObject(hdc_, font_);
  }
  MenuDrawingState(const MenuDrawingState&) = delete;
  MenuDrawingState& operator=(const MenuDrawingState&) = delete;

  int ascent = 0;
  int height = 0;

 private:
  HDC hdc_;
  HFONT font_{};
  int mode_ = 0;
  COLORREF color_ = 0;
};

}  // namespace

// The colours are a snapshot; after a system colour change a new call is needed to see the new
// ones.
MenuColors SystemMenuColors() {
  MenuColors c;
  c.menu = GetSysColor(COLOR_MENU);
  c.text = GetSysColor(COLOR_MENUTEXT);
  c.highlight = GetSysColor(COLOR_HIGHLIGHT);
  c.highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  c.grayText = GetSysColor(COLOR_GRAYTEXT);
  c.frame = GetSysColor(COLOR_WINDOWFRAME);
  return c;
}

MenuMetrics SystemMenuMetrics() {
  MenuMetrics metrics;
  HDC hdc = CreateCompatibleDC(HDC{});
  HFONT previous = SelectObject(hdc, GetStockFont(SYSTEM_FONT));
  TEXTMETRIC tm{};
  // If the query fails, the defaults in MenuMetrics stay in force.
  if (GetTextMetrics(hdc, &tm)) {
    metrics.textHeight = tm.tmHeight;
    metrics.aveCharWidth = tm.tmAveCharWidth;
  }
  if (previous != HFONT{}) SelectObject(hdc, previous);
  DeleteDC(hdc);
  // The callback makes its own DC on each call because the one above is already deleted, and it
  // captures nothing, so the metrics can outlive this function.
  metrics.textWidth = [](std::string_view text) {
    HDC dc = CreateCompatibleDC(HDC{});
    HFONT old = SelectObject(dc, GetStockFont(SYSTEM_FONT));
    int width = TextWidth(dc, text);
    if (old != HFONT{}) SelectObject(dc, old);
    DeleteDC(dc);
    return width;
  };
  metrics.bitmapSize = [](HBITMAP bitmap) {
    BITMAP info{};
    // A zero size makes ItemHeight fall back to a text row.
    if (!GetObject(bitmap, sizeof info, &info)) return SIZE{};
    return SIZE{info.bmWidth, info.bmHeight};
  };
  return metrics;
}

// Paints back to front: frame, shadow, body, column bars, then items. The layout must come from
// this menu, as items are matched to rectangles by index.
void PaintPopup(HDC hdc, const Menu& menu, const PopupLayout& layout, const MenuColors& colors) {
  MenuDrawingState state(hdc);
  const int w = layout.width, h = layout.height;
  // The frame, then the shadow one pixel down and right of it.
  SolidBrush frame(colors.frame);
  // The frame stops one pixel short on the right and bottom, which leaves that last row and column
  // for the shadow.
  RECT outline{0, 0, w - 1, h - 1};
  FrameRect(hdc, &outline, frame.get());
  RECT right{w - 1, 1, w, h};
  RECT bottom{1, h - 1, w - 1, h};
  FillRect(hdc, &right, frame.get());
  FillRect(hdc, &bottom, frame.get());
  // The body behind the items: columns may differ in height.
  FillColor(hdc, RECT{kFrameLeft, kFrameTop, w - kFrameRight, h - kFrameBottom}, colors.menu);
  for (const ColumnLayout& column : layout.columns) {
    if (!column.barBreak) continue;
    // This is the middle pixel of the three-pixel gap: a column starting at 116 has its gap at 113
    // to 115 and its line at 114.
    int x = column.left - kBarBreakWidth / 2 - 1;
    FillColor(hdc, RECT{x, kFrameTop, x + 1, h - kFrameBottom}, colors.text);
  }
  for (size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i) {
    DrawOneItem(hdc, menu, layout, i, colors, state.ascent, state.height);
  }
}

void PaintItem(HDC hdc, const Menu& menu, const PopupLayout& layout, size_t index,
               const MenuColors& colors) {
  // An index outside the menu or the layout draws nothing.
  if (index >= menu.items.size() || index >= layout.items.size()) return;
  MenuDrawingState state(hdc);
  DrawOneItem(hdc, menu, layout, index, colors, state.ascent, state.height);
}

}  // namespace platform::menus
