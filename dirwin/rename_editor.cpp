// The in-place rename editor: opening it over a label, ALPHAEDITPROC, finishing and closing.
#include "dirwin/rename_editor.h"

#include <cstring>

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"
#include "dirwin/layout.h"
#include "dirwin/statusbar.h"
#include "filelist/file_entry.h"
#include "resources/command_ids.h"

WNDPROC alphaEditInstance = nullptr;

namespace {

constexpr int kPathSize = 256;
constexpr int kWordSize = 300;

// The edit control's own procedure, which ALPHAEDITPROC hands the accepted messages to.
WNDPROC editProcedure = nullptr;
// In Full Display an entry may lie in an expanded folder below the window's directory: its
// path tells the directory the new name goes in.
char renamedEntryPath[kPathSize];

bool acceptedCharacter(WPARAM code) {
  return (code >= 32 && code <= 38) || (code >= 40 && code <= 126) || (code >= 160 && code <= 255);
}

LRESULT passOn(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return editProcedure != nullptr ? CallWindowProc(editProcedure, hwnd, message, wParam, lParam)
                                  : DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT onEditorChar(HWND hwnd, UINT message, WPARAM code, LPARAM lParam) {
  if (code == 8 || code == '.') return passOn(hwnd, message, code, lParam);
  if (code == 9) return 0;
  if (acceptedCharacter(code)) {
    passOn(hwnd, message, code, lParam);
    return 0;
  }
  MessageBeep(0);
  return 0;
}

// The directory the edited name goes in: the folder the entry lies in for Full Display, else
// the window's own directory, as the first word of the text.
void renameDirectory(HWND hwnd, LPSTR lpDirectory, int cbDirectory) {
  char text[kWordSize];
  if (GetStateNumber(hwnd, viewType) == kFullView) {
    lstrcpyn(text, renamedEntryPath, sizeof text);
    char* lpBackslash = std::strrchr(text, '\\');
    if (lpBackslash != nullptr) *lpBackslash = '\0';
  } else {
    GetWindowText(hwnd, text, sizeof text);
  }
  int length = 0;
  while (text[length] != '\0' && text[length] != ' ' && length < cbDirectory - 1) {
    lpDirectory[length] = text[length];
    ++length;
  }
  lpDirectory[length] = '\0';
}

}  // namespace

void makeAlphaEditInstance() {
  // A procedure here is callable as it is: its instance is the procedure itself.
  alphaEditInstance = ALPHAEDITPROC;
}

void freeAlphaEditInstance() {
  alphaEditInstance = nullptr;
}

LRESULT ALPHAEDITPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR: return onEditorChar(hwnd, message, wParam, lParam);
    case WM_COMMAND:
      if (wParam == kCmdFinishRename || wParam == kCmdCloseEditor)
        PostMessage(GetParent(hwnd), WM_COMMAND, wParam, 0);
      return 0;
    default: return passOn(hwnd, message, wParam, lParam);
  }
}

namespace {

// The editor is forgotten before it goes, so that its loss of focus while it is destroyed
// closes nothing more. When it had the focus its window takes the keys again.
void destroyEditor(bool keepFocusInWindow) {
  HWND hwndEditor = renameEditor;
  renameEditor = HWND{};
  if (hwndEditor == HWND{} || !IsWindow(hwndEditor)) return;
  HWND hwndWindow = GetParent(hwndEditor);
  const bool hadFocus = keepFocusInWindow && GetFocus() == hwndEditor;
  DestroyWindow(hwndEditor);
  if (hadFocus && IsWindow(hwndWindow)) SetFocus(hwndWindow);
}

}  // namespace

void closeRenameEditor() {
  destroyEditor(true);
}

void openRenameEditor(HWND hwnd, int index) {
  closeRenameEditor();
  if (alphaEditInstance == nullptr) return;
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  if (hList == HGLOBAL{} || index < 0 || index >= GetStateNumber(hwnd, fileCount)) return;
  const auto* lpEntries = static_cast<const FileEntry*>(GlobalLock(hList));
  if (lpEntries == nullptr) return;
  const FileEntry entry = *entryAt(lpEntries, index);
  GlobalUnlock(hList);

  windowIdentity(hwnd, targetPath, sizeof targetPath);
  lstrcpyn(sourcePath, entry.path, sizeof sourcePath);
  renameIndex = index;
  LPCSTR lpText = GetStateField(hwnd, showLong) != 0 ? entry.path : entry.name;
  const EntryRect& label = entry.labelRect;
  HWND hwndEditor = CreateWindow("EDIT", lpText, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, label.left,
                                 label.top, label.right - label.left, label.bottom - label.top,
                                 hwnd, static_cast<HMENU>(kCmdRenameEditor), hInstance, nullptr);
  if (hwndEditor == HWND{}) return;
  renameEditor = hwndEditor;
  SendMessage(hwndEditor, WM_SETFONT, GetStateField(hwnd, hFont), TRUE);
  lstrcpyn(renamedEntryPath, entry.path, sizeof renamedEntryPath);
  wsprintf(statusText, "Renaming %s", entry.path);
  repaintStatusText(static_cast<HWND>(GetStateField(hwnd, hwndStatus)));
  editProcedure = SubclassWindow(hwndEditor, alphaEditInstance);
  // The name is ready to be typed over.
  SetFocus(hwndEditor);
  SendMessage(hwndEditor, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void finishRename(HWND hwnd) {
  if (renameEditor == HWND{} || !IsWindow(renameEditor) || GetParent(renameEditor) != hwnd) return;
  char directory[kWordSize];
  renameDirectory(hwnd, directory, sizeof directory);
  char name[kPathSize];
  GetWindowText(renameEditor, name, sizeof name);
  // A new path beyond what DOS addresses would be cut into another name: it is refused whole.
  if (lstrlen(directory) + 1 + lstrlen(name) >= static_cast<int>(sizeof targetPath)) {
    MessageBeep(MB_ICONQUESTION);
  } else {
    wsprintf(targetPath, "%s\\%s", directory, name);
    if (_rename(sourcePath, targetPath) != 0) MessageBeep(MB_ICONQUESTION);
  }
  closeRenameEditor();
  reloadWindow(hwnd);
}

void onRenameEditorNotification(HWND, LPARAM lParam) {
  if (HIWORD(lParam) != EN_KILLFOCUS) return;
  HWND hwndControl = static_cast<HWND>(LOWORD(lParam));
  // The focus is on its way to another window: it is not taken back.
  if (hwndControl == renameEditor) destroyEditor(false);
}

BOOL pointOnRenamedLabel(HWND hwnd, POINT point) {
  if (renameEditor == HWND{} || !IsWindow(renameEditor) || GetParent(renameEditor) != hwnd)
    return FALSE;
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  if (hList == HGLOBAL{} || renameIndex < 0 || renameIndex >= GetStateNumber(hwnd, fileCount))
    return FALSE;
  const auto* lpEntries = static_cast<const FileEntry*>(GlobalLock(hList));
  if (lpEntries == nullptr) return FALSE;
  const EntryRect label = entryAt(lpEntries, renameIndex)->labelRect;
  GlobalUnlock(hList);
  return point.x >= label.left && point.x <= label.right && point.y >= label.top &&
         point.y <= label.bottom;
}
