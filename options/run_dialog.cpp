// The Run dialog (RUNMENU): a command line to launch, run or printed, with a browse for the
// program. Its effect is the launch itself; it posts nothing to its owner.
#include "core/program.h"
#include "options/launch.h"
#include "resources/command_ids.h"

namespace {

constexpr int kLineSize = 256;  // 255 characters and the zero

// ---- Opening -------------------------------------------------------------------------------

void onRunDialogOpen(HWND hDlg) {
  SendDlgItemMessage(hDlg, kRunCommandLine, EM_LIMITTEXT, kLineSize - 1, 0);
  CheckRadioButton(hDlg, kRunRun, kRunPrint, kRunRun);
  SetDlgItemText(hDlg, kRunCommandLine, sourcePath);
}

// ---- The buttons ---------------------------------------------------------------------------

// A failed launch has shown its reason; the dialog stays, active again, for the line to be
// put right.
void onRunOk(HWND hDlg) {
  char line[kLineSize];
  GetDlgItemText(hDlg, kRunCommandLine, line, sizeof line);
  printRequested = IsDlgButtonChecked(hDlg, kRunPrint) != 0 ? 1 : 0;
  if (launchCommand(GetParent(hDlg), line) != 0) {
    EndDialog(hDlg, 1);
    return;
  }
  SetActiveWindow(hDlg);
}

// The chosen file's full path replaces the line; nothing is launched yet.
void onRunBrowse(HWND hDlg) {
  char filter[] = "Executable Files(*.exe)|*.exe|All Files(*.*)|*.*|";
  for (char& c : filter) {
    if (c == '|') c = '\0';
  }
  char file[kLineSize] = "";
  OPENFILENAME ofn;
  ofn.hwndOwner = hDlg;
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = "Find A File To Run";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_SHOWHELP | OFN_HIDEREADONLY;
  if (GetOpenFileName(&ofn)) SetDlgItemText(hDlg, kRunCommandLine, file);
}

void onRunDialogCommand(HWND hDlg, WPARAM id) {
  switch (id) {
    case IDOK: onRunOk(hDlg); return;
    case IDCANCEL: EndDialog(hDlg, 0); return;
    case kRunBrowse: onRunBrowse(hDlg); return;
    default: return;
  }
}

}  // namespace

BOOL RUNMENUMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: onRunDialogOpen(hDlg); return TRUE;
    case WM_CLOSE: PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_COMMAND: onRunDialogCommand(hDlg, wParam); return TRUE;
    default: return FALSE;
  }
}

int runDialog(HWND hwndOwner) {
  return DialogBox(hInstance, "RUNMENU", hwndOwner, RUNMENUMSGPROC);
}
