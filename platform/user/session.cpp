// The end of the desktop session: every top-level window is asked (WM_QUERYENDSESSION) and then
// told the outcome (WM_ENDSESSION). The host's request to quit and ExitWindows both end here;
// ExitWindows also hands the end of the process to the runtime (SetSessionEndHandler).
#include "platform/user/message_queue.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

SessionEndHandler& EndHandler() {
  static SessionEndHandler handler = nullptr;
  return handler;
}

// Asks every top-level window, front to back, until one refuses; then tells each whether the
// session ends. Windows made or destroyed by the answers are passed over.
bool AskAndTell() {
  std::vector<HWND> tops = ChildList(HWND{});
  bool all = true;
  for (HWND h : tops) {
    if (Find(h) && !SendMessage(h, WM_QUERYENDSESSION, 0, 0)) {
      all = false;
      break;
    }
  }
  for (HWND h : tops) {
    if (Find(h)) SendMessage(h, WM_ENDSESSION, all ? TRUE : FALSE, 0);
  }
  return all;
}

}  // namespace

bool EndSession() {
  bool all = AskAndTell();
  if (all && !QuitPending()) PostQuitMessage(0);
  return all;
}

void SetSessionEndHandler(SessionEndHandler handler) {
  EndHandler() = handler;
}

}  // namespace platform::user

using namespace platform::user;

BOOL ExitWindows(DWORD dwReturnCode, UINT wReserved) {
  // The code belongs in the low word of the first argument; the reserved word is 0, so a code
  // found there instead means the same.
  UINT code = LOWORD(dwReturnCode) != 0 ? LOWORD(dwReturnCode) : wReserved;
  if (!AskAndTell()) return FALSE;
  if (SessionEndHandler handler = EndHandler()) handler(code == EW_RESTARTWINDOWS);
  PostQuitMessage(0);
  return TRUE;
}
