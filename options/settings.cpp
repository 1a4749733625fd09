// Settings files: paths, the two-step option reading, the start-up settings and the Full Display
// marks.
#include "options/settings.h"

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "options/fonts.h"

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

}  // namespace

void readStartupSettings() {
  char value[kValueSize];
  GetPrivateProfileString("DefFonts", "FaceName", "Arial", defaultFaceName, sizeof defaultFaceName,
                          defaultsFilePath);
  GetPrivateProfileString("DefFonts", "WYSIWYG", "Y", value, sizeof value, defaultsFilePath);
  wysiwygFonts = readSettingsFlag(value);
  GetPrivateProfileString("DefFonts", "WYSIWYGflash", "Y", value, sizeof value, defaultsFilePath);
  wysiwygFlashBack = readSettingsFlag(value);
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
