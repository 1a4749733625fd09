// unmarkAll and hasMarkedFiles: the marks of a whole directory window's list.
#include "dirwin/marks.h"

#include "core/state_block.h"
#include "dirwin/layout.h"
#include "dirwin/statusbar.h"
#include "filelist/file_entry.h"

namespace {

// The entries of the list, never more than its block holds, whatever count the state block says.
int entriesHeld(HWND hwnd, HGLOBAL hList) {
  int count = GetStateNumber(hwnd, fileCount);
  const DWORD held = GlobalSize(hList) / static_cast<DWORD>(sizeof(FileEntry));
  if (count < 0) count = 0;
  if (static_cast<DWORD>(count) > held) count = static_cast<int>(held);
  return count;
}

}  // namespace

void unmarkAll(HWND hwnd) {
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  auto* lpEntries = hList != HGLOBAL{} ? static_cast<FileEntry*>(GlobalLock(hList)) : nullptr;
  if (lpEntries == nullptr) return;
  const int count = entriesHeld(hwnd, hList);
  HDC hdc{};
  for (int i = 0; i < count; ++i) {
    FileEntry* lpEntry = entryAt(lpEntries, i);
    if (lpEntry->selected != 1) continue;
    lpEntry->selected = 0;
    // An entry the last paint did not draw has its rectangle at the origin: nothing to redraw.
    if (lpEntry->labelRect.left == 0 && lpEntry->labelRect.top == 0) continue;
    if (hdc == HDC{}) hdc = GetDC(hwnd);
    drawEntryLabel(hwnd, hdc, lpEntry);
  }
  if (hdc != HDC{}) ReleaseDC(hwnd, hdc);
  GlobalUnlock(hList);
  updateStatusText(hwnd);
  repaintStatusText(static_cast<HWND>(GetStateField(hwnd, hwndStatus)));
}

BOOL hasMarkedFiles(HWND hwnd) {
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  const auto* lpEntries =
      hList != HGLOBAL{} ? static_cast<const FileEntry*>(GlobalLock(hList)) : nullptr;
  if (lpEntries == nullptr) return FALSE;
  const int count = entriesHeld(hwnd, hList);
  BOOL found = FALSE;
  for (int i = 0; i < count && !found; ++i) {
    const FileEntry* lpEntry = entryAt(lpEntries, i);
    found = lpEntry->selected == 1 && (lpEntry->attributes & _A_SUBDIR) == 0;
  }
  GlobalUnlock(hList);
  return found;
}
