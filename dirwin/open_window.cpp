// Opening directory windows and reading them again: one window per caption, so each directory
// is shown at most once, and a caption that follows its drive's volume label.
#include <cstring>

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "core/volume_label.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "dirwin/statusbar.h"
#include "filelist/filelist.h"
#include "options/placement.h"
#include "resources/program_resources.h"

namespace {

constexpr int kCaptionSize = 300;  // a 255-character path, a blank and a bracketed label

// The window's list read again. When the scan gave up the old list, what the status bar shows
// of the drive is stale too: its free space is read again at the next update.
int scanWindowList(HWND hwnd) {
  BOOL listChanged = FALSE;
  int result = scanDirectory(hwnd, &listChanged);
  if (listChanged) markFreeSpaceStale();
  return result;
}

}  // namespace

void directoryCaption(LPCSTR lpPath, LPSTR lpCaption, int cbCaption) {
  char label[16];
  readVolumeLabel(lpPath[0], label, sizeof label);
  captionWithLabel(lpCaption, cbCaption, lpPath, label, "%s ");
}

HWND openDirectoryWindow(LPCSTR lpPath, HWND hwndOpenedBy) {
  if (lpPath == nullptr || lpPath[0] == '\0') return HWND{};
  // One spelling per directory ("d:/sub", "D:\\SUB\\." and "D:\\SUB\\..\\SUB" are D:\\SUB, a
  // root is "D:"), so that the caption, which names the window and keys its settings, finds
  // the window that is already open. A path that is no DOS path stays as it is and opens
  // nothing.
  char fullPath[kPathBufferSize];
  BOOL isRoot = lstrlen(lpPath) == 2 && lpPath[1] == ':';
  if (!isRoot && _fullpath(fullPath, lpPath, sizeof fullPath) != nullptr) {
    if (lstrlen(fullPath) == 3) fullPath[2] = '\0';  // "D:\\" is the root, "D:"
    lpPath = fullPath;
  } else if (isRoot) {
    lstrcpy(fullPath, lpPath);
    AnsiUpper(fullPath);
    lpPath = fullPath;
  }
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
  if (!scanWindowList(hwnd)) {
    discardDirectoryWindow(hwnd);
    SetCursor(hPrevious);
    return HWND{};
  }
  restoreWindowPlacement(hwnd);
  ShowWindow(hwnd, SW_SHOW);
  SetCursor(hPrevious);
  return hwnd;
}

HWND rescanWindow(HWND hwnd, LPCSTR lpText) {
  HCURSOR hPrevious = SetCursor(waitCursor);
  // The text is the window's own caption, which the scan reads as well; a copy keeps it whole
  // while the caption changes.
  char path[kCaptionSize];
  lstrcpyn(path, lpText != nullptr ? lpText : "", sizeof path);
  if (char* blank = std::strchr(path, ' ')) *blank = '\0';
  if (!scanWindowList(hwnd)) {
    PostMessage(hwnd, WM_CLOSE, 0, 0);
    SetCursor(hPrevious);
    return HWND{};
  }
  if (path[0] != '\0') {
    char caption[kCaptionSize];
    directoryCaption(path, caption, sizeof caption);
    SetWindowText(hwnd, caption);
  }
  SetCursor(hPrevious);
  return hwnd;
}

// The directory read again from the window's own caption (which so follows a new volume
// label), the layout and scroll range computed again, and everything drawn again. A change the
// window made to its directory reloads it the same way, so that entries added below the page
// can be scrolled to.
void reloadWindow(HWND hwnd) {
  char caption[kCaptionSize];
  GetWindowText(hwnd, caption, sizeof caption);
  rescanWindow(hwnd, caption);
  SendMessage(hwnd, kRelayoutMessage, 0, 0);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void enterWindowDirectory(HWND hwnd) {
  char directory[300];
  if (windowIdentity(hwnd, directory, sizeof directory - 1) == 0) return;
  AnsiUpper(directory);
  if (lstrlen(directory) == 2 && directory[1] == ':') lstrcat(directory, "\\");
  if (_chdir(directory) == 0) _chdrive(static_cast<BYTE>(directory[0]) - 64);
}
