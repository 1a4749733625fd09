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

}  // namespace

LRESULT ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    State().Attach(hwnd, std::make_shared<ScrollRecord>());
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  auto r = State().Find<ScrollRecord>(hwnd);
  if (!r) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      if (GetCapture() == hwnd) ReleaseCapture();
      State().Detach(hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case SBM_SETPOS: {
      int old = r->pos;
      r->pos = std::clamp(static_cast<int>(static_cast<int16_t>(wParam)), r->min, r->max);
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return old;
    }
    case SBM_GETPOS: return r->pos;
    case SBM_SETRANGE:
      r->min = static_cast<int16_t>(wParam);
      r->max = std::max(r->min, static_cast<int>(static_cast<int16_t>(lParam)));
      r->pos = std::clamp(r->pos, r->min, r->max);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case SBM_GETRANGE: return MAKELONG(static_cast<WORD>(r->min), static_cast<WORD>(r->max));
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
      bool vertical = Vertical(hwnd);
      if ((vertical && wParam == VK_UP) || (!vertical && wParam == VK_LEFT)) {
        Notify(hwnd, SB_LINEUP, r->pos);
      } else if ((vertical && wParam == VK_DOWN) || (!vertical && wParam == VK_RIGHT)) {
        Notify(hwnd, SB_LINEDOWN, r->pos);
      } else if (wParam == VK_PRIOR) {
        Notify(hwnd, SB_PAGEUP, r->pos);
      } else if (wParam == VK_NEXT) {
        Notify(hwnd, SB_PAGEDOWN, r->pos);
      } else if (wParam == VK_HOME) {
        Notify(hwnd, SB_TOP, r->pos);
      } else if (wParam == VK_END) {
        Notify(hwnd, SB_BOTTOM, r->pos);
      } else {
        return 0;
      }
      if (r->alive) Notify(hwnd, SB_ENDSCROLL, r->pos);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      int at = AlongOf(hwnd, lParam);
      Geometry g = Measure(hwnd, *r, r->pos);
      WPARAM code;
      if (at < g.arrow) {
        code = SB_LINEUP;
      } else if (at >= g.length - g.arrow) {
        code = SB_LINEDOWN;
      } else if (at < g.thumbStart) {
        code = SB_PAGEUP;
      } else if (at >= g.thumbStart + g.thumb) {
        code = SB_PAGEDOWN;
      } else {
        r->draggingThumb = true;
        r->dragOffset = at - g.thumbStart;
        r->trackPos = r->pos;
        SetCapture(hwnd);
        return 0;
      }
      Notify(hwnd, code, r->pos);
      if (r->alive) Notify(hwnd, SB_ENDSCROLL, r->pos);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (r->draggingThumb) {
        Geometry g = Measure(hwnd, *r, r->pos);
        int travel = std::max(1, g.length - 2 * g.arrow - g.thumb);
        int offset = AlongOf(hwnd, lParam) - r->dragOffset - g.arrow;
        int pos = r->min + std::clamp(offset, 0, travel) * (r->max - r->min) / travel;
        if (pos != r->trackPos) {
          r->trackPos = pos;
          InvalidateRect(hwnd, nullptr, FALSE);
          Notify(hwnd, SB_THUMBTRACK, pos);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (r->draggingThumb) {
        r->draggingThumb = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        Notify(hwnd, SB_THUMBPOSITION, r->trackPos);
        if (r->alive) Notify(hwnd, SB_ENDSCROLL, r->trackPos);
        if (r->alive) InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *r); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace platform::dialogs
