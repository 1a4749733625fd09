// moveFile: one file moved, by a rename within a drive, else by a copy and then the delete of
// the source, which happens only once the copy is complete and on the disk.
#include "fileops/copy_engine.h"

namespace {

constexpr int kPathSize = 256;
constexpr int kPromptSize = 1024;

bool findEntry(LPCSTR lpPath, find_t* lpFound) {
  UINT error = _dos_findfirst(lpPath, _A_RDONLY | _A_HIDDEN | _A_SYSTEM, lpFound);
  _dos_findclose(lpFound);
  return error == DOSERR_NONE;
}

}  // namespace

WORD moveFileAs(LPCSTR lpSourcePath, LPCSTR lpDestinationPath, const find_t* lpSourceEntry) {
  FileOperation operation;
  // The move's own paths: the source is deleted after a copy that lets other windows run, and
  // must be the file that was copied whatever a caller's buffer holds by then.
  char lpSource[kPathSize], lpDestination[kPathSize];
  lstrcpyn(lpSource, lpSourcePath, sizeof lpSource);
  lstrcpyn(lpDestination, lpDestinationPath, sizeof lpDestination);
  find_t source{};
  if (lpSourceEntry != nullptr) {
    source = *lpSourceEntry;
  } else if (!findEntry(lpSource, &source)) {
    return kCopySourceUnreadable;
  }
  HFILE hSource = _lopen(lpSource, OF_READ);
  if (hSource == HFILE_ERROR) return kCopySourceUnreadable;
  UINT date = 0, time = 0;
  if (_dos_getftime(hSource, &date, &time) != DOSERR_NONE) {
    _lclose(hSource);
    return kCopyDateUnreadable;
  }
  // The file a move there would replace: the one of the source's own name.
  char replaced[kPathSize];
  find_t existing{};
  bool replace = false;
  if (_dos_destination(hSource, lpDestination, replaced, sizeof replaced) == DOSERR_NONE &&
      findEntry(replaced, &existing)) {
    FILEID from{}, to{};
    const bool itself = _dos_getfileid(hSource, &from) == DOSERR_NONE &&
                        _dos_getpathid(replaced, &to) == DOSERR_NONE && from == to;
    _lclose(hSource);
    // A file moved onto itself, under any of its names, stays where it is: Yes would have
    // deleted it.
    if (itself) return kCopyGoOn;
    char text[kPromptSize];
    formatReplacePrompt(replaced, &existing, lpSource, &source, text, sizeof text);
    MessageBeep(MB_ICONQUESTION);
    switch (MessageBox(HWND{}, text, "Move Warning", MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDCANCEL: return kCopyOverwriteCancelled;
      case IDNO: return kCopyGoOn;
      default: replace = true; break;
    }
  } else {
    _lclose(hSource);
  }

  WORD result = kCopyGoOn;
  bool renamed = false;
  if (lpSource[0] == lpDestination[0]) {
    // Within one drive the file is renamed, with its attributes, date and time; the old file
    // of that name, when the user agreed, is replaced in the same step, so that a rename that
    // fails loses neither. A drive whose directories lie on several host file systems cannot
    // rename between them: the file is then copied as between drives.
    const int rc =
        replace ? _renameover(lpSource, lpDestination) : _rename(lpSource, lpDestination);
    renamed = rc == 0;
    if (!renamed && GetLastDosError() != DOSERR_NOT_SAME_DEVICE) result = kMoveRenameFailed;
  }
  if (!renamed && result == kCopyGoOn) {
    CopyRequest request;
    request.replaceAgreed = replace;
    request.commit = true;
    request.lpSourceEntry = &source;
    BOOL completed = FALSE;
    result = copyFileAs(lpSource, lpDestination, request, &completed);
    // The source goes only when its copy is whole and on the disk; a read-only source stays
    // (DOS deletes none), so the file is then copied rather than moved.
    if (completed) _unlink(lpSource);
  }
  Yield();
  return result;
}

WORD moveFile(LPCSTR lpSource, LPCSTR lpDestination) {
  if (refuseWhileCopying(HWND{})) return kCopyBusy;
  return moveFileAs(lpSource, lpDestination, nullptr);
}
