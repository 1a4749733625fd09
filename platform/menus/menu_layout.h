// Where the items of a popup menu go: columns, item rectangles, the popup's size, and where a
// popup lands on the screen. Pure geometry over measured texts and bitmaps, so it can be
// checked without a screen.
//
// A popup is a frame (one pixel on the left and top, frame and shadow on the right and bottom)
// around one or more columns. A column starts at the first item and at every item that carries
// MF_MENUBREAK or MF_MENUBARBREAK (the latter behind a vertical line); its items stack from
// the top and all take the column's width. An item is a check-mark margin, the text (or the
// bitmap at its own size), the accelerator text after "\t" in a column of its own, and a
// right margin that holds the arrow of a popup item.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/menus/menu_store.h"
#include "platform/types.h"

namespace platform::menus {

// How texts and bitmaps measure: the system font's, in the running program.
struct MenuMetrics {
  int textHeight = 16;
  int aveCharWidth = 8;
  std::function<int(std::string_view)> textWidth;  // the text as drawn, "&" not counted
  std::function<SIZE(HBITMAP)> bitmapSize;         // {0, 0} for a dead bitmap
};

// The frame: one pixel left and top; one pixel of frame and one of shadow right and bottom.
constexpr int kFrameLeft = 1;
constexpr int kFrameTop = 1;
constexpr int kFrameRight = 2;
constexpr int kFrameBottom = 2;
// The line in front of a MF_MENUBARBREAK column, with a pixel of space on each side.
constexpr int kBarBreakWidth = 3;

// The check mark drawn in the left margin of checked items.
constexpr int kCheckMarkWidth = 8;
constexpr int kCheckMarkHeight = 7;

struct ColumnLayout {
  int left = 0;  // popup coordinates, where the items start (after a bar)
  int width = 0;
  int accelX = 0;  // where accelerator texts start, popup coordinates
  bool barBreak = false;
};

struct PopupLayout {
  int width = 0;  // the whole popup, frame included
  int height = 0;
  int checkMargin = 0;  // left margin of every item, where the check mark goes
  int rightMargin = 0;  // right margin, where a popup item's arrow goes
  std::vector<ColumnLayout> columns;
  std::vector<RECT> items;    // one per item, popup coordinates
  std::vector<int> columnOf;  // the column of each item
};

// The text an item shows and its accelerator text, split at the first tab.
struct ItemTexts {
  std::string_view text;
  std::string_view accel;
};
ItemTexts SplitItemText(std::string_view text);

// The drawn form of an item text: "&&" becomes "&", a single "&" is dropped and marks the
// next character as the mnemonic (its index in the result, or -1).
struct DrawnText {
  std::string text;
  int mnemonicIndex = -1;
};
DrawnText StripMnemonic(std::string_view text);
// The mnemonic character of an item text, upper-cased, or 0 when it has none.
char MnemonicOf(std::string_view text);

int ItemHeight(const MenuItem& item, const MenuMetrics& metrics);
PopupLayout LayoutPopup(const Menu& menu, const MenuMetrics& metrics);

// Index of the item whose rectangle holds the point (popup coordinates), or -1.
int ItemAt(const PopupLayout& layout, POINT pt);

// Screen placement of a popup of the given size, always kept on the screen horizontally. A
// popup taller than the screen starts at the top and runs past the bottom, as Windows 3.1 lets
// it; a shorter one is moved up until it fits.
enum class Align { kLeft, kCenter, kRight };
RECT PlaceAtPoint(POINT pt, Align align, SIZE size, SIZE screen);
// Below the anchor (the system-menu box, an icon), or above it when it does not fit below.
RECT PlaceByAnchor(const RECT& anchor, SIZE size, SIZE screen);
// A submenu: to the right of its parent popup, level with the item that opens it; to the left
// of the parent when there is no room on the right.
RECT PlaceSubmenu(const RECT& parentPopup, const RECT& itemOnScreen, SIZE size, SIZE screen);

}  // namespace platform::menus
