// copyFile: one file's contents from a source path to a destination path, block by block with
// the progress dialog, the source's date, time and archive bit carried over; the prompts before
// overwriting and after a failed create or write.
#include <cstdint>
#include <cstring>

#include "core/number_text.h"
#include "core/program.h"
#include "fileops/copy_engine.h"

namespace {

constexpr int kPromptSize = 1024;
constexpr int kPathSize = 256;  // a DOS path of up to 255 characters
constexpr int kDescriptionSize = 96;
constexpr DWORD kFrameMilliseconds = 16;  // a display frame at 60 Hz

// What one copy holds, so that every ending releases the same things.
struct CopyJob {
  LPCSTR lpSource;
  LPCSTR lpDestination;
  CopyRequest request;
  find_t source{};  // the source's directory entry
  HFILE hSource = HFILE_ERROR;
  // The new file, without a name until it holds the whole source; 0 after Yes at the
  // create-error prompt, when there is nothing to write to.
  HFILE hDestination = HFILE_ERROR;
  bool replace = false;  // the new file replaces the file of its name, as the user agreed
  HGLOBAL hBuffer{};
  DWORD size = 0;
};

// Closes both files and frees the buffer. A new file that was not named yet goes with it.
void closeFiles(CopyJob* lpJob) {
  if (lpJob->hDestination != HFILE_ERROR) _lclose(lpJob->hDestination);
  if (lpJob->hSource != HFILE_ERROR) _lclose(lpJob->hSource);
  lpJob->hDestination = lpJob->hSource = HFILE_ERROR;
  if (lpJob->hBuffer != HGLOBAL{}) GlobalFree(lpJob->hBuffer);
  lpJob->hBuffer = HGLOBAL{};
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
// chooses. kCopyGoOn with *lpProceed to go on (the copy then replaces the old file when it is
// complete), or the result that ends this file.
WORD confirmOverwrite(CopyJob* lpJob, LPCSTR lpExisting, const find_t* lpOld, bool* lpProceed) {
  *lpProceed = false;
  char text[kPromptSize];
  formatReplacePrompt(lpExisting, lpOld, lpJob->lpSource, &lpJob->source, text, sizeof text);
  switch (askUser(text, "Copy Warning", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: return kCopyOverwriteCancelled;
    case IDNO: return kCopyGoOn;
    default: *lpProceed = true; return kCopyGoOn;
  }
}

// Makes the new file, under the source's long name when it is named by the source's DOS name,
// with the source's read and run permissions; a read-only file of that name cannot be
// replaced. When it cannot be made the user chooses: Yes goes on without a destination (the
// first write then fails and says so), No skips, Cancel stops.
WORD createDestination(CopyJob* lpJob, bool readOnlyThere, bool* lpProceed) {
  *lpProceed = true;
  HFILE hFile = HFILE_ERROR;
  if (!readOnlyThere &&
      _dos_creatunnamed(lpJob->hSource, lpJob->lpDestination, &hFile) == DOSERR_NONE) {
    lpJob->hDestination = hFile;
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

// The copy is whole: the new file gets the source's date and time, its archive bit alone and
// its name (over the old file when the user agreed), is written through to the disk when a
// move asks it, and both files are closed. False when it could not be named: nothing is left.
bool finishDestination(CopyJob* lpJob, UINT date, UINT time) {
  bool named = false;
  if (lpJob->hDestination != HFILE_ERROR) {
    _dos_setftime(lpJob->hDestination, date, time);
    named = _dos_namefile(lpJob->hDestination, static_cast<BYTE>(lpJob->source.attrib) & _A_ARCH,
                          lpJob->replace) == DOSERR_NONE;
    if (named && lpJob->request.commit) named = _dos_commit(lpJob->hDestination) == DOSERR_NONE;
  }
  closeFiles(lpJob);
  return named;
}

// A write that did not write everything (a full disk), or a copy that could not be named:
// nothing of it stays, the old file is as it was, and the user chooses whether the caller goes
// on with its next file.
WORD writeFailed(CopyJob* lpJob) {
  closeFiles(lpJob);
  closeCopyProgress();
  MessageBeep(MB_ICONHAND);
  char text[kPromptSize];
  wsprintf(text,
           "Unable To Write %s.\n\r\n\rIs The Disk Full?\n\r\n\rOK to Continue, Cancel To Stop "
           "Copying",
           lpJob->lpDestination);
  return MessageBox(HWND{}, text, "Error", MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL ? kCopyStopped
                                                                                      : kCopyGoOn;
}

// A read that failed, or a source that ended before the size it had when the copy began (it
// was cut meanwhile): no copy that could be taken for the whole file is made.
WORD readFailed(CopyJob* lpJob) {
  closeFiles(lpJob);
  closeCopyProgress();
  MessageBeep(MB_ICONHAND);
  char text[kPromptSize];
  wsprintf(text, "Unable To Read %s.\n\r\n\rNo copy was made.", lpJob->lpSource);
  MessageBox(HWND{}, text, "Error", MB_OK | MB_ICONSTOP);
  return kCopyReadFailed;
}

// The blocks of a source with contents, with the progress dialog. Every ending closes both
// files, frees the buffer and destroys the dialog.
WORD copyBlocks(CopyJob* lpJob, UINT date, UINT time, BOOL* lpCompleted) {
  const DWORD bufferSize = lpJob->size < kCopyBlockSize ? lpJob->size : kCopyBlockSize;
  HCURSOR hPrevious = SetCursor(waitCursor);
  copyAbortState = 0;
  if (openCopyProgress() == HWND{}) {
    SetCursor(hPrevious);
    MessageBeep(MB_ICONHAND);
    MessageBox(HWND{}, "Unable To Create Copy Abort Window", "", MB_OK | MB_ICONSTOP);
    closeFiles(lpJob);
    return kCopyStopped;
  }
  // The dialog is painted once its texts are set, at the first block: painted now, with its
  // texts still empty, it would be painted again before the screen could show it.
  pumpCopyInput();
  SetCursor(hPrevious);
  lpJob->hBuffer = GlobalAlloc(GHND, bufferSize);
  if (lpJob->hBuffer == HGLOBAL{}) {
    closeFiles(lpJob);
    closeCopyProgress();
    MessageBeep(MB_ICONHAND);
    char text[kPromptSize];
    wsprintf(text, "Not Enough Memory To Copy %s.", lpJob->lpSource);
    MessageBox(HWND{}, text, "Error", MB_OK | MB_ICONSTOP);
    return kCopyNoMemory;
  }
  showCopyPaths(lpJob->lpSource, lpJob->lpDestination, static_cast<BYTE>(lpJob->source.attrib));
  report(lpJob, kCopyReading, 0, 0);
  // Counted in 64 bits: a file beyond 4 GB shows its size as 0xFFFFFFFF and is read to its end.
  uint64_t total = 0;
  auto shown = [&] { return static_cast<DWORD>(total < lpJob->size ? total : lpJob->size); };
  int percentShown = -1;  // "0%" stands until the first block is written
  // One turn of the message loop a block, before its read: the user's Stop or Cancel is seen
  // there and other windows take their input. The windows are painted when the percentage
  // changed and otherwise at most once a display frame: a screen shows no more, and painting
  // the dialog's texts at each block would cost a fast disk a tenth of its speed.
  bool paint = true;
  DWORD paintedAt = 0;
  while (paint ? pumpCopyMessages() : pumpCopyInput()) {
    if (paint) {
      // The system's turn after the dialog painted its percentage: what was painted reaches
      // the screen while the copy runs, not only when it ends.
      Yield();
      paintedAt = GetTickCount();
    }
    void* lpBuffer = GlobalLock(lpJob->hBuffer);
    LONG count = lpBuffer != nullptr
                     ? _hread(lpJob->hSource, lpBuffer, static_cast<LONG>(bufferSize))
                     : HFILE_ERROR;
    GlobalUnlock(lpJob->hBuffer);
    if (count == HFILE_ERROR || (count == 0 && total < lpJob->size)) return readFailed(lpJob);
    if (count == 0) {
      showCopyStage("100%", "Done");
      report(lpJob, kCopyDone, shown(), 100);
      const bool named = finishDestination(lpJob, date, time);
      // Written whole, but it could not take its name (the directory went meanwhile, a file of
      // that name appeared or became read-only): told as a write that failed.
      if (!named) return writeFailed(lpJob);
      closeCopyProgress();
      Yield();
      if (lpCompleted != nullptr) *lpCompleted = TRUE;
      return kCopyGoOn;
    }
    total += static_cast<uint64_t>(count);
    showCopyStage(nullptr, "Writing");
    report(lpJob, kCopyWriting, shown(), 0);
    if (copyAbortState != 0) break;
    lpBuffer = GlobalLock(lpJob->hBuffer);
    LONG written = lpJob->hDestination != HFILE_ERROR && lpBuffer != nullptr
                       ? _hwrite(lpJob->hDestination, lpBuffer, count)
                       : HFILE_ERROR;
    GlobalUnlock(lpJob->hBuffer);
    if (written != count) return writeFailed(lpJob);
    const int percent =
        static_cast<int>(static_cast<float>(shown()) / static_cast<float>(lpJob->size) * 100.0f);
    // The percentage is set again only when it changes: the same text would only be painted
    // again.
    char text[32];
    wsprintf(text, "%d%% Complete", percent);
    showCopyStage(percent != percentShown ? text : nullptr, "Reading");
    paint = percent != percentShown || GetTickCount() - paintedAt >= kFrameMilliseconds;
    percentShown = percent;
    report(lpJob, kCopyReading, shown(), percent);
  }
  // Stopped by the user: the partial copy goes with its file.
  closeFiles(lpJob);
  closeCopyProgress();
  return copyAbortState >= 2 ? kCopyCancelled : kCopyGoOn;
}

WORD runCopy(CopyJob* lpJob, BOOL* lpCompleted) {
  if (lpJob->request.lpSourceEntry != nullptr) {
    lpJob->source = *lpJob->request.lpSourceEntry;
  } else if (!findEntry(lpJob->lpSource, &lpJob->source)) {
    return kCopySourceUnreadable;
  }
  lpJob->hSource = _lopen(lpJob->lpSource, OF_READ | OF_SHARE_DENY_WRITE);
  if (lpJob->hSource == HFILE_ERROR) return kCopySourceUnreadable;
  UINT date = 0, time = 0;
  if (_dos_getftime(lpJob->hSource, &date, &time) != DOSERR_NONE) {
    closeFiles(lpJob);
    return kCopyDateUnreadable;
  }
  lpJob->size = lpJob->source.size;

  // The new file is made first, without a name, so nothing of it shows: when the name it is to
  // take is free there is nothing to ask, and the directory is not searched again.
  HFILE hMade = HFILE_ERROR;
  if (_dos_creatunnamed(lpJob->hSource, lpJob->lpDestination, &hMade) == DOSERR_NONE &&
      _dos_namefree(hMade) == DOSERR_NONE) {
    lpJob->hDestination = hMade;
  } else if (hMade != HFILE_ERROR) {
    _lclose(hMade);  // asked about first; made again below when the user agrees
  }

  // The file a copy to the destination would replace: the one of the source's own name there.
  char replaced[kPathSize];
  find_t existing{};
  bool readOnlyThere = false;
  if (lpJob->hDestination == HFILE_ERROR &&
      _dos_destination(lpJob->hSource, lpJob->lpDestination, replaced, sizeof replaced) ==
          DOSERR_NONE &&
      findEntry(replaced, &existing)) {
    // Copying a file onto itself, under any of its names, would delete it at the overwrite's
    // Yes; nothing is done.
    if (sameFile(lpJob->hSource, replaced)) {
      closeFiles(lpJob);
      return kCopyGoOn;
    }
    // A read-only file cannot be replaced: the user is asked, and then told it cannot be made.
    readOnlyThere = (existing.attrib & _A_RDONLY) != 0;
    if (!lpJob->request.replaceAgreed || readOnlyThere) {
      bool proceed = false;
      WORD result = confirmOverwrite(lpJob, replaced, &existing, &proceed);
      if (!proceed) {
        closeFiles(lpJob);
        return result;
      }
    }
    lpJob->replace = true;
  }
  if (lpJob->hDestination == HFILE_ERROR) {
    bool proceed = false;
    WORD result = createDestination(lpJob, readOnlyThere, &proceed);
    if (!proceed) {
      closeFiles(lpJob);
      return result;
    }
  }
  if (lpJob->size == 0) {
    const bool made = lpJob->hDestination != HFILE_ERROR;
    const bool named = finishDestination(lpJob, date, time);
    if (made && !named) return writeFailed(lpJob);
    if (lpCompleted != nullptr) *lpCompleted = named;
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

void formatReplacePrompt(LPCSTR lpExisting, const find_t* lpOld, LPCSTR lpSource,
                         const find_t* lpNew, LPSTR lpText, int cbText) {
  char oldLine[kDescriptionSize], newLine[kDescriptionSize];
  describeFileForPrompt(lpOld->wr_date, lpOld->wr_time, lpOld->size, oldLine, sizeof oldLine);
  describeFileForPrompt(lpNew->wr_date, lpNew->wr_time, lpNew->size, newLine, sizeof newLine);
  char text[kPromptSize];
  wsprintf(text,
           "Overwrite %s\n\r\n\r%s\n\r\n\r         With\n\r\n\r%s\n\r\n\r%s\n\r\n\rYes to "
           "Overwrite, No To SKIP, Cancel To Stop Copying",
           lpExisting, oldLine, lpSource, newLine);
  lstrcpyn(lpText, text, cbText);
}

WORD copyFileAs(LPCSTR lpSource, LPCSTR lpDestination, const CopyRequest& request,
                BOOL* lpCompleted) {
  if (lpCompleted != nullptr) *lpCompleted = FALSE;
  FileOperation operation;
  // The paths are the copy's own: a caller's buffer (the program-wide source and target paths
  // of the dialogs) may be written by a window that runs while the copy pumps.
  char source[kPathSize], destination[kPathSize];
  lstrcpyn(source, lpSource, sizeof source);
  lstrcpyn(destination, lpDestination, sizeof destination);
  CopyJob job;
  job.lpSource = source;
  job.lpDestination = destination;
  job.request = request;
  return runCopy(&job, lpCompleted);
}

WORD copyFile(LPCSTR lpSource, LPCSTR lpDestination, BOOL* lpCompleted) {
  if (lpCompleted != nullptr) *lpCompleted = FALSE;
  if (refuseWhileCopying(HWND{})) return kCopyBusy;
  return copyFileAs(lpSource, lpDestination, CopyRequest{}, lpCompleted);
}
