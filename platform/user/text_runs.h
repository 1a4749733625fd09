// The text each window's paints drew, kept for the desktop dump: every run of text drawn through
// a DC that USER handed out for a window (GetDC, GetWindowDC, BeginPaint), in drawing order, with
// its cell and colours. A run lives until something draws over it: a later run that overlaps it,
// a paint of the part it lies in (BeginPaint), or the window's end; scrolling moves it with the
// pixels. So the runs of a window are what its last paints left on it.
//
// Recording costs nothing until it is started (the runtime and the test desktop start it when
// the run traces or will dump): only then does GDI report text to USER.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/types.h"

namespace platform::user {

struct TextRun {
  RECT cell{};       // window coordinates: (0,0) is the window's top-left corner
  std::string text;  // Windows-1252
  COLORREF color = 0;
  COLORREF background = 0;
  bool opaque = false;
};

void StartTextRecording();
void StopTextRecording();  // and forgets every run
bool TextRecording();

// The window's runs in drawing order (empty when none or not recording).
std::vector<TextRun> TextRunsOf(HWND hwnd);

// What USER tells the log. Rectangles and regions in the window's client coordinates.
void TextRunsRepainted(HWND hwnd, const Region& clientArea);
void TextRunsScrolled(HWND hwnd, const RECT& clientArea, int dx, int dy, const RECT& clientClip);
void ForgetTextRuns(HWND hwnd);
void ResetTextRuns();  // every window gone; recording stays as it was

}  // namespace platform::user
