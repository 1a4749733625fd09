// Activation, keyboard focus, enabling and mouse capture. The active window is a top-level
// window; the focus is the active window or one of its descendants, or none while the active
// window is an icon (keys then reach the active window as system keys).
#include "platform/backend/trace.h"
#include "platform/user/painting.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

// The one record of active, focus and capture. Targets() returns a reference to this same object,
// so a caller that keeps it across a SendMessage sees what the handlers changed meanwhile.
InputTargets& Mutable() {
  static InputTargets targets;
  return targets;
}

// Every change of the active window and of the focus passes through these two, so the trace
// sees each one, whoever asked for it.
void SetActive(HWND hwnd) {
  InputTargets& s = Mutable();
  if (s.active == hwnd) return;
  if (TraceEnabled())
    TraceLine("window-activated " + TraceHandle(hwnd) + " previous=" + TraceHandle(s.active));
  s.active = hwnd;
}

// Only stores and traces. ChangeFocus adds the WM_KILLFOCUS and WM_SETFOCUS messages around it.
void SetFocusTarget(HWND hwnd) {
  InputTargets& s = Mutable();
  if (s.focus == hwnd) return;
  if (TraceEnabled()) TraceLine("focus " + TraceHandle(hwnd) + " previous=" + TraceHandle(s.focus));
  s.focus = hwnd;
}

}  // namespace

const InputTargets& Targets() {
  return Mutable();
}

// Clears all three targets at once, with no messages and no trace lines.
void ResetInputTargets() {
  Mutable() = InputTargets{};
}

void ReleaseCaptureWithin(HWND hwnd) {
  InputTargets& s = Mutable();
  if (IsDescendant(hwnd, s.capture)) s.capture = HWND{};
}

void DropFocus() {
  SetFocusTarget(HWND{});
}

// Clears the targets that name this very handle; descendants are not looked at. No message is
// sent, so no handler runs here.
void ForgetTargets(HWND hwnd) {
  InputTargets& s = Mutable();
  if (s.focus == hwnd) SetFocusTarget(HWND{});
  if (s.capture == hwnd) s.capture = HWND{};
  if (s.active == hwnd) SetActive(HWND{});
}

// The new focus is stored before WM_KILLFOCUS goes out, so GetFocus inside that handler already
// gives the new window. The handler may also destroy that window or move the focus again;
// WM_SETFOCUS is then skipped, so no window is told of a focus it no longer has.
HWND ChangeFocus(HWND hwnd) {
  InputTargets& s = Mutable();
  HWND old = s.focus;
  if (old == hwnd) return old;
  SetFocusTarget(hwnd);
  if (old != HWND{} && Find(old)) SendMessage(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd), 0);
  if (hwnd != HWND{} && Find(hwnd) && s.focus == hwnd)
    SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old), 0);
  return old;
}

// The new active window is stored first, then the old one is told, then the new one is raised and
// told. A handler can destroy either window or activate a third, hence the check after each send:
// once the activation has moved on, the rest is dropped. A null handle deactivates the old window
// and stops there.
void ActivateWindow(HWND hwnd, WPARAM how) {
  InputTargets& s = Mutable();
  Window* w = Find(hwnd);
  if (hwnd != HWND{} && (!w || !IsTopLevel(*w) || w->destroying)) return;
  // The window is active already: it is only brought to the front, without repeating the
  // activation messages.
  if (hwnd == s.active) {
    if (w) SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
  HWND old = s.active;
  SetActive(hwnd);
  if (old != HWND{} && Find(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    if (Find(old))
      SendMessage(old, WM_ACTIVATE, WA_INACTIVE,
                  MAKELPARAM(static_cast<WORD>(hwnd), IsIconic(old) ? 1 : 0));
  }
  // The focus may not stay outside the active window. It is only cleared here; this function gives
  // it to no one.
  if (s.focus != HWND{} && (hwnd == HWND{} || !IsDescendant(hwnd, s.focus))) ChangeFocus(HWND{});
  if (s.active != hwnd || hwnd == HWND{} || !Find(hwnd)) return;
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!Find(hwnd) || s.active != hwnd) return;
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  if (Find(hwnd) && s.active == hwnd)
    SendMessage(hwnd, WM_ACTIVATE, how, MAKELPARAM(static_cast<WORD>(old), IsIconic(hwnd) ? 1 : 0));
}

// The owner of the window that goes is preferred, then the first usable top-level window in
// z-order. With none usable, next stays null and nothing is active.
void ActivateAnotherWindow(HWND gone) {
  auto usable = [gone](const Window* w) {
    return w && w->handle != gone && !w->destroying && (w->style & WS_VISIBLE) &&
           !(w->style & WS_DISABLED);
  };
  HWND next{};
  if (Window* g = Find(gone); g && usable(Find(g->owner))) next = g->owner;
  if (next == HWND{}) {
    for (HWND h : ChildList(HWND{})) {
      if (usable(Find(h))) {
        next = h;
        break;
      }
    }
  }
  ActivateWindow(next, WA_ACTIVE);
}

}  // namespace platform::user

using namespace platform::user;

HWND SetActiveWindow(HWND hwnd) {
  HWND old = Targets().active;
  HWND top = TopLevelOf(hwnd);
  if (top == HWND{}) return old;
  ActivateWindow(top, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() {
  return Targets().active;
}

void BringWindowToTop(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  if (IsTopLevel(*w)) {
    ActivateWindow(hwnd, WA_ACTIVE);
  } else {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

HWND SetFocus(HWND hwnd) {
  if (hwnd == HWND{}) return ChangeFocus(HWND{});
  if (!Find(hwnd)) return HWND{};
  HWND top = TopLevelOf(hwnd);
  // Activation comes first because it clears a focus lying outside the new active window. Its
  // handlers may destroy hwnd, so the handle is looked up again before it gets the focus.
  if (top != Targets().active) ActivateWindow(top, WA_ACTIVE);
  if (!Find(hwnd)) return HWND{};
  return ChangeFocus(hwnd);
}

HWND GetFocus() {
  return Targets().focus;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // The disabled bit is already set here, so a WM_KILLFOCUS handler sees the window as disabled.
    if (IsDescendant(hwnd, Targets().focus)) ChangeFocus(HWND{});
    ReleaseCaptureWithin(hwnd);
  }
  // No WM_ENABLE without a change: disabling a disabled window compares true with !FALSE and
  // returns. The result tells whether the window was disabled before the call.
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

// An unknown handle leaves the capture where it was; ReleaseCapture is the way to clear it.
HWND SetCapture(HWND hwnd) {
  InputTargets& s = Mutable();
  HWND old = s.capture;
  if (Find(hwnd)) s.capture = hwnd;
  return old;
}

void ReleaseCapture() {
  Mutable().capture = HWND{};
}

HWND GetCapture() {
  return Targets().capture;
}
