// LoadMenu: a menu template found in the resource table, built into a menu.
#include "platform/menus/menu_store.h"
#include "platform/menus/menu_template.h"
#include "platform/menus/menus.h"
#include "platform/user/user_internal.h"

// Returns an empty handle when the resource is not found, has no data or is smaller than one
// record.
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName) {
  const platform::ResourceEntry* entry =
      platform::user::FindResourceEntry(hInstance, platform::ResourceType::kMenu, lpMenuName);
  if (!entry || !entry->data || entry->size < sizeof(MenuTemplateItem)) return {};
  // The division rounds down, so bytes at the end that do not fill a whole record are left out of
  // the span.
  std::span<const MenuTemplateItem> records(static_cast<const MenuTemplateItem*>(entry->data),
                                            entry->size / sizeof(MenuTemplateItem));
  return platform::menus::BuildMenuFromTemplate(records);
}
