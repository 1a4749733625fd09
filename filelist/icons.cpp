// The icon of a file and its pictures, icons drawn as pictures, and the icon cache's life at
// start and at the end of the run.
#include "filelist/icons.h"

#include <cstring>

#include "filelist/file_entry.h"

HGLOBAL hIconList{};
int iconCount = 0;

void pictureExtent(PictureSize size, int* width, int* height) {
  switch (size) {
    case kSmallPicture:
      *width = 2 * systemIconWidth / 3;
      *height = 2 * systemIconHeight / 3;
      break;
    case kLargePicture:
      *width = 2 * systemIconWidth;
      *height = 2 * systemIconHeight;
      break;
    case kNormalPicture:
    default:
      *width = systemIconWidth;
      *height = systemIconHeight;
      break;
  }
}

HBITMAP iconToBitmap(HICON hIcon, PictureSize size) {
  int width = 0, height = 0;
  pictureExtent(size, &width, &height);
  // At the icon's own size the icon is drawn straight into the picture; at the others it is
  // drawn at its own size first and stretched.
  bool direct = width == systemIconWidth && height == systemIconHeight;
  HDC hdcInfo = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HDC hdcTarget = CreateCompatibleDC(hdcInfo);
  HDC hdcSource = direct ? HDC{} : CreateCompatibleDC(hdcInfo);
  HBITMAP hTarget{};
  if (hdcInfo != HDC{} && hdcTarget != HDC{} && (direct || hdcSource != HDC{})) {
    hTarget = CreateBitmap(width, height, static_cast<UINT>(displayPlanes),
                           static_cast<UINT>(displayBitsPerPixel), nullptr);
    HBITMAP hSource{};
    if (!direct) {
      SetMapMode(hdcSource, MM_TEXT);
      hSource = CreateBitmap(systemIconWidth, systemIconHeight, static_cast<UINT>(displayPlanes),
                             static_cast<UINT>(displayBitsPerPixel), nullptr);
    }
    if (hTarget != HBITMAP{} && (direct || hSource != HBITMAP{})) {
      HBITMAP hOldTarget = SelectObject(hdcTarget, hTarget);
      HDC hdcDraw = direct ? hdcTarget : hdcSource;
      HBITMAP hOldSource = direct ? HBITMAP{} : SelectObject(hdcSource, hSource);
      RECT all = {0, 0, systemIconWidth, systemIconHeight};
      FillRect(hdcDraw, &all, GetStockBrush(WHITE_BRUSH));
      DrawIcon(hdcDraw, 0, 0, hIcon);
      if (!direct) {
        StretchBlt(hdcTarget, 0, 0, width, height, hdcSource, 0, 0, systemIconWidth,
                   systemIconHeight, SRCCOPY);
        SelectObject(hdcSource, hOldSource);
      }
      SelectObject(hdcTarget, hOldTarget);
    } else if (hTarget != HBITMAP{}) {
      DeleteObject(hTarget);
      hTarget = HBITMAP{};
    }
    if (hSource != HBITMAP{}) DeleteObject(hSource);
  }
  if (hdcSource != HDC{}) DeleteDC(hdcSource);
  if (hdcTarget != HDC{}) DeleteDC(hdcTarget);
  if (hdcInfo != HDC{}) DeleteDC(hdcInfo);
  return hTarget;
}

// ---- Choosing an icon ------------------------------------------------------------------------

namespace {

constexpr int kProgramPathSize = 256;
constexpr int kMaxIconCount = 32767;  // a count is a signed 16-bit number

bool contains(LPCSTR lpText, LPCSTR lpPart) {
  return std::strstr(lpText, lpPart) != nullptr;
}

// The extension of the name at the end of the path: the text after the last dot when that dot
// stands after the last backslash; NULL when the name has none.
LPCSTR documentExtension(LPCSTR lpPath) {
  const char* dot = std::strrchr(lpPath, '.');
  const char* backslash = std::strrchr(lpPath, '\\');
  if (dot == nullptr || (backslash != nullptr && dot < backslash)) return nullptr;
  return dot + 1;
}

// The cache's key of an extension: at most as many characters as an entry's `ext` holds. The
// lookups of fileIcon and fileBitmap use the same key, so a longer extension (a host name)
// still finds its own entry and never another's.
void extensionKey(LPCSTR lpExtension, LPSTR lpKey) {
  lstrcpyn(lpKey, lpExtension, sizeof IconCacheEntry{}.ext);
}

// Where each extension's entry was last found, so that a lookup costs one comparison rather
// than one per entry: every document of a window asks for its extension's entry several times.
// A hint is only taken once the entry's own `ext` matches the key, and a key without a good
// hint is searched entry by entry, so a retired entry, a cache made anew or a block changed
// by anyone else is never missed; the hints of another block are dropped.
struct ExtensionHints {
  static constexpr int kSlots = 1024;              // a power of two
  static constexpr int kMaxUsed = kSlots * 3 / 4;  // beyond this, new hints are not kept
  HGLOBAL hList;                                   // the cache the hints belong to
  DWORD keys[kSlots][2];                           // packed key + 1; zeros mark a free slot
  short entries[kSlots];
  int used;
};

ExtensionHints extensionHints;

// A key of at most five characters as two numbers, without regard to case; never all zeros.
void packKey(LPCSTR lpKey, DWORD* lpPacked) {
  DWORD low = 0, high = 0;
  int length = 0;
  for (; lpKey[length] != '\0' && length < 5; ++length) {
    DWORD c = static_cast<BYTE>(AnsiLower(static_cast<char>(lpKey[length])));
    if (length < 3) {
      low = (low << 8) | c;
    } else {
      high = (high << 8) | c;
    }
  }
  lpPacked[0] = (low << 3) | static_cast<DWORD>(length);
  lpPacked[1] = high + 1;
}

// The index of the cache entry of the key, or -1.
int findCachedExtension(const IconCacheEntry* lpIconList, LPCSTR lpKey) {
  ExtensionHints& hints = extensionHints;
  if (hints.hList != hIconList) {
    std::memset(&hints, 0, sizeof hints);
    hints.hList = hIconList;
  }
  DWORD packed[2];
  packKey(lpKey, packed);
  DWORD mix = packed[0] * 2654435761u ^ packed[1] * 40503u;
  int slot = static_cast<int>(mix >> 20) & (ExtensionHints::kSlots - 1);
  while (hints.keys[slot][1] != 0) {
    if (hints.keys[slot][0] == packed[0] && hints.keys[slot][1] == packed[1]) {
      int i = hints.entries[slot];
      if (i < iconCount && lstrcmpi(lpIconList[i].ext, lpKey) == 0) return i;
      break;  // a stale hint: searched for, and put right below
    }
    slot = (slot + 1) & (ExtensionHints::kSlots - 1);
  }
  int found = -1;
  for (int i = 0; i < iconCount; ++i) {
    if (lstrcmpi(lpIconList[i].ext, lpKey) == 0) {
      found = i;
      break;
    }
  }
  if (found >= 0) {
    bool fresh = hints.keys[slot][1] == 0;
    if (!fresh || hints.used < ExtensionHints::kMaxUsed) {
      hints.keys[slot][0] = packed[0];
      hints.keys[slot][1] = packed[1];
      hints.entries[slot] = static_cast<short>(found);
      if (fresh) ++hints.used;
    }
  }
  return found;
}

int lookUpExtension(LPCSTR lpKey) {
  if (hIconList == HGLOBAL{} || iconCount == 0) return -1;
  auto* lpIconList = static_cast<IconCacheEntry*>(GlobalLock(hIconList));
  if (lpIconList == nullptr) return -1;
  int index = findCachedExtension(lpIconList, lpKey);
  GlobalUnlock(hIconList);
  return index;
}

// A program named without a directory, looked for in the current directory, the Windows
// directory and the directories of the DOS PATH: its full path, or "" when it is nowhere.
void searchProgram(LPCSTR lpName, LPSTR lpFound) {
  OFSTRUCT found{};
  if (lpName[0] != '\0' && OpenFile(lpName, &found, OF_EXIST) != HFILE_ERROR) {
    lstrcpyn(lpFound, found.szPathName, kProgramPathSize);
  } else {
    lpFound[0] = '\0';
  }
}

// The program of a command's first word: a word with a backslash as it stands, else searched.
// With keepUnfound, a word found nowhere stays as it is rather than becoming "": FindExecutable
// answers a program of the host PATH by its bare name, and ExtractIcon finds it there.
void programOfWord(LPCSTR lpWord, LPSTR lpProgram, BOOL keepUnfound) {
  if (contains(lpWord, "\\")) {
    lstrcpyn(lpProgram, lpWord, kProgramPathSize);
    return;
  }
  Yield();
  searchProgram(lpWord, lpProgram);
  if (lpProgram[0] == '\0' && keepUnfound) lstrcpyn(lpProgram, lpWord, kProgramPathSize);
}

bool isFile(LPCSTR lpPath) {
  UINT attributes = 0;
  return lpPath[0] != '\0' && _dos_getfileattr(lpPath, &attributes) == 0 &&
         (attributes & _A_SUBDIR) == 0;
}

// The icon that documents of an extension show, and the program it came from ("" for a
// built-in icon). The path is that of a document of the extension.
HICON extensionIcon(LPCSTR lpPath, LPCSTR lpExtension, LPSTR lpProgram) {
  lpProgram[0] = '\0';
  char found[kProgramPathSize];
  HINSTANCE result = FindExecutable(lpPath, "\\", found);
  char program[kProgramPathSize];
  HICON noProgram, noIcon;
  if (static_cast<UINT>(result) <= 32) {
    // Nothing Windows knows: the extension's own line in WIN.INI, whose first word is the
    // program. A value starting with "*" names none.
    Yield();
    char value[kProgramPathSize];
    GetProfileString("extensions", lpExtension, "*", value, sizeof value);
    if (value[0] == '*') return builtinIcons[kFileIcon];
    char* blank = std::strchr(value, ' ');
    if (blank != nullptr) *blank = '\0';
    programOfWord(value, program, FALSE);
    Yield();
    noProgram = builtinIcons[kFileAIcon];
    noIcon = builtinIcons[kFileIcon];
  } else {
    programOfWord(found, program, TRUE);
    Yield();
    AnsiUpper(program);
    // A program named by its path without an extension is a ".exe"; a program of the host has
    // no extension and is found under its own name.
    if (!contains(program, ".") && contains(program, "\\") && !isFile(program) &&
        lstrlen(program) + 4 < kProgramPathSize) {
      lstrcat(program, ".exe");
    }
    noProgram = builtinIcons[kFileIcon];
    noIcon = builtinIcons[kFileAIcon];
  }
  HICON hIcon = ExtractIcon(hInstance, program, 0);
  if (hIcon == HICON{1}) return noProgram;
  if (hIcon == HICON{}) return noIcon;
  lstrcpy(lpProgram, program);
  return hIcon;
}

// Whether the path is a program's with an icon of its own to read: one of the program
// extensions, and neither ".com" nor ".bat", which never open the file.
WORD iconProgramMarks(LPCSTR lpPath) {
  WORD marks = programMarks(lpPath);
  if ((marks & kRunnableMarks) != 0) return 0;
  return marks & kIconProgramMarks;
}

// The field of an entry that holds its picture at the size.
HBITMAP& cachedPicture(IconCacheEntry& entry, PictureSize size) {
  switch (size) {
    case kSmallPicture: return entry.hSmallBitmap;
    case kLargePicture: return entry.hLargeBitmap;
    case kNormalPicture:
    default: return entry.hNormalBitmap;
  }
}

}  // namespace

HICON fileIcon(LPCSTR lpPath, short attributes) {
  if ((attributes & _A_SUBDIR) != 0)
    return builtinIcons[contains(lpPath, "..") ? kPFolderIcon : kFolderIcon];
  if ((programMarks(lpPath) & kRunnableMarks) != 0) return builtinIcons[kFileEIcon];
  if (iconProgramMarks(lpPath) != 0) {
    HICON hIcon = ExtractIcon(hInstance, lpPath, 0);
    if (hIcon == HICON{} || hIcon == HICON{1}) return builtinIcons[kFileEIcon];
    return hIcon;
  }
  LPCSTR extension = documentExtension(lpPath);
  if (extension == nullptr) return builtinIcons[kFileIcon];
  char key[sizeof IconCacheEntry{}.ext];
  extensionKey(extension, key);
  int index = lookUpExtension(key);
  if (index >= 0) {
    auto* lpIconList = static_cast<IconCacheEntry*>(GlobalLock(hIconList));
    HICON hIcon = lpIconList[index].hIcon;
    GlobalUnlock(hIconList);
    return hIcon;
  }

  Yield();
  if (hIconList == HGLOBAL{} || iconCount >= kMaxIconCount) return builtinIcons[kFileIcon];
  DWORD bytes = static_cast<DWORD>(iconCount + 1) * static_cast<DWORD>(sizeof(IconCacheEntry));
  HGLOBAL hGrown = GlobalReAlloc(hIconList, bytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (hGrown == HGLOBAL{}) return builtinIcons[kFileIcon];
  hIconList = hGrown;
  char program[kProgramPathSize];
  HICON hIcon = extensionIcon(lpPath, key, program);
  auto* lpIconList = static_cast<IconCacheEntry*>(GlobalLock(hIconList));
  if (lpIconList == nullptr) {
    // The entry cannot be written: nothing is counted, and the icon is the plain one.
    if (program[0] != '\0') DestroyIcon(hIcon);
    return builtinIcons[kFileIcon];
  }
  IconCacheEntry& entry = lpIconList[iconCount];
  lstrcpy(entry.ext, key);
  entry.hIcon = hIcon;
  lstrcpy(entry.program, program);
  GlobalUnlock(hIconList);
  ++iconCount;
  return hIcon;
}

void releaseFileIcon(LPCSTR lpPath, short attributes, HICON hIcon) {
  if ((attributes & _A_SUBDIR) != 0 || iconProgramMarks(lpPath) == 0) return;
  for (HICON hBuiltin : builtinIcons) {
    if (hIcon == hBuiltin) return;
  }
  if (hIcon != HICON{} && hIcon != HICON{1}) DestroyIcon(hIcon);
}

HBITMAP fileBitmap(LPCSTR lpPath, short attributes, PictureSize size) {
  if ((attributes & _A_SUBDIR) != 0)
    return sharedPictures[size][contains(lpPath, "..") ? kPFolderIcon : kFolderIcon];
  if ((programMarks(lpPath) & kRunnableMarks) != 0) return sharedPictures[size][kFileEIcon];
  if (iconProgramMarks(lpPath) != 0) {
    HICON hIcon = ExtractIcon(hInstance, lpPath, 0);
    if (hIcon == HICON{} || hIcon == HICON{1}) return sharedPictures[size][kFileEIcon];
    HBITMAP hBitmap = iconToBitmap(hIcon, size);
    DestroyIcon(hIcon);
    // A picture that cannot be made shows the shared one, which the entry never releases.
    return hBitmap != HBITMAP{} ? hBitmap : sharedPictures[size][kFileEIcon];
  }
  LPCSTR extension = documentExtension(lpPath);
  if (extension == nullptr) return sharedPictures[size][kFileIcon];
  fileIcon(lpPath, attributes);
  char key[sizeof IconCacheEntry{}.ext];
  extensionKey(extension, key);
  int index = lookUpExtension(key);
  if (index < 0) return sharedPictures[size][kFileIcon];
  auto* lpIconList = static_cast<IconCacheEntry*>(GlobalLock(hIconList));
  // An extension that shows a built-in icon shows its shared picture: the same pixels, drawn
  // once for the whole run.
  for (int icon = 0; icon < kBuiltinIconCount; ++icon) {
    if (lpIconList[index].hIcon == builtinIcons[icon]) {
      GlobalUnlock(hIconList);
      return sharedPictures[size][icon];
    }
  }
  HBITMAP& hPicture = cachedPicture(lpIconList[index], size);
  if (hPicture == HBITMAP{}) hPicture = iconToBitmap(lpIconList[index].hIcon, size);
  HBITMAP hBitmap = hPicture != HBITMAP{} ? hPicture : sharedPictures[size][kFileIcon];
  GlobalUnlock(hIconList);
  return hBitmap;
}

// ---- The cache's life -----------------------------------------------------------------------

BOOL createIconCache() {
  hIconList = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
  iconCount = 0;
  return hIconList != HGLOBAL{};
}

namespace {

void deleteCachedPicture(HBITMAP hBitmap, LPCSTR fieldName, LPCSTR ext) {
  if (hBitmap != HBITMAP{} && !DeleteObject(hBitmap)) MessageBox(HWND{}, fieldName, ext, MB_OK);
}

}  // namespace

void releaseIconCache() {
  if (hIconList == HGLOBAL{}) return;
  auto* lpIconList = static_cast<IconCacheEntry*>(GlobalLock(hIconList));
  if (lpIconList != nullptr) {
    for (int i = 0; i < iconCount; ++i) {
      IconCacheEntry& entry = lpIconList[i];
      entry.ext[sizeof entry.ext - 1] = '\0';
      deleteCachedPicture(entry.hNormalBitmap, "lpIconList->hNormalBitmap", entry.ext);
      deleteCachedPicture(entry.hSmallBitmap, "lpIconList->hSmallBitmap", entry.ext);
      deleteCachedPicture(entry.hLargeBitmap, "lpIconList->hLargeBitmap", entry.ext);
      // An icon read from a program is the cache's own; the built-in ones stay.
      if (entry.program[0] != '\0') DestroyIcon(entry.hIcon);
    }
    GlobalUnlock(hIconList);
  }
  GlobalFree(hIconList);
  hIconList = HGLOBAL{};
  iconCount = 0;
}
