// The window manager's operations that several parts of USER share: changing a window's
// position, size, style and visibility with the repainting that follows; the minimised,
// maximised and normal states; activation and focus; the mouse loops that move and size
// windows.
#pragma once

#include <optional>

#include "platform/user/user_state.h"

namespace platform::user {

// One change of a window's place: any of its rectangle (parent coordinates), style, z-order
// and visibility. What it uncovers is repainted, what it shows is drawn, WM_SIZE and WM_MOVE
// follow the change.
struct PlaceChange {
  std::optional<RECT> rect;
  std::optional<DWORD> style;
  std::optional<HWND> insertAfter;  // HWND_TOP, HWND_BOTTOM or a sibling
  bool redraw = true;
  bool copyBits = true;  // a move keeps the pixels that stay visible (else all is drawn again)
  bool sendSizeMove = true;
};
void ChangePlace(HWND hwnd, const PlaceChange& change);
// WM_SIZE (with the state's kind) and WM_MOVE for the window's present client area.
void SendSizeMove(HWND hwnd);

void MinimizeWindow(HWND hwnd);
void MaximizeWindow(HWND hwnd);
void RestoreWindow(HWND hwnd);
// Maximised windows take the screen again after it changed size.
void FitMaximizedWindows();
// Where the next icon goes: the first arrangement slot along the bottom of the screen that no
// other icon covers.
POINT NextIconSlot(HWND except);
// Where hwnd's icon goes: `wanted` when it lies on the screen and no other icon covers it, else
// the next free slot. An icon never comes back over another one.
POINT FreeIconPlace(HWND hwnd, POINT wanted);
// The screen was oldWidth x oldHeight and has its new size now: icons (and the places kept for
// them) in the lower half keep their distance from the bottom edge, those in the right half
// from the right edge, so the row along the bottom stays along the bottom; an icon that would
// cover another or leave the screen goes to a free slot.
void FollowScreenResize(int oldWidth, int oldHeight);

// Makes hwnd (a top-level window or 0) the active window, as a click (WA_CLICKACTIVE) or a
// call (WA_ACTIVE) does.
void ActivateWindow(HWND hwnd, WPARAM how);
// After `gone` was hidden, minimised or destroyed: activates its owner or the top window that
// can take it.
void ActivateAnotherWindow(HWND gone);
// Focus changes with their WM_KILLFOCUS / WM_SETFOCUS.
HWND ChangeFocus(HWND hwnd);

// Where input goes: the active top-level window, the window with the keyboard focus and the
// one that captured the mouse. Only focus.cpp changes them, through the calls below.
struct InputTargets {
  HWND active{};
  HWND focus{};
  HWND capture{};
};
const InputTargets& Targets();
// The capture ends when it is hwnd or one of its descendants (hidden, disabled, destroyed).
void ReleaseCaptureWithin(HWND hwnd);
// The focus is gone without messages: its window is being destroyed with no parent to take it.
void DropFocus();
// A window record is freed: it is no longer a target of anything.
void ForgetTargets(HWND hwnd);

// The mouse loops of DefWindowProc. sc is SC_MOVE or SC_SIZE with the hit code in its low bits
// (0 when the command came from the keyboard or a menu); pt the press in screen coordinates.
void RunMoveSize(HWND hwnd, WPARAM sc, POINT pt);
// Holds a caption button down until release; true when released over it.
bool TrackCaptionButton(HWND hwnd, LRESULT hit);

}  // namespace platform::user
