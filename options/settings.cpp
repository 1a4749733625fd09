// Settings files: paths, the two-step option reading, the start-up settings and the Full Display
// marks.
#include "options/settings.h"

#include "options/fonts.h"
#include "shell/program.h"
#include "shell/state_block.h"

char defaultFaceName[kFaceNameSize] = "Arial";
BOOL wysiwygFonts = TRUE;
BOOL wysiwygFlashBack = TRUE;

namespace {

constexpr int kValueSize = 256;  // every value is read into a buffer of this size

// One option of the Window state block: its key, its built-in default and its field. The font
// keys live in DefFonts / Fonts, the display keys in DefDisplay / Display.
struct OptionKey {
  LPCSTR key;
  LPCSTR builtIn;
  StateField field;
};

// In the order they are read; FaceName is read between the two tables.
constexpr OptionKey kDisplayKeys[] = {
    {"Type", "1", viewType},         {"Icon", "1", iconKind},     {"SHOWdll", "0", showDll},
    {"SHOWassoc", "0", showUnassoc}, {"SHOWlong", "0", showLong}, {"SHOWlongexe", "0", showLongExe},
    {"SHOWby", "1", sortBy},
};
constexpr OptionKey kFontKeys[] = {
    {"Size", "12", fontSize},          {"Italic", "0", fontItalic},
    {"Underline", "0", fontUnderline}, {"StrikeOut", "0", fontStrikeout},
    {"Weight", "400", fontWeight},
};

// The two steps of every option: the default section of the defaults file with the built-in
// default, then the override section of the window's own file with that result as default.
void readOption(LPCSTR defaultSection, LPCSTR overrideSection, LPCSTR key, LPCSTR builtIn,
                LPCSTR ownFile, LPSTR value, int cbValue) {
  char fromDefaults[kValueSize];
  GetPrivateProfileString(defaultSection, key, builtIn, fromDefaults, sizeof fromDefaults,
                          defaultsFilePath);
  GetPrivateProfileString(overrideSection, key, fromDefaults, value, cbValue, ownFile);
}

// "%s\\%s<suffix>.ini" of a directory and the program's name, or an empty path when it would
// not fit: a cut path would name another file.
void settingsFileIn(LPCSTR directory, LPCSTR suffix, LPSTR lpPath, int cbPath) {
  lpPath[0] = '\0';
  int length = lstrlen(directory) + 1 + lstrlen(kProgramName) + lstrlen(suffix) + 4;
  if (directory[0] == '\0' || length >= cbPath) return;
  char path[kPathBufferSize * 2];
  wsprintf(path, "%s\\%s%s.ini", directory, kProgramName, suffix);
  lstrcpyn(lpPath, path, cbPath);
}

}  // namespace

void buildSettingsPaths() {
  char windowsDirectory[kPathBufferSize];
  UINT length = GetWindowsDirectory(windowsDirectory, sizeof windowsDirectory);
  if (length == 0 || length >= sizeof windowsDirectory) windowsDirectory[0] = '\0';
  settingsFileIn(windowsDirectory, "", defaultsFilePath, sizeof defaultsFilePath);
  settingsFileIn(windowsDirectory, "STRT", startupListPath, sizeof startupListPath);
}

void readStartupSettings() {
  char value[kValueSize];
  GetPrivateProfileString("DefFonts", "FaceName", "Arial", defaultFaceName, sizeof defaultFaceName,
                          defaultsFilePath);
  GetPrivateProfileString("DefFonts", "WYSIWYG", "Y", value, sizeof value, defaultsFilePath);
  wysiwygFonts = readSettingsFlag(value);
  GetPrivateProfileString("DefFonts", "WYSIWYGflash", "Y", value, sizeof value, defaultsFilePath);
  wysiwygFlashBack = readSettingsFlag(value);
}

int readSettingsNumber(LPCSTR lpText) {
  while (*lpText == ' ' || *lpText == '\t') ++lpText;
  BOOL negative = FALSE;
  if (*lpText == '-' || *lpText == '+') {
    negative = *lpText == '-';
    ++lpText;
  }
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
    lstrcpy(lpPath, defaultsFilePath);
  } else {
    lpPath[0] = '\0';
  }
  return lstrlen(lpPath);
}

void loadWindowOptions(HWND hwnd) {
  BOOL isMain = hwnd == hwndMain;
  // The main window's own file is the defaults file, so its font overrides are DefFonts too.
  LPCSTR fontOverrides = isMain ? "DefFonts" : "Fonts";
  char ownFile[kPathBufferSize];
  windowSettingsPath(hwnd, ownFile, sizeof ownFile);
  char value[kValueSize];

  if (isMain) {
    readOption("DefFonts", "DefFonts", "WYSIWYG", "Y", ownFile, value, sizeof value);
    wysiwygFonts = readSettingsFlag(value);
    readOption("DefFonts", "DefFonts", "WYSIWYGflash", "Y", ownFile, value, sizeof value);
    wysiwygFlashBack = readSettingsFlag(value);
  }
  for (const OptionKey& option : kDisplayKeys) {
    readOption("DefDisplay", "Display", option.key, option.builtIn, ownFile, value, sizeof value);
    SetStateField(hwnd, option.field, static_cast<WORD>(readSettingsNumber(value)));
  }
  char faceName[kFaceNameSize];
  readOption("DefFonts", fontOverrides, "FaceName", "Arial", ownFile, faceName, sizeof faceName);
  for (const OptionKey& option : kFontKeys) {
    readOption("DefFonts", fontOverrides, option.key, option.builtIn, ownFile, value, sizeof value);
    SetStateField(hwnd, option.field, static_cast<WORD>(readSettingsNumber(value)));
  }
  SetStateField(hwnd, fontFaceId, static_cast<WORD>(resolveFaceId(faceName)));
}

BOOL readFullDisplayMark(LPCSTR lpSettingsFile, LPCSTR lpFolderPath) {
  char mark[3];
  GetPrivateProfileString("FullDisplay", lpFolderPath, "x", mark, sizeof mark, lpSettingsFile);
  return mark[0] != 'x';
}

BOOL writeFullDisplayMark(LPCSTR lpSettingsFile, LPCSTR lpFolderPath, BOOL expanded) {
  return WritePrivateProfileString("FullDisplay", lpFolderPath, expanded ? "Chip" : nullptr,
                                   lpSettingsFile);
}
