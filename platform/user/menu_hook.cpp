// The hooks of the menu module.
#include "platform/user/menu_hook.h"

namespace platform::user {
namespace {

// The one slot shared by the setter and the notifier; setting a handler again replaces the earlier
// one.
WindowDestroyedHandler& Handler() {
  static WindowDestroyedHandler handler = nullptr;
  return handler;
}

OpenMenuLister& Lister() {
  static OpenMenuLister lister = nullptr;
  return lister;
}

}  // namespace

void SetOpenMenuLister(OpenMenuLister lister) {
  Lister() = lister;
}

std::vector<std::string> ListOpenMenus() {
  // Null until a lister is set, so a dump before then gets an empty list and not a call through
  // null.
  OpenMenuLister lister = Lister();
  return lister ? lister() : std::vector<std::string>{};
}

void SetWindowDestroyedHandler(WindowDestroyedHandler handler) {
  Handler() = handler;
}

void NotifyWindowDestroyed(HWND hwnd) {
  if (WindowDestroyedHandler handler = Handler()) handler(hwnd);
}

}  // namespace platform::user
