// The menu module's lines in the trace and in the desktop dump: each popup as it is shown with
// every item in order, the command chosen, and the menus open at the moment of a dump. The
// fields are those of platform/backend/trace.h; an item reads
//   menu-item 0x0034 index=2 id=105 kind=string text="&Copy\tF8" checked=no grey=no break=none
// kind is string, separator, popup (with popup=HANDLE) or bitmap; grey is yes for grayed and
// for disabled items; break is none, column (a new column) or bar (a new column after a bar).
#pragma once

#include <string>
#include <vector>

#include "platform/menus/menu_store.h"
#include "platform/types.h"

namespace platform::menus {

// The item's line (without a rectangle).
std::string MenuItemLine(HMENU menu, size_t index, const MenuItem& item);

// Writes menu-popup and its menu-item lines when tracing.
void TracePopupShown(HMENU menu, HWND owner, size_t level, bool systemMenu, const RECT& screen);
// Writes menu-command when tracing: the command the owner is about to get.
void TraceMenuCommand(HWND owner, UINT id, bool systemMenu);

// The open menus for the dump, root first: a menu line per popup (with the selected item) and
// its items, each with its rectangle on the screen.
std::vector<std::string> OpenMenuLines();

}  // namespace platform::menus
