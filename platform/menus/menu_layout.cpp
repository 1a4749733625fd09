// Popup geometry: item sizes, columns and screen placement.
#include "platform/menus/menu_layout.h"

#include <algorithm>

#include "platform/kernel/ansi.h"

namespace platform::menus {
namespace {

// Turns a popup menu into rectangles, then finds the popup a place on the screen. LayoutPopup
// measures items through the callbacks in MenuMetrics, sorts them into columns and returns popup
// coordinates, with the frame's corner at (0,0). ItemAt looks a point up in that result. The Place
// functions take a finished size, so the layout has to be made first. Texts are split at the tab
// and stripped of their "&" marks before they are measured, so widths match the drawn form.
int CheckMargin(const MenuMetrics& m) {
  return std::max(kCheckMarkWidth + 6, m.aveCharWidth * 2);
}
int RightMargin(const MenuMetrics& m) {
  return std::max(12, m.aveCharWidth * 2);
}
int AccelGap(const MenuMetrics& m) {
  return m.aveCharWidth * 2;
}

// An unset textWidth callback counts as width 0, because calling an empty std::function would
// throw.
int MeasureText(const MenuMetrics& m, std::string_view text) {
  if (text.empty() || !m.textWidth) return 0;
  return m.textWidth(StripMnemonic(text).text);
}

SIZE MeasureBitmap(const MenuMetrics& m, HBITMAP bitmap) {
  return m.bitmapSize ? m.bitmapSize(bitmap) : SIZE{};
}

// Keeps [start, start + length) within [0, limit) when it fits; else starts it at 0.
int FitSpan(int start, int length, int limit) {
  // With a limit of 640, a span of 100 starting at 600 moves to 540. A span of 700 would move to
  // -60, which the clamp below turns into 0.
  if (start + length > limit) start = limit - length;
  return std::max(start, 0);
}

}  // namespace

ItemTexts SplitItemText(std::string_view text) {
  size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

DrawnText StripMnemonic(std::string_view text) {
  DrawnText out;
  out.text.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The character after an "&" is copied without being read as a marker itself, so "&&" yields
    // one "&". Only the first marked character counts: "Save &As" gives "Save As" with index 5.
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && out.mnemonicIndex < 0) {
        out.mnemonicIndex = static_cast<int>(out.text.size());
      }
    } else if (text[i] == '&') {
      continue;  // a lone "&" at the end marks nothing
    }
    out.text.push_back(text[i]);
  }
  return out;
}

char MnemonicOf(std::string_view text) {
  // The accelerator text is cut off first, so an "&" after the tab can't become the item's
  // mnemonic.
  DrawnText drawn = StripMnemonic(SplitItemText(text).text);
  if (drawn.mnemonicIndex < 0) return 0;
  return AnsiToUpperChar(drawn.text[static_cast<size_t>(drawn.mnemonicIndex)]);
}

int ItemHeight(const MenuItem& item, const MenuMetrics& metrics) {
  if (item.IsSeparator()) return metrics.textHeight / 2;
  // One pixel above the text: 27 rows of the 16-pixel system font then fit a 480-line screen,
  // which is what programs assume when they break long menus into columns.
  int textItem = metrics.textHeight + 1;
  if (item.IsBitmap()) {
    SIZE size = MeasureBitmap(metrics, item.bitmap);
    // A bitmap without a height gets a text row, so the item still takes up space and can be hit.
    return size.cy > 0 ? size.cy : textItem;
  }
  return textItem;
}

PopupLayout LayoutPopup(const Menu& menu, const MenuMetrics& metrics) {
  PopupLayout layout;
  layout.checkMargin = CheckMargin(metrics);
  layout.rightMargin = RightMargin(metrics);
  const int margins = layout.checkMargin + layout.rightMargin;

  // First pass: which column each item belongs to, and each column's widest parts.
  struct Extent {
    int text = 0, accel = 0, bitmap = 0, height = 0;
    bool bar = false;
  };
  std::vector<Extent> extents;
  layout.columnOf.reserve(menu.items.size());
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const MenuItem& item = menu.items[i];
    if (extents.empty() || (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK))) {
      Extent column;
      // A break flag on the very first item opens no extra column and draws no bar, since nothing
      // stands to its left.
      column.bar = !extents.empty() && (item.flags & MF_MENUBARBREAK);
      extents.push_back(column);
    }
    Extent& column = extents.back();
    layout.columnOf.push_back(static_cast<int>(extents.size() - 1));
    column.height += ItemHeight(item, metrics);
    if (item.IsSeparator()) continue;
    if (item.IsBitmap()) {
      column.bitmap = std::max<int>(column.bitmap, MeasureBitmap(metrics, item.bitmap).cx);
    } else {
      ItemTexts texts = SplitItemText(item.text);
      // The widest text and the widest accelerator may come from different items, so they are
      // tracked apart and added up later.
      column.text = std::max(column.text, MeasureText(metrics, texts.text));
      column.accel = std::max(column.accel, MeasureText(metrics, texts.accel));
    }
  }

  // Second pass: column positions, then item rectangles.
  int x = kFrameLeft;
  int tallest = menu.items.empty() ? metrics.textHeight / 2 : 0;
  for (const Extent& e : extents) {
    ColumnLayout column;
    column.barBreak = e.bar;
    if (e.bar) x += kBarBreakWidth;
    column.left = x;
    // With default metrics both margins are 16 and the gap is 16. A first column with text 40 and
    // accelerator 24 has body 80 and width 112, and its accelerators start at 1 + 16 + 40 + 16 =
    // 73.
    int body = e.text + (e.accel > 0 ? AccelGap(metrics) + e.accel : 0);
    column.width = margins + std::max(body, e.bitmap);
    column.accelX = x + layout.checkMargin + e.text + AccelGap(metrics);
    x += column.width;
    tallest = std::max(tallest, e.height);
    layout.columns.push_back(column);
  }
  // An empty menu has no column to add the margins, so they are added here; with default metrics
  // the popup is 35 by 11.
  if (extents.empty()) x += margins;
  layout.width = x + kFrameRight;
  layout.height = kFrameTop + tallest + kFrameBottom;

  // Each column stacks from the frame down on its own, so a running top is kept per column.
  std::vector<int> nextTop(layout.columns.size(), kFrameTop);
  layout.items.reserve(menu.items.size());
  for (size_t i = 0; i < menu.items.size(); ++i) {
    size_t c = static_cast<size_t>(layout.columnOf[i]);
    const ColumnLayout& column = layout.columns[c];
    int h = ItemHeight(menu.items[i], metrics);
    layout.items.push_back(
        RECT{column.left, nextTop[c], column.left + column.width, nextTop[c] + h});
    nextTop[c] += h;
  }
  return layout;
}

int ItemAt(const PopupLayout& layout, POINT pt) {
  for (size_t i = 0; i < layout.items.size(); ++i) {
    const RECT& r = layout.items[i];
    // Right and bottom edges are exclusive, so a point on a shared edge belongs to one item only.
    // The frame, the bar gap and the space below a short column hit nothing.
    if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

RECT PlaceAtPoint(POINT pt, Align align, SIZE size, SIZE screen) {
  int left = pt.x;
  if (align == Align::kCenter) left -= size.cx / 2;
  if (align == Align::kRight) left -= size.cx;
  left = FitSpan(left, size.cx, screen.cx);
  int top = FitSpan(std::max(pt.y, 0), size.cy, screen.cy);
  return RECT{left, top, left + size.cx, top + size.cy};
}

RECT PlaceByAnchor(const RECT& anchor, SIZE size, SIZE screen) {
  int left = FitSpan(anchor.left, size.cx, screen.cx);
  int top = anchor.bottom;
  if (top + size.cy > screen.cy) {
    top = anchor.top - size.cy;
    // Neither side has room, so the popup goes as low as it fits and may cover the anchor.
    if (top < 0) top = FitSpan(anchor.bottom, size.cy, screen.cy);
  }
  return RECT{left, top, left + size.cx, top + size.cy};
}

RECT PlaceSubmenu(const RECT& parentPopup, const RECT& itemOnScreen, SIZE size, SIZE screen) {
  // The submenu covers the parent's shadow, so the two frames meet.
  int left = parentPopup.right - kFrameRight;
  if (left + size.cx > screen.cx) {
    left = parentPopup.left - size.cx + kFrameRight;
    // Neither side has room, so the submenu is pushed against the right screen edge and overlaps
    // its parent.
    if (left < 0) left = FitSpan(screen.cx - size.cx, size.cx, screen.cx);
  }
  // Going up by the frame's height puts the submenu's first item, not its frame, level with the
  // opening item.
  int top = FitSpan(itemOnScreen.top - kFrameTop, size.cy, screen.cy);
  return RECT{left, top, left + size.cx, top + size.cy};
}

}  // namespace platform::menus

// The width is in the low word and the height in the high word: 8 and 7 give 0x00070008.
DWORD GetMenuCheckMarkDimensions() {
  return static_cast<DWORD>(
      MAKELONG(platform::menus::kCheckMarkWidth, platform::menus::kCheckMarkHeight));
}
