// The window-destroyed hook of the menu module.
#include "platform/user/menu_hook.h"

namespace platform::user {
namespace {

WindowDestroyedHandler& Handler() {
  static WindowDestroyedHandler handler = nullptr;
  return handler;
}

}  // namespace

void SetWindowDestroyedHandler(WindowDestroyedHandler handler) {
  Handler() = handler;
}

void NotifyWindowDestroyed(HWND hwnd) {
  if (WindowDestroyedHandler handler = Handler()) handler(hwnd);
}

}  // namespace platform::user
