// onSystemCommand: the items of the system menus of the main window and of directory windows.
// Option commands change the window's state block and write the change at once, to the
// defaults file from the main window and to the directory's own settings file from a
// directory window; the window then rebuilds its font or refreshes.
#include <cstring>

#include "dirwin/dirwin.h"
#include "flashback/flashback.h"
#include "options/fonts.h"
#include "options/option_menus.h"
#include "options/settings.h"
#include "resources/program_resources.h"
#include "shell/program.h"
#include "shell/shell.h"
#include "shell/state_block.h"

namespace {

constexpr BOOL kHandled = FALSE;
constexpr BOOL kPassOn = TRUE;

// Where the window's options are written.
struct OptionTarget {
  char file[kPathBufferSize];
  LPCSTR fontSection;
  LPCSTR displaySection;
};

void optionTargetFor(HWND hwnd, BOOL isMain, OptionTarget* target) {
  if (isMain) {
    lstrcpyn(target->file, defaultsFilePath, sizeof target->file);
    target->fontSection = "DefFonts";
    target->displaySection = "DefDisplay";
  } else {
    windowSettingsPath(hwnd, target->file, sizeof target->file);
    target->fontSection = "Fonts";
    target->displaySection = "Display";
  }
}

// A failed write (a read-only medium) loses the setting on disk only; the window keeps it.
void writeNumber(const OptionTarget& target, LPCSTR section, LPCSTR key, int value) {
  if (target.file[0] == '\0') return;
  char text[16];
  wsprintf(text, "%d", value);
  WritePrivateProfileString(section, key, text, target.file);
}

void writeFlag(LPCSTR key, BOOL on) {
  if (defaultsFilePath[0] == '\0') return;
  WritePrivateProfileString("DefFonts", key, on ? "Y" : "N", defaultsFilePath);
}

int toggled(HWND hwnd, StateField field) {
  int value = GetStateField(hwnd, field) == 0 ? 1 : 0;
  SetStateField(hwnd, field, static_cast<WORD>(value));
  return value;
}

void setNumber(HWND hwnd, StateField field, int value) {
  SetStateField(hwnd, field, static_cast<WORD>(value));
}

void rebuildFont(HWND hwnd) {
  HFONT hOld = static_cast<HFONT>(GetStateField(hwnd, hFont));
  HFONT hNew = createWindowFont(hOld, hwnd);
  SetStateField(hwnd, hFont, static_cast<WORD>(hNew));
}

void refresh(HWND hwnd) {
  PostMessage(hwnd, WM_COMMAND, kCmdUpdateWindow, 0);
}

bool validPopup(HWND hwnd, StateField field) {
  HMENU hMenu = static_cast<HMENU>(GetStateField(hwnd, field));
  return hMenu != HMENU{} && IsMenu(hMenu);
}

void warnNextStart(HWND hwnd, LPCSTR text) {
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(hwnd, text, "Hello", MB_ICONEXCLAMATION);
}

// ---- Style ---------------------------------------------------------------------------------

bool styleCommand(HWND hwnd, UINT id, BOOL isMain, const OptionTarget& target) {
  static const struct {
    UINT id;
    int weight;
  } kWeights[] = {{54, 100}, {55, 200}, {57, 400}, {58, 500},
                  {59, 600}, {60, 700}, {61, 800}, {62, 900}};
  switch (id) {
    case kSysItalic:
      writeNumber(target, target.fontSection, "Italic", toggled(hwnd, fontItalic));
      return true;
    case kSysUnderline:
      writeNumber(target, target.fontSection, "Underline", toggled(hwnd, fontUnderline));
      return true;
    case kSysStrikeOut:
      writeNumber(target, target.fontSection, "StrikeOut", toggled(hwnd, fontStrikeout));
      return true;
    case kSysWysiwygFonts:
      if (isMain) {
        wysiwygFonts = !wysiwygFonts;
        writeFlag("WYSIWYG", wysiwygFonts);
        warnNextStart(hwnd, "The Font menu will reflect the change the next time KaDu is started!");
      }
      return true;
    case kSysWysiwygFlashBack:
      if (isMain) {
        wysiwygFlashBack = !wysiwygFlashBack;
        writeFlag("WYSIWYGflash", wysiwygFlashBack);
        warnNextStart(hwnd,
                      "The Flashback menu will reflect the change the next time KaDu is started!");
      }
      return true;
    case 63: return true;
    default:
      for (const auto& item : kWeights) {
        if (item.id == id) {
          setNumber(hwnd, fontWeight, item.weight);
          writeNumber(target, target.fontSection, "Weight", item.weight);
          return true;
        }
      }
      return false;
  }
}

// ---- View ----------------------------------------------------------------------------------

// Returns whether the id is a View command; sets *changed when an option changed.
bool viewCommand(HWND hwnd, UINT id, const OptionTarget& target, bool* changed) {
  *changed = true;
  LPCSTR section = target.displaySection;
  if (id == kSysFullDisplay || id == kSysIconDisplay || id == kSysListDisplay) {
    int view = id == kSysFullDisplay ? 2 : id == kSysIconDisplay ? 1 : 0;
    setNumber(hwnd, viewType, view);
    writeNumber(target, section, "Type", view);
  } else if (id == kSysShowDll) {
    writeNumber(target, section, "SHOWdll", toggled(hwnd, showDll));
  } else if (id == kSysShowUnassoc) {
    writeNumber(target, section, "SHOWassoc", toggled(hwnd, showUnassoc));
  } else if (id >= 70 && id <= 74) {
    setNumber(hwnd, sortBy, static_cast<int>(id) - 69);
    writeNumber(target, section, "SHOWby", static_cast<int>(id) - 69);
  } else if (id >= 75 && id <= 78) {
    setNumber(hwnd, iconKind, static_cast<int>(id) - 75);
    writeNumber(target, section, "Icon", static_cast<int>(id) - 75);
  } else if (id == kSysFullNames) {
    writeNumber(target, section, "SHOWlong", toggled(hwnd, showLong));
  } else if (id == kSysDescriptions) {
    writeNumber(target, section, "SHOWlongexe", toggled(hwnd, showLongExe));
  } else if (id == 67 || (id >= 81 && id <= 89)) {
    *changed = false;
  } else {
    return false;
  }
  return true;
}

// ---- Font faces ----------------------------------------------------------------------------

bool faceCommand(HWND hwnd, UINT id, BOOL isMain, const OptionTarget& target) {
  int index = static_cast<int>(id) - kFirstFaceId;
  if (index < 0 || index >= faceCount) return false;
  char name[LF_FACESIZE + 1];
  faceNameOf(static_cast<int>(id), name, sizeof name);
  setNumber(hwnd, fontFaceId, static_cast<int>(id));
  if (isMain) lstrcpyn(defaultFaceName, name, sizeof defaultFaceName);
  if (target.file[0] != '\0')
    WritePrivateProfileString(target.fontSection, "FaceName", name, target.file);
  return true;
}

// ---- FlashBack -----------------------------------------------------------------------------

// Opens the entry the menu showed at that index: the menu numbered its items after sorting the
// list the same way. Launching programs and documents again is done by the launcher, which the
// program does not have yet; such entries are passed on and nothing happens.
BOOL openFlashBackEntry(int index, bool groupOrder) {
  if (index >= runfileCount || runfiles == HGLOBAL{}) return kPassOn;
  if (groupOrder) {
    sortFlashBackByGroup();
  } else {
    sortFlashBackByTime();
  }
  auto* entries = static_cast<FlashBackEntry*>(GlobalLock(runfiles));
  if (entries == nullptr) return kPassOn;
  char path[256];
  lstrcpyn(path, entries[index].path, sizeof path);
  short kind = entries[index].kind;
  GlobalUnlock(runfiles);
  if (kind != kFlashBackPlace) return kPassOn;
  openDirectoryWindow(path, HWND{});
  recordFlashBackNow(path, kFlashBackPlace);
  return kHandled;
}

// ---- Exit and restart ----------------------------------------------------------------------

// The main window records and closes every other window and stays until Windows ends; then
// the session is asked to end (or to start again). When a window refuses, Windows goes on and
// so does the program, with its main window alone.
void exitWindows(DWORD returnCode) {
  SendMessage(hwndMain, WM_CLOSE, 0, kPrepareForExit);
  ExitWindows(returnCode, 0);
}

}  // namespace

BOOL onSystemCommand(HWND hwnd, WPARAM command, BOOL isMain) {
  UINT id = command;
  OptionTarget target;
  optionTargetFor(hwnd, isMain, &target);

  if (id >= kSysFirstSize && id <= kSysLastSize && validPopup(hwnd, hfsmenu)) {
    setNumber(hwnd, fontSize, static_cast<int>(id) - 10);
    writeNumber(target, target.fontSection, "Size", static_cast<int>(id) - 10);
    rebuildFont(hwnd);
    return kHandled;
  }
  if (id >= kSysItalic && id <= 63 && validPopup(hwnd, hfstmenu) &&
      styleCommand(hwnd, id, isMain, target)) {
    rebuildFont(hwnd);
    return kHandled;
  }
  bool changed = false;
  if (id >= 64 && id <= 89 && validPopup(hwnd, hvmenu) && viewCommand(hwnd, id, target, &changed)) {
    if (changed) refresh(hwnd);
    return kHandled;
  }
  if (id >= kSysFirstFace && id <= kSysLastFace && validPopup(hwnd, hfmenu) &&
      faceCommand(hwnd, id, isMain, target)) {
    rebuildFont(hwnd);
    return kHandled;
  }
  if (id >= kSysFirstGroupItem && id <= kSysLastGroupItem)
    return openFlashBackEntry(static_cast<int>(id - kSysFirstGroupItem), true);
  if (id >= kSysFirstTimeItem && id <= kSysLastTimeItem)
    return openFlashBackEntry(static_cast<int>(id - kSysFirstTimeItem), false);

  switch (id) {
    case kSysHelp:
      MessageBox(hwnd, "Sorry... Some Day Soon!\n\r\n\rHelp not yet implemented!", kProgramName,
                 MB_ICONEXCLAMATION);
      return kHandled;
    case 3:
    case 4: return kHandled;
    case kSysExitWindows: exitWindows(0); return kPassOn;
    case kSysRestartWindows: exitWindows(EW_RESTARTWINDOWS); return kPassOn;
    default:
      // About, Run and every standard command of the system menu.
      return kPassOn;
  }
}
