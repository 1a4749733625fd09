// DefWindowProc: what a window does with a message its procedure leaves to the system. Most of
// the window manager's behaviour starts here: hit testing, the frame, activation, the mouse on
// the caption, buttons, borders and scroll bars, the system commands, keyboard shortcuts of the
// system (Alt+F4, Alt+Space), cursors, erasing and the text of the window.
#include <algorithm>
#include <cstring>

#include "platform/backend/backend.h"
#include "platform/backend/trace.h"
#include "platform/gdi/gdi.h"
#include "platform/user/hooks.h"
#include "platform/user/nonclient.h"
#include "platform/user/painting.h"
#include "platform/user/scrollbar.h"
#include "platform/user/system_colors.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

POINT UnpackPoint(LPARAM lp) {
  return POINT{static_cast<int16_t>(LOWORD(static_cast<uint64_t>(lp))),
               static_cast<int16_t>(HIWORD(static_cast<uint64_t>(lp)))};
}

void SetText(HWND hwnd, LPCSTR text) {
  Window* w = Find(hwnd);
  if (!w) return;
  std::string value = text ? text : "";
  if (value == w->text) return;
  bool iconic = IsIconicWindow(*w) && IsShown(*w);
  Region before = iconic ? Region(IconTitleRect(*w)) : Region();
  w->text = std::move(value);
  w->titleMeasured = false;
  if (w->traced) TraceWindowCaption(hwnd, w->text);
  if (iconic) {
    before.Add(IconTitleRect(*w));
    Expose(before);  // the title may have changed its size: what it left shows the desktop
  } else if (IsTopLevel(*w) || HasCaption(w->style)) {
    RedrawFrame(hwnd);
  }
}

LRESULT GetText(HWND hwnd, WPARAM size, LPSTR buffer) {
  Window* w = Find(hwnd);
  if (!w || !buffer || size == 0) return 0;
  size_t n = std::min<size_t>(w->text.size(), size - 1);
  std::memcpy(buffer, w->text.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

HCURSOR SystemCursor(LPCSTR id) {
  return LoadCursor(HINSTANCE{}, id);
}

LRESULT SetCursorFor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  LRESULT hit = static_cast<int16_t>(LOWORD(static_cast<uint64_t>(lParam)));
  UINT mouse = HIWORD(static_cast<uint64_t>(lParam));
  if (IsChildStyle(*w) && Find(w->parent)) {
    if (SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    w = Find(hwnd);
    if (!w) return FALSE;
  }
  switch (hit) {
    case HTERROR:
      if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN)
        MessageBeep(0);
      SetCursor(SystemCursor(IDC_ARROW));
      return TRUE;
    case HTCLIENT:
      if (w->cls && w->cls->cursor != HCURSOR{}) {
        SetCursor(w->cls->cursor);
        return TRUE;
      }
      return FALSE;
    case HTLEFT:
    case HTRIGHT: SetCursor(SystemCursor(IDC_SIZEWE)); return TRUE;
    case HTTOP:
    case HTBOTTOM: SetCursor(SystemCursor(IDC_SIZENS)); return TRUE;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: SetCursor(SystemCursor(IDC_SIZENWSE)); return TRUE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: SetCursor(SystemCursor(IDC_SIZENESW)); return TRUE;
    default: SetCursor(SystemCursor(IDC_ARROW)); return TRUE;
  }
}

void NextTopWindow(HWND hwnd, bool forward) {
  std::vector<HWND> tops;
  for (HWND h : ChildList(HWND{})) {
    const Window* w = Find(h);
    if (w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && w->owner == HWND{})
      tops.push_back(h);
  }
  if (tops.size() < 2) return;
  if (forward) {
    // The active window goes to the bottom; the next one comes up.
    SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ActivateWindow(tops[1], WA_ACTIVE);
  } else {
    ActivateWindow(tops.back(), WA_ACTIVE);
  }
}

LRESULT SystemCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (wParam & 0xFFF0) {
    case SC_CLOSE:
      if (w->cls && (w->cls->style & CS_NOCLOSE)) return 0;
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); return 0;
    case SC_RESTORE:
      if (w->style & WS_MINIMIZE) {
        // An icon asks its window first; 0 keeps it an icon.
        if (!SendMessage(hwnd, WM_QUERYOPEN, 0, 0)) return 0;
        ShowWindow(hwnd, SW_RESTORE);
      } else if (w->style & WS_MAXIMIZE) {
        ShowWindow(hwnd, SW_RESTORE);
      }
      return 0;
    case SC_MOVE:
    case SC_SIZE: RunMoveSize(hwnd, wParam, UnpackPoint(lParam)); return 0;
    case SC_MOUSEMENU:
    case SC_KEYMENU: {
      bool keyboard = (wParam & 0xFFF0) == SC_KEYMENU;
      if (keyboard && lParam != ' ' && lParam != 0) return 0;  // no menu bar to open
      if (SystemMenuHandler handler = CurrentSystemMenuHandler()) {
        POINT pt = keyboard ? POINT{SystemMenuBoxRect(hwnd).left, SystemMenuBoxRect(hwnd).bottom}
                            : UnpackPoint(lParam);
        handler(TopLevelOf(hwnd), pt, keyboard);
      }
      return 0;
    }
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
      NextTopWindow(TopLevelOf(hwnd), (wParam & 0xFFF0) == SC_NEXTWINDOW);
      return 0;
    case SC_ARRANGE: ArrangeIconicWindows(HWND{}); return 0;
    default: return 0;
  }
}

void LeftDownOnFrame(HWND hwnd, WPARAM hit, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return;
  switch (static_cast<LRESULT>(hit)) {
    case HTCAPTION: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam); return;
    case HTSYSMENU: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam); return;
    case HTREDUCE:
    case HTZOOM:
      if (TrackCaptionButton(hwnd, static_cast<LRESULT>(hit))) {
        WPARAM sc = hit == static_cast<WPARAM>(HTREDUCE) ? SC_MINIMIZE
                    : IsZoomed(hwnd)                     ? SC_RESTORE
                                                         : SC_MAXIMIZE;
        SendMessage(hwnd, WM_SYSCOMMAND, sc, lParam);
      }
      return;
    case HTVSCROLL: TrackScrollBar(hwnd, SB_VERT, UnpackPoint(lParam)); return;
    case HTHSCROLL: TrackScrollBar(hwnd, SB_HORZ, UnpackPoint(lParam)); return;
    default:
      if (static_cast<LRESULT>(hit) >= HTSIZEFIRST && static_cast<LRESULT>(hit) <= HTSIZELAST)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTSIZEFIRST + 1), lParam);
      return;
  }
}

void LeftDoubleOnFrame(HWND hwnd, WPARAM hit, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return;
  if (static_cast<LRESULT>(hit) == HTCAPTION) {
    if (w->style & WS_MINIMIZE) {
      SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
    } else if (w->style & WS_MAXIMIZEBOX) {
      SendMessage(hwnd, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
    }
  } else if (static_cast<LRESULT>(hit) == HTSYSMENU) {
    SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
  } else if (static_cast<LRESULT>(hit) == HTVSCROLL || static_cast<LRESULT>(hit) == HTHSCROLL) {
    // Quick clicks on a scroll bar are each a press: the second of a pair must scroll too.
    LeftDownOnFrame(hwnd, hit, lParam);
  }
}

// The brushes of WM_CTLCOLOR's answer, one per system colour, made when first asked for.
HBRUSH SysColorBrush(int index) {
  static std::array<HBRUSH, COLOR_ENDCOLORS + 1> brushes{};
  static std::array<COLORREF, COLOR_ENDCOLORS + 1> colors{};
  HBRUSH& b = brushes[static_cast<size_t>(index)];
  COLORREF c = GetSysColor(index);
  LOGBRUSH lb;
  if (b == HBRUSH{} || colors[static_cast<size_t>(index)] != c ||
      GetObject(b, sizeof(lb), &lb) == 0 || lb.lbColor != c) {
    b = CreateSolidBrush(c);
    colors[static_cast<size_t>(index)] = c;
  }
  return b;
}

// WM_NCCREATE: the window takes its text from the creation's window name.
LRESULT NcCreate(Window& w, const CREATESTRUCT* cs) {
  if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w.text = cs->lpszName;
  return TRUE;
}

// A window that paints nothing still validates what it was asked to paint.
void PaintNothing(HWND hwnd) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
}

// A minimised window shows its class icon.
void PaintClassIcon(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  Window* w = Find(hwnd);
  if (hdc != HDC{} && w && w->cls && w->cls->icon != HICON{}) DrawIcon(hdc, 0, 0, w->cls->icon);
  EndPaint(hwnd, &ps);
}

LRESULT EraseWithClassBackground(const Window& w, HDC hdc) {
  RECT r = ClientLocalRect(w);
  return (w.cls && FillWithBackground(hdc, r, w.cls->background)) ? 1 : 0;
}

// The system's keys: Alt+F4 closes the top-level window, F10 opens its menu bar.
void SystemKeyDown(HWND hwnd, WPARAM key, LPARAM lParam) {
  bool alt = (static_cast<DWORD>(lParam) & (1u << 29)) != 0;
  if (key == VK_F4 && alt) {
    SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (key == VK_F10) {
    SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
  }
}

// Alt+Space opens the system menu.
void SystemChar(HWND hwnd, WPARAM ch, LPARAM lParam) {
  if (ch == ' ' && (static_cast<DWORD>(lParam) & (1u << 29)))
    SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
}

// A child asks its parent first: the parent's answer, when it gives one, stands.
LRESULT MouseActivate(const Window& w, WPARAM wParam, LPARAM lParam) {
  if (IsChildStyle(w) && Find(w.parent)) {
    if (LRESULT r = SendMessage(w.parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
  }
  return MA_ACTIVATE;
}

// A window with a vertical scroll bar scrolls by lines when the wheel turns over it: three line
// steps of WM_VSCROLL a notch and one SB_ENDSCROLL, as clicks on its arrows would send, for the
// programs of this era know no wheel. A window without one passes the wheel to its parent.
constexpr int kWheelLinesPerNotch = 3;

LRESULT MouseWheel(const Window& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if ((w.style & WS_VSCROLL) && w.vscroll.shown) {
    HWND hwnd = w.handle;
    int delta = static_cast<int16_t>(LOWORD(wParam));
    int lines = delta * kWheelLinesPerNotch / kWheelNotch;
    if (lines == 0 && delta != 0) lines = delta > 0 ? 1 : -1;  // a fine wheel's part of a notch
    WPARAM code = lines > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int i = 0; i < (lines > 0 ? lines : -lines) && Find(hwnd); ++i)
      SendMessage(hwnd, WM_VSCROLL, code, 0);
    if (Find(hwnd)) SendMessage(hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
    return 0;
  }
  if (IsChildStyle(w) && Find(w.parent)) return SendMessage(w.parent, msg, wParam, lParam);
  return 0;
}

LRESULT ControlColor(WPARAM wParam, LPARAM lParam) {
  HDC hdc = static_cast<HDC>(wParam);
  constexpr WORD kScrollBarKind = 5;
  int index =
      HIWORD(static_cast<uint64_t>(lParam)) == kScrollBarKind ? COLOR_SCROLLBAR : COLOR_WINDOW;
  SetBkColor(hdc, GetSysColor(index));
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  return static_cast<LRESULT>(static_cast<WORD>(SysColorBrush(index)));
}

}  // namespace

RECT SystemMenuBoxRect(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return RECT{};
  RECT wr = WindowScreenRect(*w);
  if (IsIconicWindow(*w)) return wr;
  NcLayout l = LayoutNonClient(*w, wr.right - wr.left, wr.bottom - wr.top);
  if (l.sysBox.right <= l.sysBox.left) return RECT{};
  return OffsetRectBy(l.sysBox, wr.left, wr.top);
}

Region VisibleRegionOf(HWND hwnd, bool clientOnly) {
  Window* w = Find(hwnd);
  return w ? VisibleRegion(*w, clientOnly) : Region();
}

}  // namespace platform::user

using namespace platform::user;

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: return NcCreate(*w, reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_NCHITTEST: return HitTestWindow(*w, UnpackPoint(lParam));
    case WM_NCPAINT: RedrawFrame(hwnd); return 0;
    case WM_NCACTIVATE:
      w->ncActive = wParam != 0;
      // A frame still to be drawn (the window has just come in front) is drawn whole now: the
      // click that raised it may open a menu or a box whose loop paints nothing before it ends.
      if (w->framePending) {
        w->framePending = false;
        RedrawFrame(hwnd);
      } else {
        RedrawActivationLook(hwnd);
      }
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(static_cast<uint64_t>(lParam)) == 0)
        SetFocus(hwnd);
      return 0;
    case WM_SETTEXT: SetText(hwnd, reinterpret_cast<LPCSTR>(lParam)); return TRUE;
    case WM_GETTEXT: return GetText(hwnd, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: PaintNothing(hwnd); return 0;
    case WM_PAINTICON: PaintClassIcon(hwnd); return 0;
    case WM_ERASEBKGND: return EraseWithClassBackground(*w, static_cast<HDC>(wParam));
    case WM_ICONERASEBKGND:
      FillWithSysColor(static_cast<HDC>(wParam), ClientLocalRect(*w), COLOR_BACKGROUND);
      return 1;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION: return TRUE;
    case WM_SYSCOMMAND: return SystemCommand(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN: LeftDownOnFrame(hwnd, wParam, lParam); return 0;
    case WM_NCLBUTTONDBLCLK: LeftDoubleOnFrame(hwnd, wParam, lParam); return 0;
    case WM_SYSKEYDOWN: SystemKeyDown(hwnd, wParam, lParam); return 0;
    case WM_SYSCHAR: SystemChar(hwnd, wParam, lParam); return 0;
    case WM_SETCURSOR: return SetCursorFor(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE: return MouseActivate(*w, wParam, lParam);
    case WM_MOUSEWHEEL: return MouseWheel(*w, msg, wParam, lParam);
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_CTLCOLOR: return ControlColor(wParam, lParam);
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: return -1;
    case WM_QUERYDRAGICON:
      return w->cls ? static_cast<LRESULT>(static_cast<WORD>(w->cls->icon)) : 0;
    default: return 0;
  }
}
