// copyFile: one file's contents from a source path to a destination path, block by block, with
// the source's date, time and archive bit carried over; the prompts before overwriting and
// after a failed create or write; and the message pump that keeps the program alive between
// blocks.
#include <cstring>

#include "core/number_text.h"
#include "core/program.h"
#include "fileops/fileops.h"

WORD copyAbortState = 0;
CopyProgressProc copyProgressProc = nullptr;

namespace {

constexpr int kPromptSize = 1024;
constexpr int kPathSize = 256;  // a DOS path of up to 255 characters
constexpr int kDescriptionSize = 96;

// One copy at a time: the pump lets other windows run, and a drop that arrives meanwhile must
// not start a second copy over the shared state.
bool copyRunning = false;

// What one copy holds, so that every ending releases the same things.
struct CopyJob {
  LPCSTR lpSource;
  LPCSTR lpDestination;
  // The DOS path of the file this copy made: the destination as named, or, where another long
  // name holds that alias, the one the copy got under its source's long name.
  char made[kPathSize] = "";
  HFILE hSource = HFILE_ERROR;
  HFILE hDestination = HFILE_ERROR;
  bool createdDestination = false;  // the destination is a file this copy made
  HGLOBAL hBuffer{};
  DWORD size = 0;
};

void closeFiles(CopyJob* lpJob) {
  if (lpJob->hDestination != HFILE_ERROR) _lclose(lpJob->hDestination);
  if (lpJob->hSource != HFILE_ERROR) _lclose(lpJob->hSource);
  lpJob->hDestination = lpJob->hSource = HFILE_ERROR;
  if (lpJob->hBuffer != HGLOBAL{}) GlobalFree(lpJob->hBuffer);
  lpJob->hBuffer = HGLOBAL{};
}

// Closes everything and removes the destination, but only a destination this copy made: a file
// that was there before (one that could not be deleted, the source itself) is never touched.
void abandonCopy(CopyJob* lpJob) {
  closeFiles(lpJob);
  if (lpJob->createdDestination) _unlink(lpJob->made);
  lpJob->createdDestination = false;
}

void report(const CopyJob* lpJob, CopyStage stage, DWORD done, int percent) {
  if (copyProgressProc != nullptr)
    copyProgressProc(lpJob->lpSource, lpJob->lpDestination, stage, done, lpJob->size, percent);
}

// The directory entry of a path: date, time, size and attributes, hidden and system files too.
bool findEntry(LPCSTR lpPath, find_t* lpFound) {
  UINT error = _dos_findfirst(lpPath, _A_RDONLY | _A_HIDDEN | _A_SYSTEM, lpFound);
  _dos_findclose(lpFound);
  return error == DOSERR_NONE;
}

// Whether the path names the open file itself, under whatever name: the same path written
// otherwise, a linked folder, a drive whose root overlaps another, a hard link.
bool sameFile(HFILE hFile, LPCSTR lpPath) {
  FILEID open{}, named{};
  return _dos_getfileid(hFile, &open) == DOSERR_NONE &&
         _dos_getpathid(lpPath, &named) == DOSERR_NONE && open == named;
}

int askUser(LPCSTR lpText, LPCSTR lpCaption, UINT style) {
  MessageBeep(MB_ICONQUESTION);
  return MessageBox(HWND{}, lpText, lpCaption, style);
}

// The destination exists as lpExisting, the file that would really be replaced: the user
// chooses. kCopyGoOn with *lpProceed to go on (the old file is deleted; when that fails the
// create below refuses), or the result that ends this file.
WORD confirmOverwrite(const CopyJob* lpJob, LPCSTR lpExisting, const find_t* lpOld,
                      bool* lpProceed) {
  *lpProceed = false;
  find_t source{};
  if (!findEntry(lpJob->lpSource, &source)) {
    source.wr_date = source.wr_time = 0;
    source.size = lpJob->size;
  }
  char oldLine[kDescriptionSize], newLine[kDescriptionSize];
  describeFileForPrompt(lpOld->wr_date, lpOld->wr_time, lpOld->size, oldLine, sizeof oldLine);
  describeFileForPrompt(source.wr_date, source.wr_time, source.size, newLine, sizeof newLine);
  char text[kPromptSize];
  wsprintf(text,
           "Overwrite %s\n\r\n\r%s\n\r\n\r         With\n\r\n\r%s\n\r\n\r%s\n\r\n\rYes to "
           "Overwrite, No To SKIP, Cancel To Stop Copying",
           lpExisting, oldLine, lpJob->lpSource, newLine);
  switch (askUser(text, "Copy Warning", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: return kCopyOverwriteCancelled;
    case IDNO: return kCopyGoOn;
    default:
      _unlink(lpExisting);
      *lpProceed = true;
      return kCopyGoOn;
  }
}

// Makes the destination as a new file, under the source's long name when it is named by the
// source's DOS name, with the source's read and run permissions. When it cannot be made the
// user chooses: Yes goes on without a destination (the first write then fails and says so), No
// skips, Cancel stops.
WORD createDestination(CopyJob* lpJob, bool* lpProceed) {
  *lpProceed = true;
  HFILE hFile = HFILE_ERROR;
  // Never _lcreat: it would empty an existing file in place, and a file the overwrite could
  // not delete, or one that appeared meanwhile, must keep its contents.
  if (_dos_creatfrom(lpJob->hSource, lpJob->lpDestination, _A_NORMAL, &hFile) == DOSERR_NONE) {
    lpJob->hDestination = hFile;
    lpJob->createdDestination = true;
    if (_dos_destination(lpJob->hSource, lpJob->lpDestination, lpJob->made, sizeof lpJob->made) !=
        DOSERR_NONE) {
      lstrcpyn(lpJob->made, lpJob->lpDestination, sizeof lpJob->made);
    }
    return kCopyGoOn;
  }
  char text[kPromptSize];
  wsprintf(text,
           "Create File %s Error.  \n\r\n\rYes to Overwrite, No To SKIP, Cancel To Stop Copying",
           lpJob->lpDestination);
  switch (askUser(text, "Warning", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: *lpProceed = false; return kCopyStopped;
    case IDNO: *lpProceed = false; return kCopyGoOn;
    default: return kCopyGoOn;
  }
}

// The copy is whole: the destination gets the source's date and time and its archive bit
// alone, then both files are closed.
void finishDestination(CopyJob* lpJob, UINT date, UINT time) {
  UINT attributes = 0;
  if (_dos_getfileattr(lpJob->lpSource, &attributes) != DOSERR_NONE) attributes = _A_ARCH;
  if (lpJob->hDestination != HFILE_ERROR) _dos_setftime(lpJob->hDestination, date, time);
  closeFiles(lpJob);
  if (lpJob->createdDestination) _dos_setfileattr(lpJob->made, attributes & _A_ARCH);
}

// A write that did not write everything (a full disk): the partial copy goes, and the user
// chooses whether the caller goes on with its next file.
WORD writeFailed(CopyJob* lpJob) {
  abandonCopy(lpJob);
  MessageBeep(MB_ICONHAND);
  char text[kPromptSize];
  wsprintf(text,
           "Unable To Write %s.\n\r\n\rIs The Disk Full?\n\r\n\rOK to Continue, Cancel To Stop "
           "Copying",
           lpJob->createdDestination ? lpJob->made : lpJob->lpDestination);
  return MessageBox(HWND{}, text, "Error", MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL ? kCopyStopped
                                                                                      : kCopyGoOn;
}

// The blocks of a source with contents. Every ending closes both files and frees the buffer.
WORD copyBlocks(CopyJob* lpJob, UINT date, UINT time, BOOL* lpCompleted) {
  const DWORD bufferSize = lpJob->size < kCopyBlockSize ? lpJob->size : kCopyBlockSize;
  HCURSOR hPrevious = SetCursor(waitCursor);
  copyAbortState = 0;
  pumpCopyMessages();
  SetCursor(hPrevious);
  lpJob->hBuffer = GlobalAlloc(GHND, bufferSize);
  if (lpJob->hBuffer == HGLOBAL{}) {
    abandonCopy(lpJob);
    MessageBeep(MB_ICONHAND);
    return kCopyNoMemory;
  }
  report(lpJob, kCopyReading, 0, 0);
  DWORD total = 0;
  while (pumpCopyMessages()) {
    void* lpBuffer = GlobalLock(lpJob->hBuffer);
    LONG count = lpBuffer != nullptr
                     ? _hread(lpJob->hSource, lpBuffer, static_cast<LONG>(bufferSize))
                     : HFILE_ERROR;
    GlobalUnlock(lpJob->hBuffer);
    // A failed read, or a source that ends before the size it had when the copy began (it was
    // cut meanwhile), leaves no copy that could be taken for the whole file.
    if (count == HFILE_ERROR || (count == 0 && total < lpJob->size)) {
      abandonCopy(lpJob);
      MessageBeep(MB_ICONHAND);
      return kCopyReadFailed;
    }
    if (count == 0) {
      report(lpJob, kCopyDone, total, 100);
      finishDestination(lpJob, date, time);
      Yield();
      if (lpCompleted != nullptr) *lpCompleted = lpJob->createdDestination;
      return kCopyGoOn;
    }
    total += static_cast<DWORD>(count);
    report(lpJob, kCopyWriting, total, 0);
    if (!pumpCopyMessages()) break;
    lpBuffer = GlobalLock(lpJob->hBuffer);
    LONG written = lpJob->hDestination != HFILE_ERROR && lpBuffer != nullptr
                       ? _hwrite(lpJob->hDestination, lpBuffer, count)
                       : HFILE_ERROR;
    GlobalUnlock(lpJob->hBuffer);
    if (written != count) return writeFailed(lpJob);
    const int percent =
        static_cast<int>(static_cast<float>(total) / static_cast<float>(lpJob->size) * 100.0f);
    report(lpJob, kCopyReading, total, percent);
  }
  // Stopped by the user: the partial copy goes.
  abandonCopy(lpJob);
  return copyAbortState >= 2 ? kCopyCancelled : kCopyGoOn;
}

WORD runCopy(CopyJob* lpJob, BOOL* lpCompleted) {
  find_t existing{};
  if (!findEntry(lpJob->lpSource, &existing)) return kCopySourceUnreadable;
  lpJob->hSource = _lopen(lpJob->lpSource, OF_READ | OF_SHARE_DENY_WRITE);
  if (lpJob->hSource == HFILE_ERROR) return kCopySourceUnreadable;
  UINT date = 0, time = 0;
  if (_dos_getftime(lpJob->hSource, &date, &time) != DOSERR_NONE) {
    closeFiles(lpJob);
    return kCopyDateUnreadable;
  }
  lpJob->size = existing.size;

  // The file a copy to the destination would replace: the one of the source's own name there.
  char replaced[kPathSize];
  if (_dos_destination(lpJob->hSource, lpJob->lpDestination, replaced, sizeof replaced) ==
          DOSERR_NONE &&
      findEntry(replaced, &existing)) {
    // Copying a file onto itself, under any of its names, would delete it at the overwrite's
    // Yes; nothing is done.
    if (sameFile(lpJob->hSource, replaced)) {
      closeFiles(lpJob);
      return kCopyGoOn;
    }
    bool proceed = false;
    WORD result = confirmOverwrite(lpJob, replaced, &existing, &proceed);
    if (!proceed) {
      closeFiles(lpJob);
      return result;
    }
  }
  bool proceed = false;
  WORD result = createDestination(lpJob, &proceed);
  if (!proceed) {
    closeFiles(lpJob);
    return result;
  }
  if (lpJob->size == 0) {
    finishDestination(lpJob, date, time);
    if (lpCompleted != nullptr) *lpCompleted = lpJob->createdDestination;
    return kCopyGoOn;
  }
  return copyBlocks(lpJob, date, time, lpCompleted);
}

}  // namespace

void describeFileForPrompt(WORD date, WORD time, DWORD size, LPSTR lpText, int cbText) {
  const int month = (date >> 5) & 0x0F;
  const int day = date & 0x1F;
  const int year = ((date >> 9) + 80) % 100;
  const int hour = time >> 11;
  const int minute = (time >> 5) & 0x3F;
  int hour12 = hour % 12;
  if (hour12 == 0) hour12 = 12;
  char text[kDescriptionSize];
  wsprintf(text, "Created on:%2.2d/%02.2d/%02.2d At %2.2d:%02.2d %cm  %s Bytes", month, day, year,
           hour12, minute, hour < 12 ? 'a' : 'p', groupThousands(static_cast<int64_t>(size)));
  lstrcpyn(lpText, text, cbText);
}

BOOL pumpCopyMessages() {
  MSG msg;
  while (copyAbortState == 0 && PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The end of the run belongs to the main loop, which must still see it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return copyAbortState == 0;
}

WORD copyFile(LPCSTR lpSource, LPCSTR lpDestination, BOOL* lpCompleted) {
  if (lpCompleted != nullptr) *lpCompleted = FALSE;
  if (copyRunning) {
    MessageBeep(MB_ICONQUESTION);
    return kCopyBusy;
  }
  copyRunning = true;
  CopyJob job;
  job.lpSource = lpSource;
  job.lpDestination = lpDestination;
  WORD result = runCopy(&job, lpCompleted);
  copyRunning = false;
  return result;
}
