// The font face list (enumeration, bitmaps, sort, lookup, release) and window fonts.
#include "options/fonts.h"

#include <cstdlib>
#include <cstring>

#include "core/program.h"
#include "core/state_block.h"
#include "options/settings.h"

// Builds one sorted, program-wide list of installed faces and turns window settings into fonts.
// Building starts from an almost empty block that the enumeration grows entry by entry; the handle
// and count then return to hFaces and faceCount, names are drawn and the entries sorted. Since a
// face id is 100 plus the sorted position, ids hold only until the next build. Lookups lock the
// block, read it and unlock it again. Window fonts are made from a window's state fields, with the
// name looked up by id.
HGLOBAL hFaces{};
int faceCount = 0;

namespace {

constexpr int kDefaultTextHeight = 16;  // when the system font cannot be measured

LPCSTR faceNameOfEntry(const FaceEntry& entry) {
  return entry.enumLogFont.elfLogFont.lfFaceName;
}

// The Font menu's rows per column: the screen height in lines of the system font, less an
// eighth, at least 1.
int faceRowsPerColumn(HDC hdc) {
  // A 480-pixel screen with 16-pixel text has 30 lines; less an eighth (3) that leaves 27 rows.
  HFONT hOldFont = SelectObject(hdc, GetStockFont(SYSTEM_FONT));
  SIZE extent{};
  GetTextExtentPoint(hdc, "A", 1, &extent);
  if (hOldFont != HFONT{}) SelectObject(hdc, hOldFont);
  int textHeight = extent.cy > 0 ? extent.cy : kDefaultTextHeight;
  int rows = screenHeight / textHeight;
  rows -= rows / 8;
  return rows < 1 ? 1 : rows;
}

// The entries the block really holds: faceCount, unless the block is smaller than that says.
int facesInList() {
  // Returning early for an empty list also keeps GlobalSize away from a null handle.
  if (faceCount <= 0) return 0;
  DWORD room = GlobalSize(hFaces) / sizeof(FaceEntry);
  return static_cast<DWORD>(faceCount) <= room ? faceCount : static_cast<int>(room);
}

void deleteFaceBitmaps(FaceEntry* lpFaces, int count, BOOL report) {
  for (int i = 0; i < count; ++i) {
    HBITMAP hBitmap = lpFaces[i].hbitfont;
    if (hBitmap == HBITMAP{}) continue;
    // The entry forgets its bitmap before the delete, so another pass over the list cannot delete
    // the same handle twice.
    lpFaces[i].hbitfont = HBITMAP{};
    // DeleteObject comes first in the test so that it runs whether or not failures are reported.
    if (!DeleteObject(hBitmap) && report) {
      char text[128];
      wsprintf(text, "%s lpFaces->hbitfont = %X", faceNameOfEntry(lpFaces[i]), hBitmap);
      MessageBox(HWND{}, text, "WINMAIN hbitfont delete object Failed", MB_OK);
    }
  }
}

// A list made at an earlier build goes away without reports; only the end of the run reports.
void discardFaceList() {
  if (hFaces == HGLOBAL{}) return;
  auto* lpFaces = static_cast<FaceEntry*>(GlobalLock(hFaces));
  if (lpFaces != nullptr) {
    deleteFaceBitmaps(lpFaces, facesInList(), FALSE);
    GlobalUnlock(hFaces);
  }
  // The block is freed and both globals reset even when the lock failed, so the next build starts
  // from nothing.
  GlobalFree(hFaces);
  hFaces = HGLOBAL{};
  faceCount = 0;
}

// The index of a face id in the list, or -1 when the id names no entry.
int faceIndexOf(int faceId) {
  // Id 105 gives index 5; id 99 gives -1 and is refused, as is an index at or past the end.
  int index = faceId - kSysFirstFace;
  return index >= 0 && index < facesInList() ? index : -1;
}

}  // namespace

int ENUMFONTFAM(const ENUMLOGFONT* lpelf, const NEWTEXTMETRIC* lpntm, int fontType, LPARAM lParam) {
  auto* lpRef = reinterpret_cast<FaceListRef*>(lParam);
  // Returning 0 ends the enumeration; the entries gathered so far stay valid.
  if (lpRef == nullptr || lpelf == nullptr || lpntm == nullptr) return 0;
  if (lpRef->count >= kMaxFaces) return 0;
  // Grows the block by exactly one entry. On failure the old block is untouched and lpRef still
  // holds its handle, so the shorter list remains usable.
  HGLOBAL hGrown = GlobalReAlloc(lpRef->hList, (lpRef->count + 1) * sizeof(FaceEntry),
                                 GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (hGrown == HGLOBAL{}) {
    MessageBox(HWND{}, "Unable To Allocate Memory For Font List", "Font List Allocate", MB_OK);
    return 0;
  }
  lpRef->hList = hGrown;
  auto* lpFaces = static_cast<FaceEntry*>(GlobalLock(hGrown));
  if (lpFaces == nullptr) return 0;
  FaceEntry& entry = lpFaces[lpRef->count];
  entry.fontType = static_cast<WORD>(fontType);
  entry.hbitfont = HBITMAP{};
  entry.enumLogFont = *lpelf;
  // Forces an end on the name, because later comparisons and copies read it as a zero-terminated
  // string.
  entry.enumLogFont.elfLogFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  entry.textMetric = *lpntm;
  GlobalUnlock(hGrown);
  // Counted only once the entry is complete, so no earlier return leaves a half-filled entry in
  // the count.
  ++lpRef->count;
  Yield();
  return 1;
}

void buildFaceList(HWND hwnd) {
  HCURSOR hOldCursor = SetCursor(waitCursor);
  discardFaceList();
  // One byte is enough: it only provides a handle that the enumeration can reallocate.
  hFaces = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
  faceCount = 0;
  if (hFaces == HGLOBAL{}) {
    SetCursor(hOldCursor);
    return;
  }
  HDC hdc = GetDC(hwnd);
  FaceListRef ref{hFaces, 0};
  // A null family name asks for one font of each installed family.
  EnumFontFamilies(hdc, nullptr, ENUMFONTFAM, reinterpret_cast<LPARAM>(&ref));
  // Reallocation may have changed the handle, so the one in ref replaces the handle allocated
  // above.
  hFaces = ref.hList;
  faceCount = ref.count;

  auto* lpFaces = static_cast<FaceEntry*>(GlobalLock(hFaces));
  if (lpFaces != nullptr && faceCount > 0) {
    int maxWidth = faceBitmapMaxWidth(faceCount, faceRowsPerColumn(hdc), screenWidth);
    for (int i = 0; i < faceCount; ++i) {
      lpFaces[i].hbitfont =
          wysiwygFonts ? renderFaceBitmap(faceNameOfEntry(lpFaces[i]), maxWidth) : HBITMAP{};
    }
    // Entries move with their bitmaps, so the sort comes after the drawing.
    std::qsort(lpFaces, static_cast<size_t>(faceCount), sizeof(FaceEntry), compareFaceNames);
  }
  if (lpFaces != nullptr) GlobalUnlock(hFaces);
  ReleaseDC(hwnd, hdc);
  SetCursor(hOldCursor);
}

// The division counts full columns only: 60 faces at 27 rows give 2, so a 640-pixel screen allows
// 320 pixels per name.
int faceBitmapMaxWidth(int faces, int rowsPerColumn, int screenWide) {
  int columns = rowsPerColumn > 0 ? faces / rowsPerColumn : faces;
  if (columns < 1) columns = 1;
  return screenWide / columns;
}

HBITMAP renderFaceBitmap(LPCSTR lpFaceName, int maxWidth) {
  // An information context is enough for measuring; the drawing happens in the memory context made
  // from it.
  HDC hdcInfo = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  if (hdcInfo == HDC{}) return HBITMAP{};
  TEXTMETRIC metrics{};
  GetTextMetrics(hdcInfo, &metrics);
  LOGFONT logFont{};
  logFont.lfHeight = metrics.tmHeight;
  lstrcpyn(logFont.lfFaceName, lpFaceName, LF_FACESIZE);
  HFONT hFaceFont = CreateFontIndirect(&logFont);
  HDC hdcMemory = CreateCompatibleDC(hdcInfo);
  HBITMAP hBitmap{};
  if (hFaceFont != HFONT{} && hdcMemory != HDC{}) {
    SetMapMode(hdcMemory, MM_TEXT);
    HFONT hOldFont = SelectObject(hdcMemory, hFaceFont);
    int length = lstrlen(lpFaceName);
    SIZE extent{};
    GetTextExtentPoint(hdcMemory, lpFaceName, length, &extent);
    int width = extent.cx < maxWidth ? extent.cx : maxWidth;
    // Created without initial bits, so its contents are undefined until the white fill below. A
    // name wider than maxWidth is clipped at the right edge.
    hBitmap = CreateBitmap(width, extent.cy, static_cast<UINT>(displayPlanes),
                           static_cast<UINT>(displayBitsPerPixel), nullptr);
    if (hBitmap != HBITMAP{}) {
      HBITMAP hOldBitmap = SelectObject(hdcMemory, hBitmap);
      RECT all = {0, 0, width, extent.cy};
      FillRect(hdcMemory, &all, GetStockBrush(WHITE_BRUSH));
      TextOut(hdcMemory, 0, 0, lpFaceName, length);
      // The bitmap must leave the context before it is handed out, and the font before it is
      // deleted, since GDI objects should not be deleted while selected.
      SelectObject(hdcMemory, hOldBitmap);
    }
    SelectObject(hdcMemory, hOldFont);
  }
  if (hdcMemory != HDC{}) DeleteDC(hdcMemory);
  if (hFaceFont != HFONT{}) DeleteObject(hFaceFont);
  DeleteDC(hdcInfo);
  return hBitmap;
}

// Plain byte order puts capitals before small letters, so "Zapf" sorts ahead of "arial".
int compareFaceNames(const void* lpFirst, const void* lpSecond) {
  return std::strcmp(faceNameOfEntry(*static_cast<const FaceEntry*>(lpFirst)),
                     faceNameOfEntry(*static_cast<const FaceEntry*>(lpSecond)));
}

// 0 can mean "not found" because face ids start at 100. The search is linear and does not depend
// on the sort.
int findFaceId(LPCSTR lpFaceName) {
  if (hFaces == HGLOBAL{} || lpFaceName == nullptr) return 0;
  auto* lpFaces = static_cast<FaceEntry*>(GlobalLock(hFaces));
  if (lpFaces == nullptr) return 0;
  int faceId = 0;
  int count = facesInList();
  for (int i = 0; i < count && faceId == 0; ++i) {
    if (std::strcmp(faceNameOfEntry(lpFaces[i]), lpFaceName) == 0) faceId = kSysFirstFace + i;
  }
  GlobalUnlock(hFaces);
  return faceId;
}

int resolveFaceId(LPCSTR lpFaceName) {
  int faceId = findFaceId(lpFaceName);
  if (faceId != 0) return faceId;
  // A face that is not installed (a settings file from another machine, a removed font): the
  // window gets the face the system draws that name with, so it looks as it will be drawn.
  char chosen[LF_FACESIZE] = "";
  HDC hdcInfo = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  // Zeros leave every other property to the font mapper, so the name alone steers the choice.
  HFONT hProbe = CreateFont(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, lpFaceName ? lpFaceName : "");
  if (hdcInfo != HDC{} && hProbe != HFONT{}) {
    HFONT hOldFont = SelectObject(hdcInfo, hProbe);
    GetTextFace(hdcInfo, sizeof chosen, chosen);
    SelectObject(hdcInfo, hOldFont);
  }
  if (hProbe != HFONT{}) DeleteObject(hProbe);
  if (hdcInfo != HDC{}) DeleteDC(hdcInfo);
  // The substitute's name must itself be in the list; otherwise the first face's id is returned.
  faceId = chosen[0] != '\0' ? findFaceId(chosen) : 0;
  return faceId != 0 ? faceId : kSysFirstFace;
}

int faceNameOf(int faceId, LPSTR lpName, int cbName) {
  if (cbName <= 0) return 0;
  // Emptied first, so the early returns below leave a valid empty string.
  lpName[0] = '\0';
  if (hFaces == HGLOBAL{} || facesInList() <= 0) return 0;
  auto* lpFaces = static_cast<FaceEntry*>(GlobalLock(hFaces));
  if (lpFaces == nullptr) return 0;
  // The check above guarantees an entry 0 to fall back on when the id is out of range.
  int index = faceIndexOf(faceId);
  lstrcpyn(lpName, faceNameOfEntry(lpFaces[index >= 0 ? index : 0]), cbName);
  GlobalUnlock(hFaces);
  return lstrlen(lpName);
}

HFONT createWindowFont(HFONT hOldFont, HWND hwnd) {
  int faceId = GetStateNumber(hwnd, fontFaceId);
  int size = GetStateNumber(hwnd, fontSize);
  int weight = GetStateNumber(hwnd, fontWeight);
  WORD italic = GetStateField(hwnd, fontItalic);
  WORD underline = GetStateField(hwnd, fontUnderline);
  WORD strikeout = GetStateField(hwnd, fontStrikeout);
  // The old handle is gone from here on, even if creating the new font fails, so the caller must
  // replace it with the result.
  if (hOldFont != HFONT{}) DeleteObject(hOldFont);

  LOGFONT logFont{};
  faceNameOf(faceId, logFont.lfFaceName, LF_FACESIZE);
  // The window's context supplies the vertical resolution: 12 points at 96 dots per inch become a
  // height of -16.
  HDC hdc = GetDC(hwnd);
  int oldMapMode = SetMapMode(hdc, MM_TEXT);
  // A negative height asks for the character height, so the size is in points.
  logFont.lfHeight = -MulDiv(size, GetDeviceCaps(hdc, LOGPIXELSY), 72);
  logFont.lfWeight = weight;
  logFont.lfItalic = LOBYTE(italic);
  logFont.lfUnderline = LOBYTE(underline);
  logFont.lfStrikeOut = LOBYTE(strikeout);
  HFONT hNewFont = CreateFontIndirect(&logFont);
  if (oldMapMode != 0) SetMapMode(hdc, oldMapMode);
  ReleaseDC(hwnd, hdc);

  // Posted rather than sent, so it is handled after this call has returned the new handle. A
  // window's first font posts nothing.
  if (hOldFont != HFONT{}) PostMessage(hwnd, KADU_FONTCHANGED, 0, 0);
  return hNewFont;
}

void releaseFaceList() {
  if (hFaces == HGLOBAL{}) {
    MessageBox(HWND{}, "no font face to unload? - were unloaded", nullptr, MB_OK);
    return;
  }
  auto* lpFaces = static_cast<FaceEntry*>(GlobalLock(hFaces));
  if (lpFaces != nullptr) {
    deleteFaceBitmaps(lpFaces, facesInList(), TRUE);
    GlobalUnlock(hFaces);
  }
  // With hFaces cleared afterwards, later lookups find no list and return 0 instead of touching
  // freed memory.
  GlobalFree(hFaces);
  hFaces = HGLOBAL{};
  faceCount = 0;
}

// A failure is reported with the handle and the call's result, so that a leak shows itself.
void deleteWindowFont(HWND hwnd) {
  HFONT hWindowFont = static_cast<HFONT>(GetStateField(hwnd, hFont));
  if (hWindowFont == HFONT{}) return;
  BOOL result = DeleteObject(hWindowFont);
  if (!result) {
    char text[64];
    wsprintf(text, "hFont = %ld, rc=%ld", static_cast<long>(static_cast<WORD>(hWindowFont)),
             static_cast<long>(result));
    MessageBox(HWND{}, text, "delete font object Failed", MB_OK);
  }
  // Cleared even after a failed delete, so a second call does nothing.
  SetStateField(hwnd, hFont, 0);
}
