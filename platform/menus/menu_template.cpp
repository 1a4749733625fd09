// Menus from template records: each level's items in order, popups with their items after them.
#include "platform/menus/menu_template.h"

#include "platform/menus/menu_store.h"

namespace platform::menus {
namespace {

// Templates are program data, but a broken one must fail, not recurse without end.
constexpr int kMaxTemplateDepth = 16;

bool IsTemplateSeparator(const MenuTemplateItem& record) {
  if (record.flags & MF_POPUP) return false;
  return (record.flags & MF_SEPARATOR) || (record.id == 0 && (!record.text || !*record.text));
}

// Appends the items of one level, starting at records[pos], up to the one marked MF_END.
bool BuildLevel(std::span<const MenuTemplateItem> records, size_t& pos, HMENU into, int depth) {
  if (depth > kMaxTemplateDepth) return false;
  while (pos < records.size()) {
    const MenuTemplateItem& record = records[pos++];
    UINT state = record.flags & kItemStateFlags;
    if (record.flags & MF_POPUP) {
      HMENU popup = Store().Create(true);
      if (!AppendMenu(into, MF_POPUP | state, popup, record.text)) {
        Store().Destroy(popup);
        return false;
      }
      if (!BuildLevel(records, pos, popup, depth + 1)) return false;
    } else if (IsTemplateSeparator(record)) {
      if (!AppendMenu(into, MF_SEPARATOR | state, 0, nullptr)) return false;
    } else if (!AppendMenu(into, state, record.id, record.text)) {
      return false;
    }
    if (record.flags & MF_END) return true;
  }
  return false;
}

}  // namespace

HMENU BuildMenuFromTemplate(std::span<const MenuTemplateItem> records) {
  if (records.empty()) return {};
  HMENU menu = Store().Create(false);
  size_t pos = 0;
  if (!BuildLevel(records, pos, menu, 0) || pos != records.size()) {
    Store().Destroy(menu);  // takes the popups built so far with it
    return {};
  }
  return menu;
}

}  // namespace platform::menus
