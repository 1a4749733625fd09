// WM_SYSCOMMAND of the main window and of every directory window. A FlashBack item opens its
// place's directory window again or launches its program or document again; every other item
// is an option or a program-wide command, carried out by onSystemCommand (options/).
#include "core/program.h"
#include "dirwin/dirwin.h"
#include "flashback/flashback.h"
#include "options/launch.h"
#include "options/syscommands.h"
#include "resources/command_ids.h"

namespace {

// The item's place opened and recorded again, or its program launched (which records it);
// FALSE when the index lies past the history.
BOOL openFlashBackItem(HWND hwnd, int index, BOOL groupOrder) {
  char path[kPathBufferSize];
  int kind = 0;
  if (!flashBackItem(index, groupOrder, path, sizeof path, &kind)) return FALSE;
  if (kind == kFlashBackPlace) {
    // A place that is gone opens nothing and is not renewed, as a drive or a folder that cannot
    // be opened is not recorded.
    if (openDirectoryWindow(path, HWND{}) != HWND{}) recordFlashBackNow(path, kFlashBackPlace);
  } else {
    launchCommand(hwnd, path);
  }
  return TRUE;
}

}  // namespace

LRESULT onWindowSystemCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL isMain) {
  UINT id = wParam;
  BOOL passOn;
  if (id >= kSysFirstGroupItem && id <= kSysLastGroupItem) {
    passOn = !openFlashBackItem(hwnd, static_cast<int>(id - kSysFirstGroupItem), TRUE);
  } else if (id >= kSysFirstTimeItem && id <= kSysLastTimeItem) {
    passOn = !openFlashBackItem(hwnd, static_cast<int>(id - kSysFirstTimeItem), FALSE);
  } else {
    passOn = onSystemCommand(hwnd, wParam, isMain);
  }
  return passOn ? DefWindowProc(hwnd, message, wParam, lParam) : 0;
}
