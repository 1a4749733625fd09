/*
 * Checks the script language that feeds the headless backend. ParseScriptLine turns one line into
 * a step or an error, ParseScript does so for a whole text and adds the source name and line
 * number to each error, and LoadScriptFile starts from a path. The tests go from single good and
 * bad lines to whole scripts, and compare errors by a part of their text.
 */
#include "platform/backend/headless/script.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/backend.h"

namespace platform::backend {
namespace {

// The button is 1 when none is named, also for steps that use no button, such as idle; right is 2
// and middle is 3. Blanks around the line and the carriage return of a Windows line ending are
// dropped.
TEST(Script, GoodLines) {
  struct Case {
    const char* line;
    StepKind kind;
    int x, y, button;
    WORD modifiers;
  } cases[] = {
      {"move 10 20", StepKind::kMove, 10, 20, 1, 0},
      {"press 1 2", StepKind::kPress, 1, 2, 1, 0},
      {"release 3 4 right", StepKind::kRelease, 3, 4, 2, 0},
      {"  click 5 6 left  ", StepKind::kClick, 5, 6, 1, 0},
      {"click 5 6 ctrl+left", StepKind::kClick, 5, 6, 1, kModCtrl},
      {"dblclick 7 8 shift+right", StepKind::kDoubleClick, 7, 8, 2, kModShift},
      {"click 0 0 middle\r", StepKind::kClick, 0, 0, 3, 0},
      {"idle", StepKind::kIdle, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    LineResult r = ParseScriptLine(c.line);
    ASSERT_TRUE(r.ok && r.hasStep) << c.line << ": " << r.error;
    EXPECT_EQ(r.step.kind, c.kind) << c.line;
    EXPECT_EQ(r.step.x, c.x) << c.line;
    EXPECT_EQ(r.step.y, c.y) << c.line;
    EXPECT_EQ(r.step.button, c.button) << c.line;
    EXPECT_EQ(r.step.modifiers, c.modifiers) << c.line;
  }
}

// Each command fills only some fields of the step, so the checks look at those that belong to the
// command.
TEST(Script, ArgumentsOfTheOtherCommands) {
  LineResult key = ParseScriptLine("key ctrl+F5");
  ASSERT_TRUE(key.ok);
  EXPECT_EQ(key.step.vk, 0x74);
  EXPECT_EQ(key.step.modifiers, kModCtrl);

  // Text without quotes keeps its inner double blank but loses the one at the end. Quotes keep the
  // blanks at both ends, and a quote inside them is written with a backslash. A # after the
  // command belongs to the text.
  EXPECT_EQ(ParseScriptLine("type hello  world ").step.text, "hello  world");
  EXPECT_EQ(ParseScriptLine("type \"  both \\\"ends\\\" \"").step.text, "  both \"ends\" ");
  EXPECT_EQ(ParseScriptLine("type caf\xC3\xA9 # not a comment").step.text,
            "caf\xC3\xA9 # not a comment");

  LineResult drop = ParseScriptLine("drop 10 20 /tmp/a.txt \"/tmp/with blank.txt\" rel/b");
  ASSERT_TRUE(drop.ok) << drop.error;
  ASSERT_EQ(drop.step.files.size(), 3u);
  EXPECT_EQ(drop.step.files[0], "/tmp/a.txt");
  EXPECT_EQ(drop.step.files[1], "/tmp/with blank.txt");
  // A relative path is resolved against the current directory while parsing, so a later change of
  // directory does not alter which file is dropped.
  EXPECT_EQ(drop.step.files[2], (std::filesystem::current_path() / "rel/b").string());

  // Answers are matched without regard to case and stored as Windows button codes, 6 for Yes and 2
  // for Cancel.
  EXPECT_EQ(ParseScriptLine("answer yes").step.answer, 6);
  EXPECT_EQ(ParseScriptLine("answer Cancel").step.answer, 2);
  EXPECT_EQ(ParseScriptLine("snapshot \"out dir/shot.png\"").step.text, "out dir/shot.png");
  LineResult wheel = ParseScriptLine("wheel 5 6 -2");
  ASSERT_TRUE(wheel.ok) << wheel.error;
  EXPECT_EQ(wheel.step.kind, StepKind::kWheel);
  EXPECT_EQ(wheel.step.x, 5);
  // The step keeps whole notches with their sign; the factor of 120 is not applied by the parser.
  EXPECT_EQ(wheel.step.notches, -2);
  LineResult resize = ParseScriptLine("resize 800 600");
  EXPECT_EQ(resize.step.width, 800);
  EXPECT_EQ(resize.step.height, 600);
}

// The rows hold the limits of each command. Numbers must be used up completely, so "2x" is no
// coordinate, and negative coordinates are refused. The snowman in the type line is valid UTF-8
// but has no place in Windows-1252. A size of 8 is below the minimum of 16, and 101 notches is one
// above the maximum.
TEST(Script, BadLines) {
  struct Case {
    const char* line;
    const char* error;  // a part of the message
  } cases[] = {
      {"clik 1 2", "unknown command \"clik\""},
      {"click 1", "expected X Y"},
      {"click -1 2", "expected X Y"},
      {"click 1 2x", "expected X Y"},
      {"click 1 2 up", "unknown button"},
      {"click 1 2 ctrl+", "unknown button"},
      {"click 1 2 left extra", "too many arguments"},
      {"move 1 2 left", "takes 2 argument"},
      {"key", "takes 1 argument"},
      {"key ctrl+Q+", "unknown key"},
      {"key F13", "unknown key"},
      {"type", "needs a text"},
      {"type \xE2\x98\x83", "Windows-1252"},
      {"type \"open", "unterminated"},
      {"type \"a\" b", "nothing may follow"},
      {"drop 1 2", "at least one file"},
      {"drop 1 2 \"a\"b", "a blank must follow"},
      {"drop 1 2 a\"b", "a quote inside"},
      {"idle now", "takes no argument"},
      {"answer Maybe", "unknown answer"},
      {"snapshot", "takes 1 argument"},
      {"resize 8 600", "16 to 8192"},
      {"resize 800", "takes 2 argument"},
      {"wheel 1 2", "takes 3 argument"},
      {"wheel 1 2 0", "not 0"},
      {"wheel 1 2 101", "-100 to 100"},
      {"wheel 1 2 up", "-100 to 100"},
  };
  for (const Case& c : cases) {
    LineResult r = ParseScriptLine(c.line);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.line << " gave: " << r.error;
  }
}

TEST(Script, WholeScriptSkipsCommentsAndNamesBadLines) {
  std::vector<ScriptStep> steps;
  std::vector<std::string> errors;
  ASSERT_TRUE(
      ParseScript("# a comment\n\n   # indented\nclick 1 2\r\nkey Enter", "s", steps, errors));
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].line, 4);
  EXPECT_EQ(steps[1].line, 5);
  EXPECT_EQ(steps[1].description, "key Enter");

  steps.clear();
  EXPECT_FALSE(ParseScript("click 1 2\nbogus\nkey Nope\nidle", "run.txt", steps, errors));
  EXPECT_TRUE(steps.empty());
  ASSERT_EQ(errors.size(), 2u);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(errors[0].rfind("run.txt:2: ", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("run.txt:3: ", 0), 0u) << errors[1];
}

// A file that cannot be read gives one error, which names the path.
TEST(Script, MissingFileIsAnError) {
  std::vector<ScriptStep> steps;
  std::vector<std::string> errors;
  EXPECT_FALSE(LoadScriptFile("/nonexistent/dir/script.txt", steps, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/dir/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace platform::backend
