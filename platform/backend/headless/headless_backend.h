// The headless backend: the desktop in memory, input from a queue of steps (a script file or
// test code), message boxes answered from the steps, every beep and box recorded.
//
// The steps run one at a time whenever the program is idle: USER asks for the next event with a
// wait (nothing queued, nothing to paint), the next step runs and its events are handed out.
// When the steps are exhausted the program is told to quit once it waits for input (not while
// it polls in a loop of its own, unless a button is still held). A fault (a box nobody answered, a
// point outside the desktop, a snapshot that cannot be written) fails the run: by default the
// message goes to stderr and, for a message box, the process ends at once with exit code 3,
// since no answer is safe to invent; otherwise the script stops and the program is told to
// quit. Tests install a failure hook instead and get a cautious answer back.
#pragma once

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/headless/script.h"

namespace platform::backend {

struct RecordedMessageBox {
  std::string caption;  // Windows-1252
  std::string text;
  UINT style = 0;
  int answer = 0;  // 0 when no answer was scripted
};

// Exit code of a run ended because a message box had no scripted answer.
constexpr int kExitUnansweredMessageBox = 3;

class HeadlessBackend final : public Backend {
 public:
  using FailureHook = std::function<void(const std::string& message)>;

  HeadlessBackend() = default;
  ~HeadlessBackend() override { Close(); }

  std::string_view Name() const override { return "headless"; }
  bool Open(int width, int height) override;
  void Close() override {}
  void Present(const Surface& screen, const Region& dirty) override;
  bool NextEvent(InputEvent& out, int timeoutMs) override;
  void SetCursor(const IconImage* cursor) override;
  void Beep(UINT type) override { beeps_.push_back(type); }
  void NameHostWindow(std::string_view title, const IconImage* icon) override {
    hostTitle_ = title;
    hostIcon_ = icon ? *icon : IconImage{};
  }
  void RaiseHostWindow() override { ++raises_; }
  std::optional<int> AnswerMessageBox(const MessageBoxRequest& request) override;

  void AddStep(ScriptStep step) { steps_.push_back(std::move(step)); }
  void AddSteps(std::vector<ScriptStep> steps);
  // An input event handed out before the next step runs.
  void PostEvent(InputEvent event) { pending_.push_back(std::move(event)); }
  void SetFailureHook(FailureHook hook) { failureHook_ = std::move(hook); }

  // The desktop as the program last presented it.
  const Surface& Screen() const { return screen_; }
  std::span<const RecordedMessageBox> MessageBoxes() const { return boxes_; }
  std::span<const UINT> Beeps() const { return beeps_; }
  bool CursorSet() const { return cursorSet_; }
  const IconImage& Cursor() const { return cursor_; }  // empty for the host's arrow
  POINT Pointer() const { return {pointerX_, pointerY_}; }
  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }
  size_t StepsLeft() const { return steps_.size(); }
  int StepsRun() const { return stepNumber_; }
  // What a host window would show as its title and icon (empty when never named), and how
  // often it was asked to come forward.
  const std::string& HostTitle() const { return hostTitle_; }
  const IconImage& HostIcon() const { return hostIcon_; }
  int Raises() const { return raises_; }

 private:
  void RunStep(ScriptStep& step);
  void QueuePointer(const ScriptStep& step, bool down, bool up, int clicks);
  void QueueMove(int x, int y);
  void QueueModifiers(WORD modifiers);  // presses and releases keys until these are held
  void Queue(InputEvent event) { pending_.push_back(std::move(event)); }
  bool InsideDesktop(const ScriptStep& step);
  void Fail(const std::string& message);
  int FailMessageBox(const MessageBoxRequest& request, const std::string& why);

  Surface screen_;
  int desktopWidth_ = 0, desktopHeight_ = 0;  // the host window, which a resize changes first
  std::deque<ScriptStep> steps_;
  std::deque<InputEvent> pending_;
  std::deque<int> answers_;
  std::vector<RecordedMessageBox> boxes_;
  std::vector<UINT> beeps_;
  IconImage cursor_;
  bool cursorSet_ = false;
  int pointerX_ = 0, pointerY_ = 0;
  WORD heldModifiers_ = 0;
  unsigned heldButtons_ = 0;  // a bit per button the steps pressed and did not release
  int stepNumber_ = 0;
  int boxesAfterFailure_ = 0;
  std::string failure_;
  FailureHook failureHook_;
  std::string hostTitle_;
  IconImage hostIcon_;
  int raises_ = 0;
};

}  // namespace platform::backend
