// scanDirectory and expandFolder: a directory window's list from the file system.
//
// Who owns the list while a scan runs: the old list is released, and hFileList and fileCount
// cleared in the state block, the moment the directory has been found readable; the new list
// belongs to the scan until it is stored. In Full Display it is stored before the folders are
// expanded (expandFolder appends to the window's list), and from then on the state block
// always names it with the count of its complete entries. A scan that fails releases what it
// made itself and leaves hFileList 0, so the window's closing, which releases whatever list
// the state block names, never meets a block that is gone: nothing is released twice.
//
// The File entry's hIcon stays none: painting would compare it with the folder icon to draw
// an open folder, and the ordinary picture is the one the list shows for such folders.
#include <cstring>
#include <vector>

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "core/volume_label.h"
#include "core/window_classes.h"
#include "filelist/filelist.h"
#include "filelist/program_description.h"
#include "filelist/scan_parts.h"

namespace {

constexpr int kWordSize = 300;  // a caption's first word may be longer than a path may be
constexpr int kDirectoryPathMax = 255;

// The window's settings and what one scan shares between its gathering and its expansions.
struct ScanState {
  HWND hwnd;
  int viewType;
  BOOL showDll;
  BOOL showUnassoc;
  BOOL limitReported;  // the notice of a directory too large for a list is shown once a scan
  BOOL listChanged;    // the window's old list was given up: what it showed is gone
  AssociationTable associations;
  DocumentMemo documents;
};

// The scan running now; expandFolder called on its own gets a state of its own.
ScanState* currentScan = nullptr;

struct ListBuilder {
  HGLOBAL hList;
  int count;
  int room;  // entries the block is known to hold; those past `count` are still zero
};

enum GatherResult { kGathered, kNoMemory };

void readScanState(HWND hwnd, ScanState* lpState) {
  lpState->hwnd = hwnd;
  lpState->viewType = GetStateNumber(hwnd, viewType);
  lpState->showDll = GetStateField(hwnd, showDll) != 0;
  lpState->showUnassoc = GetStateField(hwnd, showUnassoc) != 0;
  lpState->limitReported = FALSE;
  clearAssociations(&lpState->associations);
  clearDocumentMemo(&lpState->documents);
}

void beep(int times) {
  for (int i = 0; i < times; ++i) MessageBeep(MB_ICONHAND);
}

// The window's directory, the first word of its caption without a trailing backslash ("C:"
// for a root); 0 when there is none or it is longer than a DOS path may be.
int windowDirectoryPath(HWND hwnd, LPSTR lpPath) {
  char word[kWordSize];
  int length = windowIdentity(hwnd, word, sizeof word);
  while (length > 0 && word[length - 1] == '\\') word[--length] = '\0';
  if (length == 0 || length > kDirectoryPathMax) return 0;
  lstrcpy(lpPath, word);
  return length;
}

// The text that follows a directory's path in the caption of its window: " [LABEL]", or the
// single blank of a drive without a label.
void volumeSuffix(char driveLetter, LPSTR lpSuffix, int cbSuffix) {
  char label[16];
  readVolumeLabel(driveLetter, label, sizeof label);
  captionWithLabel(lpSuffix, cbSuffix, "", label, "%s ");
}

UINT attributeMask(int view) {
  // The icon view shows folders and plain files only; the other views hidden, system and
  // read-only files too.
  return view == 1 ? _A_SUBDIR : _A_SUBDIR | _A_HIDDEN | _A_SYSTEM | _A_RDONLY;
}

bool nothingFound(UINT error) {
  return error == DOSERR_NO_MORE_FILES || error == DOSERR_FILE_NOT_FOUND;
}

int countBackslashes(LPCSTR lpText) {
  int count = 0;
  for (; *lpText != '\0'; ++lpText) count += *lpText == '\\';
  return count;
}

// Whether the item is left out of the list: ".", ".." where the view has none, the directory's
// own settings file, and what the window's filters hide.
bool itemLeftOut(ScanState* lpScan, const find_t* lpFound, LPCSTR lpPrefix, BOOL topLevel) {
  const char* name = lpFound->name;
  if (lstrcmp(name, ".") == 0) return true;
  if (lstrcmp(name, "..") == 0 && (!topLevel || lpScan->viewType == 2)) return true;
  if (lstrlen(name) == 8 && lstrcmpi(name, "kadu.ini") == 0) return true;
  if (!lpScan->showDll && hiddenByDllFilter(lpFound, topLevel)) return true;
  if (!lpScan->showUnassoc && (lpFound->attrib & _A_SUBDIR) == 0) {
    char path[kEntryTextSize * 2];
    lstrcpy(path, lpPrefix);
    lstrcat(path, name);
    AnsiLower(path);
    if (showsPlainDocumentIcon(&lpScan->documents, path)) return true;
  }
  return false;
}

// A found item and the identity of what it names, taken while its search still runs.
struct FoundItem {
  find_t found;
  FILEID id;
};

void fillEntry(FileEntry* lpEntry, const find_t* lpFound, LPCSTR lpPrefix) {
  lstrcpy(lpEntry->name, lpFound->name);
  AnsiLower(lpEntry->name);
  lstrcpy(lpEntry->label, lpEntry->name);
  lstrcpy(lpEntry->path, lpPrefix);
  lstrcat(lpEntry->path, lpEntry->name);
  lpEntry->attributes = static_cast<short>(static_cast<signed char>(lpFound->attrib));
  lpEntry->size = lpFound->size;
  lpEntry->time = lpFound->wr_time;
  lpEntry->date = lpFound->wr_date;
  lpEntry->selected = 0;
  lpEntry->depth = static_cast<short>(countBackslashes(lpEntry->path));
}

// Appends one entry for the found item. kGathered, or kNoMemory after the beep and the message
// box of a list that cannot grow.
GatherResult appendEntry(ScanState* lpScan, ListBuilder* lpList, const FoundItem* lpItem,
                         LPCSTR lpPrefix) {
  const find_t* lpFound = &lpItem->found;
  HGLOBAL hGrown =
      lpList->count < lpList->room ? lpList->hList : growFileList(lpList->hList, lpList->count);
  FileEntry* lpEntries =
      hGrown != HGLOBAL{} ? static_cast<FileEntry*>(GlobalLock(hGrown)) : nullptr;
  if (lpEntries == nullptr) {
    beep(1);
    MessageBox(lpScan->hwnd, "Unable To Allocate Memory For Directory Entry", lpFound->name,
               MB_OK | MB_ICONHAND);
    return kNoMemory;
  }
  lpList->hList = hGrown;
  if (lpList->room <= lpList->count) lpList->room = lpList->count + 1;
  fillEntry(entryAt(lpEntries, lpList->count), lpFound, lpPrefix);
  entryAt(lpEntries, lpList->count)->fileId = lpItem->id;
  GlobalUnlock(hGrown);
  ++lpList->count;
  return kGathered;
}

// Tells once a scan that a directory holds more than a list can: the notice is captioned with
// the directory whose listing stops.
void reportListLimit(ScanState* lpScan, LPCSTR lpPrefix, int prefixLength) {
  lpScan->limitReported = TRUE;
  char directory[kWordSize];
  lstrcpyn(directory, lpPrefix, prefixLength);  // without the backslash that ends the prefix
  MessageBox(lpScan->hwnd, kTooManyEntriesText, directory, MB_OK | MB_ICONINFORMATION);
}

// Reads the items of one directory (its prefix ends with a backslash) into the list, in the
// order DOS reports them, from the first item found on. Stops quietly at the list's limit.
//
// The items are found first and the list grown once for all of them: grown an entry at a time
// it would be copied anew at each doubling. Where it cannot grow at once, it grows an entry at
// a time, and the entry that no longer fits is the one reported.
GatherResult gatherItems(ScanState* lpScan, ListBuilder* lpList, find_t* lpFound, UINT error,
                         LPCSTR lpPrefix, BOOL topLevel) {
  int prefixLength = lstrlen(lpPrefix);
  std::vector<FoundItem> items;
  for (; error == DOSERR_NONE; error = _dos_findnext(lpFound)) {
    lpFound->name[sizeof lpFound->name - 1] = '\0';
    if (itemLeftOut(lpScan, lpFound, lpPrefix, topLevel)) continue;
    // An entry whose path would pass what DOS can address could be neither opened nor
    // shown truthfully; it is left out rather than cut to another file's name.
    if (prefixLength + lstrlen(lpFound->name) > kDirectoryPathMax) continue;
    if (lpList->count + static_cast<int>(items.size()) >= kMaxFileCount) {
      if (!lpScan->limitReported) reportListLimit(lpScan, lpPrefix, prefixLength);
      break;
    }
    Yield();  // other programs have a turn before each entry, between the searches
    FoundItem item{*lpFound, FILEID{}};
    _dos_findfileid(lpFound, &item.id);
    items.push_back(item);
  }
  _dos_findclose(lpFound);
  int added = static_cast<int>(items.size());
  if (added > 1 && lpList->room < lpList->count + added) {
    HGLOBAL hGrown = growFileListBy(lpList->hList, lpList->count, added);
    if (hGrown != HGLOBAL{}) {
      lpList->hList = hGrown;
      lpList->room = lpList->count + added;
    }
  }
  // Where the list holds them all, every entry is filled under one lock.
  if (added > 0 && lpList->room >= lpList->count + added) {
    if (auto* lpEntries = static_cast<FileEntry*>(GlobalLock(lpList->hList))) {
      for (const FoundItem& item : items) {
        FileEntry* lpEntry = entryAt(lpEntries, lpList->count++);
        fillEntry(lpEntry, &item.found, lpPrefix);
        lpEntry->fileId = item.id;
      }
      GlobalUnlock(lpList->hList);
      return kGathered;
    }
  }
  for (const FoundItem& item : items) {
    if (appendEntry(lpScan, lpList, &item, lpPrefix) == kNoMemory) return kNoMemory;
  }
  return kGathered;
}

int expandWithinScan(ScanState* lpScan, LPCSTR lpFolderPath);

// Whether the entry at `index` is a folder marked expanded; its path is copied out, because
// expanding it moves the list.
bool markedForExpansion(HGLOBAL hList, int index, LPCSTR lpSettingsFile, LPSTR lpFolderPath) {
  auto* lpEntries = static_cast<FileEntry*>(GlobalLock(hList));
  if (lpEntries == nullptr) return false;
  FileEntry* lpEntry = entryAt(lpEntries, index);
  lpEntry->expanded = 0;
  bool marked = false;
  if ((lpEntry->attributes & _A_SUBDIR) != 0 && std::strstr(lpEntry->path, "..") == nullptr &&
      lpSettingsFile[0] != '\0' && readFullDisplayMark(lpSettingsFile, lpEntry->path)) {
    lpEntry->expanded = 1;
    lstrcpy(lpFolderPath, lpEntry->path);
    marked = true;
  }
  GlobalUnlock(hList);
  return marked;
}

// Full Display: expands the marked folders among entries [first, end) of the window's list.
// The list and its count live in the state block while this runs. FALSE when the caption has
// no first word (three beeps).
BOOL expandMarkedFolders(ScanState* lpScan, int first, int end) {
  HWND hwnd = lpScan->hwnd;
  char word[kWordSize];
  if (windowIdentity(hwnd, word, sizeof word) == 0) {
    beep(3);
    return FALSE;
  }
  // The marks of every depth live in the window's own settings file, keyed by full path. A
  // file without any mark spares a read per folder.
  char settingsFile[kEntryTextSize];
  if (windowSettingsPath(hwnd, settingsFile, sizeof settingsFile) == 0) settingsFile[0] = '\0';
  char keys[4];
  if (settingsFile[0] != '\0' &&
      GetPrivateProfileString("FullDisplay", nullptr, "", keys, sizeof keys, settingsFile) == 0) {
    settingsFile[0] = '\0';
  }
  for (int i = first; i < end; ++i) {
    HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
    char folderPath[kEntryTextSize];
    if (markedForExpansion(hList, i, settingsFile, folderPath))
      expandWithinScan(lpScan, folderPath);
  }
  return TRUE;
}

void storeList(HWND hwnd, const ListBuilder* lpList) {
  SetStateField(hwnd, hFileList, static_cast<WORD>(lpList->hList));
  SetStateField(hwnd, fileCount, static_cast<WORD>(lpList->count));
}

// The widest and tallest texts of a list, as the layout needs them.
struct Measures {
  int nameWidth, nameHeight;
  int dateWidth, sizeWidth, attrWidth;
};

// Width of a text in the context's font.
int textWidth(HDC hdc, LPCSTR lpText, int length, int* lpHeight = nullptr) {
  DWORD extent = GetTextExtent(hdc, lpText, length);
  if (lpHeight != nullptr) *lpHeight = HIWORD(extent);
  return LOWORD(extent);
}

// "Descriptions (EXE)": the label is the entry's description, " (", its name and ")" when it
// has one, else the name alone.
void describeEntry(FileEntry* lpEntry) {
  char description[kDescriptionSize];
  if (programDescription(lpEntry->path, description) == kNoDescription) {
    lstrcpy(lpEntry->label, lpEntry->name);
    return;
  }
  char label[kDescriptionSize + kEntryTextSize + 4];
  wsprintf(label, "%s (%s)", description, lpEntry->name);
  lstrcpyn(lpEntry->label, label, sizeof lpEntry->label);
}

// Kinds, labels, measurements, open windows and pictures of every gathered entry, measured in
// the window's font.
void finishEntries(ScanState* lpScan, HDC hdc, FileEntry* lpEntries, int count,
                   Measures* lpMeasures, LPCSTR lpSuffix) {
  HWND hwnd = lpScan->hwnd;
  int kind = GetStateNumber(hwnd, iconKind);
  BOOL fullNames = GetStateField(hwnd, showLong) != 0;
  BOOL descriptions = GetStateField(hwnd, showLongExe) != 0;
  BOOL details = lpScan->viewType != 1;
  PictureSize pictureSize = kind == 2 ? kSmallPicture : kind == 3 ? kLargePicture : kNormalPicture;
  BOOL pictures = kind >= 1 && kind <= 3;
  // Attribute texts take only a few forms: each is measured once.
  int attributeWidths[64];
  for (int& width : attributeWidths) width = -1;
  char text[kEntryTextSize];
  WORD lastDate = 0, lastMinute = 0;
  int lastDateWidth = -1;
  for (int i = 0; i < count; ++i) {
    FileEntry* lpEntry = entryAt(lpEntries, i);
    WORD marks = programMarks(lpEntry->path);
    lpEntry->kind = entryKind(&lpScan->associations, lpEntry, marks);
    if (descriptions) describeEntry(lpEntry);
    if (details) {
      int length = entrySizeText(lpEntry, text, sizeof text);
      int width = textWidth(hdc, text, length);
      if (width > lpMeasures->sizeWidth) lpMeasures->sizeWidth = width;
      WORD minute = static_cast<WORD>(lpEntry->time >> 5);
      if (lastDateWidth < 0 || lpEntry->date != lastDate || minute != lastMinute) {
        length = entryDateText(lpEntry->date, lpEntry->time, text, sizeof text);
        lastDateWidth = textWidth(hdc, text, length);
        lastDate = lpEntry->date;
        lastMinute = minute;
      }
      if (lastDateWidth > lpMeasures->dateWidth) lpMeasures->dateWidth = lastDateWidth;
      int& attributeWidth = attributeWidths[lpEntry->attributes & 0x3F];
      if (attributeWidth < 0) {
        length = entryAttributeText(lpEntry->attributes, text, sizeof text);
        attributeWidth = textWidth(hdc, text, length);
      }
      if (attributeWidth > lpMeasures->attrWidth) lpMeasures->attrWidth = attributeWidth;
    }
    const char* shown = fullNames ? lpEntry->path : lpEntry->label;
    int height = 0;
    int width = textWidth(hdc, shown, lstrlen(shown), &height);
    lpEntry->labelWidth = static_cast<short>(width);
    lpEntry->labelHeight = static_cast<short>(height);
    if (width > lpMeasures->nameWidth) lpMeasures->nameWidth = width;
    if (height > lpMeasures->nameHeight) lpMeasures->nameHeight = height;
    if ((lpEntry->attributes & _A_SUBDIR) != 0) {
      char caption[kEntryTextSize + 32];
      lstrcpy(caption, lpEntry->path);
      lstrcat(caption, lpSuffix);
      lpEntry->hwndOpen = FindWindow(kDirectoryClass, caption);
    }
    lpEntry->hIcon = HICON{};
    if (pictures) lpEntry->hBitmap = entryPicture(&lpScan->documents, lpEntry, pictureSize);
  }
}

// Measures and finishes the list, sorts it, and stores it with the widths in the state block.
void finishList(ScanState* lpScan, ListBuilder* lpList, LPCSTR lpSuffix) {
  HWND hwnd = lpScan->hwnd;
  int iconWidth = 0, iconHeight = 0;
  iconExtentForKind(GetStateNumber(hwnd, iconKind), &iconWidth, &iconHeight);
  Measures measures{iconWidth + iconWidth / 20, iconHeight + iconHeight / 20, 0, 0, 0};
  HDC hdc = GetDC(hwnd);
  HFONT hWindowFont = static_cast<HFONT>(GetStateField(hwnd, hFont));
  HFONT hOldFont = hWindowFont != HFONT{} ? SelectObject(hdc, hWindowFont) : HFONT{};
  int oldMapMode = SetMapMode(hdc, MM_TEXT);
  if (auto* lpEntries = static_cast<FileEntry*>(GlobalLock(lpList->hList))) {
    finishEntries(lpScan, hdc, lpEntries, lpList->count, &measures, lpSuffix);
    GlobalUnlock(lpList->hList);
  }
  TEXTMETRIC metrics;
  if (GetTextMetrics(hdc, &metrics)) measures.nameHeight += metrics.tmInternalLeading;
  SetMapMode(hdc, oldMapMode);
  if (hOldFont != HFONT{}) SelectObject(hdc, hOldFont);
  ReleaseDC(hwnd, hdc);
  Yield();

  if (auto* lpEntries = static_cast<FileEntry*>(GlobalLock(lpList->hList))) {
    sortFileList(lpEntries, lpList->count, lpScan->viewType, GetStateNumber(hwnd, sortBy));
    GlobalUnlock(lpList->hList);
  }
  storeList(hwnd, lpList);
  SetStateField(hwnd, dateWidth, static_cast<WORD>(measures.dateWidth));
  SetStateField(hwnd, attrWidth, static_cast<WORD>(measures.attrWidth));
  SetStateField(hwnd, sizeWidth, static_cast<WORD>(measures.sizeWidth));
  SetStateField(hwnd, nameWidth, static_cast<WORD>(measures.nameWidth));
  SetStateField(hwnd, nameHeight, static_cast<WORD>(measures.nameHeight));
}

// expandFolder for the scan in progress.
int expandWithinScan(ScanState* lpScan, LPCSTR lpFolderPath) {
  HWND hwnd = lpScan->hwnd;
  HCURSOR hPreviousCursor = SetCursor(waitCursor);
  int result = 0;
  char prefix[kWordSize], pattern[kWordSize];
  lstrcpyn(prefix, lpFolderPath, kWordSize - 4);
  lstrcat(prefix, "\\");
  lstrcpy(pattern, prefix);
  lstrcat(pattern, "*.*");
  find_t found{};
  UINT error = _dos_findfirst(pattern, attributeMask(2), &found);
  ListBuilder list{static_cast<HGLOBAL>(GetStateField(hwnd, hFileList)),
                   GetStateNumber(hwnd, fileCount), 0};
  list.room = list.count;
  int first = list.count;
  if (error != DOSERR_NONE && !nothingFound(error)) {
    beep(1);
  } else if (list.hList == HGLOBAL{}) {
    _dos_findclose(&found);
    beep(2);
  } else {
    GatherResult gathered = gatherItems(lpScan, &list, &found, error, prefix, FALSE);
    // What was gathered stays, even when the list could grow no further.
    storeList(hwnd, &list);
    if (gathered == kGathered) result = expandMarkedFolders(lpScan, first, list.count);
  }
  SetCursor(hPreviousCursor);
  return result;
}

// The scan after its cursor is shown: 1 or 0.
int runScan(ScanState* lpScan) {
  HWND hwnd = lpScan->hwnd;
  char directory[kWordSize];
  if (windowDirectoryPath(hwnd, directory) == 0) {
    beep(1);
    return 0;
  }
  char suffix[32];
  volumeSuffix(directory[0], suffix, sizeof suffix);
  char prefix[kWordSize], pattern[kWordSize];
  lstrcpy(prefix, directory);
  lstrcat(prefix, "\\");
  lstrcpy(pattern, prefix);
  lstrcat(pattern, "*.*");

  find_t found{};
  UINT error = _dos_findfirst(pattern, attributeMask(lpScan->viewType), &found);
  if (error != DOSERR_NONE && !nothingFound(error)) {
    beep(1);
    return 0;
  }
  releaseWindowFileList(hwnd);
  ListBuilder list{createFileList(), 0, 0};
  if (list.hList == HGLOBAL{}) {
    _dos_findclose(&found);
    beep(2);
    return 0;
  }
  lpScan->listChanged = TRUE;
  if (gatherItems(lpScan, &list, &found, error, prefix, TRUE) == kNoMemory) {
    releaseFileList(list.hList, list.count);
    return 0;
  }
  if (lpScan->viewType == 2) {
    storeList(hwnd, &list);
    BOOL expanded = expandMarkedFolders(lpScan, 0, list.count);
    list.hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
    list.count = GetStateNumber(hwnd, fileCount);
    list.room = list.count;
    if (!expanded) {
      releaseWindowFileList(hwnd);
      return 0;
    }
  }
  finishList(lpScan, &list, suffix);
  return 1;
}

}  // namespace

void iconExtentForKind(int kind, int* lpWidth, int* lpHeight) {
  switch (kind) {
    case 1:
      *lpWidth = systemIconWidth;
      *lpHeight = systemIconHeight;
      break;
    case 2:
      *lpWidth = 2 * systemIconWidth / 3;
      *lpHeight = 2 * systemIconHeight / 3;
      break;
    case 3:
      *lpWidth = 2 * systemIconWidth;
      *lpHeight = 2 * systemIconHeight;
      break;
    default:
      *lpWidth = 18;
      *lpHeight = 16;
      break;
  }
}

int scanDirectory(HWND hwnd, BOOL* lpListChanged) {
  HCURSOR hPreviousCursor = SetCursor(waitCursor);
  ScanState scan;
  readScanState(hwnd, &scan);
  scan.listChanged = FALSE;
  ScanState* outerScan = currentScan;
  currentScan = &scan;
  int result = runScan(&scan);
  currentScan = outerScan;
  SetCursor(hPreviousCursor);
  if (lpListChanged != nullptr) *lpListChanged = scan.listChanged;
  return result;
}

int expandFolder(HWND hwnd, LPCSTR lpFolderPath) {
  // Within a scan the expansion shares the scan's associations and its one notice of the
  // list's limit; on its own it reads the window's settings afresh.
  if (currentScan != nullptr && currentScan->hwnd == hwnd)
    return expandWithinScan(currentScan, lpFolderPath);
  ScanState ownScan;
  readScanState(hwnd, &ownScan);
  ScanState* outerScan = currentScan;
  currentScan = &ownScan;
  int result = expandWithinScan(&ownScan, lpFolderPath);
  currentScan = outerScan;
  return result;
}
