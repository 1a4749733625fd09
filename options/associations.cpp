// ASSOCMENUMSGPROC and the writing and removal of one association.
#include "options/associations.h"

#include <cstring>

#include "core/program.h"
#include "filelist/icon_refresh.h"
#include "filelist/program_description.h"
#include "resources/dialogs.h"

namespace {

constexpr int kTextSize = 256;  // the extension, the description and paths
constexpr LPCSTR kExtensionsSection = "Extensions";

// The item the dialog was opened on.
struct AssociateDialog {
  char itemPath[kTextSize];
};
AssociateDialog dialog;

// The marker "^.EXT" of an extension, which ends its command line in WIN.INI.
void markerOf(LPCSTR lpExtension, LPSTR lpMarker, int cbMarker) {
  char marker[16];
  wsprintf(marker, "^.%s", lpExtension);
  lstrcpyn(lpMarker, marker, cbMarker);
}

void stripTrailingBlanks(LPSTR text) {
  int length = lstrlen(text);
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t')) text[--length] = '\0';
}

// Where the extension of a path starts (after its last dot, when that dot is in the last
// name of the path); nullptr when the name has no dot.
LPCSTR extensionOfPath(LPCSTR path) {
  LPCSTR dot = nullptr;
  for (LPCSTR p = path; *p != '\0'; ++p) {
    if (*p == '.') dot = p;
    if (*p == '\\' || *p == '/' || *p == ':') dot = nullptr;
  }
  return dot == nullptr ? nullptr : dot + 1;
}

void refuse(HWND hDlg, LPCSTR text) {
  MessageBeep(MB_ICONHAND);
  MessageBox(hDlg, text, "Sorry", MB_ICONSTOP);
}

// ---- The dialog's handlers -----------------------------------------------------------------

void onInitDialog(HWND hDlg, LPCSTR lpItemPath) {
  SendDlgItemMessage(hDlg, kAssocCommandLine, EM_LIMITTEXT, 255, 0);
  SendDlgItemMessage(hDlg, kAssocExtension, EM_LIMITTEXT, 3, 0);
  lstrcpyn(dialog.itemPath, lpItemPath != nullptr ? lpItemPath : "", sizeof dialog.itemPath);
  LPCSTR extension = extensionOfPath(dialog.itemPath);
  if (extension == nullptr) return;
  SetDlgItemText(hDlg, kAssocExtension, extension);
  char command[kAssociationCommandSize];
  GetProfileString(kExtensionsSection, extension, "", command, sizeof command);
  SetDlgItemText(hDlg, kAssocCommandLine, command);
  // The type's name as the registration database gives it; a program's own description is
  // no document type's.
  char description[kDescriptionSize];
  if (programDescription(dialog.itemPath, description) == kDocumentTypeDescription)
    SetDlgItemText(hDlg, kAssocDescription, description);
}

// "&Ok": associate, or remove the association when the command line is empty. TRUE when
// something was written and the dialog ends.
BOOL onOk(HWND hDlg) {
  char extension[kTextSize];
  GetDlgItemText(hDlg, kAssocExtension, extension, sizeof extension);
  if (extension[0] == '\0') {
    refuse(hDlg, "The Extension Must Be Filled In!");
    return FALSE;
  }
  char bad = 0;
  if (!isDosExtension(extension, &bad)) {
    char text[80];
    wsprintf(text, "An Extension Can Not Hold \"%c\"!", bad != 0 ? bad : ' ');
    refuse(hDlg, text);
    return FALSE;
  }
  AnsiUpper(extension);
  // The command line may be longer than what can be typed when WIN.INI held a longer one.
  if (GetWindowTextLength(GetDlgItem(hDlg, kAssocCommandLine)) >= kAssociationCommandSize - 8) {
    refuse(hDlg, "The Command Line Is Too Long!");
    return FALSE;
  }
  char command[kAssociationCommandSize];
  GetDlgItemText(hDlg, kAssocCommandLine, command, sizeof command);
  if (command[0] != '\0') {
    char description[kTextSize];
    GetDlgItemText(hDlg, kAssocDescription, description, sizeof description);
    if (!associateExtension(extension, command, description)) {
      refuse(hDlg, "The Association Could Not Be Written!");
      return FALSE;
    }
  } else {
    MessageBeep(MB_ICONQUESTION);
    if (MessageBox(hDlg, "Delete The Association?", extension, MB_YESNO | MB_ICONSTOP) != IDYES)
      return FALSE;
    deleteAssociation(extension);
  }
  SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(kExtensionsSection));
  return TRUE;
}

// "&Browse": a program picked in the open-file dialog replaces the command line, and its
// description the description.
void onBrowse(HWND hDlg) {
  static const char kFilter[] = "Executable Files(*.exe)\0*.exe\0All Files(*.*)\0*.*\0";
  char file[kTextSize] = "";
  OPENFILENAME ofn;
  ofn.hwndOwner = hDlg;
  ofn.lpstrFilter = kFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = "Find A File To Run";
  ofn.Flags = OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (!GetOpenFileName(&ofn)) return;
  SetDlgItemText(hDlg, kAssocCommandLine, file);
  char description[kDescriptionSize];
  if (programDescription(file, description) != kNoDescription)
    SetDlgItemText(hDlg, kAssocDescription, description);
}

}  // namespace

BOOL isDosExtension(LPCSTR lpExtension, char* lpBad) {
  *lpBad = 0;
  int length = lstrlen(lpExtension);
  if (length == 0) return FALSE;
  for (int i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(lpExtension[i]);
    if (c <= ' ' || c == 0x7F ||
        std::strchr("\"*+,./:;<=>?[\\]|", static_cast<int>(c)) != nullptr) {
      *lpBad = static_cast<char>(c);
      return FALSE;
    }
  }
  if (length > 3) {
    *lpBad = lpExtension[3];
    return FALSE;
  }
  return TRUE;
}

void shellCommandOf(LPCSTR lpCommandLine, LPCSTR lpUpperMarker, LPSTR lpShell) {
  char upper[kAssociationCommandSize];
  lstrcpyn(upper, lpCommandLine, sizeof upper);
  AnsiUpper(upper);
  LPCSTR marker = std::strstr(upper, lpUpperMarker);
  if (marker == nullptr) {
    lstrcpyn(lpShell, upper, kAssociationCommandSize - 3);
  } else {
    // The program's name starts after the last backslash or colon before the marker;
    // the command is cut at the dot of its extension, so that a dot in a directory's name
    // never cuts the program's path short. A name without a dot is cut before the marker.
    int end = static_cast<int>(marker - upper);
    int nameStart = 0;
    for (int i = 0; i < end; ++i)
      if (upper[i] == '\\' || upper[i] == ':') nameStart = i + 1;
    int cut = end;
    for (int i = nameStart; i < end; ++i) {
      if (upper[i] == '.') {
        cut = i;
        break;
      }
    }
    upper[cut] = '\0';
    stripTrailingBlanks(upper);
    // A program's path typed in quotes keeps its closing quote, so the " %1" stays apart.
    int quotes = 0;
    for (LPCSTR p = upper; *p != '\0'; ++p) quotes += *p == '"';
    if (quotes % 2 != 0 && lstrlen(upper) < kAssociationCommandSize - 5) lstrcat(upper, "\"");
    lstrcpyn(lpShell, upper, kAssociationCommandSize - 3);
  }
  lstrcat(lpShell, " %1");
  AnsiLower(lpShell);
}

BOOL associateExtension(LPCSTR lpExtension, LPCSTR lpCommandLine, LPCSTR lpDescription) {
  char extension[8];
  char bad;
  if (!isDosExtension(lpExtension, &bad)) return FALSE;
  lstrcpyn(extension, lpExtension, sizeof extension);
  AnsiUpper(extension);
  char marker[16];
  markerOf(extension, marker, sizeof marker);
  if (lstrlen(lpCommandLine) + lstrlen(marker) + 2 > kAssociationCommandSize) return FALSE;

  char upper[kAssociationCommandSize];
  lstrcpyn(upper, lpCommandLine, sizeof upper);
  AnsiUpper(upper);
  char command[kAssociationCommandSize];
  lstrcpyn(command, lpCommandLine, sizeof command);
  if (std::strstr(upper, marker) == nullptr) {
    lstrcat(command, " ");
    lstrcat(command, marker);
  }
  char shell[kAssociationCommandSize];
  shellCommandOf(lpCommandLine, marker, shell);

  if (!WriteProfileString(kExtensionsSection, extension, command)) return FALSE;

  char key[32];
  wsprintf(key, ".%s\\shell\\open", extension);
  HKEY hKey;
  if (RegCreateKey(HKEY_CLASSES_ROOT, key, &hKey) == ERROR_SUCCESS) {
    RegSetValue(hKey, "command", REG_SZ, shell, static_cast<DWORD>(lstrlen(shell)));
    RegCloseKey(hKey);
  }
  char description[kTextSize];
  lstrcpyn(description, lpDescription != nullptr ? lpDescription : "", sizeof description);
  stripTrailingBlanks(description);
  wsprintf(key, ".%s", extension);
  RegSetValue(HKEY_CLASSES_ROOT, key, REG_SZ, description,
              static_cast<DWORD>(lstrlen(description)));
  // The windows show the extension's new icon at their next rescan.
  forgetCachedIcon(extension);
  return TRUE;
}

void deleteAssociation(LPCSTR lpExtension) {
  char extension[8];
  lstrcpyn(extension, lpExtension, sizeof extension);
  AnsiUpper(extension);
  WriteProfileString(kExtensionsSection, extension, nullptr);
  forgetCachedIcon(extension);
  char key[32];
  wsprintf(key, ".%s\\shell\\open", extension);
  HKEY hKey;
  if (RegOpenKey(HKEY_CLASSES_ROOT, key, &hKey) != ERROR_SUCCESS) return;
  char value[kTextSize];
  LONG cb = sizeof value;
  LONG status = RegQueryValue(hKey, "command", value, &cb);
  if (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) RegDeleteKey(hKey, "command");
  RegCloseKey(hKey);
}

BOOL ASSOCMENUMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: onInitDialog(hDlg, reinterpret_cast<LPCSTR>(lParam)); return TRUE;
    case WM_CLOSE: PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case IDOK:
          if (onOk(hDlg)) EndDialog(hDlg, 1);
          return TRUE;
        case kAssocBrowse: onBrowse(hDlg); return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

int openAssociateDialog(HWND hwndOwner, LPCSTR lpItemPath) {
  return DialogBoxParam(hInstance, "ASSOCMENU", hwndOwner, ASSOCMENUMSGPROC,
                        reinterpret_cast<LPARAM>(lpItemPath));
}
