// computeLayout: the geometry of a directory window's file list for its view, icon size, client
// size and the text sizes that the scan measured.
#include "dirwin/layout.h"

#include "core/program.h"
#include "core/state_block.h"

namespace {

constexpr int kRowLeft = 5;    // the left margin of a row of cells
constexpr int kStatusGap = 3;  // between the last row and the status bar

}  // namespace

int usableHeight(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return client.bottom - statusBarHeight - kStatusGap;
}

BOOL computeLayout(HWND hwnd, HDC /*hdc*/, Layout* lpLayout) {
  if (GetStateField(hwnd, hFileList) == 0) {
    MessageBeep(MB_ICONHAND);
    return FALSE;
  }
  RECT client;
  GetClientRect(hwnd, &client);
  const int nameWide = GetStateNumber(hwnd, nameWidth);
  const int nameHigh = GetStateNumber(hwnd, nameHeight);

  Layout layout{};
  iconExtentForKind(GetStateNumber(hwnd, iconKind), &layout.iconWidth, &layout.iconHeight);
  const int iconWidth = layout.iconWidth;
  const int iconHeight = layout.iconHeight;
  int cellWidth = nameWide != 0 ? nameWide : iconWidth;
  int itemsPerRow = 1;
  int height = iconHeight;

  if (GetStateNumber(hwnd, viewType) == kIconView) {
    cellWidth += cellWidth / 20;
    height = iconHeight + 7 + nameHigh + 7;
    // As many cells as painting places in a row: from the left margin up to the right edge.
    itemsPerRow = cellWidth > 0 ? (client.right - kRowLeft) / cellWidth : 1;
    if (itemsPerRow < 1) itemsPerRow = 1;
  } else {
    cellWidth = client.right;
    height = (iconHeight + 4 > nameHigh ? iconHeight + 4 : nameHigh) + 4;
    itemsPerRow = 1;
  }

  // A window lower than its status bar has no room for any row; a negative count would make the
  // scroll range larger than the list.
  int rows = height > 0 ? usableHeight(hwnd) / height : 0;
  if (rows < 0) rows = 0;
  SetStateField(hwnd, rowsPerPage, static_cast<WORD>(rows));
  SetStateField(hwnd, rowHeight, static_cast<WORD>(height));
  layout.cellWidth = cellWidth;
  layout.itemsPerRow = itemsPerRow;
  layout.rowHeight = height;
  layout.rowsPerPage = rows;
  *lpLayout = layout;
  return TRUE;
}
