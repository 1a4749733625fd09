// The menu objects behind HMENU and the module's one state object.
//
// A Menu is a plain list of items; popups are referred to by handle, never by pointer, so a
// popup destroyed by the program while another menu still names it leaves a dead handle that
// every reader checks, not a dangling pointer. Nothing here sends messages; tracking lives in
// menu_tracker.h, the system menus in system_menu.cpp.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/kernel/handle_table.h"
#include "platform/menus/menu_template.h"
#include "platform/menus/menus.h"
#include "platform/types.h"

namespace platform::menus {

// The flags an item keeps: its kind and its state. Everything else a caller passes (by
// position, append, change...) says what to do, not what the item is.
constexpr UINT kItemTypeFlags = MF_SEPARATOR | MF_BITMAP | MF_POPUP;
constexpr UINT kItemStateFlags =
    MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP;

struct MenuItem {
  UINT flags = 0;    // kItemTypeFlags | kItemStateFlags, plus MF_HILITE while highlighted
  UINT id = 0;       // the command; 0 for separators and popups
  HMENU popup{};     // MF_POPUP items
  HBITMAP bitmap{};  // MF_BITMAP items
  std::string text;  // string items, "&" marks the mnemonic, "\t" starts the accelerator text

  bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  bool IsPopup() const { return (flags & MF_POPUP) != 0; }
  bool IsBitmap() const { return (flags & MF_BITMAP) != 0; }
  // Chosen or opened by the user: not a separator, not grayed, not disabled.
  bool IsSelectable() const { return !IsSeparator() && (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
};

struct Menu {
  bool popup = false;  // CreatePopupMenu (or a popup of a template); else CreateMenu
  std::vector<MenuItem> items;
  // Grows with every change the program makes to this menu's items (not with highlighting),
  // so an open popup knows when to lay itself out again.
  unsigned version = 0;
};

// An item found by position or command: the menu that holds it and its index there.
struct ItemRef {
  HMENU menu{};
  Menu* owner = nullptr;
  size_t index = 0;
  MenuItem& Item() const { return owner->items[index]; }
};

class MenuStore {
 public:
  MenuStore();

  HMENU Create(bool popup);
  Menu* Find(HMENU h) const { return menus_.Find(h); }
  // Frees the menu and, depth first, the popups it holds; false for a dead handle.
  bool Destroy(HMENU h);

  // By position within this menu only, or by command anywhere below it (depth first, in item
  // order). Popup items are never found by command.
  std::optional<ItemRef> Locate(HMENU h, UINT position, UINT flags);
  std::optional<ItemRef> FindCommand(HMENU h, UINT id);

  // Whether `target` can be reached from `from` through popup items (itself included), so that
  // attaching `from` as a popup of `target` would make a loop.
  bool Reaches(HMENU from, HMENU target) const;

  // The windows' own system menus: a copy per window that asked for one.
  std::map<HWND, HMENU>& SystemMenus() { return systemMenus_; }

  size_t Count() const { return menus_.Used(); }
  void Clear();

  // Grows with every change to any menu, so an open menu can tell that the program changed
  // it (in WM_INITMENUPOPUP, say) and lay itself out again.
  unsigned Generation() const { return generation_; }
  void Touch() { ++generation_; }

 private:
  HandleTable<HMENU, Menu> menus_;
  unsigned generation_ = 0;
  std::map<HWND, HMENU> systemMenus_;
};

MenuStore& Store();

// Builds a menu from template records; 0 when the records are malformed (a level without its
// MF_END, or records after the last one). Nothing is left behind on failure.
HMENU BuildMenuFromTemplate(std::span<const MenuTemplateItem> records);

// Builds the item that AppendMenu, InsertMenu and ModifyMenu describe; false when the flags
// and values do not make an item (a popup that is not a menu).
bool MakeItem(UINT flags, UINT id, HMENU popup, HBITMAP bitmap, LPCSTR text, MenuItem& out);

}  // namespace platform::menus
