// The run's trace (--trace FILE): plain text lines that let anyone check the running program
// from outside. USER reports top-level windows created, recaptioned and destroyed, every message
// box and every beep; the backend writes the lines when a trace file was asked for.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace platform {

// Each call writes one line when tracing is on and does nothing otherwise. Texts are
// Windows-1252 as the program gave them; the writer turns them into UTF-8.
void TraceWindowCreated(HWND hwnd, std::string_view className, std::string_view caption);
void TraceWindowCaption(HWND hwnd, std::string_view caption);
void TraceWindowDestroyed(HWND hwnd);
void TraceMessageBox(std::string_view caption, std::string_view text, UINT style, int answer);
void TraceBeep(UINT type);
void TraceLine(std::string_view line);  // anything else worth a line (script steps, snapshots)

}  // namespace platform
