// A backend for USER's tests. Events come in steps, as a person makes them: a step's events
// are handed out when USER waits (the program is idle, or a loop polls the physical state and
// lets the host move on), like the headless backend's script. When the steps are used up a
// wait gets kQuit, so a message loop run by a test always ends. The screen USER presents is
// kept, beeps and cursors are recorded.
#pragma once

#include <deque>
#include <vector>

#include "platform/backend/backend.h"

namespace platform::user::testing {

class FakeBackend final : public Backend {
 public:
  std::string_view Name() const override { return "fake"; }
  bool Open(int, int) override { return true; }
  void Close() override {}
  void Present(const Surface& screen, const Region& dirty) override {
    presented = screen;
    ++presents;
    lastDirty = dirty;
  }
  bool NextEvent(InputEvent& out, int timeoutMs) override;
  void SetCursor(const IconImage* cursor) override {
    ++cursorChanges;
    lastCursor = cursor;
  }
  void Beep(UINT type) override { beeps.push_back(type); }

  void Step(std::vector<InputEvent> events) { steps.push_back(std::move(events)); }

  std::deque<std::vector<InputEvent>> steps;
  std::deque<InputEvent> pending;
  bool quitWhenDone = true;
  Surface presented;
  Region lastDirty;
  int presents = 0;
  int waits = 0;  // NextEvent calls that may wait (the program was idle)
  int cursorChanges = 0;
  const IconImage* lastCursor = nullptr;
  std::vector<UINT> beeps;
};

// Event makers, screen coordinates.
InputEvent Move(int x, int y, WORD modifiers = 0);
InputEvent Down(int x, int y, int button = 1, int clicks = 1, WORD modifiers = 0);
InputEvent Up(int x, int y, int button = 1, WORD modifiers = 0);
InputEvent KeyDown(WORD vk, WORD modifiers = 0);
InputEvent KeyUp(WORD vk, WORD modifiers = 0);
InputEvent Text(const char* utf8);

}  // namespace platform::user::testing
