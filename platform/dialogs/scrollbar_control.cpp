// The SCROLLBAR class: a scroll bar control (SBS_HORZ or SBS_VERT) with its arrows, shaft and
// thumb. It keeps a range and a position (SBM_ messages) and reports what the user does to its
// parent as WM_HSCROLL or WM_VSCROLL, wParam the SB_ code and lParam MAKELONG(position,
// hwndControl), as the 16-bit API packs it. The parent moves the position itself.
#include <algorithm>

#include "platform/dialogs/control_paint.h"
#include "platform/dialogs/dialogs_internal.h"
#include "platform/gdi/gdi.h"

namespace platform::dialogs {
namespace {

struct ScrollRecord : WindowRecord {
  int min = 0;
  int max = 100;
  int pos = 0;
  bool draggingThumb = false;
  int dragOffset = 0;  // pointer to thumb start, along the bar
  int trackPos = 0;
};

bool Vertical(HWND hwnd) {
  return (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0;
}

struct Geometry {
  int length;  // along the bar
  int arrow;   // size of each arrow button
  int thumb;   // size of the thumb
  int thumbStart;
};

Geometry Measure(HWND hwnd, const ScrollRecord& r, int pos) {
  RECT client;
  GetClientRect(hwnd, &client);
  bool vertical = Vertical(hwnd);
  int length = vertical ? client.bottom : client.right;
  int across = vertical ? client.right : client.bottom;
  Geometry g{};
  g.length = length;
  g.arrow = std::min(across, length / 2);
  int shaft = std::max(0, length - 2 * g.arrow);
  g.thumb = std::min(shaft, across);
  int range = r.max - r.min;
  int travel = shaft - g.thumb;
  g.thumbStart = g.arrow + (range > 0 ? (pos - r.min) * travel / range : 0);
  return g;
}

void Notify(HWND hwnd, WPARAM code, int pos) {
  HWND parent = GetParent(hwnd);
  if (parent == HWND{}) return;
  SendMessage(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, code,
              MAKELPARAM(static_cast<WORD>(pos), static_cast<WORD>(hwnd)));
}

RECT Along(HWND hwnd, int from, int to) {
  RECT client;
  GetClientRect(hwnd, &client);
  if (Vertical(hwnd)) return RECT{0, from, client.right, to};
  return RECT{from, 0, to, client.bottom};
}

void Paint(HWND hwnd, const ScrollRecord& r) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (hdc == HDC{}) return;
  Geometry g = Measure(hwnd, r, r.draggingThumb ? r.trackPos : r.pos);
  bool vertical = Vertical(hwnd);
  RECT shaft = Along(hwnd, g.arrow, g.length - g.arrow);
  FillSolid(hdc, shaft, GetSysColor(COLOR_SCROLLBAR));
  FrameSolid(hdc, Along(hwnd, 0, g.length), GetSysColor(COLOR_WINDOWFRAME));
  DrawArrowButton(hdc, Along(hwnd, 0, g.arrow),
                  vertical ? ArrowDirection::kUp : ArrowDirection::kLeft, false);
  DrawArrowButton(hdc, Along(hwnd, g.length - g.arrow, g.length),
                  vertical ? ArrowDirection::kDown : ArrowDirection::kRight, false);
  if (r.max > r.min && g.thumb > 0) {
    RECT thumb = Along(hwnd, g.thumbStart, g.thumbStart + g.thumb);
    DrawPushButtonFrame(hdc, thumb, false, false);
  }
  EndPaint(hwnd, &ps);
}

int AlongOf(HWND hwnd, LPARAM lParam) {
  return Vertical(hwnd) ? static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))
                        : static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam)));
}

// ---- Range and position --------------------------------------------------------------------

// SBM_SETPOS: the position within the range; returns the one before.
LRESULT SetPosition(HWND hwnd, ScrollRecord& r, WPARAM pos, LPARAM redraw) {
  int old = r.pos;
  r.pos = std::clamp(static_cast<int>(static_cast<int16_t>(pos)), r.min, r.max);
  if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
  return old;
}

// SBM_SETRANGE: an upside-down range is empty; the position stays inside.
void SetRange(HWND hwnd, ScrollRecord& r, WPARAM min, LPARAM max) {
  r.min = static_cast<int16_t>(min);
  r.max = std::max(r.min, static_cast<int>(static_cast<int16_t>(max)));
  r.pos = std::clamp(r.pos, r.min, r.max);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// ---- Keys and the mouse --------------------------------------------------------------------

// The scroll code of a key along the bar; false for keys that do not scroll.
bool KeyScrollCode(bool vertical, WPARAM key, WPARAM& code) {
  if ((vertical && key == VK_UP) || (!vertical && key == VK_LEFT)) {
    code = SB_LINEUP;
  } else if ((vertical && key == VK_DOWN) || (!vertical && key == VK_RIGHT)) {
    code = SB_LINEDOWN;
  } else if (key == VK_PRIOR) {
    code = SB_PAGEUP;
  } else if (key == VK_NEXT) {
    code = SB_PAGEDOWN;
  } else if (key == VK_HOME) {
    code = SB_TOP;
  } else if (key == VK_END) {
    code = SB_BOTTOM;
  } else {
    return false;
  }
  return true;
}

// One scroll the parent makes, then the end of scrolling.
void ScrollOnce(HWND hwnd, const ScrollRecord& r, WPARAM code) {
  Notify(hwnd, code, r.pos);
  if (r.alive) Notify(hwnd, SB_ENDSCROLL, r.pos);
}

void KeyDown(HWND hwnd, const ScrollRecord& r, WPARAM key) {
  WPARAM code = 0;
  if (KeyScrollCode(Vertical(hwnd), key, code)) ScrollOnce(hwnd, r, code);
}

// A press on an arrow scrolls a line, beside the thumb a page; on the thumb it starts a drag.
void MousePressed(HWND hwnd, ScrollRecord& r, LPARAM lParam) {
  int at = AlongOf(hwnd, lParam);
  Geometry g = Measure(hwnd, r, r.pos);
  if (at < g.arrow) return ScrollOnce(hwnd, r, SB_LINEUP);
  if (at >= g.length - g.arrow) return ScrollOnce(hwnd, r, SB_LINEDOWN);
  if (at < g.thumbStart) return ScrollOnce(hwnd, r, SB_PAGEUP);
  if (at >= g.thumbStart + g.thumb) return ScrollOnce(hwnd, r, SB_PAGEDOWN);
  r.draggingThumb = true;
  r.dragOffset = at - g.thumbStart;
  r.trackPos = r.pos;
  SetCapture(hwnd);
}

// While the thumb is dragged the parent hears every new position (SB_THUMBTRACK).
void MouseMoved(HWND hwnd, ScrollRecord& r, LPARAM lParam) {
  if (!r.draggingThumb) return;
  Geometry g = Measure(hwnd, r, r.pos);
  int travel = std::max(1, g.length - 2 * g.arrow - g.thumb);
  int offset = AlongOf(hwnd, lParam) - r.dragOffset - g.arrow;
  int pos = r.min + std::clamp(offset, 0, travel) * (r.max - r.min) / travel;
  if (pos == r.trackPos) return;
  r.trackPos = pos;
  InvalidateRect(hwnd, nullptr, FALSE);
  Notify(hwnd, SB_THUMBTRACK, pos);
}

// The drag ends where the thumb was let go (SB_THUMBPOSITION).
void MouseReleased(HWND hwnd, ScrollRecord& r) {
  if (!r.draggingThumb) return;
  r.draggingThumb = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  Notify(hwnd, SB_THUMBPOSITION, r.trackPos);
  if (r.alive) Notify(hwnd, SB_ENDSCROLL, r.trackPos);
  if (r.alive) InvalidateRect(hwnd, nullptr, FALSE);
}

void DetachRecord(HWND hwnd) {
  if (GetCapture() == hwnd) ReleaseCapture();
  State().Detach(hwnd);
}

}  // namespace

LRESULT ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    State().Attach(hwnd, std::make_shared<ScrollRecord>());
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  auto r = State().Find<ScrollRecord>(hwnd);
  if (!r) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY: DetachRecord(hwnd); return DefWindowProc(hwnd, msg, wParam, lParam);
    case SBM_SETPOS: return SetPosition(hwnd, *r, wParam, lParam);
    case SBM_GETPOS: return r->pos;
    case SBM_SETRANGE: SetRange(hwnd, *r, wParam, lParam); return 0;
    case SBM_GETRANGE: return MAKELONG(static_cast<WORD>(r->min), static_cast<WORD>(r->max));
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: KeyDown(hwnd, *r, wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: MousePressed(hwnd, *r, lParam); return 0;
    case WM_MOUSEMOVE: MouseMoved(hwnd, *r, lParam); return 0;
    case WM_LBUTTONUP: MouseReleased(hwnd, *r); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *r); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace platform::dialogs
