// The directory window's file commands: the command dialogs and what follows their "&Ok", the
// marking commands, Delete Marked, the attribute toggles and the rename editor's commands.
#include "dirwin/file_commands.h"

#include "core/program.h"
#include "core/settings_files.h"
#include "dirwin/dirwin.h"
#include "dirwin/marking.h"
#include "dirwin/marks.h"
#include "dirwin/rename_editor.h"
#include "fileops/fileops.h"
#include "options/command_dialogs.h"
#include "resources/command_ids.h"

namespace {

constexpr int kMessageSize = 400;

bool runDialog(HWND hwnd, LPCSTR lpTemplate, DLGPROC lpProcedure) {
  if (DialogBox(hInstance, lpTemplate, hwnd, lpProcedure) != 1) return false;
  enterWindowDirectory(hwnd);
  return true;
}

void onCopy(HWND hwnd) {
  if (!runDialog(hwnd, "COPYMENU", COPYMENUMSGPROC)) return;
  if (copyItem(sourcePath, targetPath) != kCopyGoOn) {
    MessageBeep(MB_ICONQUESTION);
    return;
  }
  if (IsWindow(hwnd)) reloadWindow(hwnd);
}

// The file the dialog names, after the question a read-only file asks. A name the window lists
// is deleted only while it still holds the file that was listed.
void onDelete(HWND hwnd) {
  if (!runDialog(hwnd, "DELETEMENU", DELETEMENUMSGPROC)) return;
  if (listedEntryChanged(hwnd, sourcePath)) {
    MessageBeep(MB_ICONHAND);
    reloadWindow(hwnd);
    return;
  }
  UINT attributes = 0;
  if (_dos_getfileattr(sourcePath, &attributes) == 0 && (attributes & _A_RDONLY) != 0) {
    MessageBeep(MB_ICONQUESTION);
    char text[kMessageSize];
    wsprintf(text, "%s Is Read Only.  Delete Anyway?", static_cast<LPCSTR>(sourcePath));
    if (MessageBox(hwnd, text, "Warning", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    _dos_setfileattr(sourcePath, attributes & ~static_cast<UINT>(_A_RDONLY | _A_SUBDIR | _A_VOLID));
  }
  if (_unlink(sourcePath) != 0) {
    // A file that stays keeps its protection.
    if ((attributes & _A_RDONLY) != 0)
      _dos_setfileattr(sourcePath, attributes & ~static_cast<UINT>(_A_SUBDIR | _A_VOLID));
    MessageBeep(MB_ICONQUESTION);
  }
  reloadWindow(hwnd);
}

void onCreateDirectory(HWND hwnd) {
  if (!runDialog(hwnd, "NEWDIRMENU", NEWDIRMENUMSGPROC)) return;
  if (_mkdir(targetPath) != 0) MessageBeep(MB_ICONQUESTION);
  reloadWindow(hwnd);
}

void onRenameDialog(HWND hwnd) {
  if (!runDialog(hwnd, "RENAMEMENU", RENAMEMENUMSGPROC)) return;
  if (_rename(sourcePath, targetPath) != 0) MessageBeep(MB_ICONQUESTION);
  reloadWindow(hwnd);
}

void onDeleteMarked(HWND hwnd) {
  closeRenameEditor();
  if (MessageBox(hwnd, "Delete Marked Files?", "Confirm", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  deleteMarked(hwnd);
  if (IsWindow(hwnd)) reloadWindow(hwnd);
}

void onToggle(HWND hwnd, UINT bit) {
  closeRenameEditor();
  toggleAttribute(hwnd, bit);
  reloadWindow(hwnd);
}

// The commands that change files on disk wait for a running copy to end, as a second drop does:
// a delete or a rename in the middle of a copy's pump would work on a list the copy is changing.
bool changesFiles(WPARAM id) {
  switch (id) {
    case kCmdCopy:
    case kCmdDelete:
    case kCmdDeleteMarked:
    case kCmdCreateDirectory:
    case kCmdRename:
    case kCmdReadOnly:
    case kCmdHidden:
    case kCmdSystem:
    case kCmdArchive:
    case kCmdFinishRename: return true;
    default: return false;
  }
}

}  // namespace

BOOL onFileCommand(HWND hwnd, WPARAM id, LPARAM lParam) {
  if (changesFiles(id) && refuseWhileCopying(hwnd)) return TRUE;
  switch (id) {
    case kCmdCopy: onCopy(hwnd); return TRUE;
    case kCmdDelete: onDelete(hwnd); return TRUE;
    case kCmdMarkAll: markAll(hwnd); return TRUE;
    case kCmdUnmarkAll: unmarkAll(hwnd); return TRUE;
    case kCmdDeleteMarked: onDeleteMarked(hwnd); return TRUE;
    case kCmdCreateDirectory: onCreateDirectory(hwnd); return TRUE;
    case kCmdRename: onRenameDialog(hwnd); return TRUE;
    case kCmdReadOnly: onToggle(hwnd, _A_RDONLY); return TRUE;
    case kCmdHidden: onToggle(hwnd, _A_HIDDEN); return TRUE;
    case kCmdSystem: onToggle(hwnd, _A_SYSTEM); return TRUE;
    case kCmdArchive: onToggle(hwnd, _A_ARCH); return TRUE;
    case kCmdSizeLine:
    case kCmdCreatedOnLine:
    case kCmdDateLine: return TRUE;  // the information lines of the context menu
    case kCmdRenameEditor: onRenameEditorNotification(hwnd, lParam); return TRUE;
    case kCmdFinishRename: finishRename(hwnd); return TRUE;
    case kCmdCloseEditor: closeRenameEditor(); return TRUE;
    default: return FALSE;
  }
}
