// The FlashBack list in memory and in KaDuFLSH.ini.
#include "flashback/flashback.h"

#include <cstring>
#include <ctime>

#include "core/profile_lists.h"
#include "core/program.h"
#include "core/shell_sort.h"
#include "filelist/icons.h"
#include "filelist/program_description.h"

HGLOBAL runfiles{};
int runfileCount = 0;

namespace {

constexpr LPCSTR kSection = "FlashBack";
constexpr int kMaxEntries = 0x7FFF;  // the count is a signed 16-bit number

// Items that are never worth going back to: editor scratch files, backups, temporary files,
// project files and libraries.
constexpr LPCSTR kRefused[] = {"edtemp.bat", ".bak", ".tmp", ".wpj", ".dll", "}"};

bool endsName(char c) {
  return c == '\0' || c == '.' || c == '\\' || c == ' ';
}

// A "~" marks a backup or a lock file ("~wrl0001", "plan.txt~", "~$plan.doc"), except where it
// is the mark of a short alias, which every host name that is no DOS name is reached by
// ("mypro~xy" for "My Projects"): inside a name, followed by two or more letters or digits
// that end the name or run to its extension.
bool holdsScratchTilde(LPCSTR text) {
  for (LPCSTR p = text; *p != '\0'; ++p) {
    if (*p != '~') continue;
    bool inside = p != text && !endsName(p[-1]) && p[-1] != ':';
    int tail = 0;
    LPCSTR q = p + 1;
    for (; (*q >= 'a' && *q <= 'z') || (*q >= '0' && *q <= '9'); ++q) ++tail;
    if (!inside || tail < 2 || !endsName(*q)) return true;
  }
  return false;
}

void copyText(char* target, LPCSTR source, size_t size) {
  lstrcpyn(target, source, static_cast<int>(size));
}

// The text drawn in the FlashBack font: black, blue for programs, red for DOS programs and
// batch files, following the entry's path.
COLORREF flashBackColour(LPCSTR path) {
  if (std::strstr(path, ".exe") != nullptr) return RGB(0, 0, 255);
  if (std::strstr(path, ".com") != nullptr || std::strstr(path, ".bat") != nullptr)
    return RGB(255, 0, 0);
  return RGB(0, 0, 0);
}

HBITMAP drawText(HDC hdcMemory, LPCSTR text, COLORREF colour) {
  SIZE extent{};
  if (!GetTextExtentPoint(hdcMemory, text, lstrlen(text), &extent) || extent.cx <= 0 ||
      extent.cy <= 0)
    return HBITMAP{};
  HBITMAP hBitmap = CreateBitmap(extent.cx, extent.cy, static_cast<UINT>(displayPlanes),
                                 static_cast<UINT>(displayBitsPerPixel), nullptr);
  if (hBitmap == HBITMAP{}) return HBITMAP{};
  HBITMAP hOld = SelectObject(hdcMemory, hBitmap);
  RECT all = {0, 0, extent.cx, extent.cy};
  FillRect(hdcMemory, &all, GetStockBrush(WHITE_BRUSH));
  SetTextColor(hdcMemory, colour);
  SetBkColor(hdcMemory, RGB(255, 255, 255));
  TextOut(hdcMemory, 0, 0, text, lstrlen(text));
  SelectObject(hdcMemory, hOld);
  return hBitmap;
}

// Draws the entry's path and label as pictures for the menu.
void drawFlashBackPictures(FlashBackEntry& entry) {
  HDC hdcInfo = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  if (hdcInfo == HDC{}) return;
  TEXTMETRIC metrics{};
  GetTextMetrics(hdcInfo, &metrics);
  LOGFONT font{};
  font.lfHeight = metrics.tmHeight;
  font.lfWeight = entry.kind == kFlashBackPlace ? 700 : 400;
  font.lfItalic = entry.kind == kFlashBackLaunch ? 1 : 0;
  font.lfUnderline = entry.kind != kFlashBackPlace && entry.kind != kFlashBackLaunch ? 1 : 0;
  lstrcpyn(font.lfFaceName, defaultFaceName, LF_FACESIZE);
  HFONT hFont = CreateFontIndirect(&font);
  HDC hdcMemory = CreateCompatibleDC(hdcInfo);
  if (hFont != HFONT{} && hdcMemory != HDC{}) {
    SetMapMode(hdcMemory, MM_TEXT);
    HFONT hOldFont = SelectObject(hdcMemory, hFont);
    COLORREF colour = flashBackColour(entry.path);
    entry.hbitmap = drawText(hdcMemory, entry.path, colour);
    entry.hprogbitmap = drawText(hdcMemory, entry.label, colour);
    SelectObject(hdcMemory, hOldFont);
  }
  if (hdcMemory != HDC{}) DeleteDC(hdcMemory);
  if (hFont != HFONT{}) DeleteObject(hFont);
  DeleteDC(hdcInfo);
}

// A document the registration database has no type for is grouped by the program that opens
// it, which the icon cache learnt when it first looked the extension up. The cache entry's
// program is described instead; a document nobody opens stays under " Other".
void groupByOpeningProgram(FlashBackEntry& entry) {
  char file[kPathBufferSize];
  lstrcpyn(file, entry.path, sizeof file);
  if (char* blank = std::strchr(file, ' ')) *blank = '\0';
  find_t found{};
  UINT error = _dos_findfirst(file, _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &found);
  _dos_findclose(&found);
  if (error != 0) return;
  // Looking the icon up puts the extension into the cache; an icon extracted from a program
  // file is the caller's and goes again at once.
  short attributes = static_cast<short>(found.attrib);
  releaseFileIcon(file, attributes, fileIcon(file, attributes));
  if (hIconList == HGLOBAL{} || entry.extension[0] != '.') return;
  auto* lpIconList = static_cast<IconCacheEntry*>(GlobalLock(hIconList));
  if (lpIconList == nullptr) return;
  for (int i = 0; i < iconCount; ++i) {
    if (lstrcmpi(lpIconList[i].ext, entry.extension + 1) != 0) continue;
    if (programDescription(lpIconList[i].program, entry.label, sizeof entry.label) ==
        kNoDescription)
      lstrcpy(entry.label, " Other");
    lstrcpy(entry.groupKey, entry.label);
    break;
  }
  GlobalUnlock(hIconList);
}

// The menu group and label of a new entry, by kind and extension: places under " Places";
// Windows programs under " Programs", labelled by their description and path (old DOS programs
// under " DOS Programs"); DOS programs and batch files under their description or " DOS
// Programs"; documents under their type's name, else the description of the program that opens
// them, else " Other".
void classifyEntry(FlashBackEntry& entry) {
  if (entry.kind == kFlashBackPlace) {
    lstrcpy(entry.label, " Places");
    return;
  }
  char description[kDescriptionSize];
  int code = programDescription(entry.path, description, sizeof description);
  if (std::strcmp(entry.extension, ".exe") == 0) {
    lstrcpy(entry.groupKey, " Programs");
    if (code == kNoDescription) {
      lstrcpy(entry.label, entry.path);
    } else if (std::strcmp(description, " DOS Programs") == 0) {
      lstrcpy(entry.label, description);
      lstrcpy(entry.groupKey, description);
    } else {
      // The label is only shown: a long path is cut at the end of the buffer.
      wsprintf(entry.label, "%s (%s)", description, entry.path);
    }
    return;
  }
  bool dosProgram =
      std::strcmp(entry.extension, ".com") == 0 || std::strcmp(entry.extension, ".bat") == 0;
  if (code == kNoDescription) {
    lstrcpy(entry.label, dosProgram ? " DOS Programs" : " Other");
  } else {
    lstrcpy(entry.label, description);
  }
  lstrcpy(entry.groupKey, entry.label);
  if (std::strcmp(entry.groupKey, " Other") == 0) groupByOpeningProgram(entry);
}

// Reads "%lx %d": a hexadecimal time, blanks, a decimal kind. False when either is missing or
// does not fit (a time of more than eight digits, a kind past a signed 16-bit number): such a
// value was not written by the program, and a cut number would be a guess.
bool parseFlashBackValue(LPCSTR value, LONG* time, int* kind) {
  const char* p = value;
  while (*p == ' ') ++p;
  DWORD hex = 0;
  int digits = 0;
  for (;; ++p, ++digits) {
    char c = *p;
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) break;
    hex = (hex << 4) | static_cast<DWORD>(d);
  }
  if (digits == 0 || digits > 8 || *p != ' ') return false;
  while (*p == ' ') ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (*p < '0' || *p > '9') return false;
  long number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    number = number * 10 + (*p - '0');
    if (number > 32768) return false;
  }
  if (negative) number = -number;
  if (number > 32767 || number < -32768) return false;
  *time = static_cast<LONG>(hex);
  *kind = static_cast<int>(number);
  return true;
}

// Entries used in the same second are put in the order of their paths. The sort moves records
// that compare equal, and the menu numbers its group items in one sort and its "By Time" items
// in the other: without a last key the command of an item could find another entry there.
int pathOrder(const FlashBackEntry& earlier, const FlashBackEntry& inserted) {
  return std::strcmp(earlier.path, inserted.path) > 0;
}

int groupOrder(const void* earlierRecord, const void* insertedRecord) {
  const auto* earlier = static_cast<const FlashBackEntry*>(earlierRecord);
  const auto* inserted = static_cast<const FlashBackEntry*>(insertedRecord);
  if (earlier->kind != inserted->kind) return earlier->kind > inserted->kind;
  int byKey = std::strcmp(earlier->groupKey, inserted->groupKey);
  if (byKey != 0) return byKey > 0;
  if (earlier->lastUsed != inserted->lastUsed) return earlier->lastUsed < inserted->lastUsed;
  return pathOrder(*earlier, *inserted);
}

int timeOrder(const void* earlierRecord, const void* insertedRecord) {
  const auto* earlier = static_cast<const FlashBackEntry*>(earlierRecord);
  const auto* inserted = static_cast<const FlashBackEntry*>(insertedRecord);
  if (earlier->lastUsed != inserted->lastUsed) return earlier->lastUsed < inserted->lastUsed;
  return pathOrder(*earlier, *inserted);
}

void sortFlashBack(RecordComparator comparator) {
  if (runfiles == HGLOBAL{}) return;
  void* entries = GlobalLock(runfiles);
  if (entries == nullptr) return;
  shellSort(entries, runfileCount, sizeof(FlashBackEntry), comparator);
  GlobalUnlock(runfiles);
}

}  // namespace

void sortFlashBackByGroup() {
  sortFlashBack(groupOrder);
}
void sortFlashBackByTime() {
  sortFlashBack(timeOrder);
}

BOOL flashBackItem(int index, BOOL groupOrder, LPSTR lpPath, int cbPath, int* lpKind) {
  if (cbPath > 0) lpPath[0] = '\0';
  if (index < 0 || index >= runfileCount || runfiles == HGLOBAL{}) return FALSE;
  if (groupOrder) {
    sortFlashBackByGroup();
  } else {
    sortFlashBackByTime();
  }
  auto* entries = static_cast<FlashBackEntry*>(GlobalLock(runfiles));
  if (entries == nullptr) return FALSE;
  lstrcpyn(lpPath, entries[index].path, cbPath);
  *lpKind = entries[index].kind;
  GlobalUnlock(runfiles);
  return TRUE;
}

void flashBackFileIn(LPCSTR windowsDirectory, char* buffer, int size) {
  // A path that does not fit is refused, not cut: a cut path would name another file.
  char path[kPathBufferSize];
  int length = lstrlen(windowsDirectory) + 1 + lstrlen(kProgramName) + lstrlen("FLSH.ini");
  buffer[0] = '\0';
  if (windowsDirectory[0] == '\0' || length >= kPathBufferSize || length >= size) return;
  wsprintf(path, "%s\\%sFLSH.ini", windowsDirectory, kProgramName);
  lstrcpy(buffer, path);
}

void flashBackFilePath(char* buffer, int size) {
  char windowsDirectory[kPathBufferSize] = "";
  UINT length = GetWindowsDirectory(windowsDirectory, sizeof windowsDirectory);
  if (length == 0 || length >= sizeof windowsDirectory) windowsDirectory[0] = '\0';
  flashBackFileIn(windowsDirectory, buffer, size);
}

BOOL createFlashBack() {
  runfiles = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
  runfileCount = 0;
  return runfiles != HGLOBAL{};
}

int recordFlashBack(LPCSTR item, int kind, LONG time) {
  // An item longer than a path buffer is refused, not cut: a cut path names another place.
  if (item == nullptr || runfiles == HGLOBAL{} || lstrlen(item) >= kPathBufferSize) return 0;
  char text[kPathBufferSize];
  copyText(text, item, sizeof text);
  AnsiLower(text);
  for (LPCSTR refused : kRefused) {
    if (std::strstr(text, refused) != nullptr) return 0;
  }
  if (holdsScratchTilde(text)) return 0;
  if (char* dots = std::strstr(text, "..")) *dots = '\0';
  // Blanks at either end name nothing, and a settings file drops them from its keys: kept, the
  // entry would come back from the next start as another one, or as one already listed.
  const auto isBlank = [](char c) { return c != '\0' && std::strchr(" \t\r\v\f", c) != nullptr; };
  for (int end = lstrlen(text); end > 0 && isBlank(text[end - 1]);) text[--end] = '\0';
  int start = 0;
  while (isBlank(text[start])) ++start;
  if (start > 0) std::memmove(text, text + start, std::strlen(text + start) + 1);
  if (text[0] == '\0') return 0;

  auto* entries = static_cast<FlashBackEntry*>(GlobalLock(runfiles));
  if (entries == nullptr) return 0;
  for (int i = 0; i < runfileCount; ++i) {
    if (lstrcmpi(entries[i].path, text) == 0) {
      entries[i].lastUsed = time;
      GlobalUnlock(runfiles);
      return 1;
    }
  }
  GlobalUnlock(runfiles);

  if (runfileCount >= kMaxEntries) return 0;
  DWORD bytes = static_cast<DWORD>(runfileCount + 1) * sizeof(FlashBackEntry);
  HGLOBAL grown = GlobalReAlloc(runfiles, bytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (grown == HGLOBAL{}) return 0;
  runfiles = grown;
  entries = static_cast<FlashBackEntry*>(GlobalLock(runfiles));
  if (entries == nullptr) return 0;
  FlashBackEntry& entry = entries[runfileCount];
  std::memset(&entry, 0, sizeof entry);
  copyText(entry.path, text, sizeof entry.path);
  if (const char* dot = std::strchr(entry.path, '.')) {
    copyText(entry.extension, dot, sizeof entry.extension);
  }
  entry.kind = static_cast<short>(kind);
  entry.lastUsed = time;
  classifyEntry(entry);
  if (wysiwygFlashBack) drawFlashBackPictures(entry);
  ++runfileCount;
  GlobalUnlock(runfiles);
  return 1;
}

int recordFlashBackNow(LPCSTR item, int kind) {
  return recordFlashBack(item, kind, static_cast<LONG>(std::time(nullptr)));
}

void loadFlashBack() {
  char filePath[kPathBufferSize];
  flashBackFilePath(filePath, sizeof filePath);
  if (filePath[0] == '\0') return;
  // The whole list of names, however long, so that no cut name is read as an entry.
  HGLOBAL hNames = readSectionKeys(kSection, filePath);
  if (hNames == HGLOBAL{}) return;
  auto* names = static_cast<const char*>(GlobalLock(hNames));
  const char* name = names;
  for (int visited = 0; names != nullptr && visited < kFlashBackMaxLoaded && *name != '\0';
       ++visited) {
    char value[256];
    GetPrivateProfileString(kSection, name, "*", value, sizeof value, filePath);
    LONG time = 0;
    int kind = 0;
    // A value that does not hold both numbers (a hand-edited file) is skipped like an unset one:
    // its time and kind would be guesses.
    if (value[0] != '*' && parseFlashBackValue(value, &time, &kind)) {
      recordFlashBack(name, kind, time);
    }
    name += std::strlen(name) + 1;
  }
  GlobalUnlock(hNames);
  GlobalFree(hNames);
}

// The whole list in one write: a kill during the close leaves the old list or the new one.
void saveFlashBack() {
  char filePath[kPathBufferSize];
  flashBackFilePath(filePath, sizeof filePath);
  if (filePath[0] == '\0') return;
  SectionText text;
  beginSectionText(&text);
  auto* entries =
      runfiles != HGLOBAL{} ? static_cast<FlashBackEntry*>(GlobalLock(runfiles)) : nullptr;
  for (int i = 0; entries != nullptr && i < runfileCount; ++i) {
    char value[32];
    wsprintf(value, "%lx %d", entries[i].lastUsed, static_cast<int>(entries[i].kind));
    addSectionEntry(&text, entries[i].path, value);
  }
  if (entries != nullptr) GlobalUnlock(runfiles);
  writeSectionText(&text, kSection, filePath);
}

void releaseFlashBack() {
  if (runfiles == HGLOBAL{}) {
    MessageBox(HWND{}, "no runfile bitmaps to unload? - were unloaded", nullptr, MB_OK);
    return;
  }
  auto* entries = static_cast<FlashBackEntry*>(GlobalLock(runfiles));
  if (entries != nullptr) {
    for (int i = 0; i < runfileCount; ++i) {
      if (entries[i].hbitmap != HBITMAP{} && !DeleteObject(entries[i].hbitmap))
        MessageBox(HWND{}, "WINMAIN runfiles hbitmap delete object Failed", nullptr, MB_OK);
      if (entries[i].hprogbitmap != HBITMAP{} && !DeleteObject(entries[i].hprogbitmap))
        MessageBox(HWND{}, "WINMAIN runfiles hprogbitmap delete object Failed", nullptr, MB_OK);
    }
    GlobalUnlock(runfiles);
  }
  GlobalFree(runfiles);
  runfiles = HGLOBAL{};
  runfileCount = 0;
}
