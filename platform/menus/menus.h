// Menus as a 16-bit Windows program uses them: popup menus built item by item or loaded from
// the resource table, the system menu of every window, and TrackPopupMenu for context menus.
//
// A menu is a list of items; an item is a text (with "&" before its mnemonic and an optional
// "\t" before the accelerator text), a bitmap or a separator, and may open a popup menu of its
// own. MF_MENUBREAK starts a new column, MF_MENUBARBREAK a new column behind a vertical line.
// Items are found by position (MF_BYPOSITION) or by command id (MF_BYCOMMAND, the default),
// which searches the nested popups as well; popup items are found by position only.
//
// While a menu is open, its owner receives WM_INITMENU, WM_INITMENUPOPUP before each popup
// opens and WM_MENUSELECT as the selection moves; the chosen command arrives afterwards as a
// posted WM_COMMAND (WM_SYSCOMMAND from the system menu).
//
// Results are those of the API: 0 / NULL / FALSE, or -1 where the API says so, never an
// exception.
#pragma once

#include "platform/types.h"

// --- Item flags ---
constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_USECHECKBITMAPS = 0x0200;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_OWNERDRAW = 0x0100;  // not supported: the item is taken as a string
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;
constexpr UINT MF_END = 0x0080;  // menu templates: the last item of its level

// --- TrackPopupMenu flags ---
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;

// WM_ENTERIDLE's wParam while a menu waits for input.
constexpr WPARAM MSGF_MENU = 2;

// --- Menus and their items ---
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Frees the menu and every popup it holds; FALSE for a freed or unknown handle.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);

// Loads a menu from the resource table (ResourceType::kMenu); the template is an array of
// MenuTemplateItem records (menu_template.h). 0 when there is no such menu or its template is
// malformed.
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);

// Adding and changing items. For MF_POPUP, idNewItem is the popup's handle as a WORD (or use the
// HMENU overloads); for MF_BITMAP the item shows the bitmap, given by the HBITMAP overloads or,
// as 16-bit programs pass it, in the low word of lpNewItem. A popup that already holds the menu
// (a loop) is refused. InsertMenu inserts before the item named; by position, a position past
// the end (or -1) appends. ModifyMenu replacing a popup item destroys the popup it held.
BOOL AppendMenu(HMENU hMenu, UINT flags, UINT idNewItem, LPCSTR lpNewItem);
BOOL AppendMenu(HMENU hMenu, UINT flags, HMENU hPopup, LPCSTR lpNewItem);
BOOL AppendMenu(HMENU hMenu, UINT flags, UINT idNewItem, HBITMAP hBitmap);
BOOL AppendMenu(HMENU hMenu, UINT flags, HMENU hPopup, HBITMAP hBitmap);
BOOL InsertMenu(HMENU hMenu, UINT position, UINT flags, UINT idNewItem, LPCSTR lpNewItem);
BOOL InsertMenu(HMENU hMenu, UINT position, UINT flags, HMENU hPopup, LPCSTR lpNewItem);
BOOL InsertMenu(HMENU hMenu, UINT position, UINT flags, UINT idNewItem, HBITMAP hBitmap);
BOOL InsertMenu(HMENU hMenu, UINT position, UINT flags, HMENU hPopup, HBITMAP hBitmap);
BOOL ModifyMenu(HMENU hMenu, UINT position, UINT flags, UINT idNewItem, LPCSTR lpNewItem);
BOOL ModifyMenu(HMENU hMenu, UINT position, UINT flags, HMENU hPopup, LPCSTR lpNewItem);
BOOL ModifyMenu(HMENU hMenu, UINT position, UINT flags, UINT idNewItem, HBITMAP hBitmap);
BOOL ModifyMenu(HMENU hMenu, UINT position, UINT flags, HMENU hPopup, HBITMAP hBitmap);
// DeleteMenu destroys the popup an item holds; RemoveMenu only takes the item out.
BOOL DeleteMenu(HMENU hMenu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU hMenu, UINT position, UINT flags);

// The previous state (MF_CHECKED or MF_UNCHECKED; MF_ENABLED, MF_GRAYED or MF_DISABLED), or -1
// when there is no such item.
int CheckMenuItem(HMENU hMenu, UINT idCheckItem, UINT check);
int EnableMenuItem(HMENU hMenu, UINT idEnableItem, UINT enable);

// Reading menus. GetMenuItemCount is -1 for a bad handle; GetMenuItemID is -1 (0xFFFF) for a
// popup item or a bad position; GetMenuState gives the item's flags (for a popup item the
// flags in the low byte and its item count in the high byte), -1 for no such item;
// GetMenuString copies at most maxCount - 1 characters and the terminating zero and returns
// the characters copied (0 for no such item or a bitmap or separator).
int GetMenuItemCount(HMENU hMenu);
UINT GetMenuItemID(HMENU hMenu, int position);
HMENU GetSubMenu(HMENU hMenu, int position);
UINT GetMenuState(HMENU hMenu, UINT id, UINT flags);
int GetMenuString(HMENU hMenu, UINT id, LPSTR lpString, int maxCount, UINT flags);
// MAKELONG(width, height) of the check mark drawn in front of checked items.
DWORD GetMenuCheckMarkDimensions();

// --- System menu ---
// bRevert FALSE: the window's own copy of the system menu, made from the standard one on the
// first request; the program may add items, which send WM_SYSCOMMAND with their id.
// bRevert TRUE: drops the copy, so the window has the standard menu again; returns 0.
HMENU GetSystemMenu(HWND hwnd, BOOL bRevert);

// --- Tracking ---
// Shows the popup at (x, y) in screen coordinates and tracks it until an item is chosen or the
// menu is dismissed. The chosen item is posted to hwndOwner as WM_COMMAND (id, 0), so it
// arrives as soon as the caller returns to its message loop. TPM_RIGHTBUTTON lets the right
// button choose as well as the left. FALSE for a bad menu or owner, or while another menu is
// open.
BOOL TrackPopupMenu(HMENU hMenu, UINT flags, int x, int y, int reserved, HWND hwndOwner,
                    const RECT* lpRect);
// Ends any menu tracking; nothing happens when no menu is open. The USER module exports it with
// ordinal 187.
void EndMenu();
