/*
 * Runs the headless backend as a program's event loop would and checks what comes out. Script text
 * is parsed into steps, the steps are added to an opened backend, and NextEvent turns them into
 * input events until the script ends in a quit. Drain and Describe reduce such a run to one
 * string, so a whole event sequence is compared at once. Other tests look at the backend's records
 * of presented pixels, message boxes, beeps and failures. The death tests cover the cases where
 * the process must end.
 */
#include "platform/backend/headless/headless_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/backend/png_file.h"

namespace platform::backend {
namespace {

// EXPECT_TRUE is used because ASSERT_TRUE cannot return from a function with a result, so after a
// parse error the test goes on with whatever steps came back. The empty check keeps the message
// from indexing errors when a failure brought no text.
std::vector<ScriptStep> Parse(std::string_view script) {
  std::vector<ScriptStep> steps;
  std::vector<std::string> errors;
  EXPECT_TRUE(ParseScript(script, "test", steps, errors)) << (errors.empty() ? "" : errors[0]);
  return steps;
}

// Every event the backend hands out while idle, up to the quit.
std::vector<InputEvent> Drain(HeadlessBackend& backend) {
  // The quit is taken from the backend but not stored, and a false return ends the loop too. The
  // one event object is reused, so push_back stores a copy.
  std::vector<InputEvent> events;
  InputEvent event;
  while (backend.NextEvent(event, -1) && event.kind != InputKind::kQuit) events.push_back(event);
  return events;
}

// Each event becomes one token with a trailing blank, which is why the expected strings end in a
// blank. "down2x2" is button 2 with click count 2, and "kd17/2" is key 17 going down with modifier
// bits 2.
std::string Describe(const std::vector<InputEvent>& events) {
  std::string out;
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputKind::kMouseMove:
        out += "move(" + std::to_string(e.x) + "," + std::to_string(e.y) + ") ";
        break;
      case InputKind::kButtonDown:
        out += "down" + std::to_string(e.button) + "x" + std::to_string(e.clicks) + " ";
        break;
      case InputKind::kButtonUp: out += "up" + std::to_string(e.button) + " "; break;
      case InputKind::kKeyDown:
        out += "kd" + std::to_string(e.vk) + "/" + std::to_string(e.modifiers) + " ";
        break;
      case InputKind::kKeyUp: out += "ku" + std::to_string(e.vk) + " "; break;
      case InputKind::kText: out += "text(" + e.text + ") "; break;
      case InputKind::kDropFiles: out += "drop" + std::to_string(e.files.size()) + " "; break;
      case InputKind::kWheel:
        out += "wheel(" + std::to_string(e.x) + "," + std::to_string(e.y) + "," +
               std::to_string(e.wheelDelta) + ") ";
        break;
      case InputKind::kResize:
        out += "resize(" + std::to_string(e.width) + "x" + std::to_string(e.height) + ") ";
        break;
      default: out += "other "; break;
    }
  }
  return out;
}

// The modifier bits build up as keys go down: for ctrl+alt+Delete they are 2, then 2|4 = 6, and
// Delete itself still carries 6. A move is sent only when the pointer changes place, so "click 0
// 0" on a new backend and the second wheel step at 30,40 have none. Shift from a press stays down
// until the release and goes up before the button does. Wheel notches are multiplied by 120, so -3
// gives -360.
TEST(HeadlessBackend, StepsBecomeTheEventsAHostSends) {
  struct Case {
    const char* script;
    const char* events;
  } cases[] = {
      {"click 10 20", "move(10,20) down1x1 up1 "},
      {"dblclick 10 20 right", "move(10,20) down2x1 up2 down2x2 up2 "},
      {"click 0 0 ctrl+left", "kd17/2 down1x1 up1 ku17 "},
      {"press 5 5 shift+left\nmove 9 9\nrelease 9 9",
       "kd16/1 move(5,5) down1x1 move(9,9) ku16 up1 "},
      {"key a", "kd65/0 text(a) ku65 "},
      {"key shift+a", "kd16/1 kd65/1 text(A) ku65 ku16 "},
      {"key ctrl+alt+Delete", "kd17/2 kd18/6 kd46/6 ku46 ku18 ku17 "},
      {"key Enter", "kd13/0 ku13 "},
      {"type caf\xC3\xA9", "text(caf\xC3\xA9) "},
      {"drop 3 4 /a /b", "move(3,4) drop2 "},
      {"idle\nanswer Yes\nidle", ""},
      {"resize 640 480\nclick 600 400", "resize(640x480) move(600,400) down1x1 up1 "},
      {"wheel 30 40 -3\nwheel 30 40 1", "move(30,40) wheel(30,40,-360) wheel(30,40,120) "},
  };
  // A new backend for each case keeps the pointer position and the failure state of one script out
  // of the next.
  for (const Case& c : cases) {
    HeadlessBackend backend;
    ASSERT_TRUE(backend.Open(1024, 768));
    backend.AddSteps(Parse(c.script));
    EXPECT_EQ(Describe(Drain(backend)), c.events) << c.script;
    EXPECT_FALSE(backend.Failed()) << c.script << ": " << backend.Failure();
  }
}

// A click at 1,1 on a new backend is three events: move, down and up. The first waiting call runs
// the step and returns the move, after which polls with a timeout of 0 can fetch the other two but
// cannot start the next step.
TEST(HeadlessBackend, StepsWaitForIdleAndTheEndMeansQuit) {
  HeadlessBackend backend;
  ASSERT_TRUE(backend.Open(100, 100));
  int ran = 0;
  ScriptStep check;
  check.kind = StepKind::kCall;
  check.call = [&] { ++ran; };
  backend.AddSteps(Parse("click 1 1"));
  backend.AddStep(check);
  InputEvent event;
  EXPECT_FALSE(backend.NextEvent(event, 0));  // a poll never runs a step
  ASSERT_TRUE(backend.NextEvent(event, -1));
  EXPECT_EQ(event.kind, InputKind::kMouseMove);
  EXPECT_TRUE(backend.NextEvent(event, 0));  // the rest of the click is already queued
  EXPECT_TRUE(backend.NextEvent(event, 0));
  EXPECT_EQ(event.kind, InputKind::kButtonUp);
  EXPECT_FALSE(backend.NextEvent(event, 0));
  EXPECT_EQ(ran, 0);
  // The call step yields no event of its own, so the same wait runs it, finds the end of the
  // script and returns the quit.
  ASSERT_TRUE(backend.NextEvent(event, 50));  // a timed wait is idle too
  EXPECT_EQ(event.kind, InputKind::kQuit);
  EXPECT_EQ(ran, 1);
  // The quit is repeated on further calls, so a nested loop that swallows one quit does not leave
  // the outer loop waiting.
  ASSERT_TRUE(backend.NextEvent(event, -1));
  EXPECT_EQ(event.kind, InputKind::kQuit);
}

// The right and bottom edges of a RECT are exclusive, so {2,2,4,4} covers the pixels 2 and 3 in
// each direction and leaves 4,4 at its initial 0. In the second half the size changes from 8x8 to
// 10x6, and pixel 9,5 is filled although the dirty part is only the pixel at 0,0.
TEST(HeadlessBackend, PresentCopiesOnlyTheDirtyPart) {
  HeadlessBackend backend;
  ASSERT_TRUE(backend.Open(8, 8));
  Surface screen(8, 8, 0x00112233);
  backend.Present(screen, Region(RECT{2, 2, 4, 4}));
  EXPECT_EQ(backend.Screen().Pixel(2, 2), 0x00112233u);
  EXPECT_EQ(backend.Screen().Pixel(3, 3), 0x00112233u);
  EXPECT_EQ(backend.Screen().Pixel(4, 4), 0u);
  Surface larger(10, 6, 0x00FF0000);
  backend.Present(larger, Region(RECT{0, 0, 1, 1}));  // a new size is shown whole
  EXPECT_EQ(backend.Screen().Width(), 10);
  EXPECT_EQ(backend.Screen().Pixel(9, 5), 0x00FF0000u);
}

TEST(HeadlessBackend, ScriptedAnswersGoToBoxesInOrder) {
  HeadlessBackend backend;
  ASSERT_TRUE(backend.Open(100, 100));
  backend.AddSteps(Parse("answer No\nanswer OK"));
  // An answer step hands over its answer only when it is run, so the script has to be drained
  // before the boxes are asked.
  Drain(backend);
  // 7 is the Windows code for No and 1 the one for OK; each must be among the buttons that the
  // box's style offers.
  EXPECT_EQ(backend.AnswerMessageBox({"Delete", "Really?", 0x0024}), 7);
  EXPECT_EQ(backend.AnswerMessageBox({"Done", "Gone.", 0x0040}), 1);
  backend.Beep(0x10);
  ASSERT_EQ(backend.MessageBoxes().size(), 2u);
  EXPECT_EQ(backend.MessageBoxes()[0].caption, "Delete");
  EXPECT_EQ(backend.MessageBoxes()[0].answer, 7);
  EXPECT_EQ(backend.MessageBoxes()[1].style, 0x0040);
  ASSERT_EQ(backend.Beeps().size(), 1u);
  EXPECT_EQ(backend.Beeps()[0], 0x10);
}

// With a hook set, a fault is reported once and the process lives on. A box still needs a return
// value then, so it gets a cautious one: Cancel (2) for yes-no-cancel, OK (1) for a box with OK
// alone. Valid coordinates on the 100x100 desktop end at 99, so the click at x = 100 fails.
TEST(HeadlessBackend, FaultsGoToTheHookAndEndTheScript) {
  struct Case {
    const char* script;
    MessageBoxRequest box;  // asked after the first step, when it has a caption
    int cautious;
    const char* message;
  } cases[] = {
      {"idle\nclick 1 1", {"Lost", "Nobody answers", 0x0003}, 2, "no answer was scripted"},
      {"answer Yes\nclick 1 1", {"Sure", "Ok only", 0x0000}, 1, "not one of its buttons"},
      {"click 100 5\nclick 1 1", {}, 0, "outside the 100x100 desktop"},
      {"snapshot /nonexistent/dir/x.png\nclick 1 1", {}, 0, "/nonexistent/dir/x.png"},
  };
  for (const Case& c : cases) {
    HeadlessBackend backend;
    ASSERT_TRUE(backend.Open(100, 100));
    std::vector<std::string> reported;
    backend.SetFailureHook([&](const std::string& m) { reported.push_back(m); });
    backend.AddSteps(Parse(c.script));
    InputEvent event;
    // In the box cases this returns the move of "click 1 1", with the button events still to come.
    // In the others the first step itself fails, and this call already returns the quit.
    ASSERT_TRUE(backend.NextEvent(event, -1));
    if (!c.box.caption.empty()) {
      EXPECT_EQ(backend.AnswerMessageBox(c.box), c.cautious) << c.script;
      // If the hook was not called, at() throws and fails the test instead of reading past the
      // end.
      EXPECT_NE(reported.at(0).find(c.box.caption), std::string::npos);
      ASSERT_TRUE(backend.NextEvent(event, -1));
    }
    EXPECT_EQ(event.kind, InputKind::kQuit) << c.script;  // the rest of the script is dropped
    ASSERT_EQ(reported.size(), 1u) << c.script;
    EXPECT_NE(reported[0].find(c.message), std::string::npos) << reported[0];
    EXPECT_TRUE(backend.Failed());
  }
}

// No failure hook is set here, so the unanswered box ends the process with its own exit code. The
// threadsafe style runs the test again in a new child process, and the last argument is a pattern
// searched for in the child's standard error.
TEST(HeadlessBackendDeathTest, UnansweredBoxEndsTheProcessLoudly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        HeadlessBackend backend;
        backend.Open(100, 100);
        backend.AnswerMessageBox({"Copy Failed", "Disk full", 0x0010});
      },
      ::testing::ExitedWithCode(kExitUnansweredMessageBox),
      "caption \"Copy Failed\" text \"Disk full\": no answer was scripted");
}

// The process id in the file name keeps test runs at the same time apart. The fill covers rows 0
// and 1, so pixel 5,1 lies in the band and pixel 5,10 in the background.
TEST(HeadlessBackend, SnapshotWritesWhatWasPresented) {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("headless_snapshot_" + std::to_string(::getpid()) + ".png");
  HeadlessBackend backend;
  ASSERT_TRUE(backend.Open(16, 16));
  Surface screen(16, 16, 0x00008080);
  screen.Fill(RECT{0, 0, 16, 2}, 0x00000080);
  backend.Present(screen, Region(RECT{0, 0, 16, 16}));
  // The step is built by hand, so the path does not pass through the script's quoting rules. The
  // file is written when Drain runs the step, hence Present comes first.
  ScriptStep snapshot;
  snapshot.kind = StepKind::kSnapshot;
  snapshot.text = path.string();
  backend.AddStep(snapshot);
  Drain(backend);
  Surface back;
  std::string error;
  ASSERT_TRUE(ReadPng(path.string(), back, error)) << error;
  EXPECT_EQ(back.Pixel(5, 1), 0x00000080u);
  EXPECT_EQ(back.Pixel(5, 10), 0x00008080u);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform::backend

namespace platform {
namespace {

// The active backend is shared by the whole process, so the test clears it first, whatever ran
// before, and clears it again at the end.
TEST(ActiveBackendDeathTest, UsingItBeforeOneIsSetSaysWhy) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SetActiveBackend(nullptr);
  EXPECT_FALSE(HasActiveBackend());
  EXPECT_DEATH(ActiveBackend(), "used before one was chosen");
  SetActiveBackend(std::make_unique<backend::HeadlessBackend>());
  EXPECT_EQ(ActiveBackend().Name(), "headless");
  SetActiveBackend(nullptr);
}

}  // namespace
}  // namespace platform
