#include "platform/user/text_runs.h"

#include <map>

#include "platform/gdi/gdi_internal.h"
#include "platform/user/painting.h"
#include "platform/user/window_tree.h"

namespace platform::user {
namespace {

struct TextLog {
  bool recording = false;
  std::map<HWND, std::vector<TextRun>> runs;
};

TextLog& Log() {
  static TextLog log;
  return log;
}

bool Overlap(const RECT& a, const RECT& b) {
  return !IsEmptyRect(IntersectRects(a, b));
}

RECT Shift(RECT r, int dx, int dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Client coordinates to window coordinates of w.
POINT ClientOffset(const Window& w) {
  POINT client = ClientOrigin(w);
  RECT window = WindowScreenRect(w);
  return POINT{client.x - window.left, client.y - window.top};
}

void OnText(const gdi::DrawnText& drawn) {
  HWND hwnd = WindowOfDc(drawn.hdc);
  const Window* w = Find(hwnd);
  if (!w) return;  // the desktop's own DCs and memory bitmaps are not any window's paint
  RECT window = WindowScreenRect(*w);
  TextRun run;
  run.cell = Shift(drawn.cell, -window.left, -window.top);
  run.text = std::string(drawn.text);
  run.color = drawn.color;
  run.background = drawn.background;
  run.opaque = drawn.opaque;
  std::vector<TextRun>& runs = Log().runs[hwnd];
  std::erase_if(runs, [&](const TextRun& old) { return Overlap(old.cell, run.cell); });
  runs.push_back(std::move(run));
}

}  // namespace

void StartTextRecording() {
  Log().recording = true;
  gdi::SetTextObserver(&OnText);
}

void StopTextRecording() {
  gdi::SetTextObserver(nullptr);
  Log() = TextLog{};
}

bool TextRecording() {
  return Log().recording;
}

std::vector<TextRun> TextRunsOf(HWND hwnd) {
  auto it = Log().runs.find(hwnd);
  return it == Log().runs.end() ? std::vector<TextRun>{} : it->second;
}

void TextRunsRepainted(HWND hwnd, const Region& clientArea) {
  if (!Log().recording) return;
  auto it = Log().runs.find(hwnd);
  const Window* w = Find(hwnd);
  if (it == Log().runs.end() || !w) return;
  POINT o = ClientOffset(*w);
  Region area = clientArea;
  area.Offset(o.x, o.y);
  // Only what the paint may draw on: a run between two separate parts of it stays.
  std::erase_if(it->second, [&](const TextRun& run) {
    for (const RECT& r : area.Rects()) {
      if (Overlap(run.cell, r)) return true;
    }
    return false;
  });
}

void TextRunsScrolled(HWND hwnd, const RECT& clientArea, int dx, int dy, const RECT& clientClip) {
  if (!Log().recording) return;
  auto it = Log().runs.find(hwnd);
  const Window* w = Find(hwnd);
  if (it == Log().runs.end() || !w) return;
  POINT o = ClientOffset(*w);
  RECT area = Shift(clientArea, o.x, o.y);
  RECT clip = Shift(clientClip, o.x, o.y);
  std::vector<TextRun>& runs = it->second;
  for (TextRun& run : runs) {
    if (Overlap(run.cell, area)) run.cell = Shift(run.cell, dx, dy);
  }
  // What moved out of the clip is gone from the screen; what was left under the place the
  // others moved to is painted over when the uncovered strip is painted.
  std::erase_if(runs, [&](const TextRun& run) { return !Overlap(run.cell, clip); });
}

void ForgetTextRuns(HWND hwnd) {
  Log().runs.erase(hwnd);
}

void ResetTextRuns() {
  Log().runs.clear();
}

}  // namespace platform::user
