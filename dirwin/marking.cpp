// Mark All, Delete Marked and the attribute toggles of a directory window's list.
#include "dirwin/marking.h"

#include <cstring>
#include <vector>

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"
#include "dirwin/layout.h"
#include "dirwin/statusbar.h"

namespace {

constexpr int kMessageSize = 400;  // a text and a path of up to 255 characters

// The window's list, locked; NULL (and *lphList 0) when it has none.
FileEntry* lockList(HWND hwnd, HGLOBAL* lphList, int* lpCount) {
  *lphList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  *lpCount = GetStateNumber(hwnd, fileCount);
  if (*lphList == HGLOBAL{}) return nullptr;
  return static_cast<FileEntry*>(GlobalLock(*lphList));
}

void refreshStatusText(HWND hwnd) {
  updateStatusText(hwnd);
  repaintStatusText(static_cast<HWND>(GetStateField(hwnd, hwndStatus)));
}

bool isParentEntry(const FileEntry* lpEntry) {
  return std::strstr(lpEntry->path, "..") != nullptr;
}

bool sameId(const FILEID& first, const FILEID& second) {
  return first == second;
}

// A folder that will not go is tried once more without its own settings file, which the
// program itself put there; what else it holds stays, and the folder with it.
void removeMarkedFolder(HWND hwnd, const FileEntry* lpEntry) {
  enterWindowDirectory(hwnd);
  if (_rmdir(lpEntry->path) == 0) return;
  char settingsFile[kMessageSize];
  wsprintf(settingsFile, "%s\\%s.ini", lpEntry->path, kProgramName);
  _unlink(settingsFile);
  if (_rmdir(lpEntry->path) == 0) return;
  MessageBeep(MB_ICONINFORMATION);
  char text[kMessageSize];
  wsprintf(text, "Unable To Remove %s", lpEntry->path);
  MessageBox(hwnd, text, "Sorry", MB_OK | MB_ICONINFORMATION);
}

void deleteMarkedFile(HWND hwnd, const FileEntry* lpEntry) {
  UINT attributes = 0;
  if (_dos_getfileattr(lpEntry->path, &attributes) == 0 && (attributes & _A_RDONLY) != 0) {
    MessageBeep(MB_ICONQUESTION);
    char text[kMessageSize];
    wsprintf(text, "%s Is Read Only.  Delete Anyway?", lpEntry->path);
    if (MessageBox(hwnd, text, "Warning", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    // The answer took time: the name must still hold the file the question named.
    if (!entryStillOnDisk(lpEntry)) {
      MessageBeep(MB_ICONHAND);
      return;
    }
    _dos_setfileattr(lpEntry->path, _A_NORMAL);
  }
  if (_unlink(lpEntry->path) == 0) return;
  // A file that stays keeps the protection and the bits it had.
  if ((attributes & _A_RDONLY) != 0)
    _dos_setfileattr(lpEntry->path, attributes & ~static_cast<UINT>(_A_SUBDIR | _A_VOLID));
  MessageBeep(MB_ICONINFORMATION);
  char text[kMessageSize];
  wsprintf(text, "Unable To Delete %s", lpEntry->path);
  MessageBox(hwnd, text, "Sorry", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void markAll(HWND hwnd) {
  HGLOBAL hList;
  int count;
  FileEntry* lpEntries = lockList(hwnd, &hList, &count);
  if (lpEntries == nullptr) return;
  for (int i = 0; i < count; ++i) {
    FileEntry* lpEntry = entryAt(lpEntries, i);
    if (!isParentEntry(lpEntry)) lpEntry->selected = 1;
  }
  GlobalUnlock(hList);
  InvalidateRect(hwnd, nullptr, TRUE);
  refreshStatusText(hwnd);
}

// A file system may hand a file made under a freed name the identity of the file deleted a
// moment before, so a file must also still have the size and the time of last write it was
// listed with; that also leaves a file written since the listing. A folder's time changes with
// what it holds, so a folder is known by its identity alone.
BOOL entryStillOnDisk(const FileEntry* lpEntry) {
  if (sameId(lpEntry->fileId, FILEID{})) return FALSE;
  FILEID now{};
  if (_dos_getpathid(lpEntry->path, &now) != 0 || !sameId(now, lpEntry->fileId)) return FALSE;
  if ((lpEntry->attributes & _A_SUBDIR) != 0) return TRUE;
  find_t found{};
  if (_dos_findfirst(lpEntry->path, _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH, &found) != 0)
    return FALSE;
  const bool unchanged = (found.attrib & _A_SUBDIR) == 0 && found.size == lpEntry->size &&
                         found.wr_date == lpEntry->date && found.wr_time == lpEntry->time;
  _dos_findclose(&found);
  return unchanged ? TRUE : FALSE;
}

BOOL listedEntryChanged(HWND hwnd, LPCSTR lpPath) {
  HGLOBAL hList;
  int count;
  const FileEntry* lpEntries = lockList(hwnd, &hList, &count);
  if (lpEntries == nullptr) return FALSE;
  BOOL changed = FALSE;
  for (int i = 0; i < count; ++i) {
    const FileEntry* lpEntry = entryAt(lpEntries, i);
    if (lstrcmpi(lpEntry->path, lpPath) != 0) continue;
    changed = entryStillOnDisk(lpEntry) ? FALSE : TRUE;
    break;
  }
  GlobalUnlock(hList);
  return changed;
}

namespace {

// A copy of the window's entry i, or FALSE when the window has no list or no such entry.
BOOL copyEntry(HWND hwnd, int i, FileEntry* lpEntry) {
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  const auto* lpEntries = hList != HGLOBAL{} ? static_cast<FileEntry*>(GlobalLock(hList)) : nullptr;
  if (lpEntries == nullptr) return FALSE;
  const BOOL found = i < GetStateNumber(hwnd, fileCount) ? TRUE : FALSE;
  if (found) *lpEntry = *entryAt(lpEntries, i);
  GlobalUnlock(hList);
  return found;
}

// Whether lpPath lies inside the folder lpFolder (at any depth).
bool insideFolder(LPCSTR lpPath, LPCSTR lpFolder) {
  const int length = lstrlen(lpFolder);
  if (lstrlen(lpPath) <= length || lpPath[length] != '\\') return false;
  char head[kEntryTextSize];
  lstrcpyn(head, lpPath, length + 1);
  return lstrcmpi(head, lpFolder) == 0;
}

void deleteMarkedEntry(HWND hwnd, const FileEntry* lpEntry) {
  if (!entryStillOnDisk(lpEntry)) {
    MessageBeep(MB_ICONHAND);
  } else if ((lpEntry->attributes & _A_SUBDIR) != 0) {
    removeMarkedFolder(hwnd, lpEntry);
  } else {
    deleteMarkedFile(hwnd, lpEntry);
  }
}

}  // namespace

// The list stays as it is while the walk runs: the window is reloaded only afterwards, and the
// message boxes and yields in between never rescan it. Each entry is copied before it is acted
// on, so that no pointer into the block lives across them. In Full Display an expanded folder's
// contents follow it in the list, so a marked folder waits until the walk has left what it
// holds: its contents go first and the folder, emptied, after them.
void deleteMarked(HWND hwnd) {
  HCURSOR hPrevious = SetCursor(waitCursor);
  std::vector<FileEntry> waitingFolders;
  auto removeFoldersLeft = [&](LPCSTR lpNextPath) {
    while (!waitingFolders.empty() && IsWindow(hwnd) &&
           (lpNextPath == nullptr || !insideFolder(lpNextPath, waitingFolders.back().path))) {
      deleteMarkedEntry(hwnd, &waitingFolders.back());
      waitingFolders.pop_back();
      Yield();
    }
  };
  FileEntry entry;
  for (int i = 0; IsWindow(hwnd) && copyEntry(hwnd, i, &entry); ++i) {
    removeFoldersLeft(entry.path);
    if (!IsWindow(hwnd)) break;
    if (entry.selected != 1 || isParentEntry(&entry)) continue;
    if ((entry.attributes & _A_SUBDIR) != 0) {
      waitingFolders.push_back(entry);
      continue;
    }
    deleteMarkedEntry(hwnd, &entry);
    Yield();
  }
  removeFoldersLeft(nullptr);
  SetCursor(hPrevious);
  if (!IsWindow(hwnd)) return;
  markFreeSpaceStale();
  refreshStatusText(hwnd);
}

void toggleAttribute(HWND, UINT bit) {
  UINT attributes = 0;
  if (_dos_getfileattr(sourcePath, &attributes) != 0) {
    MessageBeep(MB_ICONQUESTION);
    return;
  }
  // The directory bit is what the entry is, not an attribute to write back.
  attributes = (attributes ^ bit) & ~static_cast<UINT>(_A_SUBDIR | _A_VOLID);
  if (_dos_setfileattr(sourcePath, attributes) != 0) MessageBeep(MB_ICONQUESTION);
}
