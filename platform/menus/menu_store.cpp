// The menu handle table: creation, destruction with nested popups, and finding items.
#include "platform/menus/menu_store.h"

#include <algorithm>

namespace platform::menus {

MenuStore::MenuStore() : menus_("menu") {}

HMENU MenuStore::Create(bool popup) {
  Menu menu;
  menu.popup = popup;
  return menus_.Add(std::move(menu));
}

bool MenuStore::Destroy(HMENU h) {
  Menu* menu = menus_.Find(h);
  if (!menu) return false;
  // Take the popups first: the slot is freed before they are, so a popup that (through a stale
  // handle) names this menu again cannot bring us back here.
  std::vector<HMENU> popups;
  for (const MenuItem& item : menu->items) {
    if (item.IsPopup()) popups.push_back(item.popup);
  }
  menus_.Remove(h);
  Touch();
  for (auto it = systemMenus_.begin(); it != systemMenus_.end(); ++it) {
    if (it->second == h) {
      systemMenus_.erase(it);
      break;
    }
  }
  for (HMENU popup : popups) Destroy(popup);
  return true;
}

std::optional<ItemRef> MenuStore::Locate(HMENU h, UINT position, UINT flags) {
  if (flags & MF_BYPOSITION) {
    Menu* menu = menus_.Find(h);
    if (!menu || position >= menu->items.size()) return std::nullopt;
    return ItemRef{h, menu, position};
  }
  return FindCommand(h, position);
}

std::optional<ItemRef> MenuStore::FindCommand(HMENU h, UINT id) {
  // A menu without popups (a system menu, a context menu) is searched in place: in that case
  // the walk below would only visit its items in order.
  Menu* top = menus_.Find(h);
  if (!top) return std::nullopt;
  if (std::none_of(top->items.begin(), top->items.end(),
                   [](const MenuItem& item) { return item.IsPopup(); })) {
    for (size_t index = 0; index < top->items.size(); ++index) {
      const MenuItem& item = top->items[index];
      if (!item.IsSeparator() && item.id == id) return ItemRef{h, top, index};
    }
    return std::nullopt;
  }
  // Depth first with an explicit stack, guarded by the set of menus seen, so a menu reachable
  // twice (or a loop through a stale handle) is searched once.
  std::vector<HMENU> seen;
  struct Frame {
    HMENU menu;
    size_t next;
  };
  std::vector<Frame> stack{{h, 0}};
  seen.push_back(h);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    Menu* menu = menus_.Find(frame.menu);
    if (!menu || frame.next >= menu->items.size()) {
      stack.pop_back();
      continue;
    }
    size_t index = frame.next++;
    const MenuItem& item = menu->items[index];
    if (item.IsPopup()) {
      if (std::find(seen.begin(), seen.end(), item.popup) == seen.end()) {
        seen.push_back(item.popup);
        stack.push_back({item.popup, 0});
      }
    } else if (!item.IsSeparator() && item.id == id) {
      return ItemRef{frame.menu, menu, index};
    }
  }
  return std::nullopt;
}

bool MenuStore::Reaches(HMENU from, HMENU target) const {
  std::vector<HMENU> pending{from};
  std::vector<HMENU> seen;
  while (!pending.empty()) {
    HMENU h = pending.back();
    pending.pop_back();
    if (h == target) return true;
    if (std::find(seen.begin(), seen.end(), h) != seen.end()) continue;
    seen.push_back(h);
    if (const Menu* menu = menus_.Find(h)) {
      for (const MenuItem& item : menu->items) {
        if (item.IsPopup()) pending.push_back(item.popup);
      }
    }
  }
  return false;
}

void MenuStore::Clear() {
  menus_.Clear();
  systemMenus_.clear();
}

}  // namespace platform::menus
