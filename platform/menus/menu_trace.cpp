/*
 * Turns menus into text lines for the running trace and for the dump. Both share one item
 * formatter and one popup formatter, so an item reads alike in either; the dump appends the
 * selected index and the rectangles. The trace functions return before formatting when tracing is
 * off, while the dump takes its levels from the tracker whatever that setting. Popups are looked
 * up by handle at the moment of writing, and a handle that no longer resolves yields no lines.
 */
#include "platform/menus/menu_trace.h"

#include "platform/backend/trace.h"
#include "platform/menus/menu_tracker.h"

namespace platform::menus {
namespace {

std::string KindOf(const MenuItem& item) {
  // The order of the tests decides for an item with several kind flags: separator wins over popup,
  // and popup over bitmap.
  if (item.IsSeparator()) return "separator";
  if (item.IsPopup()) return "popup popup=" + TraceHandle(item.popup);
  if (item.IsBitmap()) return "bitmap";
  return "string";
}

std::string BreakOf(UINT flags) {
  // An item with both break flags reads "bar".
  if (flags & MF_MENUBARBREAK) return "bar";
  if (flags & MF_MENUBREAK) return "column";
  return "none";
}

std::string PopupLine(HMENU menu, HWND owner, size_t level, bool systemMenu, const RECT& screen,
                      size_t items) {
  return "menu-popup " + TraceHandle(menu) + " owner=" + TraceHandle(owner) +
         " level=" + std::to_string(level) + " system=" + TraceYesNo(systemMenu) +
         " rect=" + TraceRect(screen) + " items=" + std::to_string(items);
}

}  // namespace

std::string MenuItemLine(HMENU menu, size_t index, const MenuItem& item) {
  std::string text = item.IsSeparator() || item.IsBitmap() ? "" : item.text;
  return "menu-item " + TraceHandle(menu) + " index=" + std::to_string(index) +
         " id=" + std::to_string(item.id) + " kind=" + KindOf(item) + " text=" + TraceText(text) +
         " checked=" + TraceYesNo((item.flags & MF_CHECKED) != 0) +
         " grey=" + TraceYesNo((item.flags & (MF_GRAYED | MF_DISABLED)) != 0) +
         " break=" + BreakOf(item.flags);
}

void TracePopupShown(HMENU menu, HWND owner, size_t level, bool systemMenu, const RECT& screen) {
  if (!TraceEnabled()) return;
  const Menu* m = Store().Find(menu);
  if (!m) return;
  TraceLine(PopupLine(menu, owner, level, systemMenu, screen, m->items.size()));
  for (size_t i = 0; i < m->items.size(); ++i) TraceLine(MenuItemLine(menu, i, m->items[i]));
}

void TraceMenuCommand(HWND owner, UINT id, bool systemMenu) {
  if (!TraceEnabled()) return;
  TraceLine("menu-command " + TraceHandle(owner) + " id=" + std::to_string(id) +
            " system=" + TraceYesNo(systemMenu));
}

std::vector<std::string> OpenMenuLines() {
  std::vector<std::string> lines;
  const MenuTracker& tracker = Tracker();
  std::vector<OpenMenuView> open = tracker.OpenPopups();
  for (size_t level = 0; level < open.size(); ++level) {
    const OpenMenuView& view = open[level];
    const Menu* m = Store().Find(view.menu);
    // Skipped without renumbering, so the levels after it keep their place in the stack.
    if (!m) continue;
    lines.push_back(PopupLine(view.menu, tracker.Owner(), level, tracker.SystemMenu(), view.screen,
                              m->items.size()) +
                    " selected=" + std::to_string(view.selected));
    for (size_t i = 0; i < m->items.size(); ++i) {
      std::string line = MenuItemLine(view.menu, i, m->items[i]);
      // The rectangles date from the last layout; an item beyond them is still listed, without
      // one.
      if (i < view.items.size()) line += " rect=" + TraceRect(view.items[i]);
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace platform::menus
