/*
 * Plays a script against the program with no display: steps become input events, and the presented
 * picture is kept in memory for snapshots. When the program waits with nothing queued, NextEvent
 * runs steps until one queues an event, then hands events out in order. The pointer position and
 * the held keys and buttons carry over from step to step. Message box answers have their own
 * queue, so an answer step must run before the box it is meant for. A failed step or box drops the
 * rest of the script, and the next real wait then yields a quit.
 */
#include "platform/backend/headless/headless_backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend/headless/key_names.h"
#include "platform/backend/message_box_codes.h"
#include "platform/backend/png_file.h"
#include "platform/backend/trace.h"
#include "platform/backend/virtual_keys.h"
#include "platform/kernel/ansi.h"

namespace platform::backend {
namespace {

// A program that keeps opening boxes after its run failed would otherwise never end.
constexpr int kMaxBoxesAfterFailure = 50;

InputEvent KeyEvent(InputKind kind, WORD vk, WORD modifiers) {
  InputEvent event;
  event.kind = kind;
  event.vk = vk;
  event.modifiers = modifiers;
  return event;
}

std::string Where(const ScriptStep& step) {
  std::string where = step.line > 0 ? "script line " + std::to_string(step.line) : "test step";
  return where + " \"" + step.description + "\"";
}

}  // namespace

// An empty size is refused, as there is no host screen to choose one from. The size kept here
// bounds the points that later steps may use.
bool HeadlessBackend::Open(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  screen_.Resize(width, height);
  desktopWidth_ = width;
  desktopHeight_ = height;
  return true;
}

void HeadlessBackend::AddSteps(std::vector<ScriptStep> steps) {
  for (ScriptStep& step : steps) steps_.push_back(std::move(step));
}

void HeadlessBackend::Present(const Surface& screen, const Region& dirty) {
  // After a size change the old rows no longer line up, so the whole picture is copied and the
  // dirty region is ignored.
  if (screen.Width() != screen_.Width() || screen.Height() != screen_.Height()) {
    screen_ = screen;
    return;
  }
  for (const RECT& r : dirty.Rects()) {
    // Dirty rectangles may reach past the screen; cutting them keeps the copy inside both
    // surfaces' rows.
    RECT cut = IntersectRects(r, RECT{0, 0, screen.Width(), screen.Height()});
    for (int y = cut.top; y < cut.bottom; ++y) {
      const uint32_t* from = screen.Row(y) + cut.left;
      std::copy(from, from + (cut.right - cut.left), screen_.Row(y) + cut.left);
    }
  }
}

bool HeadlessBackend::NextEvent(InputEvent& out, int timeoutMs) {
  // A poll comes from a busy program (a copy loop, a drag): only what is already queued.
  // Any wait means the program has nothing to do, so the next step may run.
  if (pending_.empty() && timeoutMs != 0) {
    // Idle, answer, snapshot and dump steps queue no event when they succeed, so one wait can run
    // several steps before it has something to return.
    while (pending_.empty() && !steps_.empty()) {
      // The step leaves the queue before it runs, because a failure inside it clears steps_.
      ScriptStep step = std::move(steps_.front());
      steps_.pop_front();
      RunStep(step);
    }
    // A busy poll is no end of the run: what the last steps started (the drop at the end of a
    // drag, the copy it asks for) is done whole first, and the quit comes when the program
    // waits in earnest. A button still held ends the run at once, as the loop waiting for its
    // release would otherwise poll for ever.
    if (pending_.empty() && timeoutMs == kBusyPollMs && heldButtons_ == 0) return false;
    // With the script used up, each further wait that gets here returns another quit, so a program
    // that opens a new message loop is told to end as well.
    if (pending_.empty()) {
      out = InputEvent{};
      out.kind = InputKind::kQuit;
      return true;
    }
  }
  if (pending_.empty()) return false;
  out = std::move(pending_.front());
  pending_.pop_front();
  return true;
}

void HeadlessBackend::SetCursor(const IconImage* cursor) {
  cursorSet_ = cursor != nullptr;
  cursor_ = cursor != nullptr ? *cursor : IconImage{};
}

// Brings the held modifiers to exactly the given set, queuing only the differences. With ctrl held
// (2) and ctrl+shift asked for (3), one shift press is queued; asking for 0 next releases shift,
// then ctrl. Each event carries the state after its own change, so heldModifiers_ is updated
// before the event is built.
void HeadlessBackend::QueueModifiers(WORD modifiers) {
  // Presses in the order ctrl, alt, shift; releases in the reverse order.
  struct Modifier {
    WORD bit;
    WORD vk;
  };
  static constexpr Modifier kOrder[] = {
      {kModCtrl, kVkControl}, {kModAlt, kVkMenu}, {kModShift, kVkShift}};
  for (const Modifier& m : kOrder) {
    if ((modifiers & m.bit) && !(heldModifiers_ & m.bit)) {
      heldModifiers_ |= m.bit;
      Queue(KeyEvent(InputKind::kKeyDown, m.vk, heldModifiers_));
    }
  }
  for (int i = 2; i >= 0; --i) {
    const Modifier& m = kOrder[i];
    if (!(modifiers & m.bit) && (heldModifiers_ & m.bit)) {
      heldModifiers_ &= static_cast<WORD>(~m.bit);
      Queue(KeyEvent(InputKind::kKeyUp, m.vk, heldModifiers_));
    }
  }
}

void HeadlessBackend::QueueMove(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  InputEvent move;
  move.kind = InputKind::kMouseMove;
  move.x = x;
  move.y = y;
  move.modifiers = heldModifiers_;
  Queue(std::move(move));
}

void HeadlessBackend::QueuePointer(const ScriptStep& step, bool down, bool up, int clicks) {
  // The pointer gets there first, as a hand moves the mouse before pressing.
  if (step.x != pointerX_ || step.y != pointerY_) QueueMove(step.x, step.y);
  InputEvent button;
  button.x = step.x;
  button.y = step.y;
  button.button = step.button;
  button.clicks = clicks;
  button.modifiers = heldModifiers_;
  // Button 1 uses bit 2, button 2 bit 4 and button 3 bit 8. The bits change when the event is
  // queued, not when the program takes it; NextEvent reads them to decide whether a busy poll may
  // end the run.
  const unsigned bit = 1u << step.button;
  if (down) {
    button.kind = InputKind::kButtonDown;
    Queue(button);
    heldButtons_ |= bit;
  }
  if (up) {
    button.kind = InputKind::kButtonUp;
    Queue(button);
    heldButtons_ &= ~bit;
  }
}

// Checks a point against the desktop size: on a 640 wide desktop, x = 639 is the last one
// accepted. On failure the script and the queued events are already gone, so callers must return
// without queuing more.
bool HeadlessBackend::InsideDesktop(const ScriptStep& step) {
  if (step.x < desktopWidth_ && step.y < desktopHeight_) return true;
  Fail(Where(step) + ": the point " + std::to_string(step.x) + "," + std::to_string(step.y) +
       " lies outside the " + std::to_string(desktopWidth_) + "x" + std::to_string(desktopHeight_) +
       " desktop");
  return false;
}

void HeadlessBackend::RunStep(ScriptStep& step) {
  ++stepNumber_;
  TraceLine("step " + std::to_string(stepNumber_) + ": " + step.description);
  switch (step.kind) {
    case StepKind::kMove:
      if (!InsideDesktop(step)) return;
      QueueMove(step.x, step.y);
      break;
    // The modifiers stay down after a press, so a drag keeps them until its release step lets them
    // go.
    case StepKind::kPress:
      if (!InsideDesktop(step)) return;
      QueueModifiers(step.modifiers);
      QueuePointer(step, true, false, 1);
      break;
    case StepKind::kRelease:
      if (!InsideDesktop(step)) return;
      QueueModifiers(step.modifiers);
      QueuePointer(step, false, true, 1);
      QueueModifiers(0);
      break;
    case StepKind::kClick:
      if (!InsideDesktop(step)) return;
      QueueModifiers(step.modifiers);
      QueuePointer(step, true, true, 1);
      QueueModifiers(0);
      break;
    case StepKind::kDoubleClick:
      if (!InsideDesktop(step)) return;
      QueueModifiers(step.modifiers);
      // A full single click comes first, then a second press marked with 2 clicks, giving the
      // program four button events in all.
      QueuePointer(step, true, true, 1);
      QueuePointer(step, true, true, 2);
      QueueModifiers(0);
      break;
    case StepKind::kKey: {
      // Modifiers held by an earlier press are added to for this key and restored afterwards, so a
      // key sent in mid-drag does not let go of them.
      WORD before = heldModifiers_;
      QueueModifiers(before | step.modifiers);
      Queue(KeyEvent(InputKind::kKeyDown, step.vk, heldModifiers_));
      // A key that types something sends its text between the press and the release; an empty text
      // means the key events go alone.
      std::string text = KeyText(step.vk, heldModifiers_);
      if (!text.empty()) {
        InputEvent typed;
        typed.kind = InputKind::kText;
        typed.text = std::move(text);
        typed.modifiers = heldModifiers_;
        Queue(std::move(typed));
      }
      Queue(KeyEvent(InputKind::kKeyUp, step.vk, heldModifiers_));
      QueueModifiers(before);
      break;
    }
    // The whole text arrives as one event, without key presses or releases.
    case StepKind::kType: {
      InputEvent typed;
      typed.kind = InputKind::kText;
      typed.text = step.text;
      typed.modifiers = heldModifiers_;
      Queue(std::move(typed));
      break;
    }
    case StepKind::kDrop: {
      if (!InsideDesktop(step)) return;
      QueueMove(step.x, step.y);
      InputEvent drop;
      drop.kind = InputKind::kDropFiles;
      drop.x = step.x;
      drop.y = step.y;
      drop.files = step.files;
      Queue(std::move(drop));
      break;
    }
    case StepKind::kIdle: break;
    case StepKind::kAnswer: answers_.push_back(step.answer); break;
    case StepKind::kSnapshot: {
      std::string error;
      if (!WritePng(screen_, step.text, error)) Fail(Where(step) + ": " + error);
      break;
    }
    case StepKind::kDump: {
      std::string error;
      if (!WriteDesktopDump(step.text, error)) Fail(Where(step) + ": " + error);
      break;
    }
    case StepKind::kResize: {
      // The new size counts for the steps that follow at once, while screen_ keeps its old size
      // until the program presents a picture of the new one.
      desktopWidth_ = step.width;
      desktopHeight_ = step.height;
      InputEvent resize;
      resize.kind = InputKind::kResize;
      resize.width = step.width;
      resize.height = step.height;
      Queue(std::move(resize));
      break;
    }
    case StepKind::kWheel: {
      if (!InsideDesktop(step)) return;
      if (step.x != pointerX_ || step.y != pointerY_) QueueMove(step.x, step.y);
      InputEvent wheel;
      wheel.kind = InputKind::kWheel;
      wheel.x = step.x;
      wheel.y = step.y;
      // Two notches up make 240, one notch down makes -120.
      wheel.wheelDelta = step.notches * kWheelNotch;
      wheel.modifiers = heldModifiers_;
      Queue(std::move(wheel));
      break;
    }
    case StepKind::kCall:
      if (step.call) step.call();
      break;
  }
}

std::optional<int> HeadlessBackend::AnswerMessageBox(const MessageBoxRequest& request) {
  if (answers_.empty()) return FailMessageBox(request, "no answer was scripted");
  int answer = answers_.front();
  // The answer is used up even when the box turns out not to offer it.
  answers_.pop_front();
  if (!BoxOffersAnswer(request.style, answer)) {
    return FailMessageBox(
        request, "the scripted answer " + AnswerName(answer) + " is not one of its buttons");
  }
  boxes_.push_back({request.caption, request.text, request.style, answer});
  return answer;
}

// Records the box with 0 as its answer. Without a failure hook the process ends here; with one,
// the failure is reported and a cautious answer returned, so the program can go on to its quit.
int HeadlessBackend::FailMessageBox(const MessageBoxRequest& request, const std::string& why) {
  std::string message = "message box (" + std::string(ButtonsName(request.style)) + ", icon " +
                        std::string(IconName(request.style)) + ") caption \"" +
                        AnsiToUtf8(request.caption) + "\" text \"" + AnsiToUtf8(request.text) +
                        "\": " + why;
  int answer = CautiousAnswer(request.style);
  boxes_.push_back({request.caption, request.text, request.style, 0});
  if (!failureHook_) {
    TraceLine("failed: " + message);
    std::fprintf(stderr, "headless backend: %s\n", message.c_str());
    // _Exit does not promise to flush open streams, so their output is written out first.
    std::fflush(nullptr);
    std::_Exit(kExitUnansweredMessageBox);
  }
  Fail(message);
  // The count allows 50 boxes after a failure; the 51st aborts.
  if (++boxesAfterFailure_ > kMaxBoxesAfterFailure) {
    std::fprintf(stderr, "headless backend: message boxes keep coming after the run failed\n");
    std::abort();
  }
  return answer;
}

void HeadlessBackend::Fail(const std::string& message) {
  TraceLine("failed: " + message);
  // Later failures are added on lines of their own, so the first cause stays at the top.
  if (failure_.empty()) {
    failure_ = message;
  } else {
    failure_ += "\n" + message;
  }
  if (failureHook_) {
    failureHook_(message);
  } else {
    std::fprintf(stderr, "headless backend: %s\n", message.c_str());
  }
  // The rest of the script assumed this step worked; the program is told to quit instead.
  steps_.clear();
  pending_.clear();
  // Key releases still in the queue were just dropped, so the held state is reset to match.
  heldModifiers_ = 0;
}

}  // namespace platform::backend
