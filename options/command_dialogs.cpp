// The procedures of the Copy, Delete, ReName and New Directory dialogs: one behaviour, told
// apart by which fields they have and which path each field opens with and stores into.
#include "options/command_dialogs.h"

#include "core/program.h"
#include "resources/command_dialogs.h"

namespace {

constexpr int kPathSize = 256;

// One field of a dialog: its control, the path it opens with and the path "&Ok" stores it in.
struct DialogField {
  int control;
  char* lpOpensWith;
  char* lpStoresInto;
};

// The paths' buffers hold 256 characters with the zero; a field stops at 255.
void openFields(HWND hDlg, const DialogField* lpFields, int count) {
  for (int i = 0; i < count; ++i)
    SendDlgItemMessage(hDlg, lpFields[i].control, EM_LIMITTEXT, kDialogTextLimit, 0);
  for (int i = 0; i < count; ++i)
    SetDlgItemText(hDlg, lpFields[i].control, lpFields[i].lpOpensWith);
}

void storeFields(HWND hDlg, const DialogField* lpFields, int count) {
  for (int i = 0; i < count; ++i)
    GetDlgItemText(hDlg, lpFields[i].control, lpFields[i].lpStoresInto, kPathSize);
}

BOOL commandDialog(HWND hDlg, UINT message, WPARAM wParam, const DialogField* lpFields, int count) {
  switch (message) {
    case WM_INITDIALOG: openFields(hDlg, lpFields, count); return TRUE;
    case WM_CLOSE: PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK) {
        storeFields(hDlg, lpFields, count);
        EndDialog(hDlg, 1);
      } else if (wParam == IDCANCEL) {
        EndDialog(hDlg, 0);
      }
      return TRUE;
    default: return FALSE;
  }
}

const DialogField kCopyFields[] = {
    {kDialogSourceEdit, sourcePath, sourcePath},
    {kDialogDestinationEdit, sourcePath, targetPath},
};
const DialogField kDeleteFields[] = {{kDialogDestinationEdit, sourcePath, sourcePath}};
const DialogField kNewDirectoryFields[] = {{kDialogDestinationEdit, targetPath, targetPath}};

}  // namespace

BOOL COPYMENUMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  return commandDialog(hDlg, message, wParam, kCopyFields, 2);
}

BOOL DELETEMENUMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  return commandDialog(hDlg, message, wParam, kDeleteFields, 1);
}

BOOL RENAMEMENUMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  return commandDialog(hDlg, message, wParam, kCopyFields, 2);
}

BOOL NEWDIRMENUMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  return commandDialog(hDlg, message, wParam, kNewDirectoryFields, 1);
}
