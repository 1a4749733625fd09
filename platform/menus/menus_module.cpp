// The menu module's one state object: the menu table, the system menu copies and the tracker
// of the open menu.
#include "platform/menus/menu_store.h"
#include "platform/menus/menu_tracker.h"
#include "platform/menus/menus_internal.h"

namespace platform::menus {
namespace {

struct MenusModule {
  MenuStore store;
  MenuTracker tracker;
};

MenusModule& Module() {
  static MenusModule module;
  return module;
}

}  // namespace

MenuStore& Store() {
  return Module().store;
}
MenuTracker& Tracker() {
  return Module().tracker;
}

void ResetMenus() {
  Module().tracker = MenuTracker{};
  Module().store.Clear();
}

}  // namespace platform::menus
