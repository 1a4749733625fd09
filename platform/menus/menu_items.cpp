// The menu API that builds, changes and reads menus: everything but loading, the system menu
// and tracking.
#include <algorithm>
#include <cstring>

#include "platform/menus/menu_store.h"
#include "platform/menus/menus.h"

namespace platform::menus {
namespace {

enum class Placement { kAppend, kInsert, kModify };

// 16-bit programs pass a bitmap handle in the low word of the item pointer.
HBITMAP BitmapFromPointer(LPCSTR text) {
  // The upper bits of the pointer are dropped: 0x12340045 gives handle 0x0045.
  return static_cast<HBITMAP>(static_cast<WORD>(reinterpret_cast<uintptr_t>(text) & 0xFFFF));
}

// Common path of AppendMenu, InsertMenu and ModifyMenu. The new item is built and its place found
// before an item list is changed, so each FALSE return leaves the lists as they were.
BOOL PlaceItem(Placement placement, HMENU hMenu, UINT position, UINT flags, UINT id, HMENU popup,
               HBITMAP bitmap, LPCSTR text) {
  MenuStore& store = Store();
  if (!store.Find(hMenu)) return FALSE;
  MenuItem item;
  if (!MakeItem(flags, id, popup, bitmap, text, item)) return FALSE;

  // Where the item goes: the target menu and the index within it.
  HMENU target = hMenu;
  size_t index = 0;
  if (placement == Placement::kAppend) {
    index = store.Find(hMenu)->items.size();
  } else if (placement == Placement::kInsert && (flags & MF_BYPOSITION)) {
    // A position past the end appends: position 10 in a menu of 3 items becomes index 3.
    index = std::min<size_t>(position, store.Find(hMenu)->items.size());
  } else {
    // Reached by every modify and by an insert that names an existing item. Menu and index are
    // both taken from the result, because the item found need not lie in hMenu itself. Unlike an
    // insert by position, a failed search does not fall back to appending.
    std::optional<ItemRef> ref = store.Locate(hMenu, position, flags);
    if (!ref) return FALSE;
    target = ref->menu;
    index = ref->index;
  }
  // A popup that already leads to the target menu would close a loop of menus, so it is refused.
  if (item.IsPopup() && store.Reaches(item.popup, target)) return FALSE;

  Menu* menu = store.Find(target);
  if (placement == Placement::kModify) {
    MenuItem& old = menu->items[index];
    // The highlight is carried over from the old item. Its other flags are lost, so a caller that
    // wants to keep a check mark or grayed state has to pass it again.
    item.flags |= old.flags & MF_HILITE;
    // Must be read before the assignment below overwrites the old item.
    HMENU oldPopup = old.IsPopup() ? old.popup : HMENU{};
    old = std::move(item);
    // The replaced popup goes with its item, unless the new item still shows part of it.
    HMENU newPopup = menu->items[index].IsPopup() ? menu->items[index].popup : HMENU{};
    if (oldPopup != HMENU{} && oldPopup != newPopup &&
        (newPopup == HMENU{} || !store.Reaches(oldPopup, newPopup))) {
      store.Destroy(oldPopup);
    }
  } else {
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  }
  ++menu->version;
  store.Touch();
  return TRUE;
}

// With MF_POPUP the id argument carries a menu handle instead of a command id.
HMENU PopupFromId(UINT flags, UINT id) {
  return (flags & MF_POPUP) ? static_cast<HMENU>(id) : HMENU{};
}

HBITMAP BitmapFromArgs(UINT flags, LPCSTR text) {
  return (flags & MF_BITMAP) ? BitmapFromPointer(text) : HBITMAP{};
}

// With MF_BITMAP the pointer holds a handle, not the address of a string, so it must not get
// through as text.
LPCSTR TextFromArgs(UINT flags, LPCSTR text) {
  return (flags & MF_BITMAP) ? nullptr : text;
}

// Shared by DeleteMenu and RemoveMenu, which differ in whether the popup of the item is destroyed
// too.
BOOL TakeOut(HMENU hMenu, UINT position, UINT flags, bool destroyPopup) {
  MenuStore& store = Store();
  std::optional<ItemRef> ref = store.Locate(hMenu, position, flags);
  if (!ref) return FALSE;
  // The item is moved out first because its popup handle is still needed after the erase.
  MenuItem item = std::move(ref->Item());
  ref->owner->items.erase(ref->owner->items.begin() + static_cast<std::ptrdiff_t>(ref->index));
  ++ref->owner->version;
  store.Touch();
  // Comes after the last use of ref, so destroying menus cannot disturb the erase or the version
  // count.
  if (destroyPopup && item.IsPopup()) store.Destroy(item.popup);
  return TRUE;
}

}  // namespace

// Builds an item from the API arguments and assigns out just before returning true; on failure the
// caller's item is unchanged.
bool MakeItem(UINT flags, UINT id, HMENU popup, HBITMAP bitmap, LPCSTR text, MenuItem& out) {
  MenuItem item;
  item.flags = flags & (kItemTypeFlags | kItemStateFlags);
  // A separator ignores id, popup, bitmap, text and state flags; apart from its type it keeps only
  // the two break flags.
  if (item.IsSeparator()) {
    item.flags = MF_SEPARATOR | (flags & (MF_MENUBREAK | MF_MENUBARBREAK));
    out = std::move(item);
    return true;
  }
  if (item.IsPopup()) {
    // The popup must exist at this moment, so a stale or empty handle makes the whole call fail.
    if (!Store().Find(popup)) return false;
    item.popup = popup;
  } else {
    item.id = id;
  }
  // A bitmap takes precedence over text. A null text is accepted and leaves the item's text at its
  // default.
  if (item.IsBitmap()) {
    item.bitmap = bitmap;
  } else if (text) {
    item.text = text;
  }
  out = std::move(item);
  return true;
}

}  // namespace platform::menus

using platform::menus::PlaceItem;
using platform::menus::Placement;
using platform::menus::Store;

HMENU CreateMenu() {
  return Store().Create(false);
}
HMENU CreatePopupMenu() {
  return Store().Create(true);
}
BOOL DestroyMenu(HMENU hMenu) {
  return Store().Destroy(hMenu) ? TRUE : FALSE;
}
BOOL IsMenu(HMENU hMenu) {
  return Store().Find(hMenu) ? TRUE : FALSE;
}

// The id is passed twice, as command id and as possible popup handle; MF_POPUP decides which one
// MakeItem uses. The position 0 is ignored when appending.
BOOL AppendMenu(HMENU hMenu, UINT flags, UINT idNewItem, LPCSTR lpNewItem) {
  return PlaceItem(Placement::kAppend, hMenu, 0, flags, idNewItem,
                   platform::menus::PopupFromId(flags, idNewItem),
                   platform::menus::BitmapFromArgs(flags, lpNewItem),
                   platform::menus::TextFromArgs(flags, lpNewItem));
}
// A menu handle as argument forces MF_POPUP, whether or not the caller set it.
BOOL AppendMenu(HMENU hMenu, UINT flags, HMENU hPopup, LPCSTR lpNewItem) {
  return PlaceItem(Placement::kAppend, hMenu, 0, flags | MF_POPUP, 0, hPopup,
                   platform::menus::BitmapFromArgs(flags, lpNewItem),
                   platform::menus::TextFromArgs(flags, lpNewItem));
}
// The bitmap arrives as a real handle here, so it is passed on directly and no text is given. With
// MF_POPUP in flags, the id is still read as a menu handle.
BOOL AppendMenu(HMENU hMenu, UINT flags, UINT idNewItem, HBITMAP hBitmap) {
  return PlaceItem(Placement::kAppend, hMenu, 0, flags | MF_BITMAP, idNewItem,
                   platform::menus::PopupFromId(flags, idNewItem), hBitmap, nullptr);
}
BOOL AppendMenu(HMENU hMenu, UINT flags, HMENU hPopup, HBITMAP hBitmap) {
  return PlaceItem(Placement::kAppend, hMenu, 0, flags | MF_POPUP | MF_BITMAP, 0, hPopup, hBitmap,
                   nullptr);
}

// With MF_BYPOSITION the position is an index; otherwise it names an existing item, and the new
// one goes in front of it.
BOOL InsertMenu(HMENU hMenu, UINT position, UINT flags, UINT idNewItem, LPCSTR lpNewItem) {
  return PlaceItem(Placement::kInsert, hMenu, position, flags, idNewItem,
                   platform::menus::PopupFromId(flags, idNewItem),
                   platform::menus::BitmapFromArgs(flags, lpNewItem),
                   platform::menus::TextFromArgs(flags, lpNewItem));
}
BOOL InsertMenu(HMENU hMenu, UINT position, UINT flags, HMENU hPopup, LPCSTR lpNewItem) {
  return PlaceItem(Placement::kInsert, hMenu, position, flags | MF_POPUP, 0, hPopup,
                   platform::menus::BitmapFromArgs(flags, lpNewItem),
                   platform::menus::TextFromArgs(flags, lpNewItem));
}
BOOL InsertMenu(HMENU hMenu, UINT position, UINT flags, UINT idNewItem, HBITMAP hBitmap) {
  return PlaceItem(Placement::kInsert, hMenu, position, flags | MF_BITMAP, idNewItem,
                   platform::menus::PopupFromId(flags, idNewItem), hBitmap, nullptr);
}
BOOL InsertMenu(HMENU hMenu, UINT position, UINT flags, HMENU hPopup, HBITMAP hBitmap) {
  return PlaceItem(Placement::kInsert, hMenu, position, flags | MF_POPUP | MF_BITMAP, 0, hPopup,
                   hBitmap, nullptr);
}

// Replaces the whole item. If the old one had a popup and the new one has none, the old popup is
// destroyed.
BOOL ModifyMenu(HMENU hMenu, UINT position, UINT flags, UINT idNewItem, LPCSTR lpNewItem) {
  return PlaceItem(Placement::kModify, hMenu, position, flags, idNewItem,
                   platform::menus::PopupFromId(flags, idNewItem),
                   platform::menus::BitmapFromArgs(flags, lpNewItem),
                   platform::menus::TextFromArgs(flags, lpNewItem));
}
// Passing the popup the item already has keeps that popup alive, so this can change the text
// alone.
BOOL ModifyMenu(HMENU hMenu, UINT position, UINT flags, HMENU hPopup, LPCSTR lpNewItem) {
  return PlaceItem(Placement::kModify, hMenu, position, flags | MF_POPUP, 0, hPopup,
                   platform::menus::BitmapFromArgs(flags, lpNewItem),
                   platform::menus::TextFromArgs(flags, lpNewItem));
}
BOOL ModifyMenu(HMENU hMenu, UINT position, UINT flags, UINT idNewItem, HBITMAP hBitmap) {
  return PlaceItem(Placement::kModify, hMenu, position, flags | MF_BITMAP, idNewItem,
                   platform::menus::PopupFromId(flags, idNewItem), hBitmap, nullptr);
}
BOOL ModifyMenu(HMENU hMenu, UINT position, UINT flags, HMENU hPopup, HBITMAP hBitmap) {
  return PlaceItem(Placement::kModify, hMenu, position, flags | MF_POPUP | MF_BITMAP, 0, hPopup,
                   hBitmap, nullptr);
}

BOOL DeleteMenu(HMENU hMenu, UINT position, UINT flags) {
  return platform::menus::TakeOut(hMenu, position, flags, true);
}
// The popup of the removed item stays alive; the caller can attach it elsewhere or has to destroy
// it.
BOOL RemoveMenu(HMENU hMenu, UINT position, UINT flags) {
  return platform::menus::TakeOut(hMenu, position, flags, false);
}

// The check argument does two jobs: it tells Locate how to read idCheckItem and holds the new
// check state. The result is the old MF_CHECKED bit, or -1 if there is no such item.
int CheckMenuItem(HMENU hMenu, UINT idCheckItem, UINT check) {
  std::optional<platform::menus::ItemRef> ref = Store().Locate(hMenu, idCheckItem, check);
  if (!ref) return -1;
  UINT& flags = ref->Item().flags;
  int previous = static_cast<int>(flags & MF_CHECKED);
  flags = (flags & ~MF_CHECKED) | (check & MF_CHECKED);
  ++ref->owner->version;
  Store().Touch();
  return previous;
}

int EnableMenuItem(HMENU hMenu, UINT idEnableItem, UINT enable) {
  std::optional<platform::menus::ItemRef> ref = Store().Locate(hMenu, idEnableItem, enable);
  if (!ref) return -1;
  UINT& flags = ref->Item().flags;
  int previous = static_cast<int>(flags & (MF_GRAYED | MF_DISABLED));
  // Both bits are replaced together, so passing neither enables the item, and passing MF_GRAYED
  // alone clears an earlier MF_DISABLED.
  flags = (flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  ++ref->owner->version;
  Store().Touch();
  return previous;
}

// An unknown menu gives -1, which keeps it apart from an empty one with 0.
int GetMenuItemCount(HMENU hMenu) {
  const platform::menus::Menu* menu = Store().Find(hMenu);
  return menu ? static_cast<int>(menu->items.size()) : -1;
}

// 0xFFFF covers an unknown menu, a position out of range and a popup item, so the caller cannot
// tell these apart by the result.
UINT GetMenuItemID(HMENU hMenu, int position) {
  const platform::menus::Menu* menu = Store().Find(hMenu);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return 0xFFFF;
  const platform::menus::MenuItem& item = menu->items[static_cast<size_t>(position)];
  return item.IsPopup() ? 0xFFFF : item.id;
}

HMENU GetSubMenu(HMENU hMenu, int position) {
  const platform::menus::Menu* menu = Store().Find(hMenu);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return {};
  const platform::menus::MenuItem& item = menu->items[static_cast<size_t>(position)];
  // The popup may have been destroyed on its own while the item still holds its handle, so it is
  // looked up again before being returned.
  return item.IsPopup() && Store().Find(item.popup) ? item.popup : HMENU{};
}

UINT GetMenuState(HMENU hMenu, UINT id, UINT flags) {
  std::optional<platform::menus::ItemRef> ref = Store().Locate(hMenu, id, flags);
  if (!ref) return 0xFFFF;
  const platform::menus::MenuItem& item = ref->Item();
  UINT state =
      item.flags & (platform::menus::kItemTypeFlags | platform::menus::kItemStateFlags | MF_HILITE);
  if (!item.IsPopup()) return state;
  const platform::menus::Menu* popup = Store().Find(item.popup);
  // The cap keeps the count within eight bits. A popup of 3 items with state 0x10 gives 0x0310;
  // flags above the low byte are dropped for popups.
  size_t count = popup ? std::min<size_t>(popup->items.size(), 0xFF) : 0;
  return static_cast<UINT>((count << 8) | (state & 0xFF));
}

int GetMenuString(HMENU hMenu, UINT id, LPSTR lpString, int maxCount, UINT flags) {
  // Emptied before the lookup, so the returns of 0 below leave a valid empty string.
  if (lpString && maxCount > 0) lpString[0] = '\0';
  std::optional<platform::menus::ItemRef> ref = Store().Locate(hMenu, id, flags);
  if (!ref) return 0;
  const platform::menus::MenuItem& item = ref->Item();
  if (item.IsSeparator() || item.IsBitmap()) return 0;
  // Without a usable buffer the full text length is returned, so a caller can ask for the size
  // first and add one for the zero.
  if (!lpString || maxCount <= 0) return static_cast<int>(item.text.size());
  // maxCount includes the zero: with 5, the text "Options" is cut to "Opti" and 4 is returned.
  size_t n = std::min<size_t>(item.text.size(), static_cast<size_t>(maxCount - 1));
  std::memcpy(lpString, item.text.data(), n);
  lpString[n] = '\0';
  return static_cast<int>(n);
}
