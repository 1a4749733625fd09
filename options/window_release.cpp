// Releasing what the main window and every directory window own: their option menus and font.
// Each release is checked, and a failure is reported with the handle and the call's result, so
// that a leak shows itself instead of passing unnoticed.
#include "core/state_block.h"
#include "options/option_menus.h"

namespace {

void destroyMenuField(HWND hwnd, StateField field, LPCSTR format, LPCSTR caption) {
  HMENU hMenu = static_cast<HMENU>(GetStateField(hwnd, field));
  if (hMenu == HMENU{}) return;
  BOOL result = DestroyMenu(hMenu);
  if (!result) {
    char text[64];
    wsprintf(text, format, static_cast<long>(static_cast<WORD>(hMenu)), static_cast<long>(result));
    MessageBox(HWND{}, text, caption, MB_OK);
  }
  SetStateField(hwnd, field, 0);
}

}  // namespace

void destroyOptionMenus(HWND hwnd, LPCSTR hvmenuCaption) {
  destroyMenuField(hwnd, hfmenu, "hfmenu = %ld, rc=%ld", "destroy fmenu Failed");
  destroyMenuField(hwnd, hfsmenu, "hfsmenu = %ld, rc=%ld", "destroy fsmenu Failed");
  destroyMenuField(hwnd, hfstmenu, "hfstmenu = %ld, rc=%ld", "destroy fstmenu Failed");
  destroyMenuField(hwnd, hvmenu, "hvmenu = %ld, rc=%ld", hvmenuCaption);
  destroyMenuField(hwnd, homenu, "homenu = %ld, rc=%ld", "destroy option menu Failed");
  destroyMenuField(hwnd, hbkmenu, "hbkmenu = %ld, rc=%ld", "destroy bk menu Failed");
}

void deleteWindowFont(HWND hwnd) {
  HFONT hWindowFont = static_cast<HFONT>(GetStateField(hwnd, hFont));
  if (hWindowFont == HFONT{}) return;
  BOOL result = DeleteObject(hWindowFont);
  if (!result) {
    char text[64];
    wsprintf(text, "hFont = %ld, rc=%ld", static_cast<long>(static_cast<WORD>(hWindowFont)),
             static_cast<long>(result));
    MessageBox(HWND{}, text, "delete font object Failed", MB_OK);
  }
  SetStateField(hwnd, hFont, 0);
}
