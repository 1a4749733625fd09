// The drive windows: their creation at start and DISKPROC.
#include <cstring>

#include "core/program.h"
#include "core/state_block.h"
#include "core/volume_label.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "dirwin/drag.h"
#include "drives/drives.h"
#include "fileops/fileops.h"
#include "flashback/flashback.h"
#include "options/placement.h"
#include "resources/program_resources.h"

namespace {

constexpr int kCaptionSize = 64;

// The caption's first word, the drive letter.
void captionHead(HWND hwnd, LPSTR lpHead, int cbHead) {
  GetWindowText(hwnd, lpHead, cbHead);
  if (char* blank = std::strchr(lpHead, ' ')) *blank = '\0';
}

// A new disk may carry another label: the caption follows it at every open request.
void refreshCaption(HWND hwnd) {
  char head[kCaptionSize];
  captionHead(hwnd, head, sizeof head);
  char label[16];
  readVolumeLabel(head[0], label, sizeof label);
  char caption[kCaptionSize];
  captionWithLabel(caption, sizeof caption, head, label, "%s ");
  SetWindowText(hwnd, caption);
}

LRESULT onCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!allocStateBlock(hwnd)) return 0;
  DragAcceptFiles(hwnd, TRUE);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Opening the icon opens the root directory's window, or brings forward the one it opened;
// the drive window itself stays an icon.
void onOpenRequest(HWND hwnd) {
  refreshCaption(hwnd);
  HWND hwndDirectory = static_cast<HWND>(GetStateField(hwnd, hwndLinked));
  if (hwndDirectory != HWND{} && IsWindow(hwndDirectory)) {
    BringWindowToTop(hwndDirectory);
    SendMessage(hwndDirectory, WM_COMMAND, kCmdUpdateWindow, 0);
    return;
  }
  char root[4];
  wsprintf(root, "%c:", static_cast<char>(GetStateField(hwnd, driveLetter)));
  hwndDirectory = openDirectoryWindow(root, hwnd);
  if (hwndDirectory != HWND{}) recordFlashBackNow(root, kFlashBackPlace);
  SetStateField(hwnd, hwndLinked, static_cast<WORD>(hwndDirectory));
}

// The undelete program runs with this drive as the current drive.
void onUndelete(HWND hwnd) {
  char caption[kCaptionSize];
  GetWindowText(hwnd, caption, sizeof caption);
  AnsiUpper(caption);
  _chdrive(static_cast<BYTE>(caption[0]) - 64);
  startUndeleteProgram();
}

// Files dropped on a drive are copied into its root directory, whatever keys were held, one
// after another until a copy says stop. The root's window is not read again: its own Update
// Window shows them.
void onDropFiles(HWND hwnd, HDROP hDrop) {
  char prefix[kCaptionSize];
  captionHead(hwnd, prefix, sizeof prefix - 1);
  if (prefix[0] == '\0') {
    MessageBox(hwnd, "Oh Shit", "", MB_OK);
    GetWindowText(hwnd, prefix, sizeof prefix);
  } else {
    lstrcat(prefix, ":");
  }
  HCURSOR hPrevious = SetCursor(waitCursor);
  POINT dropPoint;
  DragQueryPoint(hDrop, &dropPoint);
  const UINT count = DragQueryFile(hDrop, 0xFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    char path[256];
    // A path longer than a DOS path would come out cut, perhaps into the name of another
    // file: it is passed over.
    const UINT length = DragQueryFile(hDrop, i, nullptr, 0);
    if (length == 0 || length >= sizeof path) {
      MessageBeep(MB_ICONQUESTION);
      continue;
    }
    DragQueryFile(hDrop, i, path, sizeof path);
    LPCSTR backslash = std::strrchr(path, '\\');
    char target[kCaptionSize + 256];
    wsprintf(target, "%s\\%s", prefix, backslash != nullptr ? backslash + 1 : path);
    const WORD result = copyItem(path, target);
    reportDropResult(hwnd, path, result);
    if (result != kCopyGoOn) break;
  }
  DragFinish(hDrop);
  SetCursor(hPrevious);
}

void onClose(HWND hwnd) {
  saveWindowPlacement(hwnd);
  freeStateBlock(hwnd);
  DestroyWindow(hwnd);
}

}  // namespace

LPCSTR driveClassFor(UINT driveType) {
  switch (driveType) {
    case DRIVE_REMOVABLE: return kRemovableDriveClass;
    case DRIVE_FIXED: return kHardDriveClass;
    case DRIVE_REMOTE: return kRemoteDriveClass;
    default: return nullptr;
  }
}

void createDriveWindows() {
  for (int drive = 0; drive < 26; ++drive) {
    UINT type = GetDriveType(drive);
    if (type == 0) continue;
    char letter = static_cast<char>('A' + drive);
    char label[16];
    readVolumeLabel(letter, label, sizeof label);
    char head[2] = {letter, '\0'};
    char caption[kCaptionSize];
    captionWithLabel(caption, sizeof caption, head, label, "%s");
    LPCSTR className = driveClassFor(type);
    if (className == nullptr) continue;
    HWND hwnd = CreateWindow(className, caption, WS_OVERLAPPED, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                             hwndMain, HMENU{}, hInstance, nullptr);
    if (hwnd == HWND{}) continue;
    SetStateField(hwnd, driveLetter, static_cast<WORD>(letter));
    SetStateField(hwnd, hwndLinked, 0);
    restoreWindowPlacement(hwnd);
    ShowWindow(hwnd, SW_SHOWMINIMIZED);
  }
}

LRESULT DISKPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return onCreate(hwnd, message, wParam, lParam);
    case WM_CLOSE: onClose(hwnd); return 0;
    case WM_QUERYOPEN: onOpenRequest(hwnd); return 0;
    case WM_NCRBUTTONDBLCLK: onUndelete(hwnd); return 0;
    case WM_DROPFILES: onDropFiles(hwnd, static_cast<HDROP>(wParam)); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
