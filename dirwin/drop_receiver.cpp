// receiveDroppedFiles: what a directory window does with the files dropped on it, from a drag
// between the program's windows, the host desktop or another program.
#include <cstring>

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "dirwin/drag.h"
#include "dirwin/statusbar.h"
#include "filelist/file_entry.h"
#include "fileops/fileops.h"
#include "options/launch.h"
#include "resources/command_ids.h"

namespace {

constexpr int kCaptionSize = 300;
constexpr int kDropPathSize = 256;
constexpr int kDestinationSize = 2 * kDropPathSize;  // a directory, a backslash and a name

// The part of a path after its last backslash.
LPCSTR fileNameOf(LPCSTR lpPath) {
  LPCSTR backslash = std::strrchr(lpPath, '\\');
  return backslash != nullptr ? backslash + 1 : lpPath;
}

void dropDirectoryEnds(LPSTR lpDirectory) {
  int length = lstrlen(lpDirectory);
  while (length > 0 && lpDirectory[length - 1] == '\\') lpDirectory[--length] = '\0';
}

// The directory a folder entry stands for: its path, or for ".." the parent of the directory
// the entry lies in.
void folderDirectory(LPCSTR lpEntryPath, LPSTR lpDirectory, int cbDirectory) {
  lstrcpyn(lpDirectory, lpEntryPath, cbDirectory);
  if (char* parent = std::strstr(lpDirectory, "\\..")) {
    *parent = '\0';
    if (char* backslash = std::strrchr(lpDirectory, '\\')) *backslash = '\0';
  }
  dropDirectoryEnds(lpDirectory);
}

void showStatus(HWND hwnd, LPCSTR lpFormat, LPCSTR lpPath) {
  wsprintf(statusText, lpFormat, lpPath);
  repaintStatusText(static_cast<HWND>(GetStateField(hwnd, hwndStatus)));
}

bool isDirectoryWindow(HWND hwnd) {
  if (hwnd == HWND{} || !IsWindow(hwnd)) return false;
  char className[32];
  GetClassName(hwnd, className, sizeof className);
  return lstrcmpi(className, kDirectoryClass) == 0;
}

}  // namespace

void reportDropResult(HWND hwnd, LPCSTR lpPath, WORD result) {
  if (result != kCopySourceUnreadable && result != kCopyDateUnreadable) return;
  MessageBeep(MB_ICONHAND);
  char text[kDestinationSize];
  wsprintf(text, "Unable To Read %s.\n\r\n\rNo copy was made.", lpPath);
  MessageBox(IsWindow(hwnd) ? hwnd : HWND{}, text, "Error", MB_OK | MB_ICONSTOP);
}

// The entry a drag outlined is read once, before the first file: a copy lets every window run,
// and a rescan meanwhile must not send the later files somewhere else. A program entry is
// started with each file; a folder entry takes them as copies, or moved when the drag said so;
// without one they are copied into the window's directory. The first copy that says stop ends
// the drop; then the window shows its new contents, and a source window that lost files by a
// move is refreshed too.
void receiveDroppedFiles(HWND hwnd, HDROP hDrop, HWND hwndSource) {
  DropTargetEntry target{};
  // A drop that came through a running copy's pump is refused whole, with a message.
  if (refuseWhileCopying(hwnd)) {
    takeDropTarget(hwnd, &target);
    DragFinish(hDrop);
    return;
  }
  HCURSOR hPrevious = SetCursor(waitCursor);
  char directory[kCaptionSize];
  if (windowIdentity(hwnd, directory, sizeof directory) == 0) {
    MessageBox(hwnd, "Oh Big Shit", "", MB_OK);
    GetWindowText(hwnd, directory, sizeof directory);
  }
  dropDirectoryEnds(directory);
  const BOOL onEntry = takeDropTarget(hwnd, &target);
  const BOOL onProgram = onEntry && target.kind != kKindFolder;
  const BOOL moving = onEntry && !onProgram && target.move;
  if (onEntry && !onProgram) folderDirectory(target.path, directory, sizeof directory);
  BOOL moved = FALSE;

  const UINT count = DragQueryFile(hDrop, 0xFFFF, nullptr, 0);
  // The files come from the same few directories: they stay open for the whole drop.
  _dos_keepwalks(TRUE);
  for (UINT i = 0; i < count; ++i) {
    char path[kDropPathSize];
    // A path longer than a DOS path would come out cut, perhaps into the name of another
    // file: it is passed over.
    const UINT length = DragQueryFile(hDrop, i, nullptr, 0);
    if (length == 0 || length >= sizeof path) {
      MessageBeep(MB_ICONQUESTION);
      continue;
    }
    DragQueryFile(hDrop, i, path, sizeof path);
    if (onProgram) {
      char commandLine[kDestinationSize];
      wsprintf(commandLine, "%s %s", target.path, path);
      showStatus(hwnd, "Starting %s", path);
      launchCommand(hwnd, commandLine);
    } else {
      char destination[kDestinationSize];
      wsprintf(destination, "%s\\%s", directory, fileNameOf(path));
      showStatus(hwnd, "Receiving %s", path);
      const WORD result = moving ? moveItem(path, destination) : copyItem(path, destination);
      reportDropResult(hwnd, path, result);
      if (result != kCopyGoOn) break;
      moved = moved || moving;
    }
    // A copy lets every window run between its blocks; this one may have been closed.
    if (!IsWindow(hwnd)) break;
  }
  _dos_keepwalks(FALSE);
  DragFinish(hDrop);
  if (IsWindow(hwnd)) reloadWindow(hwnd);
  if (moved && hwndSource != hwnd && isDirectoryWindow(hwndSource))
    PostMessage(hwndSource, WM_COMMAND, kCmdUpdateWindow, 0);
  SetCursor(hPrevious);
}
