// The progress dialog COPYABORT of the file being copied and the pump that keeps the whole
// program running between blocks; and the rule of one file operation at a time.
#include "core/program.h"
#include "filelist/icons.h"
#include "fileops/copy_engine.h"

WORD copyAbortState = 0;
HWND hwndCopyProgress{};
CopyProgressProc copyProgressProc = nullptr;

namespace {

int operationsRunning = 0;

// The icon the dialog shows, which may be the caller's to release once the dialog is gone.
struct ShownIcon {
  char path[256];
  short attributes;
  HICON hIcon;
};
ShownIcon shownIcon{};

// The window that was active when the dialog came: the dialog takes the keys while it runs, and
// they go back there when it goes, not to the dialog's owner, the program's own icon.
HWND hwndBeforeCopy{};

}  // namespace

// An operation walks to the same few directories for each of its files: the DOS layer keeps
// them open meanwhile.
FileOperation::FileOperation() {
  ++operationsRunning;
  _dos_keepwalks(TRUE);
}

FileOperation::~FileOperation() {
  _dos_keepwalks(FALSE);
  --operationsRunning;
}

BOOL copyInProgress() {
  return operationsRunning > 0;
}

BOOL refuseWhileCopying(HWND hwndOwner) {
  if (!copyInProgress()) return FALSE;
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBox(hwndOwner,
             "Files are being copied.\n\rTry again when the copy has ended; nothing was done.",
             kProgramName, MB_OK | MB_ICONEXCLAMATION);
  return TRUE;
}

BOOL COPYABORTMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // The texts come empty from the template; showCopyPaths sets them before the first paint.
      SetFocus(GetDlgItem(hDlg, kCopyStopButton));
      return FALSE;  // the focus is set
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCopyStopButton: copyAbortState = 1; return TRUE;
        case kCopyCancelButton: copyAbortState = 2; return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

namespace {

// The pump of pumpCopyMessages; without `paint` it stops at the first paint it meets, which
// stays due (only the paint is found once nothing else waits).
BOOL pumpCopy(bool paint) {
  MSG msg;
  while (copyAbortState == 0 && PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    if (!paint && msg.message == WM_PAINT) break;
    if (msg.message == WM_QUIT) {
      // The run is ending: this copy goes, and the main loop must still see the quit.
      PostQuitMessage(static_cast<int>(msg.wParam));
      copyAbortState = 2;
      break;
    }
    if (hwndCopyProgress != HWND{} && IsDialogMessage(hwndCopyProgress, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // The dialog went with its owner (the program is closing): nobody can stop the copy now.
  if (copyAbortState == 0 && hwndCopyProgress != HWND{} && !IsWindow(hwndCopyProgress)) {
    hwndCopyProgress = HWND{};
    copyAbortState = 2;
  }
  return copyAbortState == 0;
}

}  // namespace

BOOL pumpCopyMessages() {
  return pumpCopy(true);
}

BOOL pumpCopyInput() {
  return pumpCopy(false);
}

HWND openCopyProgress() {
  hwndBeforeCopy = GetActiveWindow();
  hwndCopyProgress = CreateDialog(hInstance, "COPYABORT", hwndMain, COPYABORTMSGPROC);
  if (hwndCopyProgress != HWND{}) ShowWindow(hwndCopyProgress, SW_SHOWNORMAL);
  return hwndCopyProgress;
}

void showCopyPaths(LPCSTR lpSource, LPCSTR lpDestination, BYTE attributes) {
  if (hwndCopyProgress == HWND{}) return;
  SetDlgItemText(hwndCopyProgress, kCopySourceText, lpSource);
  SetDlgItemText(hwndCopyProgress, kCopyTargetText, lpDestination);
  SetDlgItemText(hwndCopyProgress, kCopyPercentText, "0%");
  SetDlgItemText(hwndCopyProgress, kCopyStateText, "Reading");
  HICON hIcon = fileIcon(lpSource, static_cast<short>(attributes));
  lstrcpyn(shownIcon.path, lpSource, sizeof shownIcon.path);
  shownIcon.attributes = static_cast<short>(attributes);
  shownIcon.hIcon = hIcon;
  SendDlgItemMessage(hwndCopyProgress, kCopyIcon, STM_SETICON, static_cast<WPARAM>(hIcon), 0);
}

void showCopyStage(LPCSTR lpPercent, LPCSTR lpState) {
  if (hwndCopyProgress == HWND{} || !IsWindow(hwndCopyProgress)) return;
  if (lpPercent != nullptr) SetDlgItemText(hwndCopyProgress, kCopyPercentText, lpPercent);
  SetDlgItemText(hwndCopyProgress, kCopyStateText, lpState);
}

void closeCopyProgress() {
  if (hwndCopyProgress != HWND{} && IsWindow(hwndCopyProgress)) {
    // The window the person was in is active again once the dialog is gone. It becomes the
    // dialog's owner for its last moment, so the activation passes to it straight from the
    // dialog as the dialog goes: activating it before would raise it over the dialog, repaint
    // what the dialog covers and draw the dialog's frame once more as inactive, and after, the
    // program's icon would have been made active in between.
    const bool restore = GetActiveWindow() == hwndCopyProgress && hwndBeforeCopy != HWND{} &&
                         hwndBeforeCopy != hwndCopyProgress && IsWindow(hwndBeforeCopy) &&
                         IsWindowVisible(hwndBeforeCopy);
    if (restore) SetWindowWord(hwndCopyProgress, GWW_HWNDPARENT, static_cast<WORD>(hwndBeforeCopy));
    DestroyWindow(hwndCopyProgress);
    // A window that cannot take the activation that way (disabled, say) is still given it.
    if (restore && GetActiveWindow() != hwndBeforeCopy && IsWindow(hwndBeforeCopy) &&
        IsWindowVisible(hwndBeforeCopy)) {
      SetActiveWindow(hwndBeforeCopy);
    }
  }
  hwndBeforeCopy = HWND{};
  hwndCopyProgress = HWND{};
  if (shownIcon.hIcon != HICON{}) {
    releaseFileIcon(shownIcon.path, shownIcon.attributes, shownIcon.hIcon);
    shownIcon = ShownIcon{};
  }
}
