#include "platform/user/user_state.h"

#include "platform/user/text_runs.h"

namespace platform::user {

void InstallYieldHook();

namespace {

// The desktop window: the parent of every top-level window, painted by USER itself.
void MakeDesktop(UserState& s) {
  Window desk;
  desk.style = WS_VISIBLE | WS_CLIPCHILDREN;
  desk.text = "";
  s.desktop = s.windows.Add(std::move(desk));
  if (Window* w = s.windows.Find(s.desktop)) w->handle = s.desktop;
}

}  // namespace

namespace {

// Every owner's state afresh; the window classes only when asked. The first use of the state
// comes after the start-up has registered the dialog controls' classes, which must stay.
void StartAfresh(UserState& s, bool classes) {
  s.windows.Clear();
  if (classes) ResetClasses();
  s.cascade = 0;
  ResetInputTargets();
  ResetQueue();
  ResetHostInput();
  ResetCursors();
  ResetCaret();
  ResetPainting();
  ResetResources();
  ResetAccelerators();
  ResetSystemColors();
  ResetTextRuns();
  MakeDesktop(s);
  InstallYieldHook();
}

}  // namespace

UserState::UserState() {
  StartAfresh(*this, false);
}

UserState::~UserState() = default;

void UserState::Reset() {
  StartAfresh(*this, true);
}

UserState& State() {
  static UserState state;
  return state;
}

Window* Find(HWND hwnd) {
  WORD v = static_cast<WORD>(hwnd);
  if (v == 0 || v == 0xFFFF || v == 0xFFFE) return nullptr;  // never windows
  UserState& s = State();
  if (hwnd == s.desktop) return nullptr;  // the desktop is no window the program may use
  Window* w = s.windows.Find(hwnd);
  if (w && w->foreign != 0) return nullptr;  // a stand-in for another process's window
  return w;
}

// HWND_BROADCAST and HWND_NOTOPMOST are never real windows; their slots stay taken for good.
HWND AddWindowRecord(Window w) {
  UserState& s = State();
  for (;;) {
    HWND h = s.windows.Add(w);
    WORD v = static_cast<WORD>(h);
    if (v != 0xFFFF && v != 0xFFFE) return h;
  }
}

}  // namespace platform::user

#include "platform/kernel/services.h"
#include "platform/user/message_queue.h"
#include "platform/user/user_internal.h"

namespace platform::user {

void ResetForTests() {
  State().Reset();
}

void InstallYieldHook() {
  // Yield gives the host its turn: pending input comes in (the physical state stays current)
  // and what was drawn is shown. No message is dispatched, as Yield never did for the caller.
  platform::SetYieldHook([] {
    PumpHost(0);
    Present();
  });
}

}  // namespace platform::user
