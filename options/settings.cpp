// Settings files: paths, the two-step option reading, the start-up settings and the Full Display
// marks.
#include "options/settings.h"

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "options/fonts.h"

namespace {

constexpr int kValueSize = 256;  // every value is read into a buffer of this size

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

void directoryOptionSection(const OptionKey& option, LPCSTR lpOwnFile, LPSTR lpSection,
                            int cbSection) {
  if (lstrcmpi(lpOwnFile, defaultsFilePath) == 0) {
    char shared[kOptionSectionSize];
    wsprintf(shared, "WinDir%s", option.windowSection);
    lstrcpyn(lpSection, shared, cbSection);
  } else {
    lstrcpyn(lpSection, option.windowSection, cbSection);
  }
}

const OptionKey* optionKeyFor(OptionKind kind, StateField field, const BOOL* flag) {
  for (const OptionKey& option : kOptionKeys) {
    if (option.kind != kind) continue;
    if (kind == kFlagOption ? option.flag == flag : option.field == field) return &option;
  }
  return nullptr;
}

void readStartupSettings() {
  char value[kValueSize];
  for (const OptionKey& option : kOptionKeys) {
    if (option.kind == kFaceOption) {
      GetPrivateProfileString(option.defaultsSection, option.key, option.builtIn, defaultFaceName,
                              sizeof defaultFaceName, defaultsFilePath);
    } else if (option.kind == kFlagOption) {
      GetPrivateProfileString(option.defaultsSection, option.key, option.builtIn, value,
                              sizeof value, defaultsFilePath);
      *option.flag = readSettingsFlag(value);
    }
  }
}

void loadWindowOptions(HWND hwnd) {
  BOOL isMain = hwnd == hwndMain;
  char ownFile[kPathBufferSize];
  windowSettingsPath(hwnd, ownFile, sizeof ownFile);
  char value[kValueSize];
  // A window's own file that holds no section (most directories have none) overrides nothing:
  // each option is then what the defaults file says, without a read of the own file per option.
  char sections[4];
  BOOL ownOverrides =
      GetPrivateProfileString(nullptr, nullptr, "", sections, sizeof sections, ownFile) != 0;
  for (const OptionKey& option : kOptionKeys) {
    // The program-wide flags belong to the main window's options alone.
    if (option.kind == kFlagOption && !isMain) continue;
    char directorySection[kOptionSectionSize];
    directoryOptionSection(option, ownFile, directorySection, sizeof directorySection);
    LPCSTR overrideSection = isMain ? option.mainSection : directorySection;
    if (ownOverrides) {
      readOption(option.defaultsSection, overrideSection, option.key, option.builtIn, ownFile,
                 value, sizeof value);
    } else {
      GetPrivateProfileString(option.defaultsSection, option.key, option.builtIn, value,
                              sizeof value, defaultsFilePath);
    }
    switch (option.kind) {
      case kNumberOption:
        SetStateField(hwnd, option.field, static_cast<WORD>(readSettingsNumber(value)));
        break;
      case kFaceOption:
        value[kFaceNameSize - 1] = '\0';  // a face name of at most 39 characters
        SetStateField(hwnd, option.field, static_cast<WORD>(resolveFaceId(value)));
        break;
      case kFlagOption: *option.flag = readSettingsFlag(value); break;
    }
  }
}
