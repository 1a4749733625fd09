// The places on the program's command line. The platform gives them as DOS paths (it turned
// the host paths it was given into the paths of the drives that hold them), separated by
// blanks, a path holding a blank in double quotes. Each goes to the main window as a global
// atom in kOpenPlaceMessage, so that one message serves this start (after the start-up list's
// windows, which are reopened from a message posted before) and a second start, whose atoms
// and messages reach the running program.
#include "core/program.h"
#include "drives/drives.h"
#include "shell/shell.h"

namespace {

// Copies the next path of the line into lpPath and returns where the line goes on; nullptr at
// its end. A path longer than the buffer is passed over whole.
LPCSTR nextPath(LPCSTR lpLine, LPSTR lpPath, int cbPath) {
  while (*lpLine == ' ' || *lpLine == '\t') ++lpLine;
  if (*lpLine == '\0') return nullptr;
  const char end = *lpLine == '"' ? '"' : ' ';
  if (end == '"') ++lpLine;
  int length = 0;
  BOOL tooLong = FALSE;
  for (; *lpLine != '\0' && *lpLine != end && !(end == ' ' && *lpLine == '\t'); ++lpLine) {
    if (length < cbPath - 1) {
      lpPath[length++] = *lpLine;
    } else {
      tooLong = TRUE;
    }
  }
  if (*lpLine == '"') ++lpLine;
  lpPath[tooLong ? 0 : length] = '\0';
  return lpLine;
}

}  // namespace

int postCommandLinePlaces(HWND hwndTarget, LPCSTR lpCmdLine) {
  int posted = 0;
  char path[kPathBufferSize];
  for (LPCSTR lpRest = lpCmdLine != nullptr ? lpCmdLine : "";
       (lpRest = nextPath(lpRest, path, sizeof path)) != nullptr;) {
    if (path[0] == '\0') continue;
    ATOM atom = GlobalAddAtom(path);
    if (atom == 0) continue;
    if (PostMessage(hwndTarget, kOpenPlaceMessage, atom, 0)) {
      ++posted;
    } else {
      GlobalDeleteAtom(atom);  // only this instance's own table is reached by a delete
    }
  }
  return posted;
}

void openPostedPlace(ATOM atom) {
  char path[kPathBufferSize];
  UINT length = GlobalGetAtomName(atom, path, sizeof path);
  GlobalDeleteAtom(atom);
  if (length == 0) return;
  HWND hwnd = openPlaceFromDrive(path);
  if (hwnd != HWND{}) SetActiveWindow(hwnd);
}
