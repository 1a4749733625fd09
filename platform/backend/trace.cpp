// The trace writer: formats the records of trace.h and sends each line to the file and/or the
// in-memory capture.
#include "platform/backend/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/backend/message_box_codes.h"
#include "platform/kernel/ansi.h"

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

struct TraceState {
  std::unique_ptr<std::FILE, FileCloser> file;
  bool capturing = false;
  std::vector<std::string> captured;
};

TraceState& State() {
  static TraceState state;
  return state;
}

// A Windows-1252 text as a quoted UTF-8 string with C escapes.
std::string Quote(std::string_view text1252) {
  std::string utf8 = AnsiToUtf8(text1252);
  std::string out = "\"";
  for (char c : utf8) {
    auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (b < 0x20 || b == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", b);
          out += hex;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string HandleText(HWND hwnd) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(static_cast<WORD>(hwnd)));
  return buffer;
}

void Write(const std::string& line) {
  TraceState& state = State();
  if (state.file) {
    std::fputs(line.c_str(), state.file.get());
    std::fputc('\n', state.file.get());
    std::fflush(state.file.get());
  }
  if (state.capturing) state.captured.push_back(line);
}

}  // namespace

bool TraceEnabled() {
  return State().file != nullptr || State().capturing;
}

void TraceWindowCreated(HWND hwnd, std::string_view className, std::string_view caption) {
  if (!TraceEnabled()) return;
  Write("window-created " + HandleText(hwnd) + " class=" + Quote(className) +
        " caption=" + Quote(caption));
}

void TraceWindowCaption(HWND hwnd, std::string_view caption) {
  if (!TraceEnabled()) return;
  Write("window-caption " + HandleText(hwnd) + " caption=" + Quote(caption));
}

void TraceWindowDestroyed(HWND hwnd) {
  if (!TraceEnabled()) return;
  Write("window-destroyed " + HandleText(hwnd));
}

void TraceMessageBox(std::string_view caption, std::string_view text, UINT style, int answer) {
  if (!TraceEnabled()) return;
  Write("messagebox caption=" + Quote(caption) + " text=" + Quote(text) +
        " icon=" + std::string(backend::IconName(style)) + " buttons=" +
        std::string(backend::ButtonsName(style)) + " answer=" + backend::AnswerName(answer));
}

void TraceBeep(UINT type) {
  if (!TraceEnabled()) return;
  Write("beep " + backend::BeepName(type));
}

void TraceLine(std::string_view line) {
  if (!TraceEnabled()) return;
  Write(std::string(line));
}

bool StartTraceFile(const std::string& hostPath, std::string& error) {
  std::FILE* f = std::fopen(hostPath.c_str(), "w");
  if (f == nullptr) {
    error = "cannot write the trace file " + hostPath + ": " + std::strerror(errno);
    return false;
  }
  State().file.reset(f);
  return true;
}

void StartTraceCapture() {
  State().capturing = true;
  State().captured.clear();
}

std::vector<std::string> CapturedTraceLines() {
  return State().captured;
}

void StopTrace() {
  State().file.reset();
  State().capturing = false;
  State().captured.clear();
}

}  // namespace platform
