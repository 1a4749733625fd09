// DragAcceptFiles: the extended style bit that drags test before they drop on a window.
#include "platform/shellapi/shellapi.h"
#include "platform/user/user.h"

void DragAcceptFiles(HWND hwnd, BOOL fAccept) {
  if (!IsWindow(hwnd)) return;
  LONG style = GetWindowLong(hwnd, GWL_EXSTYLE);
  LONG changed = fAccept ? (style | static_cast<LONG>(WS_EX_ACCEPTFILES))
                         : (style & ~static_cast<LONG>(WS_EX_ACCEPTFILES));
  if (changed != style) SetWindowLong(hwnd, GWL_EXSTYLE, changed);
}
