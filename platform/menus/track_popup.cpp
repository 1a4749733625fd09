// TrackPopupMenu and EndMenu, the module's hooks into USER and KERNEL, and the view of the open
// menus for tests and snapshots.
#include <algorithm>

#include "platform/backend/png_file.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel/modules.h"
#include "platform/menus/menu_trace.h"
#include "platform/menus/menu_tracker.h"
#include "platform/menus/menus.h"
#include "platform/menus/menus_internal.h"
#include "platform/user/menu_hook.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

namespace platform::menus {

void InstallMenus() {
  // USER holds these functions as handlers and calls back through them, so it can open system
  // menus, clean up after a destroyed window and list open menus without naming this module.
  user::SetSystemMenuHandler(&TrackSystemMenu);
  user::SetWindowDestroyedHandler(&OnWindowDestroyed);
  user::SetOpenMenuLister(&OpenMenuLines);
  RegisterModuleExport("USER", 187, "EndMenu", &EndMenu);
}

std::vector<OpenMenuView> OpenMenus() {
  return Tracker().OpenPopups();
}

bool WriteOpenMenuPng(const std::string& hostPath, std::string& error) {
  std::vector<OpenMenuView> open = OpenMenus();
  if (open.empty()) {
    error = "no menu is open";
    return false;
  }
  const Surface& screen = gdi::Screen();
  RECT area = open.front().screen;
  // The bounds cover the whole chain of open menus, so the picture also shows whatever lies on the
  // screen between them.
  for (const OpenMenuView& view : open) area = UnionBounds(area, view.screen);
  // A menu may hang over the edge, and the row copy below would then read outside the surface. On
  // a screen 640 wide, a menu from 600 to 700 is cut to 600 to 640, giving a picture 40 wide.
  area = IntersectRects(area, RECT{0, 0, screen.Width(), screen.Height()});
  if (IsEmptyRect(area)) {
    error = "the open menu lies off the screen";
    return false;
  }
  Surface crop(area.right - area.left, area.bottom - area.top);
  for (int y = area.top; y < area.bottom; ++y) {
    std::copy(screen.Row(y) + area.left, screen.Row(y) + area.right, crop.Row(y - area.top));
  }
  return backend::WritePng(crop, hostPath, error);
}

}  // namespace platform::menus

BOOL TrackPopupMenu(HMENU hMenu, UINT flags, int x, int y, int reserved, HWND hwndOwner,
                    const RECT* lpRect) {
  using namespace platform::menus;
  // There is one tracker, so a second call while a menu is being tracked is refused rather than
  // nested.
  if (!IsMenu(hMenu) || !IsWindow(hwndOwner) || Tracker().Active()) return FALSE;
  Align align = Align::kLeft;
  // Left is the default when neither bit is set, and right wins when both are.
  if (flags & TPM_RIGHTALIGN) {
    align = Align::kRight;
  } else if (flags & TPM_CENTERALIGN) {
    align = Align::kCenter;
  }
  TrackRequest request;
  request.menu = hMenu;
  request.owner = hwndOwner;
  request.rightButton = (flags & TPM_RIGHTBUTTON) != 0;
  // Without a rectangle, keepOpen stays as TrackRequest initialises it.
  if (lpRect) request.keepOpen = *lpRect;
  const POINT at{x, y};
  // The menu's size is not known here, so placing it is left to a callback that receives the size.
  // The point and the alignment are captured by value and do not depend on the caller's variables.
  request.place = [at, align](SIZE size) {
    const platform::Surface& screen = platform::gdi::Screen();
    return PlaceAtPoint(at, align, size, SIZE{screen.Width(), screen.Height()});
  };
  return Tracker().Run(request) ? TRUE : FALSE;
}

void EndMenu() {
  platform::menus::Tracker().End();
}
