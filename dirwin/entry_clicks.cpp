// handleEntryClick: a press, a double click or a right press in a directory window's client
// area turned into an action on the entry under the pointer, found by the rectangles the last
// paint stored. A press marks or un-marks the entry; a double click on a label starts the
// in-place rename, on a folder's picture opens the folder's window (in Full Display expands or
// collapses the folder), on a file's picture launches the file; a right press opens the entry's
// context menu, or the window's where no entry is.
#include <cstring>

#include "core/number_text.h"
#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"
#include "dirwin/layout.h"
#include "dirwin/rename_editor.h"
#include "dirwin/statusbar.h"
#include "filelist/filelist.h"
#include "flashback/flashback.h"
#include "options/launch.h"
#include "resources/command_ids.h"

namespace {

constexpr int kCaptionSize = 300;
constexpr int kMenuOffset = 4;  // a context menu opens this far left of and above the pointer

// The window's list, locked for one click; unlocked when the click is done with it.
struct LockedList {
  HGLOBAL hList{};
  FileEntry* lpEntries = nullptr;
  int count = 0;
  int first = 0;  // the first entry the last paint drew

  explicit LockedList(HWND hwnd) {
    hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
    if (hList == HGLOBAL{}) return;
    lpEntries = static_cast<FileEntry*>(GlobalLock(hList));
    if (lpEntries == nullptr) return;
    // Never walk past the block, whatever count the state block holds.
    count = GetStateNumber(hwnd, fileCount);
    const DWORD held = GlobalSize(hList) / static_cast<DWORD>(sizeof(FileEntry));
    if (count < 0) count = 0;
    if (static_cast<DWORD>(count) > held) count = static_cast<int>(held);
    first = GetStateNumber(hwnd, firstVisible);
    if (first < 0 || first > count) first = 0;
  }
  ~LockedList() { unlock(); }
  LockedList(const LockedList&) = delete;
  LockedList& operator=(const LockedList&) = delete;

  void unlock() {
    if (lpEntries != nullptr) GlobalUnlock(hList);
    lpEntries = nullptr;
  }
  FileEntry* at(int index) const { return entryAt(lpEntries, index); }
};

// Edges count as inside. A rectangle still at the origin belongs to an entry the last paint did
// not draw, which cannot be hit, not even at the window's top left pixel.
bool hits(const EntryRect& rect, POINT pt) {
  if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) return false;
  return pt.x >= rect.left && pt.x <= rect.right && pt.y >= rect.top && pt.y <= rect.bottom;
}

int labelUnder(const LockedList& list, POINT pt) {
  for (int i = list.first; i < list.count; ++i) {
    if (hits(list.at(i)->labelRect, pt)) return i;
  }
  return -1;
}

int entryUnder(const LockedList& list, POINT pt) {
  for (int i = list.first; i < list.count; ++i) {
    if (hits(list.at(i)->iconRect, pt) || hits(list.at(i)->labelRect, pt)) return i;
  }
  return -1;
}

bool isFolder(const FileEntry* lpEntry) {
  return (lpEntry->attributes & _A_SUBDIR) != 0;
}

bool renamingEntry(HWND hwnd, int index) {
  return renameEditor != HWND{} && IsWindow(renameEditor) && GetParent(renameEditor) == hwnd &&
         renameIndex == index;
}

// The mark flips and the label is drawn again at once, in the highlight colours when marked.
void toggleMark(HWND hwnd, FileEntry* lpEntry) {
  closeRenameEditor();
  lpEntry->selected = lpEntry->selected != 0 ? 0 : 1;
  HDC hdc = GetDC(hwnd);
  drawEntryLabel(hwnd, hdc, lpEntry);
  ReleaseDC(hwnd, hdc);
}

// ---- Opening folders -----------------------------------------------------------------------

// Full Display shows a folder's contents below it while its settings file marks it expanded;
// the rescan of Update Window lists or hides them. FALSE when the caption names no directory.
BOOL toggleExpansion(HWND hwnd, LPCSTR lpFolderPath) {
  char settings[kCaptionSize];
  char directory[kCaptionSize];
  if (windowIdentity(hwnd, directory, sizeof directory) == 0 ||
      windowSettingsPath(hwnd, settings, sizeof settings) == 0) {
    for (int beep = 0; beep < 3; ++beep) MessageBeep(MB_ICONHAND);
    return FALSE;
  }
  const BOOL expanded = readFullDisplayMark(settings, lpFolderPath);
  // A mark that cannot be written would leave the folder as it is with no word why.
  if (!writeFullDisplayMark(settings, lpFolderPath, !expanded)) MessageBeep(MB_ICONQUESTION);
  SendMessage(hwnd, WM_COMMAND, kCmdUpdateWindow, 0);
  return TRUE;
}

// The directory a folder entry opens: its path, or for ".." the window's own directory without
// its last component.
BOOL folderToOpen(HWND hwnd, const FileEntry* lpEntry, LPSTR lpDirectory, int cbDirectory) {
  if (std::strstr(lpEntry->path, "..") == nullptr) {
    lstrcpyn(lpDirectory, lpEntry->path, cbDirectory);
    return TRUE;
  }
  if (windowIdentity(hwnd, lpDirectory, cbDirectory) == 0) return FALSE;
  char* backslash = std::strrchr(lpDirectory, '\\');
  if (backslash == nullptr) return FALSE;  // a root has no parent
  *backslash = '\0';
  return TRUE;
}

// The folder's own window comes forward and is refreshed when it is open; otherwise it is opened
// (or found by its caption), recorded as a place, and linked to this entry so that closing it
// redraws the entry. A window that another window opened keeps its opener: its link stays
// where it was made, and a double click here finds it again by its caption.
void openFolder(HWND hwnd, int index, const FileEntry& entry) {
  if (entry.hwndOpen != HWND{} && IsWindow(entry.hwndOpen)) {
    BringWindowToTop(entry.hwndOpen);
    SendMessage(entry.hwndOpen, WM_COMMAND, kCmdUpdateWindow, 0);
    return;
  }
  char directory[kCaptionSize];
  if (!folderToOpen(hwnd, &entry, directory, sizeof directory)) return;
  HWND hwndFolder = openDirectoryWindow(directory, hwnd);
  if (hwndFolder == HWND{} || !IsWindow(hwnd)) return;
  recordFlashBackNow(directory, kFlashBackPlace);

  HWND hwndBefore = static_cast<HWND>(GetStateField(hwndFolder, hwndOpener));
  const bool linkFree = hwndBefore == HWND{} || hwndBefore == hwnd || !IsWindow(hwndBefore);
  // Opening ran other windows' messages: the entry is used only if it is still the same one.
  LockedList list(hwnd);
  if (list.lpEntries == nullptr || index >= list.count) return;
  FileEntry* lpEntry = list.at(index);
  if (lstrcmp(lpEntry->path, entry.path) != 0) return;
  HDC hdc = GetDC(hwnd);
  drawEntryPicture(hwnd, hdc, lpEntry);
  ReleaseDC(hwnd, hdc);
  if (!linkFree) return;
  lpEntry->hwndOpen = hwndFolder;
  SetStateField(hwndFolder, hwndOpener, static_cast<WORD>(hwnd));
  SetStateField(hwndFolder, openerIndex, static_cast<WORD>(index));
}

// ---- Context menus -------------------------------------------------------------------------

void showContextMenu(HWND hwnd, HMENU hPopup, POINT pt) {
  if (hPopup == HMENU{}) return;
  ClientToScreen(hwnd, &pt);
  TrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x - kMenuOffset, pt.y - kMenuOffset, 0,
                 hwnd, nullptr);
}

void setMenuLine(UINT id, LPCSTR lpText) {
  ModifyMenu(rightMenuPopup, id, MF_BYCOMMAND | MF_STRING, id, lpText);
}

void checkAttribute(UINT id, short attributes, short bit) {
  CheckMenuItem(rightMenuPopup, id, MF_BYCOMMAND | ((attributes & bit) != 0 ? MF_CHECKED : 0));
}

// The entry's size, "Created On" and its date and time on the entry menu's last three lines,
// and its attributes as check marks.
void fillEntryMenu(const FileEntry& entry) {
  char line[64];
  const DWORD size = isFolder(&entry) ? 0 : entry.size;
  if (size < 10000) {
    wsprintf(line, "Size: %s Bytes", groupThousands(size));
  } else {
    wsprintf(line, "Size: %s K", groupThousands(size / 1000));
  }
  setMenuLine(kCmdSizeLine, line);
  setMenuLine(kCmdCreatedOnLine, "Created On");
  const int hour = entry.time >> 11;
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  wsprintf(line, "%02d/%02d/%02d At %02d:%02d %cm", (entry.date >> 5) & 0x0F, entry.date & 0x1F,
           ((entry.date >> 9) + 80) % 100, twelve, (entry.time >> 5) & 0x3F,
           hour >= 12 ? 'p' : 'a');
  setMenuLine(kCmdDateLine, line);
  checkAttribute(kCmdArchive, entry.attributes, _A_ARCH);
  checkAttribute(kCmdReadOnly, entry.attributes, _A_RDONLY);
  checkAttribute(kCmdSystem, entry.attributes, _A_SYSTEM);
  checkAttribute(kCmdHidden, entry.attributes, _A_HIDDEN);
}

// The commands of the entry menu act on the entry (sourcePath) in the window's directory
// (targetPath).
void entryMenu(HWND hwnd, POINT pt, const FileEntry& entry) {
  closeRenameEditor();
  windowIdentity(hwnd, targetPath, sizeof targetPath);
  lstrcpyn(sourcePath, entry.path, sizeof sourcePath);
  fillEntryMenu(entry);
  showContextMenu(hwnd, rightMenuPopup, pt);
}

// The commands of the window menu act on the window's directory.
void windowMenu(HWND hwnd, POINT pt) {
  closeRenameEditor();
  windowIdentity(hwnd, sourcePath, sizeof sourcePath);
  lstrcpy(targetPath, sourcePath);
  showContextMenu(hwnd, rightMenu2Popup, pt);
}

// What a click on a hit entry does; FALSE when it ends the click without the status update.
BOOL actOnEntry(HWND hwnd, LockedList& list, int index, POINT pt, int code) {
  FileEntry* lpEntry = list.at(index);
  if (code == kClickPress) {
    toggleMark(hwnd, lpEntry);
    return TRUE;
  }
  // What follows runs other windows' messages: the list is let go first.
  const FileEntry entry = *lpEntry;
  list.unlock();
  if (code == kClickRight) {
    entryMenu(hwnd, pt, entry);
  } else if (!isFolder(&entry)) {
    launchCommand(hwnd, entry.path);  // a failure has been shown; nothing more to do
  } else if (GetStateNumber(hwnd, viewType) == kFullView) {
    return toggleExpansion(hwnd, entry.path);
  } else {
    openFolder(hwnd, index, entry);
  }
  return TRUE;
}

}  // namespace

void handleEntryClick(HWND hwnd, POINT pt, int code) {
  LockedList list(hwnd);
  if (list.lpEntries == nullptr) return;
  const int label = labelUnder(list, pt);
  if (label >= 0 && code == kClickPress && renamingEntry(hwnd, label)) return;
  if (label >= 0 && code == kClickDouble) {
    list.unlock();
    openRenameEditor(hwnd, label);
    return;
  }
  const int hit = entryUnder(list, pt);
  if (hit >= 0) {
    if (!actOnEntry(hwnd, list, hit, pt, code)) return;
  } else if (code == kClickRight) {
    list.unlock();
    windowMenu(hwnd, pt);
  }
  list.unlock();
  if (!IsWindow(hwnd)) return;
  updateStatusText(hwnd);
  repaintStatusText(static_cast<HWND>(GetStateField(hwnd, hwndStatus)));
}
