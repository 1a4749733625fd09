// The run's trace (--trace FILE): plain text lines that let anyone check the running program
// from outside. USER reports top-level windows created, recaptioned and destroyed, every message
// box and every beep; the backend writes the lines when a trace file was asked for.
//
// The lines, one record each, texts quoted with C escapes (\" \\ \n \r \t \xNN):
//   window-created 0x0012 class="Name" caption="Text"
//   window-caption 0x0012 caption="Text"
//   window-destroyed 0x0012
//   messagebox caption="Text" text="Text" icon=stop buttons=ok-cancel answer=Cancel
//   beep question
//   step 3: click 10 20          (headless script steps and snapshots, as TraceLine gives them)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

// Each call writes one line when tracing is on and does nothing otherwise. Texts are
// Windows-1252 as the program gave them; the writer turns them into UTF-8.
void TraceWindowCreated(HWND hwnd, std::string_view className, std::string_view caption);
void TraceWindowCaption(HWND hwnd, std::string_view caption);
void TraceWindowDestroyed(HWND hwnd);
void TraceMessageBox(std::string_view caption, std::string_view text, UINT style, int answer);
void TraceBeep(UINT type);
// Anything else worth a line (script steps, snapshots): the platform's own text, already UTF-8.
void TraceLine(std::string_view line);

// Where the lines go: a file (the runtime's --trace), memory (tests), or both. Each line is
// flushed as it is written, so a run that ends abruptly still leaves its whole trace.
bool StartTraceFile(const std::string& hostPath, std::string& error);
void StartTraceCapture();
std::vector<std::string> CapturedTraceLines();
void StopTrace();  // closes the file and forgets captured lines
bool TraceEnabled();

}  // namespace platform
