// The file list's block: making it, growing it by one entry or many, and releasing it with the
// pictures its entries own.
#include "filelist/file_entry.h"

#include <cstring>

#include "core/program.h"
#include "core/state_block.h"

// Handles the global memory block behind a window's file list and decides which entry pictures
// must be deleted with it. The marks found in a path feed the ownership test, and the release walk
// applies that test to each entry before the block is freed. Growing may return a different
// handle, so callers go on with the returned one.
WORD programMarks(LPCSTR lpPath) {
  struct Mark {
    char text[4];
    WORD bit;
  };
  static constexpr Mark kMarks[] = {{"com", kMarkCom}, {"bat", kMarkBat}, {"dll", kMarkDll},
                                    {"exe", kMarkExe}, {"drv", kMarkDrv}, {"cpl", kMarkCpl},
                                    {"386", kMark386}};
  WORD marks = 0;
  for (const char* dot = std::strchr(lpPath, '.'); dot != nullptr;
       dot = std::strchr(dot + 1, '.')) {
    // Fewer than three characters follow this dot, so no later dot can have three either, and the
    // search ends.
    if (dot[1] == '\0' || dot[2] == '\0' || dot[3] == '\0') break;
    for (const Mark& mark : kMarks) {
      // Marks accumulate over the dots: "a.com\b.exe" gives 0x01 | 0x08 = 0x09.
      if (dot[1] == mark.text[0] && dot[2] == mark.text[1] && dot[3] == mark.text[2])
        marks |= mark.bit;
    }
  }
  return marks;
}

BOOL entryOwnsPicture(const FileEntry* lpEntry) {
  if ((lpEntry->attributes & _A_SUBDIR) != 0) return FALSE;
  // ".com" and ".bat" are tested first: b.exe inside a folder a.com shows the shared picture.
  WORD marks = programMarks(lpEntry->path);
  if ((marks & kRunnableMarks) != 0 || (marks & kIconProgramMarks) == 0) return FALSE;
  // The entry does not record its picture's size, so the shared program picture of every size is
  // compared.
  for (int size = 0; size < kPictureSizeCount; ++size) {
    if (lpEntry->hBitmap == sharedPictures[size][kFileEIcon]) return FALSE;
  }
  return TRUE;
}

HGLOBAL createFileList() {
  // One byte rather than none, because a moveable block of zero bytes has no memory to lock.
  return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
}

HGLOBAL growFileList(HGLOBAL hList, int count) {
  return growFileListBy(hList, count, 1);
}

HGLOBAL growFileListBy(HGLOBAL hList, int count, int added) {
  DWORD bytes = static_cast<DWORD>(count + added) * static_cast<DWORD>(sizeof(FileEntry));
  return GlobalReAlloc(hList, bytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
}

void releaseFileList(HGLOBAL hList, int count) {
  if (hList == HGLOBAL{}) return;
  if (count > 0) {
    if (auto* lpList = static_cast<FileEntry*>(GlobalLock(hList))) {
      // Never walk past the block, whatever count the caller was given.
      DWORD held = GlobalSize(hList) / static_cast<DWORD>(sizeof(FileEntry));
      // A new one-byte block holds 0 whole entries, so nothing is walked.
      int walk = static_cast<DWORD>(count) < held ? count : static_cast<int>(held);
      for (int i = 0; i < walk; ++i) {
        FileEntry* lpEntry = entryAt(lpList, i);
        if (lpEntry->hBitmap == HBITMAP{} || !entryOwnsPicture(lpEntry)) continue;
        if (!DeleteObject(lpEntry->hBitmap))
          MessageBox(HWND{}, "free file list icons", lpEntry->path, MB_OK);
        lpEntry->hBitmap = HBITMAP{};
      }
      GlobalUnlock(hList);
    }
  }
  // GlobalFree gives 0 on success and the handle itself on failure.
  HGLOBAL rc = GlobalFree(hList);
  if (rc != HGLOBAL{}) {
    char text[64];
    wsprintf(text, "hFileList = %ld, rc=%ld", static_cast<WORD>(hList), static_cast<WORD>(rc));
    MessageBox(HWND{}, text, "hFileList Free Failed", MB_OK);
  }
}

void releaseWindowFileList(HWND hwnd) {
  // Handle and count are read before both fields are cleared.
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  int count = GetStateNumber(hwnd, fileCount);
  SetStateField(hwnd, hFileList, 0);
  SetStateField(hwnd, fileCount, 0);
  releaseFileList(hList, count);
}
