// The menu module's hooks into USER: window destruction (every window may own a copy of the
// system menu, which the menu module frees when USER reports the window gone) and the open menus
// that the desktop dump lists.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::user {

using WindowDestroyedHandler = void (*)(HWND hwnd);
void SetWindowDestroyedHandler(WindowDestroyedHandler handler);

// USER calls this as it frees a window (after WM_NCDESTROY), for the window and for each of its
// children; nothing happens when no handler is set.
void NotifyWindowDestroyed(HWND hwnd);

// The dump's lines for the menus open now, root first; nothing when no lister is set.
using OpenMenuLister = std::vector<std::string> (*)();
void SetOpenMenuLister(OpenMenuLister lister);
std::vector<std::string> ListOpenMenus();

}  // namespace platform::user
