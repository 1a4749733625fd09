// The desktop dump: what the screen shows, as text, for scripts and tests that check the running
// program from outside. One line per item, with the fields of the trace (platform/backend/
// trace.h: handles 0x0012, NAME=VALUE, rectangles left,top,right,bottom in screen pixels, colours
// #RRGGBB, texts quoted UTF-8). In this order:
//
//   desktop size=1024x768 active=0x0012 focus=0x0016 capture=0x0000
//   window 0x0012 z=0 class="Name" caption="C:\\DOCS [DATA]" rect=0,0,400,300
//          client=4,23,396,296 state=normal active=yes enabled=yes owner=0x0000
//   text 0x0012 rect=10,40,80,56 color=#000000 background=#FFFFFF opaque=yes text="README.TXT"
//   child 0x0016 parent=0x0012 class="Name" id=5 text="" rect=4,280,396,296 visible=yes
//         enabled=yes
//   text 0x0016 ...
//   menu-popup 0x0034 owner=0x0012 level=0 system=no rect=... items=3 selected=1
//   menu-item 0x0034 index=0 id=100 kind=string text="&Open" checked=no grey=no break=none
//             rect=...
//   focus 0x0016 class="Edit" id=100 window=0x0012
//   end
//
// Top-level windows come front to back (z=0 is the topmost); after each its own text runs, then
// its children front to back, each followed by its runs and its own children (depth first).
// state is hidden, normal, minimized or maximized. The text lines are the runs the window's last
// paints drew, in drawing order (see text_runs.h), placed where the window is now; a window
// covered by another keeps its runs. Menus are the popups open now; focus is 0x0000 when no
// window has the keyboard focus. The last line is always end.
#include <string>
#include <vector>

#include "platform/backend/trace.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/user/menu_hook.h"
#include "platform/user/text_runs.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_tree.h"

namespace platform::user {
namespace {

std::string StateOf(const Window& w) {
  if (!(w.style & WS_VISIBLE)) return "hidden";
  if (IsIconic(w.handle)) return "minimized";
  if (IsZoomed(w.handle)) return "maximized";
  return "normal";
}

void AddRuns(const Window& w, std::vector<std::string>& lines) {
  RECT window = WindowScreenRect(w);
  for (const TextRun& run : TextRunsOf(w.handle)) {
    RECT cell{run.cell.left + window.left, run.cell.top + window.top, run.cell.right + window.left,
              run.cell.bottom + window.top};
    lines.push_back("text " + TraceHandle(w.handle) + " rect=" + TraceRect(cell) + " color=" +
                    TraceColor(run.color) + " background=" + TraceColor(run.background) +
                    " opaque=" + TraceYesNo(run.opaque) + " text=" + TraceText(run.text));
  }
}

void AddChildren(const Window& parent, std::vector<std::string>& lines) {
  for (HWND h : parent.children) {
    const Window* c = Find(h);
    if (!c) continue;
    lines.push_back("child " + TraceHandle(h) + " parent=" + TraceHandle(parent.handle) +
                    " class=" + TraceText(c->cls ? c->cls->name : "") +
                    " id=" + std::to_string(c->id) + " text=" + TraceText(c->text) + " rect=" +
                    TraceRect(WindowScreenRect(*c)) + " visible=" + TraceYesNo(IsShown(*c)) +
                    " enabled=" + TraceYesNo(!(c->style & WS_DISABLED)));
    AddRuns(*c, lines);
    AddChildren(*c, lines);
  }
}

std::string FocusLine(HWND focus) {
  const Window* f = Find(focus);
  if (!f) return "focus 0x0000";
  return "focus " + TraceHandle(focus) + " class=" + TraceText(f->cls ? f->cls->name : "") +
         " id=" + std::to_string(IsChildStyle(*f) ? f->id : 0) +
         " window=" + TraceHandle(TopLevelOf(focus));
}

}  // namespace

std::vector<std::string> DumpDesktop() {
  std::vector<std::string> lines;
  const InputTargets& targets = Targets();
  const Surface& screen = gdi::Screen();
  lines.push_back("desktop size=" + std::to_string(screen.Width()) + "x" +
                  std::to_string(screen.Height()) + " active=" + TraceHandle(targets.active) +
                  " focus=" + TraceHandle(targets.focus) +
                  " capture=" + TraceHandle(targets.capture));
  int z = 0;
  for (HWND h : ChildList(HWND{})) {
    const Window* w = Find(h);
    if (!w) continue;
    lines.push_back(
        "window " + TraceHandle(h) + " z=" + std::to_string(z++) +
        " class=" + TraceText(w->cls ? w->cls->name : "") + " caption=" + TraceText(w->text) +
        " rect=" + TraceRect(WindowScreenRect(*w)) + " client=" + TraceRect(ClientScreenRect(*w)) +
        " state=" + StateOf(*w) + " active=" + TraceYesNo(targets.active == h) +
        " enabled=" + TraceYesNo(!(w->style & WS_DISABLED)) + " owner=" + TraceHandle(w->owner));
    AddRuns(*w, lines);
    AddChildren(*w, lines);
  }
  for (std::string& line : ListOpenMenus()) lines.push_back(std::move(line));
  lines.push_back(FocusLine(targets.focus));
  lines.push_back("end");
  return lines;
}

void InstallDesktopDump() {
  SetDesktopDumper(&DumpDesktop);
  if (ScreenRecordingWanted()) {
    StartTextRecording();
  } else {
    StopTextRecording();
  }
}

}  // namespace platform::user
