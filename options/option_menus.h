// The option menus that hang from the system menu of the main window and of every directory
// window: "&Options" with its View, Size, Style and Font popups, and "&FlashBack". Their handles
// live in the window's state block (homenu, hvmenu, hfsmenu, hfstmenu, hfmenu, hbkmenu); the
// window destroys them when it closes. Check marks are set when a popup opens and cleared when
// the menu closes; the Font and FlashBack menus are filled at each opening and emptied again at
// each closing, so nothing accumulates. The commands are carried out by onSystemCommand
// (options/syscommands.h).
#pragma once

#include "platform/win16.h"
#include "resources/command_ids.h"

// The Style items of the weights, in the order of the menu; there is no item for 300. The menu
// is built from it, its check mark found by it, and its commands carried out by it.
struct WeightItem {
  UINT id;
  int weight;
  LPCSTR text;
};
inline constexpr WeightItem kWeightItems[] = {{kSysThin, 100, "Thin"},
                                              {kSysExtraLight, 200, "Extra Light"},
                                              {kSysNormal, 400, "Normal"},
                                              {kSysMedium, 500, "Medium"},
                                              {kSysSemiBold, 600, "Semi Bold"},
                                              {kSysBold, 700, "Bold"},
                                              {kSysExtraBold, 800, "Extra Bold"},
                                              {kSysHeavy, 900, "Heavy"}};

// Builds the window's system menu: its option menus, its options read from the settings files,
// its font and its FlashBack popup, then Run..., "&Options (default)" (the main window) or
// "&Options" (a directory window) and "&FlashBack"; the main window's also carries About...,
// Help..., Exit Windows and Restart Windows.
void buildSystemMenu(HWND hwnd, BOOL isMain);

// Creates the Options popup and its View, Size, Style and empty Font popups (the WYSIWYG items
// only in the main window), stores all five in the state block and returns the Options popup.
HMENU buildOptionMenus(HWND hwnd);
// Creates the empty FlashBack popup, stores it in hbkmenu and returns it.
HMENU createFlashBackMenu(HWND hwnd);

// The number of items in one column of the Font and FlashBack menus: the screen height in lines
// of the system font, less an eighth; at least 1.
int menuRowsPerColumn();

// WM_INITMENUPOPUP: checks the items of the popup that opens, or fills the Font or FlashBack
// menu. TRUE when the popup is one of these (the message then goes on to default processing).
BOOL onOptionMenuPopup(HWND hwnd, UINT message, WPARAM wParam, WORD lParamLow, WORD lParamHigh);
// WM_MENUSELECT when the whole menu closed: clears every mark and empties the dynamic menus.
BOOL onOptionMenuClosed(HWND hwnd, UINT message, WPARAM wParam, WORD lParamLow, WORD lParamHigh);

// Releases the window's option menus (hfmenu, hfsmenu, hfstmenu, hvmenu, homenu, hbkmenu, in
// that order), each failure in a message box that names the object and its
// handle. The View menu's failure is captioned hvmenuCaption: the main window and directory
// windows report it under different names.
void destroyOptionMenus(HWND hwnd, LPCSTR hvmenuCaption);
