// Stand-ins for the windows of the instance already running. A stand-in is a window record that
// only keeps its handle taken (Find never returns it), so FindWindow can hand out a handle that
// PostMessage recognises and that no window of this process can have.
#include "platform/user/foreign_windows.h"

#include "platform/user/user_internal.h"
#include "platform/user/user_state.h"

namespace platform::user {

namespace {

ForeignWindowHandlers& Handlers() {
  static ForeignWindowHandlers handlers;
  return handlers;
}

}  // namespace

void SetForeignWindowHandlers(const ForeignWindowHandlers& handlers) {
  Handlers() = handlers;
}

HWND FindForeignWindow(LPCSTR className, LPCSTR windowName) {
  const ForeignWindowHandlers& h = Handlers();
  if (!h.find) return HWND{};
  // A class given by atom means nothing to the other process.
  if (className && IS_INTRESOURCE(className)) return HWND{};
  WORD theirs = h.find(className, windowName);
  if (theirs == 0) return HWND{};
  UserState& s = State();
  HWND found{};
  s.windows.ForEach([&](HWND handle, const Window& w) {
    if (found == HWND{} && w.foreign == theirs) found = handle;
  });
  if (found != HWND{}) return found;
  Window standIn;
  standIn.foreign = theirs;
  return AddWindowRecord(std::move(standIn));
}

BOOL PostToForeignWindow(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const Window* w = State().windows.Find(hwnd);
  const ForeignWindowHandlers& h = Handlers();
  if (!w || w->foreign == 0 || !h.post) return FALSE;
  return h.post(w->foreign, msg, wParam, lParam) ? TRUE : FALSE;
}

}  // namespace platform::user
