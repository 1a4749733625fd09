// The geometry and drawing of a directory window's file list, in its three views: Icon Display
// (viewType 1, pictures with their labels under them in cells that wrap at the right edge), List
// Display (0, one row per entry with the label and the size, date and attribute columns) and Full
// Display (2, the list indented by folder depth, expanded folders followed by their contents), each
// with the pictures in one of four sizes (iconKind 0 the internal small strip, 1 the system icon
// size, 2 two thirds of it, 3 twice it).
//
// computeLayout derives the geometry from the window's client size, its options and the text sizes
// the scan measured; paintFileList draws the visible rows and records in every File entry where its
// picture and label went, which is what clicks, marking and drags hit-test against. Entries that
// the last paint did not draw have empty rectangles, so they cannot be hit.
#pragma once

#include "filelist/filelist.h"
#include "platform/win16.h"

// The layout of a window's list at one moment, as computeLayout derives it; painting and hit
// testing read it from the record they were given. rowHeight and rowsPerPage are also kept in
// the window's state block, where scrolling reads them.
struct Layout {
  int cellWidth;    // icon view: one cell; list and full views: the client width
  int itemsPerRow;  // cells per row in the icon view, 1 otherwise
  int iconWidth;    // the drawn picture size of the window's icon kind
  int iconHeight;
  int rowHeight;
  int rowsPerPage;
};

constexpr int kIconView = 1;
constexpr int kListView = 0;
constexpr int kFullView = 2;

// The height in which rows are drawn: the client height above the status bar and its 3-pixel gap.
int usableHeight(HWND hwnd);

// Fills the record with the window's layout and stores rowsPerPage and rowHeight in its state
// block. Without a file list it beeps (stop sound), changes nothing (the record included) and
// returns FALSE.
BOOL computeLayout(HWND hwnd, HDC hdc, Layout* lpLayout);

// Draws the visible entries into the device context and stores firstVisible and every entry's
// iconRect and labelRect. Without a file list, one stop beep; when the caption has no first word,
// three. The DC's font, mapping mode and colours are as before afterwards.
void paintFileList(HWND hwnd, HDC hdc);

// One entry drawn as painting draws it, for redraws outside a paint (a folder opened or closed, a
// mark toggled).

// The entry's picture at the left and top of its iconRect, at the window's icon size: its hBitmap
// for kinds 1 to 3, the strip picture of its kind for the internal small pictures.
void drawEntryPicture(HWND hwnd, HDC hdc, const FileEntry* lpEntry);
// The entry's text (its path under "Full Names", else its label) at the left and top of its
// labelRect in the window's font, on the highlight colour when the entry is marked.
void drawEntryLabel(HWND hwnd, HDC hdc, const FileEntry* lpEntry);
