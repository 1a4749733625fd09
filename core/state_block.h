// The Window state block: the record of 16-bit words that every top-level window of the program
// (main, drive and directory windows) owns. It lives in a zero-filled moveable global block
// whose handle sits in window word 0, so any code that knows a window handle can read or change
// that window's settings, menus, font, file list and scroll state, its own or another window's.
//
// Life: allocStateBlock while the window handles WM_CREATE, GetStateField / GetStateNumber /
// SetStateField while
// it lives (each call locks and unlocks the block; nobody keeps a pointer into it), and
// freeStateBlock as the last step of its close handling. A window without a block reads 0 from
// every field and ignores writes.
#pragma once

#include "platform/win16.h"

// The words of the record by number. Words 1 and 2 have one name in drive windows and another in
// directory windows. Handles are stored as their 16-bit values, numbers as signed 16-bit words,
// flags as 0 or 1.
enum StateField : int {
  driveLetter = 1,  // drive window: character code of the drive letter
  hwndOpener = 1,   // directory window: the window that opened it, or 0
  hwndLinked = 2,   // drive window: the directory window opened from it, or 0
  openerIndex = 2,  // directory window: index of the folder entry it was opened from
  hFileList = 3,    // the file list block (File entries), 0 before the first scan
  fileCount = 4,
  topRow = 5,        // first visible row of entries
  scrollMax = 6,     // largest allowed topRow
  firstVisible = 7,  // index of the first entry painted
  rowsPerPage = 8,
  hwndStatus = 9,   // the status bar child
  homenu = 10,      // "&Options" popup
  hfsmenu = 11,     // font "Size" popup
  hfstmenu = 12,    // font "Style" popup
  hfmenu = 13,      // "Font" (face) popup
  fontFaceId = 14,  // 100 plus the index of the face in the font face list
  fontSize = 15,    // points
  fontWeight = 16,
  fontItalic = 17,
  fontUnderline = 18,
  fontStrikeout = 19,
  hFont = 20,    // the window's font, made from fields 14 to 19
  hbkmenu = 21,  // "&FlashBack" popup
  rowHeight = 22,
  viewType = 23,  // 0 list, 1 icons, 2 full display
  iconKind = 24,  // 0 internal small, 1 actual, 2 small, 3 large
  dateWidth = 25,
  sizeWidth = 26,
  attrWidth = 27,
  hvmenu = 28,  // "View" popup
  showDll = 29,
  showUnassoc = 30,
  sortBy = 31,  // 1 name, 2 extension, 3 date, 4 size, 5 not sorted
  showLong = 32,
  showLongExe = 33,
  nameWidth = 34,
  nameHeight = 35,
};

constexpr int kStateFieldCount = 35;
// The block has room for a few words more than are named; they are never used and stay zero.
constexpr int kStateBlockWords = 40;

// The value of one field of the window's record; 0 when the window has no record, when its block
// cannot be locked, or for a field number outside the record.
WORD GetStateField(HWND hwnd, StateField field);
// The same word read as the signed 16-bit number it holds (rows, widths, counts, kinds).
int GetStateNumber(HWND hwnd, StateField field);
// Stores one field; does nothing when the window has no record or its block cannot be locked.
void SetStateField(HWND hwnd, StateField field, WORD value);

// Allocates the zero-filled record and stores its handle in window word 0. On failure shows
// "Unable To Allocate needed memory" (owned by the window, the system's caption) and returns
// FALSE; the window then runs without a record.
BOOL allocStateBlock(HWND hwnd);
// Frees the record and clears window word 0. A block that cannot be freed shows "Unable To Free
// needed memory" and gives FALSE; the caller goes on closing the window either way.
BOOL freeStateBlock(HWND hwnd);
