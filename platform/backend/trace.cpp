// The trace writer: formats the records of trace.h and sends each line to the file and/or the
// in-memory capture; and the front of the desktop dump.
#include "platform/backend/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/backend/message_box_codes.h"
#include "platform/kernel/ansi.h"

namespace platform {
namespace {

// unique_ptr calls its deleter only for a pointer that is not null, so fclose does not get a null
// file here.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The file and the capture are independent and may both be on. The dumper is set apart from the
// trace and outlives StopTrace, while dumpExpected is reset by it.
struct TraceState {
  std::unique_ptr<std::FILE, FileCloser> file;
  bool capturing = false;
  std::vector<std::string> captured;
  DesktopDumper dumper;
  bool dumpExpected = false;
};

// Built on first use, so a trace call made while other static objects are being constructed finds
// a ready state.
TraceState& State() {
  static TraceState state;
  return state;
}

// Flushing after each line hands it to the system at once, so another reader sees it and a crash
// of the process does not lose it. With neither target on, this does nothing.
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

// The result is always quoted and free of raw control characters, so a field cannot break its
// line. Bytes from 0x80 up, the parts of longer UTF-8 characters, pass unchanged. The unsigned
// copy matters for that: where char is signed, 0xC3 would be negative and count as below 0x20.
std::string TraceHostText(std::string_view utf8) {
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

// Converts before escaping, since the escaping expects UTF-8.
std::string TraceText(std::string_view text1252) {
  return TraceHostText(AnsiToUtf8(text1252));
}

// Four digits always suffice for a 16-bit handle: with "0x" and the terminator that is 7 of the 8
// bytes.
std::string TraceHandle(WORD handle) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(handle));
  return buffer;
}

std::string TraceRect(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// A COLORREF holds red in its lowest byte, so 0x00AB3412 is written as "#1234AB". The masks keep
// each part to two digits; the text and its terminator fill the buffer exactly.
std::string TraceColor(COLORREF color) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", static_cast<unsigned>(color & 0xFF),
                static_cast<unsigned>((color >> 8) & 0xFF),
                static_cast<unsigned>((color >> 16) & 0xFF));
  return buffer;
}

std::string TraceYesNo(bool value) {
  return value ? "yes" : "no";
}

// The record functions ask this first, so that no text is converted or joined when nobody would
// receive it.
bool TraceEnabled() {
  return State().file != nullptr || State().capturing;
}

void TraceWindowCreated(const CreatedWindow& w) {
  if (!TraceEnabled()) return;
  char style[16];
  std::snprintf(style, sizeof style, "0x%08X", static_cast<unsigned>(w.style));
  Write("window-created " + TraceHandle(w.hwnd) + " class=" + TraceText(w.className) +
        " caption=" + TraceText(w.caption) + " id=" + std::to_string(w.id) +
        " parent=" + TraceHandle(w.parent) + " owner=" + TraceHandle(w.owner) + " style=" + style);
}

void TraceWindowCaption(HWND hwnd, std::string_view caption) {
  if (!TraceEnabled()) return;
  Write("window-caption " + TraceHandle(hwnd) + " caption=" + TraceText(caption));
}

void TraceWindowDestroyed(HWND hwnd) {
  if (!TraceEnabled()) return;
  Write("window-destroyed " + TraceHandle(hwnd));
}

// The style carries both the icon and the button set, so it is decoded twice.
void TraceMessageBox(std::string_view caption, std::string_view text, UINT style, int answer) {
  if (!TraceEnabled()) return;
  Write("messagebox caption=" + TraceText(caption) + " text=" + TraceText(text) +
        " icon=" + std::string(backend::IconName(style)) + " buttons=" +
        std::string(backend::ButtonsName(style)) + " answer=" + backend::AnswerName(answer));
}

void TraceBeep(UINT type) {
  if (!TraceEnabled()) return;
  Write("beep " + backend::BeepName(type));
}

// The line is written as it stands. Callers must pass outside text through TraceText or
// TraceHostText first, or a line break in it would split the record.
void TraceLine(std::string_view line) {
  if (!TraceEnabled()) return;
  Write(std::string(line));
}

// The new file is opened before the old one is let go, so a failed open leaves a running trace as
// it was. On success reset closes the earlier file. Without append, existing content is lost.
bool StartTraceFile(const std::string& hostPath, std::string& error, bool append) {
  std::FILE* f = std::fopen(hostPath.c_str(), append ? "a" : "w");
  if (f == nullptr) {
    error = "cannot write the trace file " + hostPath + ": " + std::strerror(errno);
    return false;
  }
  State().file.reset(f);
  return true;
}

// Each capture starts empty, even when one was already running. A trace file stays open beside it.
void StartTraceCapture() {
  State().capturing = true;
  State().captured.clear();
}

// Returns a copy, which stays valid after StopTrace clears the captured lines.
std::vector<std::string> CapturedTraceLines() {
  return State().captured;
}

// Captured lines are dropped here, so they must be fetched before. Calling it with nothing running
// is harmless.
void StopTrace() {
  State().file.reset();
  State().capturing = false;
  State().captured.clear();
  State().dumpExpected = false;
}

// An empty dumper switches dumping off; WriteDesktopDump then reports an error.
void SetDesktopDumper(DesktopDumper dumper) {
  State().dumper = std::move(dumper);
}

void ExpectDesktopDump() {
  State().dumpExpected = true;
}

// A dump may be wanted without any trace, so the expectation counts by itself and holds until
// StopTrace.
bool ScreenRecordingWanted() {
  return TraceEnabled() || State().dumpExpected;
}

bool WriteDesktopDump(const std::string& hostPath, std::string& error) {
  if (!State().dumper) {
    error = "nothing on this desktop can be dumped";
    return false;
  }
  // The lines are collected before the file is opened, because opening with "w" empties an
  // existing file.
  std::vector<std::string> lines = State().dumper();
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(hostPath.c_str(), "w"));
  if (!f) {
    error = "cannot write the dump " + hostPath + ": " + std::strerror(errno);
    return false;
  }
  for (const std::string& line : lines) {
    std::fputs(line.c_str(), f.get());
    std::fputc('\n', f.get());
  }
  // The stream remembers a failed write, so one check after the loop covers every line. The flush
  // forces buffered bytes out, which lets a full disk show up here and not only at closing.
  if (std::fflush(f.get()) != 0 || std::ferror(f.get())) {
    error = "cannot write the dump " + hostPath + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace platform
