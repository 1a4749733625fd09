// Windows: creation and destruction, relations, texts, enumeration and search.
#include <algorithm>
#include <cstring>

#include "platform/backend/backend.h"
#include "platform/backend/trace.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel/ansi.h"
#include "platform/user/caret.h"
#include "platform/user/classes.h"
#include "platform/user/foreign_windows.h"
#include "platform/user/menu_hook.h"
#include "platform/user/message_queue.h"
#include "platform/user/nonclient.h"
#include "platform/user/painting.h"
#include "platform/user/text_runs.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

// The host window carries the name and icon of the program's first top-level window (its main
// window), as a desktop's task list shows a program by its main window. A window made while
// another top-level window lives (a drive window, a dialog) leaves them alone.
void NameHostWindowAfter(const Window& w) {
  // The caller has already put the new window in the list, so a size of one means that it is alone
  // there.
  if (ChildList(HWND{}).size() != 1 || !HasActiveBackend()) return;
  const IconImage* icon = w.cls && w.cls->icon != HICON{} ? gdi::IconImageOf(w.cls->icon) : nullptr;
  ActiveBackend().NameHostWindow(AnsiToUtf8(w.text), icon);
}

// Where CW_USEDEFAULT puts an overlapped window: cascading from the top left, three quarters of
// the screen in size.
void DefaultPlace(int& x, int& y, int& width, int& height, bool defaultPos, bool defaultSize) {
  UserState& s = State();
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  if (defaultPos) {
    // The counter gives 0 to 7 and starts again: with a step of 24 the windows go to 0, 24 and so
    // on up to 168, then back to 0.
    int n = s.cascade++ % 8;
    x = y = n * step;
  }
  if (defaultSize) {
    width = std::max(GetSystemMetrics(SM_CXMIN), sw * 3 / 4);
    height = std::max(GetSystemMetrics(SM_CYMIN), sh * 3 / 4);
    // The position is settled by now, so the size can be cut at the screen edge: on a 640 wide
    // screen, 480 at x = 200 becomes 440. The system minimum wins over the edge.
    if (x + width > sw) width = std::max(GetSystemMetrics(SM_CXMIN), sw - x);
    if (y + height > sh) height = std::max(GetSystemMetrics(SM_CYMIN), sh - y);
  }
}

// Sends WM_DESTROY from the parent down, while the records still exist. The list is copied because
// a handler may change it, and each child is marked first so that a DestroyWindow call on it from
// a handler returns FALSE.
void SendDestroyMessages(HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  Window* w = Find(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (Window* cw = Find(c)) cw->destroying = true;
    SendDestroyMessages(c);
  }
}

// Works from the bottom up: the children are freed before their parent gets WM_NCDESTROY. The
// window is looked up again after the messages, since its procedure may have changed the window
// table.
void FreeWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND c : children) FreeWindow(c);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  NotifyWindowDestroyed(hwnd);
  w = Find(hwnd);
  if (!w) return;
  ForgetTargets(hwnd);
  ForgetWindowMessages(hwnd);
  ReleaseWindowDCs(hwnd);
  ForgetTextRuns(hwnd);
  CaretWindowGone(hwnd);
  // The steps from here on need the record for its parent, class and trace flag, so it is removed
  // last. The count undoes the increment made in CreateWindowEx.
  std::vector<HWND>& siblings = ChildList(w->parent);
  std::erase(siblings, hwnd);
  if (w->cls) --w->cls->windowCount;
  if (w->traced) TraceWindowDestroyed(hwnd);
  State().windows.Remove(hwnd);
}

}  // namespace

}  // namespace platform::user

using namespace platform::user;

HWND CreateWindow(LPCSTR className, LPCSTR name, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowEx(0, className, name, style, x, y, width, height, parent, menu, instance,
                        param);
}

// Builds a hidden record, links it among its siblings, and only then sends WM_NCCREATE and
// WM_CREATE, so that the window procedure can already use the handle. Minimizing, maximizing and
// showing come last. A handler may destroy the window at any of these messages, which is why the
// code looks the handle up again instead of keeping the pointer, and returns zero if it is gone.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR name, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param) {
  WindowClass* cls = FindClass(className);
  if (!cls) return HWND{};
  bool child = (style & WS_CHILD) != 0;
  Window* pw = Find(parent);
  if (child && !pw) return HWND{};
  bool overlapped = !child && !(style & WS_POPUP);
  if (overlapped) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  if (overlapped) {
    // The test looks at x and width alone: when x is CW_USEDEFAULT the given y is replaced too,
    // and likewise height with width.
    bool defPos = x == CW_USEDEFAULT, defSize = width == CW_USEDEFAULT;
    DefaultPlace(x, y, width, height, defPos, defSize);
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  width = std::max(0, width);
  height = std::max(0, height);

  bool wantVisible = (style & WS_VISIBLE) != 0;
  // A child is neither minimized nor maximized here, and when both bits are given minimizing wins.
  bool wantMin = !child && (style & WS_MINIMIZE);
  bool wantMax = !child && !wantMin && (style & WS_MAXIMIZE);

  Window rec;
  rec.cls = cls;
  rec.proc = cls->proc;
  rec.instance = instance;
  // These bits are held back so that the record starts hidden and at its normal size. The calls at
  // the end then make real changes of state, working from normalRect as set below.
  rec.style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  rec.exStyle = exStyle;
  rec.parent = child ? parent : HWND{};
  // An owner is a top-level window, so a parent handle that names a child is replaced by the
  // top-level window above it.
  rec.owner = (!child && pw) ? TopLevelOf(parent) : HWND{};
  // The menu argument doubles as the control's number; its low 16 bits are what GetDlgItem
  // compares.
  rec.id = static_cast<WORD>(menu);
  rec.extra.assign(static_cast<size_t>(cls->wndExtra), 0);
  rec.rect = RECT{x, y, x + width, y + height};
  rec.normalRect = rec.rect;
  rec.vscroll.shown = (style & WS_VSCROLL) != 0;
  rec.hscroll.shown = (style & WS_HSCROLL) != 0;
  if (wantMin) {
    rec.minPos = POINT{x, y};
    rec.hasMinPos = true;
  }
  // The calculation takes the whole record, so style, scroll bars and window rectangle are filled
  // in before it.
  rec.client = ClientFromWindowRect(rec, rec.rect);

  HWND hwnd = AddWindowRecord(std::move(rec));
  if (hwnd == HWND{}) return HWND{};
  Window* w = Find(hwnd);
  w->handle = hwnd;
  ++cls->windowCount;
  std::vector<HWND>& siblings = ChildList(w->parent);
  // The front of the list is what GetWindow reports as GW_HWNDFIRST, so a new window starts ahead
  // of its siblings.
  siblings.insert(siblings.begin(), hwnd);

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cy = height;
  cs.cx = width;
  cs.y = y;
  cs.x = x;
  // The handlers see the wanted style, with WS_VISIBLE and the minimize and maximize bits, though
  // the record does not have them yet.
  cs.style = static_cast<LONG>(style);
  cs.lpszName = name;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  // A refusal here frees the record directly: the window gets WM_NCDESTROY but no WM_DESTROY, as
  // it never saw WM_CREATE. The flag set first makes a nested DestroyWindow return FALSE.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (Find(hwnd)) {
      Find(hwnd)->destroying = true;
      FreeWindow(hwnd);
    }
    return HWND{};
  }
  if (!Find(hwnd)) return HWND{};
  // A result of -1 refuses the window, which now goes through the full DestroyWindow. It is not
  // traced yet, so no destruction is reported for it either.
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return HWND{};
  }
  w = Find(hwnd);
  if (!w) return HWND{};
  // Reported once WM_CREATE accepted it, so children it made meanwhile come first.
  w->traced = true;
  platform::TraceWindowCreated({hwnd, cls->name, w->text, w->id, w->parent, w->owner, style});
  if (IsTopLevel(*w)) {
    NameHostWindowAfter(*w);
  } else if (!(exStyle & WS_EX_NOPARENTNOTIFY)) {
    SendMessage(parent, WM_PARENTNOTIFY, WM_CREATE, MAKELPARAM(static_cast<WORD>(hwnd), w->id));
  }
  if (wantMin) MinimizeWindow(hwnd);
  if (wantMax) MaximizeWindow(hwnd);
  // Minimizing or maximizing may have run handlers that destroyed the window, so it is looked up
  // before being shown. A child is shown without being activated.
  if (wantVisible && Find(hwnd)) ShowWindow(hwnd, child ? SW_SHOWNA : SW_SHOW);
  return Find(hwnd) ? hwnd : HWND{};
}

// Takes a window down in a fixed order: owned windows or the notice to the parent, hiding,
// capture, focus, activation, then the destroy messages and the record. The destroying flag is set
// before any message goes out, so a second call for the same window from a handler returns FALSE
// instead of starting over.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  bool topLevel = IsTopLevel(*w);
  if (topLevel) {
    // Owned windows go first.
    std::vector<HWND> owned;
    // The handles are collected first because each DestroyWindow changes the list being walked.
    for (HWND h : ChildList(HWND{})) {
      Window* o = Find(h);
      if (o && o->owner == hwnd) owned.push_back(h);
    }
    for (HWND h : owned) DestroyWindow(h);
  } else if (!(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    if (Window* p = Find(w->parent); p && !p->destroying)
      SendMessage(w->parent, WM_PARENTNOTIFY, WM_DESTROY,
                  MAKELPARAM(static_cast<WORD>(hwnd), w->id));
  }
  w = Find(hwnd);
  if (!w) return TRUE;
  HWND parent = w->parent;
  // Noted before the window is hidden, since the handlers that run then could move the focus and
  // hide the fact that it was inside.
  bool hadFocus = IsDescendant(hwnd, Targets().focus);
  if (w->style & WS_VISIBLE) {
    PlaceChange hide;
    hide.style = w->style & ~WS_VISIBLE;
    hide.sendSizeMove = false;
    ChangePlace(hwnd, hide);
  }
  ReleaseCaptureWithin(hwnd);
  // The focus passes to the parent only if that window exists and is not being destroyed itself;
  // otherwise no window keeps it.
  if (hadFocus) {
    Window* p = Find(parent);
    if (p && !p->destroying) {
      ChangeFocus(parent);
    } else {
      DropFocus();
    }
  }
  if (topLevel && Targets().active == hwnd) ActivateAnotherWindow(hwnd);
  // Two passes: for a parent A with a child B the order is WM_DESTROY to A, WM_DESTROY to B,
  // WM_NCDESTROY to B, WM_NCDESTROY to A. During the first pass handlers can still reach the child
  // windows.
  SendDestroyMessages(hwnd);
  FreeWindow(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  // The desktop handle counts as a window even if Find has no record for it; a zero handle does
  // not match an unset desktop.
  return (Find(hwnd) != nullptr || (hwnd == State().desktop && hwnd != HWND{})) ? TRUE : FALSE;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  if (parent == hwnd || !Find(parent)) return FALSE;
  // Climbs the parent links and stops at the first window without the child style, so an owned
  // dialog is not a child of its owner.
  for (Window* w = Find(hwnd); w && IsChildStyle(*w); w = Find(w->parent)) {
    if (w->parent == parent) return TRUE;
  }
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return HWND{};
  return IsTopLevel(*w) ? w->owner : w->parent;
}

HWND SetParent(HWND hwnd, HWND newParent) {
  Window* w = Find(hwnd);
  if (!w || !IsChildStyle(*w)) return HWND{};
  Window* np = Find(newParent);
  // Moving a window below one of its own descendants would close the parent links into a ring, and
  // the upward walks would not end.
  if (!np || IsDescendant(hwnd, newParent)) return HWND{};
  HWND old = w->parent;
  bool shown = (w->style & WS_VISIBLE) != 0;
  // A visible window is hidden under its old parent and shown again under the new one, so both
  // places are updated. Hiding can run handlers, hence the new lookup after it.
  if (shown) {
    PlaceChange hide;
    hide.style = w->style & ~WS_VISIBLE;
    hide.sendSizeMove = false;
    ChangePlace(hwnd, hide);
  }
  w = Find(hwnd);
  if (!w) return HWND{};
  // The two child lists and the parent field must change together: GetWindow and FreeWindow find a
  // window's siblings through its parent field.
  std::erase(ChildList(old), hwnd);
  w->parent = newParent;
  ChildList(newParent).insert(ChildList(newParent).begin(), hwnd);
  if (shown) {
    PlaceChange show;
    show.style = w->style | WS_VISIBLE;
    show.sendSizeMove = false;
    ChangePlace(hwnd, show);
  }
  return old;
}

HWND GetDesktopWindow() {
  return State().desktop;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  UserState& s = State();
  // The desktop's children are the top-level windows, kept in the list of the zero handle. Other
  // relations have no answer for it.
  if (hwnd == s.desktop && hwnd != HWND{}) {
    if (relation != GW_CHILD) return HWND{};
    const auto& top = ChildList(HWND{});
    return top.empty() ? HWND{} : top.front();
  }
  Window* w = Find(hwnd);
  if (!w) return HWND{};
  const std::vector<HWND>& siblings = ChildList(w->parent);
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return siblings.empty() ? HWND{} : siblings.front();
    case GW_HWNDLAST: return siblings.empty() ? HWND{} : siblings.back();
    case GW_HWNDNEXT:
      // The end is tested before stepping, so the last window has no next one, and the first no
      // previous one.
      return (it == siblings.end() || it + 1 == siblings.end()) ? HWND{} : *(it + 1);
    case GW_HWNDPREV: return (it == siblings.end() || it == siblings.begin()) ? HWND{} : *(it - 1);
    case GW_OWNER: return w->owner;
    case GW_CHILD: return w->children.empty() ? HWND{} : w->children.front();
    default: return HWND{};
  }
}

HWND GetTopWindow(HWND hwnd) {
  if (hwnd == HWND{}) hwnd = State().desktop;
  return GetWindow(hwnd, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT direction) {
  if (direction != GW_HWNDNEXT && direction != GW_HWNDPREV) return HWND{};
  return GetWindow(hwnd, direction);
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  WindowClass* cls = nullptr;
  if (className) cls = FindClass(className);
  // A class name unknown here skips the local search but still reaches the foreign one, where it
  // may be known. Without a class name each top-level window is compared by its text alone; a null
  // text matches any.
  if (!className || cls) {
    for (HWND h : ChildList(HWND{})) {
      Window* w = Find(h);
      if (!w || w->destroying) continue;
      if (cls && w->cls != cls) continue;
      if (windowName && !platform::AnsiEqualsIgnoreCase(w->text, windowName)) continue;
      return h;
    }
  }
  // A second instance looks among the windows of the first (0 in every other process).
  return FindForeignWindow(className, windowName);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  // Walks a copy, as the callback may create or destroy windows. Those gone by their turn are
  // skipped and those made meanwhile are not visited.
  std::vector<HWND> list = ChildList(HWND{});
  for (HWND h : list) {
    if (!Find(h)) continue;
    if (!proc(h, lParam)) return FALSE;
  }
  return TRUE;
}

namespace {

// Visits each window before its own descendants. A parent that has vanished counts as finished,
// not as stopped, so the walk goes on with its siblings; only a callback that returns FALSE ends
// the whole enumeration.
bool EnumDescendants(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Window* p = Find(parent);
  if (!p) return true;
  std::vector<HWND> list = p->children;
  for (HWND h : list) {
    if (!Find(h)) continue;
    if (!proc(h, lParam)) return false;
    if (!EnumDescendants(h, proc, lParam)) return false;
  }
  return true;
}

}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  return EnumDescendants(parent, proc, lParam) ? TRUE : FALSE;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && IsChildStyle(*w)) ? w->id : 0;
}

HWND GetDlgItem(HWND dlg, int id) {
  Window* w = Find(dlg);
  if (!w) return HWND{};
  for (HWND h : w->children) {
    Window* c = Find(h);
    // Searches direct children only, and the first match in list order wins. The number is cut to
    // 16 bits like the stored one, so -1 finds a control with 0xFFFF.
    if (c && c->id == static_cast<WORD>(id)) return h;
  }
  return HWND{};
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Emptied before the handle is checked, so a caller that ignores the result still finds a
  // terminated string. The window itself supplies the text, through its WM_GETTEXT handler.
  buffer[0] = '\0';
  if (!Find(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)),
                                      reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!Find(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

void SetWindowText(HWND hwnd, LPCSTR text) {
  if (!Find(hwnd)) return;
  // A null text is sent as an empty string, so handlers need not deal with a null pointer.
  SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}
