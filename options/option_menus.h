// The option menus that hang from the system menu of the main window and of every directory
// window: "&Options" with its View, Size, Style and Font popups, and "&FlashBack". Their handles
// live in the window's state block (homenu, hvmenu, hfsmenu, hfstmenu, hfmenu, hbkmenu); the
// window destroys them when it closes. Check marks are set when a popup opens and cleared when
// the menu closes; the Font and FlashBack menus are filled at each opening and emptied again at
// each closing, so nothing accumulates. The commands are carried out by onSystemCommand.
#pragma once

#include "platform/win16.h"

// System-menu command ids of the program (WM_SYSCOMMAND).
enum SystemMenuCommand : UINT {
  kSysAbout = 1,
  kSysHelp = 2,
  kSysExitWindows = 5,
  kSysRestartWindows = 6,
  kSysRun = 7,
  kSysFirstSize = 15,  // sizes 6 to 38 points are ids 16 to 48
  kSysLastSize = 49,
  kSysItalic = 50,
  kSysUnderline = 51,
  kSysStrikeOut = 52,
  kSysWysiwygFonts = 53,
  kSysWysiwygFlashBack = 56,
  kSysFullDisplay = 64,
  kSysIconDisplay = 65,
  kSysListDisplay = 66,
  kSysShowDll = 68,
  kSysShowUnassoc = 69,
  kSysSortByName = 70,     // 70 to 74: name, extension, date, size, not sorted
  kSysInternalSmall = 75,  // 75 to 78: internal small, actual, small, large icons
  kSysFullNames = 79,
  kSysDescriptions = 80,
  kSysFirstFace = 100,
  kSysLastFace = 1999,
  kSysFirstGroupItem = 2000,  // FlashBack items in group order
  kSysLastGroupItem = 2124,
  kSysFirstTimeItem = 3000,  // FlashBack items in time order ("By Time")
  kSysLastTimeItem = 3124,
};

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

// WM_SYSCOMMAND of the main window (isMain TRUE) and of directory windows. TRUE when the caller
// must still pass the message to the default window procedure.
BOOL onSystemCommand(HWND hwnd, WPARAM command, BOOL isMain);
