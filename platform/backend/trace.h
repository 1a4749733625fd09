// The run's trace (--trace FILE) and the desktop dump (the script's dump step): plain text lines
// that let anyone check the running program from outside. The modules report what they do
// (windows, texts, menus, activation, focus, launches, drops, message boxes, beeps); this
// writer formats the common fields and sends each line to the file and/or the capture.
//
// Every line is one record: a word naming the event, then fields separated by blanks. A field
// is either a handle (0x0012, always four hex digits, 0x0000 for none) right after the word, or
// NAME=VALUE, where VALUE is a number, a word (yes, no, normal...), a rectangle (left,top,right,
// bottom in screen pixels), a colour (#RRGGBB) or a text in double quotes, UTF-8, with the C
// escapes \" \\ \n \r \t \xNN. A NAME may repeat (file=, arg=): the values form a list in order.
//
//   window-created 0x0012 class="Name" caption="Text" id=0 parent=0x0000 owner=0x0000
//                  style=0x00CF0000
//   window-caption 0x0012 caption="Text"             (SetWindowText, SetDlgItemText, WM_SETTEXT)
//   window-destroyed 0x0012
//   window-activated 0x0012 previous=0x0010          (0x0000: nothing active)
//   focus 0x0014 previous=0x0012                     (0x0000: no focus)
//   menu-popup 0x0034 owner=0x0012 level=0 system=no rect=10,20,110,80 items=3
//   menu-item 0x0034 index=0 id=100 kind=string text="&Open" checked=no grey=no break=none
//   menu-command 0x0012 id=100 system=no
//   winexec command="EDIT A.TXT" program="C:\\BIN\\EDIT.EXE" directory="C:\\DOCS" result=33
//   shellexecute verb="open" file="A.TXT" parameters="" directory="C:\\DOCS"
//                program="C:\\BIN\\EDIT.EXE" result=33
//   process-start program="/usr/bin/ed" directory="/home/me" arg="/usr/bin/ed" arg="a.txt"
//                 result=started          (dry: not started on purpose; error: the errno name)
//   files-dropped 0x0012 at=10,20 client=yes file="C:\\DOCS\\A.TXT"
//   messagebox caption="Text" text="Text" icon=stop buttons=ok-cancel answer=Cancel
//   beep question
//   step 3: click 10 20          (headless script steps, as the step was written)
//   failed: ...                  (a step that failed, with the reason)
//   handed-over steps=2          (a second start handed over to the running one and ended)
//   restarted                    (the program started again after Restart Windows)
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

// Each call writes one line when tracing is on and does nothing otherwise. Texts are
// Windows-1252 as the program gave them; the writer turns them into UTF-8.
struct CreatedWindow {
  HWND hwnd{};
  std::string_view className;
  std::string_view caption;
  WORD id = 0;
  HWND parent{};
  HWND owner{};
  DWORD style = 0;
};
void TraceWindowCreated(const CreatedWindow& window);
void TraceWindowCaption(HWND hwnd, std::string_view caption);
void TraceWindowDestroyed(HWND hwnd);
void TraceMessageBox(std::string_view caption, std::string_view text, UINT style, int answer);
void TraceBeep(UINT type);
// Anything else: a line the caller built with the field helpers below (or plain UTF-8).
void TraceLine(std::string_view line);

// The field helpers, for the modules that build their own lines and for the dump.
std::string TraceText(std::string_view text1252);  // "quoted", Windows-1252 in
std::string TraceHostText(std::string_view utf8);  // "quoted", host text (UTF-8) in
std::string TraceHandle(WORD handle);              // 0x0012
template <typename Handle>
std::string TraceHandle(Handle h) {
  return TraceHandle(static_cast<WORD>(h));
}
std::string TraceRect(const RECT& r);    // left,top,right,bottom
std::string TraceColor(COLORREF color);  // #RRGGBB
std::string TraceYesNo(bool value);      // yes / no

// Where the lines go: a file (the runtime's --trace), memory (tests), or both. Each line is
// flushed as it is written, so a run that ends abruptly still leaves its whole trace. A file
// opened to append keeps what an earlier run of the same session wrote (a restart).
bool StartTraceFile(const std::string& hostPath, std::string& error, bool append = false);
void StartTraceCapture();
std::vector<std::string> CapturedTraceLines();
void StopTrace();  // closes the file and forgets captured lines
bool TraceEnabled();

// ---- The desktop dump ----
// What the screen shows, as lines (see desktop dump in USER); the module that can see the
// desktop installs the writer. The text runs that the dump lists are recorded only when asked
// for: while tracing, or when the run said beforehand that it will dump.
using DesktopDumper = std::function<std::vector<std::string>()>;
void SetDesktopDumper(DesktopDumper dumper);
// Writes the dump to the host file; false with a message when nothing can dump or the file
// cannot be written.
bool WriteDesktopDump(const std::string& hostPath, std::string& error);
void ExpectDesktopDump();      // the run will dump: record what paints draw from the start
bool ScreenRecordingWanted();  // tracing, or a dump expected

}  // namespace platform
