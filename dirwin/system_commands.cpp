// WM_SYSCOMMAND of the main window and of every directory window. A FlashBack item of a place
// opens that place's directory window; every other item is an option or a program-wide
// command, carried out by onSystemCommand (options/).
#include "dirwin/dirwin.h"
#include "flashback/flashback.h"
#include "options/option_menus.h"

namespace {

// The FlashBack item's place opened and recorded again; FALSE when the item is no place.
BOOL openFlashBackPlace(int index, BOOL groupOrder) {
  char path[256];
  if (!flashBackPlaceOfItem(index, groupOrder, path, sizeof path)) return FALSE;
  openDirectoryWindow(path, HWND{});
  recordFlashBackNow(path, kFlashBackPlace);
  return TRUE;
}

}  // namespace

LRESULT onWindowSystemCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL isMain) {
  UINT id = wParam;
  BOOL passOn;
  if (id >= kSysFirstGroupItem && id <= kSysLastGroupItem) {
    passOn = !openFlashBackPlace(static_cast<int>(id - kSysFirstGroupItem), TRUE);
  } else if (id >= kSysFirstTimeItem && id <= kSysLastTimeItem) {
    passOn = !openFlashBackPlace(static_cast<int>(id - kSysFirstTimeItem), FALSE);
  } else {
    passOn = onSystemCommand(hwnd, wParam, isMain);
  }
  return passOn ? DefWindowProc(hwnd, message, wParam, lParam) : 0;
}
