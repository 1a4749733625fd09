// The system menu: the standard items, each window's own copy of them, the states that follow
// the window (Restore grayed while the window is normal, and so on), and the handler USER's
// default window procedure calls to open it.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"
#include "platform/menus/menu_store.h"
#include "platform/menus/menu_tracker.h"
#include "platform/menus/menus.h"
#include "platform/menus/menus_internal.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

namespace platform::menus {
namespace {

// Builds a window's copy of the standard system menu on request, keeps it in the store's map from
// window to menu, and grays its items to match the window. GetSystemMenu and GetSystemMenuWithout
// hand out the same copy while its menu is alive and build another when it is not. A copy is
// dropped on revert, when its window is reported destroyed, or in the sweep for dead windows.
// TrackSystemMenu refreshes the states just before it runs the tracker.
struct StandardItem {
  WPARAM id;  // 0 for the separator
  const char* text;
};

constexpr StandardItem kStandardItems[] = {
    {SC_RESTORE, "&Restore"},     {SC_MOVE, "&Move"},         {SC_SIZE, "&Size"},
    {SC_MINIMIZE, "Mi&nimize"},   {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},
    {SC_CLOSE, "&Close\tAlt+F4"},
};

// The standard items but those left out.
HMENU BuildStandardMenu(std::span<const WPARAM> without = {}) {
  HMENU menu = CreatePopupMenu();
  for (const StandardItem& item : kStandardItems) {
    // The separator has id 0 and is exempt, so it stays whatever is left out: without SC_CLOSE the
    // menu ends in the separator.
    if (item.id != 0 && std::find(without.begin(), without.end(), item.id) != without.end())
      continue;
    if (item.id == 0) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenu(menu, MF_STRING, static_cast<UINT>(item.id), item.text);
    }
  }
  return menu;
}

void SetEnabled(HMENU menu, WPARAM id, bool enabled) {
  EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Copies of windows that are gone, in case USER did not report them.
void DropCopiesOfDeadWindows() {
  std::map<HWND, HMENU>& copies = Store().SystemMenus();
  for (auto it = copies.begin(); it != copies.end();) {
    if (IsWindow(it->first)) {
      ++it;
      continue;
    }
    HMENU menu = it->second;
    // The handle is read before the entry goes, and erase returns the next entry, so the walk
    // continues past the removed one.
    it = copies.erase(it);
    Store().Destroy(menu);
  }
}

}  // namespace

void UpdateSystemMenuStates(HWND hwnd, HMENU menu) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const bool iconic = IsIconic(hwnd) != FALSE;
  const bool zoomed = IsZoomed(hwnd) != FALSE;
  // Close keeps whatever state the program gave it.
  SetEnabled(menu, SC_RESTORE, iconic || zoomed);
  // A maximized window with a sizing frame and both boxes gets Restore and Minimize enabled and
  // Move, Size and Maximize grayed. The same window minimized gets Restore, Move and Maximize
  // enabled and Size and Minimize grayed.
  SetEnabled(menu, SC_MOVE, !zoomed);
  SetEnabled(menu, SC_SIZE, !iconic && !zoomed && (style & WS_THICKFRAME));
  SetEnabled(menu, SC_MINIMIZE, !iconic && (style & WS_MINIMIZEBOX));
  SetEnabled(menu, SC_MAXIMIZE, !zoomed && (style & WS_MAXIMIZEBOX));
}

HMENU GetSystemMenuWithout(HWND hwnd, std::span<const WPARAM> without) {
  if (!IsWindow(hwnd)) return {};
  std::map<HWND, HMENU>& copies = Store().SystemMenus();
  // The program may free its copy with DestroyMenu, so an entry counts only while the store still
  // finds its menu; otherwise a new copy replaces the entry below.
  if (auto it = copies.find(hwnd); it != copies.end() && Store().Find(it->second)) {
    for (WPARAM id : without) DeleteMenu(it->second, static_cast<UINT>(id), MF_BYCOMMAND);
    return it->second;
  }
  DropCopiesOfDeadWindows();
  HMENU copy = BuildStandardMenu(without);
  if (copy == HMENU{}) return {};
  UpdateSystemMenuStates(hwnd, copy);
  copies[hwnd] = copy;
  return copy;
}

void OnWindowDestroyed(HWND hwnd) {
  std::map<HWND, HMENU>& copies = Store().SystemMenus();
  auto it = copies.find(hwnd);
  if (it == copies.end()) return;
  HMENU menu = it->second;
  copies.erase(it);
  Store().Destroy(menu);
}

void TrackSystemMenu(HWND hwnd, POINT pt, bool keyboard) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (menu == HMENU{}) return;
  UpdateSystemMenuStates(hwnd, menu);
  RECT box = user::SystemMenuBoxRect(hwnd);
  // With an empty box the menu is placed at the point instead: pt (40, 30) gives the zero-size
  // anchor {40, 30, 40, 30}.
  RECT anchor = IsRectEmpty(&box) ? RECT{pt.x, pt.y, pt.x, pt.y} : box;
  TrackRequest request;
  request.menu = menu;
  request.owner = hwnd;
  request.systemMenu = true;
  request.keyboard = keyboard;
  request.doubleClickBox = box;
  // The anchor is captured by value, while the screen size is read at each call, so a place asked
  // for later fits the screen of that moment.
  request.place = [anchor](SIZE size) {
    const Surface& screen = gdi::Screen();
    return PlaceByAnchor(anchor, size, SIZE{screen.Width(), screen.Height()});
  };
  Tracker().Run(request);
}

}  // namespace platform::menus

HMENU GetSystemMenu(HWND hwnd, BOOL bRevert) {
  using namespace platform::menus;
  if (!IsWindow(hwnd)) return {};
  DropCopiesOfDeadWindows();
  std::map<HWND, HMENU>& copies = Store().SystemMenus();
  auto it = copies.find(hwnd);
  if (bRevert) {
    if (it != copies.end()) {
      HMENU menu = it->second;
      copies.erase(it);
      Store().Destroy(menu);
    }
    return {};
  }
  if (it != copies.end() && Store().Find(it->second)) return it->second;
  HMENU copy = BuildStandardMenu();
  if (copy == HMENU{}) return {};
  UpdateSystemMenuStates(hwnd, copy);
  copies[hwnd] = copy;
  return copy;
}
