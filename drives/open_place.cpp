// Opening a place named from outside the desktop (the command line, another start of the
// program) as if the user had opened it from its drive's icon: a root is the drive window's
// own open request, a folder below it opens with the drive window as its opener, and either
// is recorded as a place.
#include <cstring>

#include "core/program.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "drives/drives.h"
#include "flashback/flashback.h"

namespace {

BOOL isDriveClass(LPCSTR lpClass) {
  return lstrcmpi(lpClass, kRemovableDriveClass) == 0 || lstrcmpi(lpClass, kHardDriveClass) == 0 ||
         lstrcmpi(lpClass, kRemoteDriveClass) == 0;
}

// "D:\" or "D:" alone.
BOOL isRootPath(LPCSTR lpPath) {
  int length = lstrlen(lpPath);
  return lpPath[1] == ':' && (length == 2 || (length == 3 && lpPath[2] == '\\'));
}

}  // namespace

HWND findDriveWindow(char letter) {
  letter = AnsiUpper(letter);
  for (HWND hwnd = GetWindow(GetDesktopWindow(), GW_CHILD); hwnd != HWND{};
       hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
    char className[32];
    GetClassName(hwnd, className, sizeof className);
    if (isDriveClass(className) && GetStateField(hwnd, driveLetter) == static_cast<BYTE>(letter))
      return hwnd;
  }
  return HWND{};
}

HWND openPlaceFromDrive(LPCSTR lpPath) {
  if (lpPath == nullptr || lstrlen(lpPath) < 2 || lpPath[1] != ':') return HWND{};
  char directory[kPathBufferSize];
  lstrcpyn(directory, lpPath, sizeof directory);
  // A file names the folder that holds it.
  UINT attributes = 0;
  if (!isRootPath(directory) && _dos_getfileattr(directory, &attributes) == 0 &&
      !(attributes & _A_SUBDIR)) {
    char* backslash = std::strrchr(directory, '\\');
    if (backslash == nullptr) return HWND{};
    *backslash = '\0';
  }
  HWND hwndDrive = findDriveWindow(directory[0]);
  if (isRootPath(directory) || lstrlen(directory) == 2) {
    if (hwndDrive == HWND{}) return HWND{};
    SendMessage(hwndDrive, WM_QUERYOPEN, 0, 0);
    HWND hwndRoot = static_cast<HWND>(GetStateField(hwndDrive, hwndLinked));
    return IsWindow(hwndRoot) ? hwndRoot : HWND{};
  }
  HWND hwnd = openDirectoryWindow(directory, hwndDrive);
  if (hwnd != HWND{}) recordFlashBackNow(directory, kFlashBackPlace);
  return hwnd;
}
