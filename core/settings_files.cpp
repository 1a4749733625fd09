// The settings files' paths, a window's identity and own file, and the reading of values.
#include "core/settings_files.h"

#include "core/program.h"

namespace {

// "%s\\%s<suffix>.ini" of a directory and the program's name, or an empty path when it would
// not fit: a cut path would name another file.
void settingsFileIn(LPCSTR directory, LPCSTR suffix, LPSTR lpPath, int cbPath) {
  lpPath[0] = '\0';
  // The 1 stands for the backslash and the 4 for ".ini"; the closing zero is not counted, so a
  // length equal to cbPath is already too long. "C:\WINDOWS" with no suffix gives 10 + 1 + 4 + 0 +
  // 4 = 19 and needs a buffer of 20.
  int length = lstrlen(directory) + 1 + lstrlen(kProgramName) + lstrlen(suffix) + 4;
  if (directory[0] == '\0' || length >= cbPath) return;
  char path[kPathBufferSize * 2];
  wsprintf(path, "%s\\%s%s.ini", directory, kProgramName, suffix);
  lstrcpyn(lpPath, path, cbPath);
}

}  // namespace

void windowsDirectoryFile(LPCSTR suffix, LPSTR lpPath, int cbPath) {
  char windowsDirectory[kPathBufferSize];
  UINT length = GetWindowsDirectory(windowsDirectory, sizeof windowsDirectory);
  // GetWindowsDirectory returns 0 on failure and the size it needs when the buffer is too small;
  // both become an empty directory, which settingsFileIn turns into an empty path.
  if (length == 0 || length >= sizeof windowsDirectory) windowsDirectory[0] = '\0';
  settingsFileIn(windowsDirectory, suffix, lpPath, cbPath);
}

void buildSettingsPaths() {
  windowsDirectoryFile("", defaultsFilePath, sizeof defaultsFilePath);
}

int readSettingsNumber(LPCSTR lpText) {
  while (*lpText == ' ' || *lpText == '\t') ++lpText;
  BOOL negative = FALSE;
  if (*lpText == '-' || *lpText == '+') {
    negative = *lpText == '-';
    ++lpText;
  }
  // Unsigned 16-bit arithmetic wraps instead of overflowing, and the final cast restores the sign:
  // "-5" becomes 65531 and reads -5, while "40000" reads -25536.
  WORD value = 0;
  for (; *lpText >= '0' && *lpText <= '9'; ++lpText) {
    value = static_cast<WORD>(value * 10 + (*lpText - '0'));
  }
  if (negative) value = static_cast<WORD>(0 - value);
  return static_cast<int16_t>(value);
}

BOOL readSettingsFlag(LPCSTR lpText) {
  return (lpText[0] == 'y' || lpText[0] == 'Y') && lpText[1] == '\0';
}

int windowIdentity(HWND hwnd, LPSTR lpWord, int cbWord) {
  if (cbWord <= 0) return 0;
  char caption[kPathBufferSize] = "";
  GetWindowText(hwnd, caption, sizeof caption);
  int length = 0;
  // The bound keeps one byte for the zero, so a long word is cut to cbWord - 1 characters.
  while (caption[length] != '\0' && caption[length] != ' ' && length < cbWord - 1) {
    lpWord[length] = caption[length];
    ++length;
  }
  lpWord[length] = '\0';
  return length;
}

int windowSettingsPath(HWND hwnd, LPSTR lpPath, int cbPath) {
  char identity[kPathBufferSize];
  windowIdentity(hwnd, identity, sizeof identity);
  BOOL hasColon = FALSE;
  for (LPCSTR p = identity; *p != '\0'; ++p) {
    if (*p == ':') hasColon = TRUE;
  }
  if (hasColon) {
    settingsFileIn(identity, "", lpPath, cbPath);
  } else if (lstrlen(defaultsFilePath) < cbPath) {
    // An empty defaultsFilePath is copied too and gives length 0, so buildSettingsPaths must run
    // before this.
    lstrcpy(lpPath, defaultsFilePath);
  } else {
    lpPath[0] = '\0';
  }
  return lstrlen(lpPath);
}
