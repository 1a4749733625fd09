// copyItem and moveItem: what a dropped or typed path means. A file is copied or moved; a
// directory is passed over; a pattern with "*" or "?" copies or moves each file it matches
// into the target directory.
#include <cstring>

#include "fileops/copy_engine.h"

namespace {

constexpr int kPathSize = 256;
constexpr int kWideSize = 300;  // a path of 255 characters, a backslash and a name

bool hasWildcards(LPCSTR lpPath) {
  return std::strchr(lpPath, '*') != nullptr || std::strchr(lpPath, '?') != nullptr;
}

// The path without trailing backslashes, cut to fit.
void withoutTrailingBackslash(LPCSTR lpPath, LPSTR lpOut, int cbOut) {
  lstrcpyn(lpOut, lpPath, cbOut);
  int length = lstrlen(lpOut);
  while (length > 0 && lpOut[length - 1] == '\\') lpOut[--length] = '\0';
}

// Whether the path is an existing directory (a drive root included).
bool isDirectory(LPCSTR lpPath) {
  char pattern[kWideSize];
  withoutTrailingBackslash(lpPath, pattern, kPathSize);
  if (pattern[0] == '\0') return false;
  lstrcat(pattern, "\\*.*");
  find_t found{};
  UINT error = _dos_findfirst(pattern, _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &found);
  _dos_findclose(&found);
  return error == DOSERR_NONE || error == DOSERR_NO_MORE_FILES || error == DOSERR_FILE_NOT_FOUND;
}

// The directory a pattern searches: its text before the last backslash, or the current
// directory of its drive for "C:*.TXT" and "*.TXT".
bool patternDirectory(LPCSTR lpPattern, LPSTR lpDirectory, int cbDirectory) {
  if (const char* cut = std::strrchr(lpPattern, '\\')) {
    int length = static_cast<int>(cut - lpPattern);
    if (length >= cbDirectory) return false;
    lstrcpyn(lpDirectory, lpPattern, length + 1);
    return true;
  }
  char current[kPathSize];
  const bool hasDrive = lpPattern[0] != '\0' && lpPattern[1] == ':';
  LPSTR found = hasDrive ? _getdcwd((static_cast<BYTE>(lpPattern[0]) | 0x20) - 'a' + 1, current,
                                    sizeof current)
                         : _getcwd(current, sizeof current);
  if (found == nullptr) return false;
  withoutTrailingBackslash(current, lpDirectory, cbDirectory);
  return true;
}

// What an item operation does with one file, whose directory entry the search found.
using FileAction = WORD (*)(LPCSTR lpSource, LPCSTR lpDestination, const find_t* lpFound);

WORD copyOneFile(LPCSTR lpSource, LPCSTR lpDestination, const find_t* lpFound) {
  CopyRequest request;
  request.lpSourceEntry = lpFound;
  return copyFileAs(lpSource, lpDestination, request, nullptr);
}

// A group of files: each file the pattern matches goes into the target directory under its own
// name. Folders (and "." and "..") are passed over, as the engine copies files only.
WORD forGroup(LPCSTR lpPattern, LPCSTR lpTarget, FileAction action) {
  if (!isDirectory(lpTarget)) return kCopyTargetNotDirectory;
  char directory[kPathSize];
  if (!patternDirectory(lpPattern, directory, sizeof directory)) return kCopySourceUnreadable;
  char targetDirectory[kPathSize];
  withoutTrailingBackslash(lpTarget, targetDirectory, sizeof targetDirectory);

  find_t found{};
  UINT error = _dos_findfirst(lpPattern, _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &found);
  if (error != DOSERR_NONE) {
    _dos_findclose(&found);
    return kCopySourceUnreadable;
  }
  WORD result = kCopyGoOn;
  for (; error == DOSERR_NONE && result == kCopyGoOn; error = _dos_findnext(&found)) {
    if ((found.attrib & _A_SUBDIR) != 0) continue;
    found.name[sizeof found.name - 1] = '\0';
    char source[kWideSize], destination[kWideSize];
    wsprintf(source, "%s\\%s", directory, found.name);
    wsprintf(destination, "%s\\%s", targetDirectory, found.name);
    if (lstrlen(source) >= kPathSize || lstrlen(destination) >= kPathSize) {
      result = kCopySourceUnreadable;
      break;
    }
    result = action(source, destination, &found);
  }
  _dos_findclose(&found);
  return result;
}

// The item rule, the same for a copy and a move.
WORD forItem(LPCSTR lpSource, LPCSTR lpTarget, FileAction action) {
  if (lpSource == nullptr || lpTarget == nullptr || lpSource[0] == '\0') {
    return kCopySourceUnreadable;
  }
  if (refuseWhileCopying(HWND{})) return kCopyBusy;
  FileOperation operation;
  // The item's own paths, whatever a caller's buffer holds while the copies let windows run.
  char source[kPathSize], target[kPathSize];
  lstrcpyn(source, lpSource, sizeof source);
  lstrcpyn(target, lpTarget, sizeof target);
  lpSource = source;
  lpTarget = target;
  if (hasWildcards(lpSource)) return forGroup(lpSource, lpTarget, action);
  // Hidden and system files are listed in directory windows and may be dropped like any
  // other file, so the search matches them too. What it is decides what is done, not whether
  // its name has a dot: a file without an extension is copied, a directory never is.
  find_t found{};
  UINT error = _dos_findfirst(lpSource, _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &found);
  _dos_findclose(&found);
  if (error != DOSERR_NONE) return kCopySourceUnreadable;
  if ((found.attrib & _A_SUBDIR) != 0) return kCopyGoOn;
  return action(lpSource, lpTarget, &found);
}

}  // namespace

WORD copyItem(LPCSTR lpSource, LPCSTR lpTarget) {
  return forItem(lpSource, lpTarget, copyOneFile);
}

WORD moveItem(LPCSTR lpSource, LPCSTR lpTarget) {
  return forItem(lpSource, lpTarget, moveFileAs);
}
