/*
 * Plays scripted input from two queues: a waiting call that finds pending empty moves the front
 * step into it, and each call hands out at most one event. A call with timeout 0 sees only what is
 * already pending, so it cannot open the next step. The event makers build on one another: Down
 * and Up start from Move, KeyUp from KeyDown, and each then replaces the kind.
 */
#include "platform/user/tests/fake_backend.h"

namespace platform::user::testing {

bool FakeBackend::NextEvent(InputEvent& out, int timeoutMs) {
  if (timeoutMs != 0) ++waits;
  if (pending.empty() && timeoutMs != 0) {
    if (!steps.empty()) {
      for (InputEvent& e : steps.front()) pending.push_back(std::move(e));
      steps.pop_front();
    } else if (quitWhenDone) {
      out = InputEvent{};
      out.kind = InputKind::kQuit;
      return true;
    }
  }
  // An empty step leaves nothing pending, so the wait ends with false, like a timeout.
  if (pending.empty()) return false;
  out = std::move(pending.front());
  pending.pop_front();
  return true;
}

InputEvent Move(int x, int y, WORD modifiers) {
  InputEvent e;
  e.kind = InputKind::kMouseMove;
  e.x = x;
  e.y = y;
  e.modifiers = modifiers;
  return e;
}

InputEvent Down(int x, int y, int button, int clicks, WORD modifiers) {
  InputEvent e = Move(x, y, modifiers);
  e.kind = InputKind::kButtonDown;
  e.button = button;
  e.clicks = clicks;
  return e;
}

InputEvent Up(int x, int y, int button, WORD modifiers) {
  InputEvent e = Move(x, y, modifiers);
  e.kind = InputKind::kButtonUp;
  e.button = button;
  return e;
}

InputEvent KeyDown(WORD vk, WORD modifiers) {
  InputEvent e;
  e.kind = InputKind::kKeyDown;
  e.vk = vk;
  e.modifiers = modifiers;
  return e;
}

InputEvent KeyUp(WORD vk, WORD modifiers) {
  InputEvent e = KeyDown(vk, modifiers);
  e.kind = InputKind::kKeyUp;
  return e;
}

InputEvent Text(const char* utf8) {
  InputEvent e;
  e.kind = InputKind::kText;
  e.text = utf8;
  return e;
}

}  // namespace platform::user::testing
