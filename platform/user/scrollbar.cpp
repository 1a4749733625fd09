// The scroll bars of a window (WS_VSCROLL, WS_HSCROLL): range and position, drawing and mouse
// tracking. Scroll bar controls (SB_CTL) are windows of their own class; the calls reach them as
// the SBM_ messages of user_internal.h.
#include "platform/user/scrollbar.h"

#include <algorithm>

#include "platform/user/nonclient.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

constexpr int kArrow = 17;
constexpr int kThumb = 17;

// The parts of one bar for a given position, computed afresh for each drawing or hit test and
// never stored. shaftStart and shaftLength run along the bar's own axis, so tracking can use the
// same arithmetic for both directions.
struct BarGeometry {
  bool vertical = true;
  RECT lineUp, lineDown, shaft, thumb;  // screen coordinates; thumb empty when none
  int shaftStart = 0, shaftLength = 0, thumbSize = 0;
};

ScrollBar* BarOf(Window& w, int bar) {
  if (bar == SB_VERT) return &w.vscroll;
  if (bar == SB_HORZ) return &w.hscroll;
  return nullptr;
}

// Maps a position to pixels from the start of the shaft, rounding down: 50 in 0..100 over a track
// of 149 gives 74. The early return guards the division and also gives std::clamp the ordered
// bounds it requires.
int ThumbOffset(const ScrollBar& sb, int pos, int track) {
  if (sb.max <= sb.min || track <= 0) return 0;
  long long p = std::clamp(pos, sb.min, sb.max) - sb.min;
  return static_cast<int>(p * track / (static_cast<long long>(sb.max) - sb.min));
}

BarGeometry Geometry(const ScrollBar& sb, const RECT& r, bool vertical, int pos) {
  BarGeometry g;
  g.vertical = vertical;
  int length = vertical ? r.bottom - r.top : r.right - r.left;
  // On a short bar the arrows share the length: 20 pixels give two arrows of 10 and no shaft.
  int arrow = std::min(kArrow, length / 2);
  if (vertical) {
    g.lineUp = RECT{r.left, r.top, r.right, r.top + arrow};
    g.lineDown = RECT{r.left, r.bottom - arrow, r.right, r.bottom};
    g.shaft = RECT{r.left, r.top + arrow, r.right, r.bottom - arrow};
    g.shaftStart = g.shaft.top;
  } else {
    g.lineUp = RECT{r.left, r.top, r.left + arrow, r.bottom};
    g.lineDown = RECT{r.right - arrow, r.top, r.right, r.bottom};
    g.shaft = RECT{r.left + arrow, r.top, r.right - arrow, r.bottom};
    g.shaftStart = g.shaft.left;
  }
  g.shaftLength = std::max(0, length - 2 * arrow);
  g.thumbSize = kThumb;
  // There is no thumb for an empty or reversed range, or when the shaft cannot hold it. The
  // thumb's travel is the shaft less its own size: a bar of 200 has a shaft of 166 and a travel of
  // 149.
  if (sb.max > sb.min && g.shaftLength >= g.thumbSize) {
    int at = g.shaftStart + ThumbOffset(sb, pos, g.shaftLength - g.thumbSize);
    g.thumb = vertical ? RECT{r.left, at, r.right, at + g.thumbSize}
                       : RECT{at, r.top, at + g.thumbSize, r.bottom};
  }
  return g;
}

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The layout is relative to the window's corner, so it is shifted to screen coordinates to compare
// with mouse points and to draw.
RECT BarRect(const Window& w, int bar) {
  RECT wr = WindowScreenRect(w);
  NcLayout l = LayoutNonClient(w, wr.right - wr.left, wr.bottom - wr.top);
  return OffsetRectBy(bar == SB_VERT ? l.vscroll : l.hscroll, wr.left, wr.top);
}

void DrawArrow(const RECT& r, bool vertical, bool towardsStart, bool pressed, ScreenPainter& p) {
  p.Button(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, pressed);
  p.Frame(r, GetSysColor(COLOR_WINDOWFRAME));
  int shift = pressed ? 1 : 0;
  // The right and bottom edges are exclusive, hence the -1: a box from 0 to 17 has its centre at
  // 8. A pressed arrow moves one pixel right and down with its face.
  int cx = (r.left + r.right - 1) / 2 + shift, cy = (r.top + r.bottom - 1) / 2 + shift;
  COLORREF black = GetSysColor(COLOR_BTNTEXT);
  if (vertical) {
    p.Triangle(cx, towardsStart ? cy - 2 : cy + 2, 4, towardsStart, black);
  } else {
    // Triangle only builds rows, so the sideways arrow is made of columns 1, 3, 5 and 7 pixels
    // high, starting at the tip.
    for (int col = 0; col < 4; ++col) {
      int x = towardsStart ? cx - 2 + col : cx + 2 - col;
      p.VLine(x, cy - col, cy + col + 1, black);
    }
  }
}

// 0 is the arrow at the start, 1 the one at the end, -1 neither. It is shared by all bars, so
// tracking must set it back to -1 or later drawing would show arrows pressed.
int pressedPart = -1;  // the part held down while tracking, for drawing

// The position is a parameter and not read from the bar, so a drag can show the thumb where the
// mouse has it before the program has stored that position.
void DrawBar(const Window& w, int bar, const RECT& r, ScreenPainter& p, int pos) {
  const ScrollBar& sb = bar == SB_VERT ? w.vscroll : w.hscroll;
  bool vertical = bar == SB_VERT;
  BarGeometry g = Geometry(sb, r, vertical, pos);
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  p.Fill(g.shaft, GetSysColor(COLOR_SCROLLBAR));
  p.Frame(r, frame);
  DrawArrow(g.lineUp, vertical, true, pressedPart == 0, p);
  DrawArrow(g.lineDown, vertical, false, pressedPart == 1, p);
  if (g.thumb.right > g.thumb.left) {
    p.Button(RECT{g.thumb.left + 1, g.thumb.top + 1, g.thumb.right - 1, g.thumb.bottom - 1}, false);
    p.Frame(g.thumb, frame);
  }
}

void RedrawBar(HWND hwnd, int bar, int pos) {
  Window* w = Find(hwnd);
  if (!w || !IsShown(*w)) return;
  ScrollBar* sb = BarOf(*w, bar);
  if (!sb || !sb->shown || !(w->style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) return;
  RECT r = BarRect(*w, bar);
  if (r.right <= r.left) return;
  // Clipping to the visible region keeps a redraw from painting over windows that lie on top. The
  // painter reports its damage when it goes out of scope at the end.
  Region clip = VisibleRegion(*w, false);
  clip.Intersect(r);
  ScreenPainter p(clip);
  DrawBar(*w, bar, r, p, pos);
}

// Shows or hides a bar; the client area changes size, and the window hears of it.
void SetShown(HWND hwnd, int bar, bool show) {
  Window* w = Find(hwnd);
  if (!w) return;
  ScrollBar* sb = BarOf(*w, bar);
  DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  // A bar counts as shown only when both the flag and the style bit are set, and the two are
  // changed together below. If nothing changes, the window is not disturbed.
  bool now = sb->shown && (w->style & bit);
  if (now == show) return;
  sb->shown = show;
  PlaceChange c;
  c.style = show ? (w->style | bit) : (w->style & ~bit);
  ChangePlace(hwnd, c);
}

// The position travels in the low 16 bits, so -1 arrives as 0xFFFF and a receiver that uses
// negative ranges must read it as signed.
void Send(HWND hwnd, int bar, WPARAM code, int pos) {
  SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code,
              MAKELPARAM(static_cast<WORD>(pos), 0));
}

}  // namespace

void DrawScrollBar(const Window& w, int bar, const RECT& screenRect, ScreenPainter& painter) {
  const ScrollBar& sb = bar == SB_VERT ? w.vscroll : w.hscroll;
  DrawBar(w, bar, screenRect, painter, sb.pos);
}

// Runs its own event loop until the button is released, the window disappears or the input ends.
// Messages sent from here run program code that may destroy the window, so the window is looked up
// again before its bars are used after a send.
void TrackScrollBar(HWND hwnd, int bar, POINT pt) {
  Window* w = Find(hwnd);
  if (!w) return;
  ScrollBar* sb = BarOf(*w, bar);
  if (!sb) return;
  bool vertical = bar == SB_VERT;
  RECT r = BarRect(*w, bar);
  BarGeometry g = Geometry(*sb, r, vertical, sb->pos);
  // The thumb lies inside the shaft, so it must be tested first or a drag would be taken for
  // paging.
  if (Inside(g.thumb, pt)) {
    // Dragging the thumb: SB_THUMBTRACK on the way, SB_THUMBPOSITION where it is let go.
    int grab = (vertical ? pt.y - g.thumb.top : pt.x - g.thumb.left);
    int track = g.shaftLength - g.thumbSize;
    // The range is copied because handlers may change it or destroy the window during the drag.
    // The stored sb->pos is left alone; the program sets it in answer to the messages.
    int pos = sb->pos, min = sb->min, max = sb->max;
    for (;;) {
      InputEvent ev;
      if (!NextHostEvent(ev, -1)) break;
      if (ev.kind == InputKind::kMouseMove || ev.kind == InputKind::kButtonUp) {
        // Subtracting the grab point keeps the thumb from jumping so that its edge meets the
        // mouse.
        int at = (vertical ? ev.y : ev.x) - grab - g.shaftStart;
        // The inverse of ThumbOffset, but rounded to the nearest. With range 0..100 and a track of
        // 149, position 50 is drawn at 74, and (74 * 100 + 74) / 149 gives 50 again; rounding down
        // would give 49 and shift the value on a click without movement.
        int next = track > 0
                       ? min + static_cast<int>(
                                   (static_cast<long long>(std::clamp(at, 0, track)) * (max - min) +
                                    track / 2) /
                                   track)
                       : min;
        if (next != pos) {
          pos = next;
          RedrawBar(hwnd, bar, pos);
          // A release sends no SB_THUMBTRACK, since SB_THUMBPOSITION follows with the same value.
          if (ev.kind == InputKind::kMouseMove) Send(hwnd, bar, SB_THUMBTRACK, pos);
        }
        if (ev.kind == InputKind::kButtonUp) break;
      } else if (ev.kind == InputKind::kQuit || ev.kind == InputKind::kResize) {
        // Quit and resize are put back for the outer event loop to handle; the drag still ends
        // with its closing messages.
        UngetHostEvent(ev);
        break;
      }
      if (!Find(hwnd)) return;
    }
    Send(hwnd, bar, SB_THUMBPOSITION, pos);
    Send(hwnd, bar, SB_ENDSCROLL, 0);
    // Redraws at the stored position, so the thumb springs back if the program did not accept the
    // new one with SetScrollPos.
    if (Window* cw = Find(hwnd)) RedrawBar(hwnd, bar, BarOf(*cw, bar)->pos);
    return;
  }
  // Arrows and the shaft repeat while the button is held over them.
  int part;
  WPARAM code;
  if (Inside(g.lineUp, pt)) {
    part = 0;
    code = SB_LINEUP;
  } else if (Inside(g.lineDown, pt)) {
    part = 1;
    code = SB_LINEDOWN;
  } else if (Inside(g.shaft, pt)) {
    part = 2;
    bool before = vertical ? pt.y < g.thumb.top : pt.x < g.thumb.left;
    code = before ? SB_PAGEUP : SB_PAGEDOWN;
  } else {
    return;
  }
  POINT mouse = pt;
  // Paging in the shaft has no pressed look, so it leaves the arrows raised.
  pressedPart = part < 2 ? part : -1;
  RedrawBar(hwnd, bar, sb->pos);
  // Presents before sending, so the pressed arrow is visible even while a slow handler runs.
  PresentScreen();
  Send(hwnd, bar, code, 0);
  // The first repeat waits longer than the later ones, which use 50, so a short click scrolls
  // once.
  int wait = 400;
  for (;;) {
    InputEvent ev;
    bool got = NextHostEvent(ev, wait);
    Window* cw = Find(hwnd);
    if (!cw) break;
    if (!got) {
      // Held: repeat while the mouse is still over the same part (the shaft: on the same side
      // of the thumb).
      BarGeometry now =
          Geometry(*BarOf(*cw, bar), BarRect(*cw, bar), vertical, BarOf(*cw, bar)->pos);
      // The geometry is fresh because each scroll may have moved the thumb. Paging pauses once the
      // thumb reaches the mouse or passes it, since the side no longer matches the code chosen at
      // the start.
      bool over = part == 0   ? Inside(now.lineUp, mouse)
                  : part == 1 ? Inside(now.lineDown, mouse)
                              : Inside(now.shaft, mouse) && !Inside(now.thumb, mouse) &&
                                    ((code == SB_PAGEUP) == (vertical ? mouse.y < now.thumb.top
                                                                      : mouse.x < now.thumb.left));
      if (over) Send(hwnd, bar, code, 0);
      wait = 50;
      // With no backend a release might never arrive, so the loop must end here instead of
      // repeating forever.
      if (!HasActiveBackend()) break;
      continue;
    }
    if (ev.kind == InputKind::kMouseMove) {
      mouse = POINT{ev.x, ev.y};
    } else if (ev.kind == InputKind::kButtonUp) {
      break;
    } else if (ev.kind == InputKind::kQuit || ev.kind == InputKind::kResize) {
      UngetHostEvent(ev);
      break;
    }
  }
  // Reset before the last redraw so the arrow is drawn raised. The loop's exits all pass through
  // here, even when the window is gone.
  pressedPart = -1;
  Send(hwnd, bar, SB_ENDSCROLL, 0);
  if (Window* cw = Find(hwnd)) RedrawBar(hwnd, bar, BarOf(*cw, bar)->pos);
}

}  // namespace platform::user

using namespace platform::user;

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (bar == SB_CTL) {
    SendMessage(hwnd, SBM_SETRANGE, static_cast<WPARAM>(redraw),
                MAKELPARAM(static_cast<WORD>(minPos), static_cast<WORD>(maxPos)));
    return;
  }
  Window* w = Find(hwnd);
  if (!w || (bar != SB_VERT && bar != SB_HORZ)) return;
  ScrollBar* sb = BarOf(*w, bar);
  sb->min = minPos;
  sb->max = maxPos;
  // A reversed range is accepted, but std::clamp needs ordered bounds: with 10..0 a position of 20
  // becomes 10.
  sb->pos = std::clamp(sb->pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
  bool show = minPos != maxPos;
  bool was = sb->shown && (w->style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL));
  // An empty range such as 0..0 hides the bar and a real one brings it back, whatever redraw says.
  // Only a bar whose visibility stays the same is redrawn here.
  if (show != was) {
    SetShown(hwnd, bar, show);
  } else if (redraw) {
    RedrawBar(hwnd, bar, sb->pos);
  }
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  if (bar == SB_CTL) {
    LRESULT r = SendMessage(hwnd, SBM_GETRANGE, 0, 0);
    // The cast to int16_t restores the sign lost in packing: a minimum of -5 comes back as 0xFFFB
    // and is read as -5 again.
    if (minPos) *minPos = static_cast<int16_t>(LOWORD(static_cast<uint64_t>(r)));
    if (maxPos) *maxPos = static_cast<int16_t>(HIWORD(static_cast<uint64_t>(r)));
    return;
  }
  Window* w = Find(hwnd);
  ScrollBar* sb = w ? BarOf(*w, bar) : nullptr;
  if (minPos) *minPos = sb ? sb->min : 0;
  if (maxPos) *maxPos = sb ? sb->max : 0;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (bar == SB_CTL)
    return static_cast<int>(
        SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(static_cast<WORD>(pos)), redraw));
  Window* w = Find(hwnd);
  ScrollBar* sb = w ? BarOf(*w, bar) : nullptr;
  if (!sb) return 0;
  int old = sb->pos;
  // The position is held within the range in either order. No scroll message is sent, so a handler
  // can call this while answering one.
  sb->pos = std::clamp(pos, std::min(sb->min, sb->max), std::max(sb->min, sb->max));
  if (redraw) RedrawBar(hwnd, bar, sb->pos);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
  Window* w = Find(hwnd);
  ScrollBar* sb = w ? BarOf(*w, bar) : nullptr;
  return sb ? sb->pos : 0;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return;
  }
  if (bar == SB_BOTH) {
    // Each call looks the window up again, so the second does nothing if the first led to its
    // destruction.
    SetShown(hwnd, SB_VERT, show != FALSE);
    SetShown(hwnd, SB_HORZ, show != FALSE);
    return;
  }
  // Other values must be stopped here, because SetShown uses the result of BarOf without testing
  // it for null.
  if (bar == SB_VERT || bar == SB_HORZ) SetShown(hwnd, bar, show != FALSE);
}
