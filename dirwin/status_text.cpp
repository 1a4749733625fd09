// updateStatusText: the counts text of a directory window (files, folders, bytes, marked entries)
// and the free space of its drive, read once per drive until a scan makes it stale.
#include "core/number_text.h"
#include "core/state_block.h"
#include "dirwin/statusbar.h"
#include "filelist/file_entry.h"

int freeSpaceReads = 0;

namespace {

// The free-space suffix and the drive letter it was read for ('\0' for none).
char freeSpaceSuffix[48] = "";
char freeSpaceDrive = '\0';

struct ListCounts {
  LONG folders = 0;
  LONG markedFolders = 0;
  LONG files = 0;
  LONG markedFiles = 0;
  int64_t bytes = 0;  // 32767 files of up to 4 GB each pass 32 bits
  int64_t markedBytes = 0;
};

ListCounts countList(HGLOBAL hList, int count) {
  ListCounts counts;
  const auto* lpEntries = static_cast<const FileEntry*>(GlobalLock(hList));
  if (lpEntries == nullptr) return counts;
  for (int i = 0; i < count; ++i) {
    const FileEntry& entry = *entryAt(lpEntries, i);
    const bool marked = entry.selected != 0;
    if ((entry.attributes & _A_SUBDIR) != 0) {
      ++counts.folders;
      if (marked) ++counts.markedFolders;
    } else {
      const int64_t size = entry.size;
      ++counts.files;
      counts.bytes += size;
      if (marked) {
        ++counts.markedFiles;
        counts.markedBytes += size;
      }
    }
  }
  GlobalUnlock(hList);
  return counts;
}

void composeCounts(const ListCounts& c) {
  const bool anyMarked = c.markedFiles != 0 || c.markedFolders != 0;
  if (!anyMarked) {
    LPCSTR bytes = groupThousands(c.bytes);
    if (c.files == 0 && c.folders == 0) {
      lstrcpy(statusText, "No Files Or Folders");
    } else if (c.folders == 0) {
      wsprintf(statusText, "%ld File(s), %s Bytes Used", c.files, bytes);
    } else if (c.files == 0) {
      wsprintf(statusText, "%ld Folder(s), %s Bytes Used", c.folders, bytes);
    } else {
      wsprintf(statusText, "%ld File(s), %ld Folder(s), %s Bytes Used", c.files, c.folders, bytes);
    }
    return;
  }
  LPCSTR bytes = groupThousands(c.markedBytes);
  if (c.folders == 0) {
    wsprintf(statusText, "%ld Of %ld Selected File(s), %s Bytes", c.markedFiles, c.files, bytes);
  } else if (c.markedFolders == 0) {
    wsprintf(statusText, "%ld Of %ld Selected File(s), %s Bytes, %ld Folder(s)", c.markedFiles,
             c.files, bytes, c.folders);
  } else {
    wsprintf(statusText,
             "%ld Of %ld Selected File(s), %s Bytes, %ld Of %ld Folder(s) Also "
             "Selected",
             c.markedFiles, c.files, bytes, c.markedFolders, c.folders);
  }
}

// The drive's free space in thousands of bytes, read only when the drive differs from the one the
// suffix was read for.
void refreshFreeSpace(HWND hwnd) {
  char caption[2] = "";
  GetWindowText(hwnd, caption, sizeof caption);
  const char letter = AnsiUpper(caption[0]);
  if (letter == freeSpaceDrive) return;
  freeSpaceDrive = letter;
  // A drive that cannot tell its free space shows none, rather than the figure of the drive read
  // before it.
  freeSpaceSuffix[0] = '\0';
  if (letter < 'A' || letter > 'Z') return;
  ++freeSpaceReads;
  diskfree_t space{};
  if (_dos_getdiskfree(static_cast<UINT>(letter - 64), &space) != 0) return;
  // The product passes 32 bits on any disk of more than 4 GB free.
  const uint64_t freeBytes = static_cast<uint64_t>(space.avail_clusters) *
                             space.sectors_per_cluster * space.bytes_per_sector;
  wsprintf(freeSpaceSuffix, " (%s KB Free)",
           groupThousands(static_cast<int64_t>(freeBytes / 1000)));
}

}  // namespace

void markFreeSpaceStale() {
  freeSpaceDrive = '\0';
}

void updateStatusText(HWND hwnd) {
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  if (hList == HGLOBAL{}) {
    statusText[0] = '\0';
    return;
  }
  // Never walk past the block, whatever count the state block holds.
  int count = GetStateNumber(hwnd, fileCount);
  const DWORD held = GlobalSize(hList) / static_cast<DWORD>(sizeof(FileEntry));
  if (count < 0) count = 0;
  if (static_cast<DWORD>(count) > held) count = static_cast<int>(held);
  composeCounts(countList(hList, count));
  refreshFreeSpace(hwnd);
  const int used = lstrlen(statusText);
  lstrcpyn(statusText + used, freeSpaceSuffix, kStatusTextSize - used);
}
