// The COMBOBOX class: a selection field over a list. CBS_SIMPLE shows an edit field with its
// list always below it; CBS_DROPDOWN an edit field whose list drops down from the arrow button;
// CBS_DROPDOWNLIST a field that shows the selected item, with the list dropping down.
//
// The list is a list box of this module (a child for CBS_SIMPLE, a popup "ComboLBox" below the
// field otherwise) that reports to the combo box; the combo box turns its reports into
// CBN_SELCHANGE and friends for its own parent. The template's height is the height with the
// list dropped; a drop-down combo box itself is only as high as its field.
#include <algorithm>
#include <string>

#include "platform/dialogs/control_paint.h"
#include "platform/dialogs/dialogs_internal.h"
#include "platform/gdi/gdi.h"

namespace platform::dialogs {
namespace {

constexpr WORD kListId = 1000;
constexpr WORD kEditId = 1001;

struct ComboRecord : WindowRecord {
  DWORD type = CBS_DROPDOWNLIST;
  HWND edit{};
  HWND list{};
  int fieldHeight = 20;
  int itemHeight = 16;
  int droppedHeight = 100;
  bool dropped = false;
  bool focused = false;
  bool tracking = false;
  bool updatingEdit = false;
  int selectionAtDrop = -1;
};

int ButtonWidth() {
  return std::max(12, GetSystemMetrics(SM_CXVSCROLL));
}

RECT ButtonRect(HWND hwnd, const ComboRecord& r) {
  RECT client;
  GetClientRect(hwnd, &client);
  return RECT{client.right - ButtonWidth(), 0, client.right, r.fieldHeight};
}

RECT FieldRect(HWND hwnd, const ComboRecord& r) {
  RECT client;
  GetClientRect(hwnd, &client);
  int right = r.type == CBS_SIMPLE ? client.right : client.right - ButtonWidth();
  if (r.type == CBS_DROPDOWN) right -= 2;
  return RECT{0, 0, right, r.fieldHeight};
}

void LoadMetrics(HWND hwnd, ComboRecord& r) {
  HDC hdc = GetDC(hwnd);
  if (hdc == HDC{}) return;
  {
    SelectedFont font(hdc, ControlFont(r));
    r.itemHeight = std::max(1, TextHeightOf(hdc));
  }
  ReleaseDC(hwnd, hdc);
  r.fieldHeight = r.itemHeight + 8;
}

void Layout(HWND hwnd, ComboRecord& r) {
  RECT client;
  GetClientRect(hwnd, &client);
  int width = client.right - client.left;
  if (r.type != CBS_SIMPLE && client.bottom != r.fieldHeight) {
    RECT window;
    GetWindowRect(hwnd, &window);
    int frame = (window.bottom - window.top) - client.bottom;
    SetWindowPos(hwnd, HWND{}, 0, 0, window.right - window.left, r.fieldHeight + frame,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (r.edit != HWND{}) {
    RECT field = FieldRect(hwnd, r);
    MoveWindow(r.edit, 0, 0, field.right, r.fieldHeight, TRUE);
  }
  if (r.type == CBS_SIMPLE && r.list != HWND{}) {
    MoveWindow(r.list, 0, r.fieldHeight - 1, width,
               std::max(r.itemHeight + 2, client.bottom - r.fieldHeight + 1), TRUE);
  }
}

int Selection(const ComboRecord& r) {
  return static_cast<int>(SendMessage(r.list, LB_GETCURSEL, 0, 0));
}

std::string ItemText(const ComboRecord& r, int index) {
  auto length = SendMessage(r.list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessage(r.list, LB_GETTEXT, static_cast<WPARAM>(index),
              reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// The field shows the selected item.
void SyncField(HWND hwnd, const std::shared_ptr<ComboRecord>& r) {
  if (r->edit != HWND{}) {
    int sel = Selection(*r);
    std::string text = sel >= 0 ? ItemText(*r, sel) : std::string();
    r->updatingEdit = true;
    SendMessage(r->edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (r->alive) SendMessage(r->edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    r->updatingEdit = false;
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

void Drop(HWND hwnd, const std::shared_ptr<ComboRecord>& r, bool show) {
  if (r->type == CBS_SIMPLE || r->list == HWND{} || show == r->dropped) return;
  if (!show) {
    r->dropped = false;
    r->tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    ShowWindow(r->list, SW_HIDE);
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyParent(hwnd, CBN_CLOSEUP);
    return;
  }
  NotifyParent(hwnd, CBN_DROPDOWN);
  if (!r->alive) return;
  RECT window;
  GetWindowRect(hwnd, &window);
  int count = static_cast<int>(SendMessage(r->list, LB_GETCOUNT, 0, 0));
  int wanted = std::max(r->itemHeight + 2, r->droppedHeight - r->fieldHeight);
  int rows = std::clamp((wanted - 2) / r->itemHeight, 1, std::max(1, count));
  int height = rows * r->itemHeight + 2;
  int y = window.bottom;
  if (y + height > GetSystemMetrics(SM_CYSCREEN)) y = std::max(0, window.top - height);
  SetWindowPos(r->list, HWND_TOP, window.left, y, window.right - window.left, height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  int sel = Selection(*r);
  r->selectionAtDrop = sel;
  if (sel >= 0) SendMessage(r->list, LB_SETCURSEL, static_cast<WPARAM>(sel), 0);
  r->dropped = true;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The item under the pointer while the button is held after opening the list.
int TrackedItem(HWND hwnd, const ComboRecord& r, LPARAM lParam) {
  POINT pt{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
           static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
  ClientToScreen(hwnd, &pt);
  ScreenToClient(r.list, &pt);
  return ListItemFromPoint(r.list, pt);
}

void Pick(HWND hwnd, const std::shared_ptr<ComboRecord>& r) {
  int before = r->selectionAtDrop;
  Drop(hwnd, r, false);
  if (!r->alive) return;
  int now = Selection(*r);
  if (now != before) {
    SyncField(hwnd, r);
    if (r->alive) NotifyParent(hwnd, CBN_SELCHANGE);
  }
}

void PaintField(HWND hwnd, const ComboRecord& r) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (hdc == HDC{}) return;
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(hdc, client, GetSysColor(COLOR_WINDOW));
  if (r.type == CBS_DROPDOWNLIST) {
    RECT field = FieldRect(hwnd, r);
    field.right += 1;  // the field's frame and the button's share one line
    FrameSolid(hdc, field, GetSysColor(COLOR_WINDOWFRAME));
    int sel = Selection(r);
    if (sel >= 0) {
      std::string text = ItemText(r, sel);
      SelectedFont font(hdc, ControlFont(r));
      RECT inner = field;
      InflateRect(&inner, -2, -2);
      int top = std::max(inner.top, (r.fieldHeight - r.itemHeight) / 2);
      RECT cell{inner.left, top, inner.right, std::min(inner.bottom, top + r.itemHeight)};
      bool highlight = r.focused && !r.dropped;
      if (highlight) FillSolid(hdc, cell, GetSysColor(COLOR_HIGHLIGHT));
      SetBkMode(hdc, TRANSPARENT);
      SetTextColor(hdc, GetSysColor(highlight               ? COLOR_HIGHLIGHTTEXT
                                    : IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT
                                                            : COLOR_GRAYTEXT));
      ExtTextOut(hdc, cell.left + 1, cell.top, ETO_CLIPPED, &cell, text.c_str(),
                 static_cast<UINT>(text.size()), nullptr);
      if (highlight) DrawFocusDots(hdc, cell, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (r.focused) {
      RECT inner = field;
      InflateRect(&inner, -2, -2);
      DrawFocusDots(hdc, inner, GetSysColor(COLOR_WINDOWTEXT));
    }
  }
  if (r.type != CBS_SIMPLE) {
    DrawArrowButton(hdc, ButtonRect(hwnd, r), ArrowDirection::kDown, r.dropped && r.tracking);
  }
  EndPaint(hwnd, &ps);
}

// Reports of the list and the edit field, turned into the combo box's own.
void HandleChildCommand(HWND hwnd, const std::shared_ptr<ComboRecord>& r, WORD id, WORD code) {
  if (id == kListId) {
    switch (code) {
      case LBN_SELCHANGE:
        SyncField(hwnd, r);
        if (r->alive) NotifyParent(hwnd, CBN_SELCHANGE);
        break;
      case LBN_DBLCLK: NotifyParent(hwnd, CBN_DBLCLK); break;
      case kComboListPicked:
        if (r->dropped) {
          r->selectionAtDrop = Selection(*r);  // already reported as it changed
          Drop(hwnd, r, false);
        }
        break;
      default: break;
    }
    return;
  }
  if (id != kEditId) return;
  switch (code) {
    case EN_CHANGE:
      if (!r->updatingEdit) NotifyParent(hwnd, CBN_EDITCHANGE);
      break;
    case EN_UPDATE:
      if (!r->updatingEdit) NotifyParent(hwnd, CBN_EDITUPDATE);
      break;
    case EN_SETFOCUS:
      r->focused = true;
      NotifyParent(hwnd, CBN_SETFOCUS);
      break;
    case EN_KILLFOCUS:
      r->focused = false;
      Drop(hwnd, r, false);
      if (r->alive) NotifyParent(hwnd, CBN_KILLFOCUS);
      break;
    default: break;
  }
}

LRESULT Forward(const ComboRecord& r, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = SendMessage(r.list, msg, wParam, lParam);
  return result;
}

LRESULT HandleComboMessage(HWND hwnd, const std::shared_ptr<ComboRecord>& r, UINT msg,
                           WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case CB_ADDSTRING: return Forward(*r, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return Forward(*r, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
      int sel = Selection(*r);
      LRESULT result = Forward(*r, LB_DELETESTRING, wParam, lParam);
      if (result >= 0 && sel == static_cast<int16_t>(wParam)) SyncField(hwnd, r);
      return result;
    }
    case CB_RESETCONTENT:
      Forward(*r, LB_RESETCONTENT, 0, 0);
      SyncField(hwnd, r);
      return CB_OKAY;
    case CB_GETCOUNT: return Forward(*r, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return Forward(*r, LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL: {
      LRESULT result = Forward(*r, LB_SETCURSEL, wParam, 0);
      SyncField(hwnd, r);
      return result;
    }
    case CB_SELECTSTRING: {
      LRESULT result = Forward(*r, LB_SELECTSTRING, wParam, lParam);
      if (result >= 0) SyncField(hwnd, r);
      return result;
    }
    case CB_GETLBTEXT: return Forward(*r, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return Forward(*r, LB_GETTEXTLEN, wParam, 0);
    case CB_FINDSTRING: return Forward(*r, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return Forward(*r, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA: return Forward(*r, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMDATA: return Forward(*r, LB_SETITEMDATA, wParam, lParam);
    case CB_SHOWDROPDOWN: Drop(hwnd, r, wParam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return r->dropped ? TRUE : FALSE;
    case CB_LIMITTEXT:
      if (r->edit == HWND{}) return CB_ERR;
      SendMessage(r->edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL:
      if (r->edit == HWND{}) return CB_ERR;
      return SendMessage(r->edit, EM_GETSEL, 0, 0);
    case CB_SETEDITSEL:
      if (r->edit == HWND{}) return CB_ERR;
      return SendMessage(r->edit, EM_SETSEL, 0, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void Create(HWND hwnd, const std::shared_ptr<ComboRecord>& r, const CREATESTRUCT& cs) {
  DWORD style = static_cast<DWORD>(cs.style);
  r->type = style & CBS_TYPEMASK;
  if (r->type == 0) r->type = CBS_SIMPLE;
  r->droppedHeight = cs.cy;
  LoadMetrics(hwnd, *r);
  DWORD listStyle = WS_BORDER | WS_VSCROLL | LBS_NOTIFY | ((style & CBS_SORT) ? LBS_SORT : 0);
  auto instance = cs.hInstance;
  if (r->type == CBS_SIMPLE) {
    r->list = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | listStyle, 0, r->fieldHeight,
                             cs.cx, std::max(r->itemHeight, cs.cy - r->fieldHeight), hwnd,
                             static_cast<HMENU>(kListId), instance, nullptr);
  } else {
    // A popup's hMenu would be a menu: the list's id reaches the combo box by its record.
    r->list = CreateWindowEx(0, kComboListClassName, "", WS_POPUP | listStyle, 0, 0, cs.cx,
                             r->itemHeight * 4, hwnd, HMENU{}, instance, nullptr);
  }
  if (r->list != HWND{}) SetListNotifyTarget(r->list, hwnd, kListId);
  if (r->type != CBS_DROPDOWNLIST) {
    r->edit =
        CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0,
                       cs.cx, r->fieldHeight, hwnd, static_cast<HMENU>(kEditId), instance, nullptr);
  }
  Layout(hwnd, *r);
}

// ---- Life, font and size -------------------------------------------------------------------

void AttachRecord(HWND hwnd) {
  State().Attach(hwnd, std::make_shared<ComboRecord>());
  // WS_VSCROLL of a combo box is meant for its list, not for the combo box's own frame.
  auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (style & (WS_VSCROLL | WS_HSCROLL)) {
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~(WS_VSCROLL | WS_HSCROLL)));
    SetWindowPos(hwnd, HWND{}, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
}

// WM_CREATE: -1, and no window, when the list could not be made.
LRESULT Created(HWND hwnd, const std::shared_ptr<ComboRecord>& r, const CREATESTRUCT* cs) {
  if (cs) Create(hwnd, r, *cs);
  return (r->list == HWND{}) ? -1 : 0;
}

// A popup list is no child: it goes with the combo box by hand.
void DestroyList(ComboRecord& r) {
  if (r.type != CBS_SIMPLE && r.list != HWND{} && IsWindow(r.list)) DestroyWindow(r.list);
  r.list = HWND{};
}

void DetachRecord(HWND hwnd) {
  if (GetCapture() == hwnd) ReleaseCapture();
  State().Detach(hwnd);
}

// The field and the list take the font too; the field's height follows it.
void SetFont(HWND hwnd, ComboRecord& r, WPARAM font, LPARAM redraw) {
  r.font = static_cast<HFONT>(font);
  if (r.edit != HWND{}) SendMessage(r.edit, WM_SETFONT, font, redraw);
  if (r.list != HWND{}) SendMessage(r.list, WM_SETFONT, font, redraw);
  LoadMetrics(hwnd, r);
  Layout(hwnd, r);
  if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

void Resized(HWND hwnd, ComboRecord& r) {
  Layout(hwnd, r);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void Enabled(HWND hwnd, const std::shared_ptr<ComboRecord>& r, bool enabled) {
  if (r->edit != HWND{}) EnableWindow(r->edit, enabled);
  if (r->list != HWND{}) EnableWindow(r->list, enabled);
  if (!enabled) Drop(hwnd, r, false);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// ---- Focus ---------------------------------------------------------------------------------

// With an edit field the focus goes on to it, all its text selected; the field's own
// EN_SETFOCUS then tells the parent.
void GainFocus(HWND hwnd, const std::shared_ptr<ComboRecord>& r) {
  if (r->edit != HWND{}) {
    SetFocus(r->edit);
    if (r->alive) SendMessage(r->edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    return;
  }
  r->focused = true;
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyParent(hwnd, CBN_SETFOCUS);
}

void LoseFocus(HWND hwnd, const std::shared_ptr<ComboRecord>& r) {
  if (r->edit != HWND{}) return;  // the field's EN_KILLFOCUS reports it
  r->focused = false;
  Drop(hwnd, r, false);
  if (!r->alive) return;
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyParent(hwnd, CBN_KILLFOCUS);
}

// ---- Keys and the mouse --------------------------------------------------------------------

// F4 opens and closes the list, Enter and Esc close it, the arrows and pages move in it (Home
// and End too when there is no edit field to take them).
void KeyDown(HWND hwnd, const std::shared_ptr<ComboRecord>& r, WPARAM key, LPARAM lParam) {
  switch (key) {
    case VK_F4: Drop(hwnd, r, !r->dropped); return;
    case VK_RETURN:
    case VK_ESCAPE:
      if (r->dropped) Pick(hwnd, r);
      return;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: SendMessage(r->list, WM_KEYDOWN, key, lParam); return;
    case VK_HOME:
    case VK_END:
      if (r->edit == HWND{}) SendMessage(r->list, WM_KEYDOWN, key, lParam);
      return;
    default: return;
  }
}

// Alt+Down and Alt+Up open and close the list; false for the other system keys.
bool SystemKeyDown(HWND hwnd, const std::shared_ptr<ComboRecord>& r, WPARAM key) {
  if (key != VK_DOWN && key != VK_UP) return false;
  Drop(hwnd, r, !r->dropped);
  return true;
}

// A press on a drop-down list's field, or on a drop-down's arrow, opens the list and tracks
// the mouse over it; a press while it is open picks the item shown.
void MousePressed(HWND hwnd, const std::shared_ptr<ComboRecord>& r, LPARAM lParam) {
  if (GetFocus() != hwnd && GetFocus() != r->edit) SetFocus(hwnd);
  if (!r->alive) return;
  POINT pt{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
           static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
  RECT button = ButtonRect(hwnd, *r);
  if (r->type != CBS_DROPDOWNLIST && !(r->type == CBS_DROPDOWN && PtInRect(&button, pt))) return;
  if (r->dropped) {
    Pick(hwnd, r);
    return;
  }
  Drop(hwnd, r, true);
  if (r->alive && r->dropped) {
    r->tracking = true;
    SetCapture(hwnd);
  }
}

// While tracking, the item under the pointer is selected.
void MouseMoved(HWND hwnd, const ComboRecord& r, LPARAM lParam) {
  if (!r.tracking || !r.dropped) return;
  int index = TrackedItem(hwnd, r, lParam);
  if (index >= 0 && index != Selection(r)) {
    SendMessage(r.list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

// Let go over the list: that item is chosen. Over the field: the list stays open.
void MouseReleased(HWND hwnd, const std::shared_ptr<ComboRecord>& r, LPARAM lParam) {
  if (!r->tracking) return;
  r->tracking = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  InvalidateRect(hwnd, nullptr, FALSE);
  if (r->dropped && TrackedItem(hwnd, *r, lParam) >= 0) Pick(hwnd, r);
}

// ---- The text ------------------------------------------------------------------------------

// Without an edit field the text can only be an item's: it selects the item, CB_ERR for none.
LRESULT SetText(HWND hwnd, const std::shared_ptr<ComboRecord>& r, WPARAM wParam, LPARAM lParam) {
  if (r->edit != HWND{}) return SendMessage(r->edit, WM_SETTEXT, wParam, lParam);
  LRESULT index = Forward(*r, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
  if (index < 0) return CB_ERR;
  Forward(*r, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SyncField(hwnd, r);
  return TRUE;
}

// WM_GETTEXT and WM_GETTEXTLENGTH: the edit field's text, else the selected item's.
LRESULT GetText(const ComboRecord& r, UINT msg, WPARAM room, LPARAM lParam) {
  if (r.edit != HWND{}) return SendMessage(r.edit, msg, room, lParam);
  int sel = Selection(r);
  std::string text = sel >= 0 ? ItemText(r, sel) : std::string();
  if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
  auto* buffer = reinterpret_cast<char*>(lParam);
  if (buffer == nullptr || room == 0) return 0;
  size_t count = std::min<size_t>(room - 1, text.size());
  std::copy_n(text.begin(), count, buffer);
  buffer[count] = '\0';
  return static_cast<LRESULT>(count);
}

}  // namespace

LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    AttachRecord(hwnd);
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  auto r = State().Find<ComboRecord>(hwnd);
  if (!r) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE: return Created(hwnd, r, reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_DESTROY: DestroyList(*r); return 0;
    case WM_NCDESTROY: DetachRecord(hwnd); return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (r->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFONT: SetFont(hwnd, *r, wParam, lParam); return 0;
    case WM_GETFONT: return static_cast<LRESULT>(r->font);
    case WM_SIZE: Resized(hwnd, *r); return 0;
    case WM_ENABLE: Enabled(hwnd, r, wParam != 0); return 0;
    case WM_SETFOCUS: GainFocus(hwnd, r); return 0;
    case WM_KILLFOCUS: LoseFocus(hwnd, r); return 0;
    case WM_COMMAND:
      HandleChildCommand(hwnd, r, static_cast<WORD>(wParam), HIWORD(static_cast<DWORD>(lParam)));
      return 0;
    case WM_KEYDOWN: KeyDown(hwnd, r, wParam, lParam); return 0;
    case WM_SYSKEYDOWN:
      if (SystemKeyDown(hwnd, r, wParam)) return 0;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
      if (r->edit == HWND{}) SendMessage(r->list, WM_CHAR, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: MousePressed(hwnd, r, lParam); return 0;
    case WM_MOUSEMOVE: MouseMoved(hwnd, *r, lParam); return 0;
    case WM_LBUTTONUP: MouseReleased(hwnd, r, lParam); return 0;
    case WM_CANCELMODE: Drop(hwnd, r, false); return 0;
    case WM_SETTEXT: return SetText(hwnd, r, wParam, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return GetText(*r, msg, wParam, lParam);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintField(hwnd, *r); return 0;
    default:
      if (msg >= CB_GETEDITSEL && msg <= CB_FINDSTRINGEXACT) {
        return HandleComboMessage(hwnd, r, msg, wParam, lParam);
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace platform::dialogs
