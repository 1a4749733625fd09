// Opening directory windows: one window per caption, so each directory is shown at most once.
#include "dirwin/dirwin.h"
#include "drives/drives.h"
#include "resources/program_resources.h"
#include "shell/placement.h"
#include "shell/program.h"
#include "shell/state_block.h"

namespace {

constexpr int kCaptionSize = 300;  // a 255-character path, a blank and a bracketed label

}  // namespace

void directoryCaption(LPCSTR lpPath, LPSTR lpCaption, int cbCaption) {
  char label[16];
  readVolumeLabel(lpPath[0], label, sizeof label);
  captionWithLabel(lpCaption, cbCaption, lpPath, label, "%s ");
}

HWND openDirectoryWindow(LPCSTR lpPath, HWND hwndOpenedBy) {
  if (lpPath == nullptr || lpPath[0] == '\0') return HWND{};
  HCURSOR hPrevious = SetCursor(waitCursor);
  char caption[kCaptionSize];
  directoryCaption(lpPath, caption, sizeof caption);

  HWND hwnd = FindWindow(kDirectoryClass, caption);
  if (hwnd != HWND{}) {
    BringWindowToTop(hwnd);
    SendMessage(hwnd, WM_COMMAND, kCmdUpdateWindow, 0);
    SetWindowText(hwnd, caption);
    ShowWindow(hwnd, SW_SHOW);
    SetCursor(hPrevious);
    return hwnd;
  }

  // The window refuses to be made when its directory does not exist. Its real place and size
  // come from its saved placement, or from the system's defaults.
  hwnd = CreateWindow(kDirectoryClass, caption, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_CLIPCHILDREN,
                      CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, HWND{}, HMENU{}, hInstance, nullptr);
  if (hwnd == HWND{}) {
    SetCursor(hPrevious);
    return HWND{};
  }
  SetStateField(hwnd, hwndOpener, static_cast<WORD>(hwndOpenedBy));
  SetStateField(hwnd, openerIndex, 0);
  restoreWindowPlacement(hwnd);
  ShowWindow(hwnd, SW_SHOW);
  SetCursor(hPrevious);
  return hwnd;
}
