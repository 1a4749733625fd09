// The steps the headless backend runs, one each time the program is idle, and the parser of
// script files (--script FILE). The language is documented at the top of script.cpp.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::backend {

enum class StepKind {
  kMove,
  kPress,
  kRelease,
  kClick,
  kDoubleClick,
  kKey,
  kType,
  kDrop,
  kIdle,
  kAnswer,
  kSnapshot,
  kResize,
  kWheel,
  kDump,
  kCall,  // test code: a check or any action, run when the program is idle
};

struct ScriptStep {
  StepKind kind = StepKind::kIdle;
  int x = 0, y = 0;                // pointer steps and drop
  int button = 1;                  // 1 left, 2 right, 3 middle
  WORD modifiers = 0;              // keys held around a pointer step or a key
  WORD vk = 0;                     // key
  std::string text;                // type: UTF-8; snapshot, dump: host path
  std::vector<std::string> files;  // drop: absolute host paths, UTF-8
  int answer = 0;                  // IDOK..IDNO
  int width = 0, height = 0;       // resize
  int notches = 0;                 // wheel: + up (away from the user), - down
  std::function<void()> call;
  int line = 0;             // script line, 0 for steps from test code
  std::string description;  // for messages and the trace: the line as written
};

// Parses one line; a blank or comment line gives ok with no step.
struct LineResult {
  bool ok = true;
  bool hasStep = false;
  ScriptStep step;
  std::string error;  // without the line number
};
LineResult ParseScriptLine(std::string_view line);

// Parses a whole script. Every bad line is reported as "NAME:LINE: message"; any bad line
// fails the whole script and no step is returned.
bool ParseScript(std::string_view text, std::string_view name, std::vector<ScriptStep>& steps,
                 std::vector<std::string>& errors);
bool LoadScriptFile(const std::string& hostPath, std::vector<ScriptStep>& steps,
                    std::vector<std::string>& errors);

// Whether any of the steps dumps the desktop (the run then records what paints draw from the
// start).
bool StepsDump(const std::vector<ScriptStep>& steps);

}  // namespace platform::backend
