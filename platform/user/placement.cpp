// Window placement records: where a window is restored to, where its icon sits and where it
// goes when maximised, and its state, read and applied as one record.
#include "platform/user/window_manager.h"
#include "platform/user/window_tree.h"

using namespace platform::user;

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
  Window* w = Find(hwnd);
  if (!w || !wp) return FALSE;
  wp->length = sizeof(WINDOWPLACEMENT);
  // The icon position is reported as set whenever the window has one, so that a record saved
  // and given back puts the icon where it was.
  wp->flags = (w->hasMinPos ? WPF_SETMINPOSITION : 0) |
              (((w->style & WS_MINIMIZE) && w->restoreToMaximized) ? WPF_RESTORETOMAXIMIZED : 0);
  wp->showCmd = (w->style & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                           : SW_SHOWNORMAL;
  wp->ptMinPosition = w->hasMinPos ? w->minPos : POINT{-1, -1};
  wp->ptMaxPosition = w->hasMaxPos ? w->maxPos : POINT{-1, -1};
  wp->rcNormalPosition = w->normalRect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
  Window* w = Find(hwnd);
  if (!w || !wp) return FALSE;
  w->normalRect = wp->rcNormalPosition;
  if ((wp->flags & WPF_SETMINPOSITION) &&
      !(wp->ptMinPosition.x == -1 && wp->ptMinPosition.y == -1)) {
    w->minPos = wp->ptMinPosition;
    w->hasMinPos = true;
  }
  if (!(wp->ptMaxPosition.x == -1 && wp->ptMaxPosition.y == -1)) {
    w->maxPos = wp->ptMaxPosition;
    w->hasMaxPos = true;
  }
  bool toMaximized = (wp->flags & WPF_RESTORETOMAXIMIZED) != 0;
  PlaceChange c;
  if (w->style & WS_MINIMIZE) {
    if (w->hasMinPos) {
      POINT p = FreeIconPlace(hwnd, w->minPos);
      c.rect = RECT{p.x, p.y, p.x + 32, p.y + 32};
    }
  } else if (!(w->style & WS_MAXIMIZE)) {
    c.rect = w->normalRect;
  }
  if (c.rect) ChangePlace(hwnd, c);
  if (!Find(hwnd)) return FALSE;
  ShowWindow(hwnd, static_cast<int>(wp->showCmd));
  w = Find(hwnd);
  if (!w) return FALSE;
  if (w->style & WS_MINIMIZE) w->restoreToMaximized = toMaximized;
  return TRUE;
}
