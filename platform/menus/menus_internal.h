// What the menu module offers the rest of the platform beyond the public API: the entry points
// USER calls (the system menu, a destroyed window), a view of the open menus for tests and
// snapshots, and a reset for tests. The program never includes this header.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::menus {

// Hooks the module into USER (the system-menu handler of DefWindowProc, the window-destroyed
// notice) and registers EndMenu as USER's export 187. Call once the platform starts, and again
// after USER's or KERNEL's state was reset; calling it twice is harmless.
void InstallMenus();

// USER's system-menu handler: opens the window's system menu below its system-menu box (above
// an icon when there is no room below) and tracks it; keyboard selects the first item.
void TrackSystemMenu(HWND hwnd, POINT pt, bool keyboard);
// Grays the standard items of a system menu as the window's state and style want them.
void UpdateSystemMenuStates(HWND hwnd, HMENU menu);
// The window's copy of the system menu without the given standard items, as GetSystemMenu
// followed by DeleteMenu of each would leave it, but built without them.
HMENU GetSystemMenuWithout(HWND hwnd, std::span<const WPARAM> without);
// Frees the window's copy of the system menu.
void OnWindowDestroyed(HWND hwnd);

// The popups open now, root first, with their places and item rectangles on the screen.
struct OpenMenuView {
  HMENU menu{};
  RECT screen{};
  std::vector<RECT> items;
  int selected = -1;  // the highlighted item, -1 for none
};
std::vector<OpenMenuView> OpenMenus();

// Writes the part of the screen that the open popups cover (their union) as a PNG; false with
// a message when no menu is open or the file cannot be written.
bool WriteOpenMenuPng(const std::string& hostPath, std::string& error);

// Frees every menu and forgets every system menu copy. Must not be called while a menu is
// open. For tests.
void ResetMenus();

}  // namespace platform::menus
