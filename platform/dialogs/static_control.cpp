// The STATIC class: texts (left with word wrap, centred, right, simple), icons, and filled or
// framed rectangles. A text's "&" marks its mnemonic unless SS_NOPREFIX; the dialog manager
// gives the focus to the control after it when the mnemonic is pressed.
#include <algorithm>
#include <string>

#include "platform/dialogs/control_paint.h"
#include "platform/dialogs/dialogs_internal.h"
#include "platform/gdi/gdi.h"

namespace platform::dialogs {
namespace {

struct StaticRecord : WindowRecord {
  HICON icon{};
};

DWORD StyleOf(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

void Paint(HWND hwnd, const StaticRecord& record) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (hdc == HDC{}) return;
  RECT client;
  GetClientRect(hwnd, &client);
  DWORD style = StyleOf(hwnd);
  DWORD type = style & SS_TYPEMASK;
  switch (type) {
    case SS_ICON:
      FillSolid(hdc, client, GetSysColor(COLOR_WINDOW));
      if (record.icon != HICON{}) DrawIcon(hdc, client.left, client.top, record.icon);
      break;
    case SS_BLACKRECT: FillSolid(hdc, client, GetSysColor(COLOR_WINDOWFRAME)); break;
    case SS_GRAYRECT: FillSolid(hdc, client, GetSysColor(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: FillSolid(hdc, client, GetSysColor(COLOR_WINDOW)); break;
    case SS_BLACKFRAME: FrameSolid(hdc, client, GetSysColor(COLOR_WINDOWFRAME)); break;
    case SS_GRAYFRAME: FrameSolid(hdc, client, GetSysColor(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: FrameSolid(hdc, client, GetSysColor(COLOR_WINDOW)); break;
    default: {
      FillSolid(hdc, client, GetSysColor(COLOR_WINDOW));
      int length = GetWindowTextLength(hwnd);
      std::string text(static_cast<size_t>(std::max(0, length)) + 1, '\0');
      GetWindowText(hwnd, text.data(), length + 1);
      SelectedFont font(hdc, ControlFont(record));
      DWORD align = type == SS_CENTER ? SS_CENTER : type == SS_RIGHT ? SS_RIGHT : SS_LEFT;
      bool wrap = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
      DrawControlText(hdc, text.c_str(), client, align, (style & SS_NOPREFIX) == 0, wrap,
                      !IsWindowEnabled(hwnd));
      break;
    }
  }
  EndPaint(hwnd, &ps);
}

// An icon static names its icon in its text, as a resource compiler writes ICON lines, and
// takes the icon's size.
void LoadNamedIcon(HWND hwnd, StaticRecord& record, const CREATESTRUCT* cs) {
  if ((StyleOf(hwnd) & SS_TYPEMASK) != SS_ICON || !cs || !cs->lpszName || !cs->lpszName[0]) return;
  record.icon = LoadIcon(cs->hInstance, cs->lpszName);
  if (record.icon == HICON{}) return;
  SetWindowPos(hwnd, HWND{}, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetFont(HWND hwnd, StaticRecord& record, WPARAM font, LPARAM redraw) {
  record.font = static_cast<HFONT>(font);
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

// An icon static keeps its icon whatever text it is given.
LRESULT SetText(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if ((StyleOf(hwnd) & SS_TYPEMASK) == SS_ICON) return TRUE;
  LRESULT result = DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
  InvalidateRect(hwnd, nullptr, TRUE);
  return result;
}

// STM_SETICON: returns the icon before.
LRESULT SetIcon(HWND hwnd, StaticRecord& record, HICON icon) {
  HICON old = record.icon;
  record.icon = icon;
  InvalidateRect(hwnd, nullptr, TRUE);
  return static_cast<LRESULT>(old);
}

}  // namespace

LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    State().Attach(hwnd, std::make_shared<StaticRecord>());
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  auto record = State().Find<StaticRecord>(hwnd);
  if (!record) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      LoadNamedIcon(hwnd, *record, reinterpret_cast<const CREATESTRUCT*>(lParam));
      return 0;
    case WM_NCDESTROY: State().Detach(hwnd); return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:
      // Statics let clicks through to the dialog, as in Windows.
      return HTTRANSPARENT;
    case WM_SETFONT: SetFont(hwnd, *record, wParam, lParam); return 0;
    case WM_GETFONT: return static_cast<LRESULT>(record->font);
    case WM_SETTEXT: return SetText(hwnd, wParam, lParam);
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case STM_SETICON: return SetIcon(hwnd, *record, static_cast<HICON>(wParam));
    case STM_GETICON: return static_cast<LRESULT>(record->icon);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *record); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace platform::dialogs
