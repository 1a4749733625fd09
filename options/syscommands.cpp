// onSystemCommand: the items of the system menus of the main window and of directory windows.
// Option commands change the window's state block and write the change at once, to the
// defaults file from the main window and to the directory's own settings file from a
// directory window; the window then rebuilds its font or refreshes.
#include "options/syscommands.h"

#include <cstring>

#include "core/number_text.h"
#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "filelist/icons.h"
#include "options/fonts.h"
#include "options/launch.h"
#include "options/option_menus.h"
#include "options/settings.h"
#include "resources/program_resources.h"

namespace {

constexpr BOOL kHandled = FALSE;
constexpr BOOL kPassOn = TRUE;

// Where the window's options are written: the defaults file and its sections for the main
// window, the directory's own file and its sections for a directory window.
struct OptionTarget {
  char file[kPathBufferSize];
  BOOL isMain;
};

void optionTargetFor(HWND hwnd, BOOL isMain, OptionTarget* target) {
  target->isMain = isMain;
  if (isMain) {
    lstrcpyn(target->file, defaultsFilePath, sizeof target->file);
  } else {
    windowSettingsPath(hwnd, target->file, sizeof target->file);
  }
}

// A failed write (a read-only medium) loses the setting on disk only; the window keeps it.
void writeOption(const OptionTarget& target, const OptionKey* option, LPCSTR text) {
  if (option == nullptr || target.file[0] == '\0') return;
  char directorySection[kOptionSectionSize];
  directoryOptionSection(*option, target.file, directorySection, sizeof directorySection);
  LPCSTR section = target.isMain ? option->defaultsSection : directorySection;
  WritePrivateProfileString(section, option->key, text, target.file);
}

// Numbers are written with "%d".
void writeNumber(const OptionTarget& target, StateField field, int value) {
  char text[16];
  wsprintf(text, "%d", value);
  writeOption(target, optionKeyFor(kNumberOption, field), text);
}

// Yes/no values as "Y" or "N"; the program-wide flags are the main window's alone.
void writeFlag(const OptionTarget& target, BOOL* flag) {
  writeOption(target, optionKeyFor(kFlagOption, StateField{}, flag), *flag ? "Y" : "N");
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
  switch (id) {
    case kSysItalic: writeNumber(target, fontItalic, toggled(hwnd, fontItalic)); return true;
    case kSysUnderline:
      writeNumber(target, fontUnderline, toggled(hwnd, fontUnderline));
      return true;
    case kSysStrikeOut:
      writeNumber(target, fontStrikeout, toggled(hwnd, fontStrikeout));
      return true;
    case kSysWysiwygFonts:
      if (isMain) {
        wysiwygFonts = !wysiwygFonts;
        writeFlag(target, &wysiwygFonts);
        warnNextStart(hwnd, "The Font menu will reflect the change the next time KaDu is started!");
      }
      return true;
    case kSysWysiwygFlashBack:
      if (isMain) {
        wysiwygFlashBack = !wysiwygFlashBack;
        writeFlag(target, &wysiwygFlashBack);
        warnNextStart(hwnd,
                      "The Flashback menu will reflect the change the next time KaDu is started!");
      }
      return true;
    case kSysLastStyle: return true;
    default:
      for (const WeightItem& item : kWeightItems) {
        if (item.id == id) {
          setNumber(hwnd, fontWeight, item.weight);
          writeNumber(target, fontWeight, item.weight);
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
  if (id == kSysFullDisplay || id == kSysIconDisplay || id == kSysListDisplay) {
    int view = id == kSysFullDisplay ? 2 : id == kSysIconDisplay ? 1 : 0;
    setNumber(hwnd, viewType, view);
    writeNumber(target, viewType, view);
  } else if (id == kSysShowDll) {
    writeNumber(target, showDll, toggled(hwnd, showDll));
  } else if (id == kSysShowUnassoc) {
    writeNumber(target, showUnassoc, toggled(hwnd, showUnassoc));
  } else if (id >= kSysSortByName && id <= kSysNotSorted) {
    int order = static_cast<int>(id - kSysSortByName) + 1;
    setNumber(hwnd, sortBy, order);
    writeNumber(target, sortBy, order);
  } else if (id >= kSysInternalSmall && id <= kSysLargeIcons) {
    int kind = static_cast<int>(id - kSysInternalSmall);
    setNumber(hwnd, iconKind, kind);
    writeNumber(target, iconKind, kind);
  } else if (id == kSysFullNames) {
    writeNumber(target, showLong, toggled(hwnd, showLong));
  } else if (id == kSysDescriptions) {
    writeNumber(target, showLongExe, toggled(hwnd, showLongExe));
  } else if (id == kSysViewReserved67 || (id >= kSysFirstViewReserved && id <= kSysLastView)) {
    *changed = false;
  } else {
    return false;
  }
  return true;
}

// ---- Font faces ----------------------------------------------------------------------------

bool faceCommand(HWND hwnd, UINT id, BOOL isMain, const OptionTarget& target) {
  int index = static_cast<int>(id) - kSysFirstFace;
  if (index < 0 || index >= faceCount) return false;
  char name[LF_FACESIZE + 1];
  faceNameOf(static_cast<int>(id), name, sizeof name);
  setNumber(hwnd, fontFaceId, static_cast<int>(id));
  if (isMain) lstrcpyn(defaultFaceName, name, sizeof defaultFaceName);
  writeOption(target, optionKeyFor(kFaceOption, fontFaceId), name);
  return true;
}

// ---- About ---------------------------------------------------------------------------------

// The program file's version as "1.2.3.4", or the text that says why there is none.
void versionText(LPCSTR lpPath, LPSTR lpText, int cbText) {
  char text[kPathBufferSize + 64];
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSize(lpPath, &handle);
  if (size == 0) {
    wsprintf(text, "No Version info for %s", lpPath);
    lstrcpyn(lpText, text, cbText);
    return;
  }
  wsprintf(text, "Unable To Get Version info for %s", lpPath);
  HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, size);
  void* lpBlock = hBlock != HGLOBAL{} ? GlobalLock(hBlock) : nullptr;
  void* lpValue = nullptr;
  UINT length = 0;
  if (lpBlock != nullptr && GetFileVersionInfo(lpPath, handle, size, lpBlock) &&
      VerQueryValue(lpBlock, "\\", &lpValue, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(lpValue);
    wsprintf(text, "%d.%d.%d.%d", HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
             HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS));
  }
  if (lpBlock != nullptr) GlobalUnlock(hBlock);
  if (hBlock != HGLOBAL{}) GlobalFree(hBlock);
  lstrcpyn(lpText, text, cbText);
}

LPCSTR processorName(DWORD flags) {
  if (flags & WF_CPU486) return "i486";
  if (flags & WF_CPU386) return "80386";
  if (flags & WF_CPU286) return "80286";
  return "unknown";
}

void showAbout(HWND hwnd) {
  char path[kPathBufferSize] = "";
  GetModuleFileName(hInstance, path, sizeof path);
  char version[kPathBufferSize + 64];
  versionText(path, version, sizeof version);
  DWORD flags = GetWinFlags();

  // groupThousands keeps one buffer, so each count is copied before the next is written.
  char memory[32], icons[32], bits[32], planes[32];
  lstrcpyn(memory, groupThousands(GetFreeSpace(0) / 1000), sizeof memory);
  lstrcpyn(icons, groupThousands(iconCount), sizeof icons);
  lstrcpyn(bits, groupThousands(displayBitsPerPixel), sizeof bits);
  lstrcpyn(planes, groupThousands(displayPlanes), sizeof planes);
  char values[256];
  wsprintf(values,
           " %u%% In System\n\r%u%% In User, %u%% In GDI\n\r%s KB Free Memory\n\r\n\r%s Cached "
           "Icons\n\r%s Color Bit(s) On %s Color Plane(s)",
           GetFreeSystemResources(GFSR_SYSTEMRESOURCES), GetFreeSystemResources(GFSR_USERRESOURCES),
           GetFreeSystemResources(GFSR_GDIRESOURCES), memory, icons, bits, planes);

  char text[1024];
  wsprintf(text, "%s\n\r\n\r%s \n\r\n\r(%s) \n\r\n\r", path, kProgramName, version);
  lstrcat(text, "\n\r\n\rSystem Information:\n\r\n\r");
  lstrcat(text, processorName(flags));
  lstrcat(text, " processor");
  lstrcat(text, (flags & WF_80x87) ? " with" : " without");
  lstrcat(text, " a coprocessor\n\ris running in ");
  lstrcat(text, (flags & WF_ENHANCED) ? "enhanced" : "standard");
  lstrcat(text, " mode.\n\r\n\r");
  lstrcat(text, values);
  MessageBox(hwnd, text, kProgramName, MB_ICONINFORMATION | MB_OK);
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
    int points = static_cast<int>(id - kSysSizeOffset);
    setNumber(hwnd, fontSize, points);
    writeNumber(target, fontSize, points);
    rebuildFont(hwnd);
    return kHandled;
  }
  if (id >= kSysItalic && id <= kSysLastStyle && validPopup(hwnd, hfstmenu) &&
      styleCommand(hwnd, id, isMain, target)) {
    rebuildFont(hwnd);
    return kHandled;
  }
  bool changed = false;
  if (id >= kSysFullDisplay && id <= kSysLastView && validPopup(hwnd, hvmenu) &&
      viewCommand(hwnd, id, target, &changed)) {
    if (changed) refresh(hwnd);
    return kHandled;
  }
  if (id >= kSysFirstFace && id <= kSysLastFace && validPopup(hwnd, hfmenu) &&
      faceCommand(hwnd, id, isMain, target)) {
    rebuildFont(hwnd);
    return kHandled;
  }
  switch (id) {
    case kSysHelp:
      MessageBox(hwnd, "Sorry... Some Day Soon!\n\r\n\rHelp not yet implemented!", kProgramName,
                 MB_ICONEXCLAMATION);
      return kHandled;
    case kSysReserved3:
    case kSysReserved4: return kHandled;
    case kSysRun: runDialog(hwnd); return kPassOn;
    case kSysAbout: showAbout(hwnd); return kPassOn;
    case kSysExitWindows: exitWindows(0); return kPassOn;
    case kSysRestartWindows: exitWindows(EW_RESTARTWINDOWS); return kPassOn;
    default:
      // Every standard command of the system menu.
      return kPassOn;
  }
}
