// paintFileList: draws the visible entries of a directory window and records where each entry's
// picture and label went; and the drawing of one entry's picture or label that clicks and closing
// windows use to redraw an entry outside a paint.
#include <cstring>

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "dirwin/layout.h"
#include "options/settings.h"

namespace {

constexpr int kStripWidth = 18;  // each strip picture is copied this wide
constexpr int kStripHeight = 16;
constexpr int kRowLeft = 5;
constexpr int kColumnGap = 10;  // between the label and the detail columns, and between those

// Where the strip holds the picture of an entry: by its kind, and for folders in Full Display by
// whether the folder's contents are shown below it.
int stripOffsetOf(const FileEntry* lpEntry, int view) {
  switch (lpEntry->kind) {
    case kKindProgram: return 0;
    case kKindDocument: return 16;
    case kKindUnassociated: return 32;
    default:
      if (view != kFullView) return 48;
      return lpEntry->expanded ? 84 : 65;
  }
}

PictureSize pictureSizeOf(int kind) {
  if (kind == 2) return kSmallPicture;
  if (kind == 3) return kLargePicture;
  return kNormalPicture;
}

bool usesStrip(int kind) {
  return kind < 1 || kind > 3;
}

void storeRect(EntryRect& rect, int left, int top, int width, int height) {
  rect.left = static_cast<short>(left);
  rect.top = static_cast<short>(top);
  rect.right = static_cast<short>(left + width);
  rect.bottom = static_cast<short>(top + height);
}

int countBackslashes(LPCSTR lpText) {
  int count = 0;
  for (; *lpText != '\0'; ++lpText) {
    if (*lpText == '\\') ++count;
  }
  return count;
}

// What one paint needs of the window, read once before the entries are walked.
struct PaintContext {
  HWND hwnd;
  HDC hdc;
  HDC hdcPictures;  // the memory DC the pictures are copied from, one per paint
  int view;
  int kind;
  BOOL showFullNames;
  int nameHigh;
  int nameWide;
  int sizeWide;
  int dateWide;
  Layout layout;
};

LPCSTR labelTextOf(const FileEntry* lpEntry, BOOL showFullNames) {
  return showFullNames ? lpEntry->path : lpEntry->label;
}

void drawLabel(HDC hdc, const FileEntry* lpEntry, BOOL showFullNames) {
  const bool marked = lpEntry->selected != 0;
  COLORREF oldBack = SetBkColor(hdc, GetSysColor(marked ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  COLORREF oldText = SetTextColor(hdc, GetSysColor(marked ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
  int oldMode = SetBkMode(hdc, OPAQUE);
  LPCSTR text = labelTextOf(lpEntry, showFullNames);
  TextOut(hdc, lpEntry->labelRect.left, lpEntry->labelRect.top, text, lstrlen(text));
  SetBkMode(hdc, oldMode);
  SetTextColor(hdc, oldText);
  SetBkColor(hdc, oldBack);
}

void drawPicture(HDC hdc, HDC hdcPictures, const FileEntry* lpEntry, int kind, int view,
                 int pictureWidth, int pictureHeight) {
  const int left = lpEntry->iconRect.left;
  const int top = lpEntry->iconRect.top;
  if (usesStrip(kind)) {
    if (hSmlIcoBitmap == HBITMAP{}) return;
    HBITMAP hOld = SelectObject(hdcPictures, hSmlIcoBitmap);
    BitBlt(hdc, left, top, kStripWidth, kStripHeight, hdcPictures, stripOffsetOf(lpEntry, view), 0,
           SRCCOPY);
    SelectObject(hdcPictures, hOld);
    return;
  }
  if (lpEntry->hBitmap == HBITMAP{}) return;
  HBITMAP hOld = SelectObject(hdcPictures, lpEntry->hBitmap);
  BitBlt(hdc, left, top, pictureWidth, pictureHeight, hdcPictures, 0, 0, SRCCOPY);
  SelectObject(hdcPictures, hOld);
}

// The shared pictures of the parent folder and of an expanded folder replace the entry's own; every
// other entry keeps the picture the scan gave it.
void choosePicture(FileEntry* lpEntry, const PaintContext& paint) {
  if (usesStrip(paint.kind)) return;
  PictureSize size = pictureSizeOf(paint.kind);
  if (std::strstr(lpEntry->path, "..") != nullptr) {
    lpEntry->hBitmap = sharedPictures[size][kPFolderIcon];
  } else if (paint.view == kFullView && lpEntry->expanded) {
    lpEntry->hBitmap = sharedPictures[size][kSelFolderIcon];
  }
}

void drawDetailColumns(const PaintContext& paint, const FileEntry* lpEntry) {
  char text[96];
  const int top = lpEntry->labelRect.top;
  int x = lpEntry->labelRect.right + kColumnGap;
  entrySizeText(lpEntry, text, sizeof text);
  TextOut(paint.hdc, x, top, text, lstrlen(text));
  x += paint.sizeWide + kColumnGap;
  entryDateText(lpEntry->date, lpEntry->time, text, sizeof text);
  TextOut(paint.hdc, x, top, text, lstrlen(text));
  x += paint.dateWide + kColumnGap;
  entryAttributeText(lpEntry->attributes, text, sizeof text);
  TextOut(paint.hdc, x, top, text, lstrlen(text));
}

// Lays out and draws the entries of the icon view from the first visible one, cell by cell.
void paintIconView(const PaintContext& paint, FileEntry* lpEntries, int first, int count,
                   int clientWidth, int bottom) {
  const int rowHigh = GetStateNumber(paint.hwnd, rowHeight);
  int x = kRowLeft;
  int y = 0;
  for (int i = first; i < count; ++i) {
    // A window narrower than one cell starts a new row before every entry, the first included.
    if (x + paint.layout.cellWidth > clientWidth) {
      x = kRowLeft;
      y += rowHigh;
    }
    if (y >= bottom) break;
    FileEntry* lpEntry = entryAt(lpEntries, i);
    choosePicture(lpEntry, paint);
    storeRect(lpEntry->iconRect, x + (paint.layout.cellWidth - paint.layout.iconWidth) / 2, y + 3,
              paint.layout.iconWidth, paint.layout.iconHeight);
    storeRect(lpEntry->labelRect, x + (paint.layout.cellWidth - lpEntry->labelWidth) / 2,
              y + paint.layout.iconHeight + 3, lpEntry->labelWidth, lpEntry->labelHeight);
    drawLabel(paint.hdc, lpEntry, paint.showFullNames);
    drawPicture(paint.hdc, paint.hdcPictures, lpEntry, paint.kind, paint.view,
                paint.layout.iconWidth, paint.layout.iconHeight);
    x += paint.layout.cellWidth;
  }
}

// The list and Full Display: one row per entry, Full Display indented by the entry's depth below
// the window's directory: its own entries at the left edge, each level below one picture width
// further. ownDepth is the depth of an entry directly inside the directory.
void paintListView(const PaintContext& paint, FileEntry* lpEntries, int first, int count,
                   int ownDepth, int bottom) {
  const int rowHigh = GetStateNumber(paint.hwnd, rowHeight);
  int y = 0;
  for (int i = first; i < count && y < bottom; ++i) {
    FileEntry* lpEntry = entryAt(lpEntries, i);
    choosePicture(lpEntry, paint);
    int left = 3;
    if (paint.view == kFullView) {
      int levels = lpEntry->depth - ownDepth;
      left = (levels < 0 ? -levels : levels) * paint.layout.iconWidth;
    }
    storeRect(lpEntry->iconRect, left, y + (rowHigh - paint.layout.iconHeight) / 2 + 2,
              paint.layout.iconWidth, paint.layout.iconHeight);
    storeRect(lpEntry->labelRect, left + paint.layout.iconWidth + 12,
              y + (rowHigh - paint.nameHigh) / 2 + 2, paint.nameWide, paint.nameHigh);
    drawLabel(paint.hdc, lpEntry, paint.showFullNames);
    drawDetailColumns(paint, lpEntry);
    drawPicture(paint.hdc, paint.hdcPictures, lpEntry, paint.kind, paint.view,
                paint.layout.iconWidth, paint.layout.iconHeight);
    y += rowHigh;
  }
}

}  // namespace

void paintFileList(HWND hwnd, HDC hdc) {
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  if (hList == HGLOBAL{}) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  char directory[kPathBufferSize];
  if (windowIdentity(hwnd, directory, sizeof directory) == 0) {
    for (int beep = 0; beep < 3; ++beep) MessageBeep(MB_ICONHAND);
    return;
  }
  auto* lpEntries = static_cast<FileEntry*>(GlobalLock(hList));
  if (lpEntries == nullptr) return;
  // Never walk past the block, whatever count the state block holds.
  int count = GetStateNumber(hwnd, fileCount);
  const DWORD held = GlobalSize(hList) / static_cast<DWORD>(sizeof(FileEntry));
  if (count < 0) count = 0;
  if (static_cast<DWORD>(count) > held) count = static_cast<int>(held);

  // No entry may keep a rectangle of an earlier paint: only what is drawn now can be hit.
  for (int i = 0; i < count; ++i) {
    FileEntry* lpEntry = entryAt(lpEntries, i);
    lpEntry->iconRect = EntryRect{};
    lpEntry->labelRect = EntryRect{};
  }

  Layout layout{};
  computeLayout(hwnd, hdc, &layout);
  PaintContext paint{hwnd,
                     hdc,
                     CreateCompatibleDC(hdc),
                     GetStateNumber(hwnd, viewType),
                     GetStateNumber(hwnd, iconKind),
                     GetStateField(hwnd, showLong) != 0,
                     GetStateNumber(hwnd, nameHeight),
                     GetStateNumber(hwnd, nameWidth),
                     GetStateNumber(hwnd, sizeWidth),
                     GetStateNumber(hwnd, dateWidth),
                     layout};
  HFONT hOldFont{};
  HFONT hWindowFont = static_cast<HFONT>(GetStateField(hwnd, hFont));
  if (hWindowFont != HFONT{}) hOldFont = SelectObject(hdc, hWindowFont);
  int oldMapMode = SetMapMode(hdc, MM_TEXT);

  // A scroll position beyond the list draws nothing; one below 0 starts at the top. Either way
  // firstVisible stays an index that hit testing can start from.
  int first = GetStateNumber(hwnd, topRow) * layout.itemsPerRow;
  if (first < 0) first = 0;
  if (first > count) first = count;
  SetStateField(hwnd, firstVisible, static_cast<WORD>(first));

  RECT client;
  GetClientRect(hwnd, &client);
  const int bottom = usableHeight(hwnd);
  if (paint.view == kIconView) {
    paintIconView(paint, lpEntries, first, count, client.right, bottom);
  } else {
    // Entries of "C:\\DOCS" have one backslash more than the directory; those of "C:\\" none.
    const int length = lstrlen(directory);
    const BOOL endsInBackslash = length > 0 && directory[length - 1] == '\\';
    paintListView(paint, lpEntries, first, count,
                  countBackslashes(directory) + (endsInBackslash ? 0 : 1), bottom);
  }

  if (oldMapMode != 0) SetMapMode(hdc, oldMapMode);
  if (hOldFont != HFONT{}) SelectObject(hdc, hOldFont);
  if (paint.hdcPictures != HDC{}) DeleteDC(paint.hdcPictures);
  GlobalUnlock(hList);
}

void drawEntryPicture(HWND hwnd, HDC hdc, const FileEntry* lpEntry) {
  HDC hdcPictures = CreateCompatibleDC(hdc);
  if (hdcPictures == HDC{}) return;
  const int kind = GetStateNumber(hwnd, iconKind);
  int pictureWidth = 0, pictureHeight = 0;
  iconExtentForKind(kind, &pictureWidth, &pictureHeight);
  drawPicture(hdc, hdcPictures, lpEntry, kind, GetStateNumber(hwnd, viewType), pictureWidth,
              pictureHeight);
  DeleteDC(hdcPictures);
}

void drawEntryLabel(HWND hwnd, HDC hdc, const FileEntry* lpEntry) {
  HFONT hOldFont{};
  HFONT hWindowFont = static_cast<HFONT>(GetStateField(hwnd, hFont));
  if (hWindowFont != HFONT{}) hOldFont = SelectObject(hdc, hWindowFont);
  drawLabel(hdc, lpEntry, GetStateField(hwnd, showLong) != 0);
  if (hOldFont != HFONT{}) SelectObject(hdc, hOldFont);
}
