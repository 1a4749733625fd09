// The menu module's hook into window destruction. Every window may own a copy of the system
// menu (GetSystemMenu); the menu module frees it when USER reports the window gone.
#pragma once

#include "platform/types.h"

namespace platform::user {

using WindowDestroyedHandler = void (*)(HWND hwnd);
void SetWindowDestroyedHandler(WindowDestroyedHandler handler);

// USER calls this as it frees a window (after WM_NCDESTROY), for the window and for each of its
// children; nothing happens when no handler is set.
void NotifyWindowDestroyed(HWND hwnd);

}  // namespace platform::user
