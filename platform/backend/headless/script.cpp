// The headless script language. One command per line; blank lines and lines whose first
// non-blank character is '#' are skipped. Each command waits until the program is idle (no
// message queued, nothing to paint), then runs:
//
//   move X Y                  the pointer moves to X, Y (desktop pixels)
//   press X Y [BUTTON]        the pointer moves there and the button goes down
//   release X Y [BUTTON]      ... and comes up
//   click X Y [BUTTON]        press and release
//   dblclick X Y [BUTTON]     two clicks, the second reported as a double click
//   key CHORD                 a key pressed and released with its modifiers, e.g. F5, ctrl+c,
//                             shift+Tab, alt+F4, 0xBF; a key that types a character on a US
//                             keyboard also brings that text, as a host keyboard does
//   type TEXT                 text typed (UTF-8; every character must exist in Windows-1252);
//                             TEXT is the rest of the line, or a quoted string to keep blanks
//   drop X Y PATH...          host files dropped at X, Y; relative paths are taken from the
//                             current directory
//   idle                      nothing: marks a point where the program must have settled
//   answer ANSWER             the answer to the next message box: Yes, No, OK, Cancel, Retry,
//                             Abort or Ignore (a box without a scripted answer fails the run)
//   snapshot FILE.png         the desktop as it is shown, written as a PNG
//   dump FILE                 the desktop as text: windows, their texts, menus, focus (the
//                             format is in platform/user/desktop_dump.cpp and the README)
//   resize W H                the host window is resized to W x H (16..8192)
//   wheel X Y N               the pointer moves to X, Y and the wheel turns N notches: N > 0
//                             up (away from the user), N < 0 down; -100..100, not 0
//
// BUTTON is left (the default), right or middle, with optional modifiers held during the press:
// ctrl+left, shift+right. CHORD is [ctrl+][alt+][shift+]NAME, NAME a letter, a digit, F1..F12,
// Enter, Esc, Tab, Delete, Insert, Up, Down, Left, Right, PageUp, PageDown, Home, End, Space,
// Backspace, or a virtual-key code in hex (0x01..0xFE); names are case-insensitive.
// Arguments are separated by blanks; "double quotes" keep blanks inside one argument, and within
// them \" and \\ stand for " and \. When the script ends the program is told to quit.
#include "platform/backend/headless/script.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend/headless/key_names.h"
#include "platform/backend/message_box_codes.h"
#include "platform/kernel/ansi.h"

namespace platform::backend {
namespace {

constexpr int kMaxCoordinate = 65535;
constexpr int kMinDesktopSide = 16;
constexpr int kMaxDesktopSide = 8192;
constexpr int kMaxNotches = 100;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Reads a quoted string starting at s[0] == '"'; on return s is past the closing quote.
bool ReadQuoted(std::string_view& s, std::string& out, std::string& error) {
  out.clear();
  size_t i = 1;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      s.remove_prefix(i + 1);
      return true;
    }
    if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
      out += s[++i];
    } else {
      out += c;
    }
  }
  error = "unterminated quoted string";
  return false;
}

bool Tokenize(std::string_view s, std::vector<std::string>& tokens, std::string& error) {
  tokens.clear();
  for (s = TrimLeft(s); !s.empty(); s = TrimLeft(s)) {
    std::string token;
    if (s.front() == '"') {
      if (!ReadQuoted(s, token, error)) return false;
      if (!s.empty() && !IsBlank(s.front())) {
        error = "a blank must follow a quoted string";
        return false;
      }
    } else {
      size_t end = 0;
      while (end < s.size() && !IsBlank(s[end])) ++end;
      token = std::string(s.substr(0, end));
      if (token.find('"') != std::string::npos) {
        error = "a quote inside an argument: quote the whole argument";
        return false;
      }
      s.remove_prefix(end);
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

bool ParseNumber(const std::string& text, int low, int high, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

bool ParsePoint(const std::vector<std::string>& args, ScriptStep& step, std::string& error) {
  if (args.size() < 3 || !ParseNumber(args[1], 0, kMaxCoordinate, step.x) ||
      !ParseNumber(args[2], 0, kMaxCoordinate, step.y)) {
    error = "expected X Y (whole numbers from 0) after " + args[0];
    return false;
  }
  return true;
}

bool ParseButton(const std::string& text, ScriptStep& step, std::string& error) {
  std::string_view name;
  std::optional<WORD> modifiers = ParseModifierPrefix(text, name);
  if (modifiers) {
    step.modifiers = *modifiers;
    if (name == "left") {
      step.button = 1;
      return true;
    }
    if (name == "right") {
      step.button = 2;
      return true;
    }
    if (name == "middle") {
      step.button = 3;
      return true;
    }
  }
  error = "unknown button \"" + text + "\" (left, right or middle, e.g. ctrl+left)";
  return false;
}

bool ParsePointerStep(const std::vector<std::string>& args, ScriptStep& step, std::string& error) {
  if (!ParsePoint(args, step, error)) return false;
  if (args.size() > 4) {
    error = "too many arguments to " + args[0];
    return false;
  }
  return args.size() < 4 || ParseButton(args[3], step, error);
}

// "type": the rest of the line is the text, or one quoted string.
bool ParseTypeText(std::string_view rest, ScriptStep& step, std::string& error) {
  std::string text;
  if (!rest.empty() && rest.front() == '"') {
    if (!ReadQuoted(rest, text, error)) return false;
    if (!TrimLeft(rest).empty()) {
      error = "nothing may follow the quoted text";
      return false;
    }
  } else {
    text = std::string(rest);
  }
  if (text.empty()) {
    error = "type needs a text";
    return false;
  }
  bool lossy = false;
  Utf8ToAnsi(text, '?', &lossy);
  if (lossy) {
    error = "the text has a character that Windows-1252 does not have";
    return false;
  }
  step.text = std::move(text);
  return true;
}

bool ParseArguments(StepKind kind, const std::vector<std::string>& args, ScriptStep& step,
                    std::string& error) {
  auto expectCount = [&](size_t count) {
    if (args.size() == count) return true;
    error = args[0] + (count == 1 ? " takes no argument"
                                  : " takes " + std::to_string(count - 1) + " argument(s)");
    return false;
  };
  switch (kind) {
    case StepKind::kMove: return ParsePoint(args, step, error) && expectCount(3);
    case StepKind::kPress:
    case StepKind::kRelease:
    case StepKind::kClick:
    case StepKind::kDoubleClick: return ParsePointerStep(args, step, error);
    case StepKind::kKey: {
      if (!expectCount(2)) return false;
      std::optional<KeyChord> chord = ParseKeyChord(args[1]);
      if (!chord) {
        error = "unknown key \"" + args[1] + "\"";
        return false;
      }
      step.vk = chord->vk;
      step.modifiers = chord->modifiers;
      return true;
    }
    case StepKind::kDrop:
      if (!ParsePoint(args, step, error)) return false;
      if (args.size() < 4) {
        error = "drop needs at least one file";
        return false;
      }
      for (size_t i = 3; i < args.size(); ++i) {
        std::error_code ec;
        std::filesystem::path path = std::filesystem::absolute(args[i], ec);
        if (ec || args[i].empty()) {
          error = "bad path \"" + args[i] + "\"";
          return false;
        }
        step.files.push_back(path.lexically_normal().string());
      }
      return true;
    case StepKind::kIdle: return expectCount(1);
    case StepKind::kAnswer: {
      if (!expectCount(2)) return false;
      std::optional<int> answer = ParseAnswerName(args[1]);
      if (!answer) {
        error = "unknown answer \"" + args[1] + "\" (Yes, No, OK, Cancel, Retry, Abort, Ignore)";
        return false;
      }
      step.answer = *answer;
      return true;
    }
    case StepKind::kSnapshot:
    case StepKind::kDump:
      if (!expectCount(2)) return false;
      step.text = args[1];
      return true;
    case StepKind::kResize:
      if (!expectCount(3) || !ParseNumber(args[1], kMinDesktopSide, kMaxDesktopSide, step.width) ||
          !ParseNumber(args[2], kMinDesktopSide, kMaxDesktopSide, step.height)) {
        if (error.empty()) error = "resize takes W H, each from 16 to 8192";
        return false;
      }
      return true;
    case StepKind::kWheel:
      if (!ParsePoint(args, step, error)) return false;
      if (!expectCount(4) || !ParseNumber(args[3], -kMaxNotches, kMaxNotches, step.notches) ||
          step.notches == 0) {
        if (error.empty()) error = "wheel takes X Y N, N the notches from -100 to 100, not 0";
        return false;
      }
      return true;
    case StepKind::kType:
    case StepKind::kCall: break;
  }
  return false;
}

struct CommandName {
  std::string_view name;
  StepKind kind;
};

constexpr CommandName kCommands[] = {
    {"move", StepKind::kMove},
    {"press", StepKind::kPress},
    {"release", StepKind::kRelease},
    {"click", StepKind::kClick},
    {"dblclick", StepKind::kDoubleClick},
    {"key", StepKind::kKey},
    {"type", StepKind::kType},
    {"drop", StepKind::kDrop},
    {"idle", StepKind::kIdle},
    {"answer", StepKind::kAnswer},
    {"snapshot", StepKind::kSnapshot},
    {"resize", StepKind::kResize},
    {"wheel", StepKind::kWheel},
    {"dump", StepKind::kDump},
};

}  // namespace

LineResult ParseScriptLine(std::string_view line) {
  LineResult result;
  std::string_view s = TrimRight(TrimLeft(line));
  if (s.empty() || s.front() == '#') return result;
  result.step.description = std::string(s);

  size_t end = 0;
  while (end < s.size() && !IsBlank(s[end])) ++end;
  std::string_view command = s.substr(0, end);
  const CommandName* found = nullptr;
  for (const CommandName& c : kCommands) {
    if (c.name == command) found = &c;
  }
  if (found == nullptr) {
    result.ok = false;
    result.error = "unknown command \"" + std::string(command) + "\"";
    return result;
  }
  result.step.kind = found->kind;
  if (found->kind == StepKind::kType) {
    std::string_view rest = s.substr(end);
    if (!rest.empty()) rest.remove_prefix(1);  // the one blank after "type"
    result.ok = ParseTypeText(rest, result.step, result.error);
  } else {
    std::vector<std::string> args;
    result.ok = Tokenize(s, args, result.error) &&
                ParseArguments(found->kind, args, result.step, result.error);
  }
  result.hasStep = result.ok;
  return result;
}

bool ParseScript(std::string_view text, std::string_view name, std::vector<ScriptStep>& steps,
                 std::vector<std::string>& errors) {
  std::vector<ScriptStep> parsed;
  int lineNumber = 0;
  size_t errorsBefore = errors.size();
  while (!text.empty()) {
    size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ++lineNumber;
    LineResult result = ParseScriptLine(line);
    if (!result.ok) {
      errors.push_back(std::string(name) + ":" + std::to_string(lineNumber) + ": " + result.error);
    } else if (result.hasStep) {
      result.step.line = lineNumber;
      parsed.push_back(std::move(result.step));
    }
  }
  if (errors.size() != errorsBefore) return false;
  for (ScriptStep& step : parsed) steps.push_back(std::move(step));
  return true;
}

bool LoadScriptFile(const std::string& hostPath, std::vector<ScriptStep>& steps,
                    std::vector<std::string>& errors) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) {
    errors.push_back("cannot read the script " + hostPath);
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) {
    errors.push_back("cannot read the script " + hostPath);
    return false;
  }
  return ParseScript(content.str(), hostPath, steps, errors);
}

bool StepsDump(const std::vector<ScriptStep>& steps) {
  for (const ScriptStep& step : steps) {
    if (step.kind == StepKind::kDump) return true;
  }
  return false;
}

}  // namespace platform::backend
