// The LISTBOX class (and "ComboLBox", the list that drops down below a combo box): one
// column of texts with one selection, sorted with LBS_SORT, scrolled by the window's own
// vertical scroll bar (USER's, WS_VSCROLL). With LBS_NOTIFY the parent hears LBN_SELCHANGE
// when the user changes the selection and LBN_DBLCLK on a double click; changes made with
// messages (LB_SETCURSEL) are not notified, as in Windows.
#include <algorithm>
#include <string>

#include "platform/dialogs/control_paint.h"
#include "platform/dialogs/dialogs_internal.h"
#include "platform/dialogs/list_model.h"
#include "platform/gdi/gdi.h"

namespace platform::dialogs {
namespace {

// The state of one list window, attached at WM_NCCREATE. itemHeight is a placeholder until
// metricsKnown is set; notifyTarget, notifyId and comboList are set together by
// SetListNotifyTarget.
struct ListRecord : WindowRecord {
  ListModel model;
  int itemHeight = 16;
  bool metricsKnown = false;
  bool focused = false;
  bool tracking = false;
  bool comboList = false;
  HWND notifyTarget{};
  WORD notifyId = 0;
};

DWORD StyleOf(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// Measures the row height on first need and again after a font change. Without a device context
// the old height stays and the next call tries again.
void LoadMetrics(HWND hwnd, ListRecord& r) {
  if (r.metricsKnown) return;
  HDC hdc = GetDC(hwnd);
  if (hdc == HDC{}) return;
  {
    // The inner block ends the life of the font selection while hdc is still held, before
    // ReleaseDC.
    SelectedFont font(hdc, ControlFont(r));
    r.itemHeight = std::max(1, TextHeightOf(hdc));
  }
  ReleaseDC(hwnd, hdc);
  r.metricsKnown = true;
}

int VisibleRows(HWND hwnd, ListRecord& r) {
  LoadMetrics(hwnd, r);
  RECT client;
  GetClientRect(hwnd, &client);
  // Counts whole rows only: a client height of 70 with rows of 16 gives 4. The minimum of 1 keeps
  // paging and scrolling defined in a very low window.
  return std::max(1, (client.bottom - client.top) / r.itemHeight);
}

void UpdateScrollBar(HWND hwnd, ListRecord& r) {
  if ((StyleOf(hwnd) & WS_VSCROLL) == 0) return;
  int rows = VisibleRows(hwnd, r);
  // The largest useful top index, not the item count: 20 items in 6 rows give 14.
  int max = std::max(0, r.model.Count() - rows);
  // Setting the same top again clamps it, which pulls the list down after items were removed or
  // the window grew.
  r.model.SetTop(r.model.Top(), rows);
  // Windows hides a scroll bar whose range is 0 to 0. With LBS_DISABLENOSCROLL the other branch
  // keeps the range at least 0 to 1, so the bar stays.
  if (max == 0 && (StyleOf(hwnd) & LBS_DISABLENOSCROLL) == 0) {
    SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
  } else {
    SetScrollRange(hwnd, SB_VERT, 0, std::max(1, max), FALSE);
    SetScrollPos(hwnd, SB_VERT, r.model.Top(), TRUE);
  }
}

// The common last step after a change to the items, the selection or the top. LBS_NOREDRAW holds
// back the repaint, but the scroll bar is still brought up to date.
void Changed(HWND hwnd, ListRecord& r) {
  UpdateScrollBar(hwnd, r);
  if ((StyleOf(hwnd) & LBS_NOREDRAW) == 0) InvalidateRect(hwnd, nullptr, TRUE);
}

// A combo box's list reports whether or not it has LBS_NOTIFY. SendMessage returns only after the
// target has handled the code, and that handler may destroy this window, so callers that go on
// afterwards must test alive first.
void Notify(HWND hwnd, const ListRecord& r, WORD code) {
  if (!r.comboList && (StyleOf(hwnd) & LBS_NOTIFY) == 0) return;
  HWND target = r.notifyTarget != HWND{} ? r.notifyTarget : GetParent(hwnd);
  if (target == HWND{}) return;
  WPARAM id = r.comboList ? r.notifyId : static_cast<WPARAM>(GetDlgCtrlID(hwnd));
  SendMessage(target, WM_COMMAND, id, MAKELPARAM(static_cast<WORD>(hwnd), code));
}

// The result may lie outside the list, so callers check or clamp it. With top 5 and rows of 16, y
// = 40 gives 7, and a y above the window gives 4, which lets a drag scroll upwards.
int ItemAt(HWND hwnd, ListRecord& r, int y) {
  LoadMetrics(hwnd, r);
  if (y < 0) return r.model.Top() - 1;
  return r.model.Top() + y / r.itemHeight;
}

// The user chose index (keys or mouse): select it, show it, notify when it changed.
void UserSelect(HWND hwnd, const std::shared_ptr<ListRecord>& r, int index) {
  if (r->model.Count() == 0) return;
  // Callers may pass an index beyond either end, such as -1 for the up key on the first item, and
  // get the nearest item.
  index = std::clamp(index, 0, r->model.Count() - 1);
  // Compared before Select overwrites the old value, so dragging within one row does not notify
  // again.
  bool changed = r->model.Selection() != index;
  r->model.Select(index);
  r->model.ShowIndex(index, VisibleRows(hwnd, *r));
  Changed(hwnd, *r);
  // Comes last because the handler may change the list or destroy the window; by now the model and
  // the scroll bar already agree.
  if (changed) Notify(hwnd, *r, LBN_SELCHANGE);
}

void Paint(HWND hwnd, ListRecord& r) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (hdc == HDC{}) return;
  LoadMetrics(hwnd, r);
  RECT client;
  GetClientRect(hwnd, &client);
  // Fills the whole client area, because WM_ERASEBKGND answers 1 without painting anything.
  FillSolid(hdc, client, GetSysColor(COLOR_WINDOW));
  {
    SelectedFont font(hdc, ControlFont(r));
    SetBkMode(hdc, TRANSPARENT);
    bool grayed = !IsWindowEnabled(hwnd);
    int y = client.top;
    // Runs until y passes the bottom edge, so a partly visible last row is drawn too, although
    // VisibleRows does not count it.
    for (int i = r.model.Top(); i < r.model.Count() && y < client.bottom; ++i) {
      RECT item{client.left, y, client.right, y + r.itemHeight};
      bool selected = i == r.model.Selection();
      if (selected) FillSolid(hdc, item, GetSysColor(COLOR_HIGHLIGHT));
      // The highlight colour wins over gray, so a selected row in a disabled list keeps its
      // highlighted text.
      SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT
                                    : grayed ? COLOR_GRAYTEXT
                                             : COLOR_WINDOWTEXT));
      const std::string& text = r.model.Text(i);
      ExtTextOut(hdc, item.left + 2, item.top, ETO_CLIPPED, &item, text.c_str(),
                 static_cast<UINT>(text.size()), nullptr);
      if (selected && r.focused && !r.comboList) {
        DrawFocusDots(hdc, item, GetSysColor(COLOR_HIGHLIGHTTEXT));
      }
      y += r.itemHeight;
    }
    if (r.focused && !r.comboList && r.model.Selection() < 0) {
      // The focus shows on the first visible row when nothing is selected.
      RECT item{client.left, client.top, client.right, client.top + r.itemHeight};
      DrawFocusDots(hdc, item, GetSysColor(COLOR_WINDOWTEXT));
    }
  }
  EndPaint(hwnd, &ps);
}

// Returns the length without the closing zero; a buffer of 0 asks for the length alone, which is
// how LB_GETTEXTLEN is answered. The caller's buffer must hold one character more than that
// length.
LRESULT CopyText(const ListRecord& r, int index, LPARAM buffer) {
  if (!r.model.Valid(index)) return LB_ERR;
  const std::string& text = r.model.Text(index);
  if (buffer != 0) {
    auto* out = reinterpret_cast<char*>(buffer);
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = '\0';
  }
  return static_cast<LRESULT>(text.size());
}

// A null pointer becomes an empty text, because the model's string_view parameters cannot be built
// from null.
LPCSTR TextArg(LPARAM lParam) {
  return lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
}

// Only the low 16 bits count, and they are signed: 0xFFFF becomes -1, the value for "none", "at
// the end" or "from the start".
int IndexArg(WPARAM wParam) {
  return static_cast<int16_t>(wParam);
}

// ---- LB_ messages --------------------------------------------------------------------------

// LB_ADDSTRING: in order for a sorted list, else at the end; LBN_ERRSPACE when it is full.
LRESULT AddString(HWND hwnd, ListRecord& r, LPCSTR text) {
  int index = r.model.Add(text, (StyleOf(hwnd) & LBS_SORT) != 0);
  if (index < 0) {
    Notify(hwnd, r, LBN_ERRSPACE);
    return LB_ERRSPACE;
  }
  Changed(hwnd, r);
  return index;
}

// Places the text exactly where asked, even in a list with LBS_SORT. A bad index returns LB_ERR
// without a notification; only a full list notifies.
LRESULT InsertString(HWND hwnd, ListRecord& r, int at, LPCSTR text) {
  int index = r.model.Insert(at, text);
  if (index == LB_ERRSPACE) Notify(hwnd, r, LBN_ERRSPACE);
  if (index >= 0) Changed(hwnd, r);
  return index;
}

LRESULT DeleteString(HWND hwnd, ListRecord& r, int index) {
  int left = r.model.Remove(index);
  if (left >= 0) Changed(hwnd, r);
  return left;
}

// LB_SETCURSEL: -1 (or any index outside) clears the selection, and answers LB_ERR.
LRESULT SetCurrentSelection(HWND hwnd, ListRecord& r, int index) {
  bool ok = r.model.Select(index);
  if (ok) r.model.ShowIndex(index, VisibleRows(hwnd, r));
  // Also runs when the selection was cleared, so that the old highlight disappears.
  Changed(hwnd, r);
  return ok ? index : LB_ERR;
}

// LB_SELECTSTRING: the first item after `after` that starts with the text.
LRESULT SelectString(HWND hwnd, ListRecord& r, int after, LPCSTR text) {
  int index = r.model.FindPrefix(after, text);
  // A failed search leaves the selection and the scroll position as they were.
  if (index < 0) return LB_ERR;
  r.model.Select(index);
  r.model.ShowIndex(index, VisibleRows(hwnd, r));
  Changed(hwnd, r);
  return index;
}

LRESULT FoundOrError(int index) {
  return index < 0 ? LB_ERR : index;
}

LRESULT SetTopIndex(HWND hwnd, ListRecord& r, int index) {
  if (!r.model.Valid(index)) return LB_ERR;
  // The top can end up lower than asked: with 10 items and 4 rows, index 9 gives top 6.
  r.model.SetTop(index, VisibleRows(hwnd, r));
  Changed(hwnd, r);
  return LB_OKAY;
}

// LB_GETITEMRECT: the item's row in client coordinates, above the top when scrolled past.
LRESULT ItemRect(HWND hwnd, ListRecord& r, int index, RECT* rect) {
  if (rect == nullptr || !r.model.Valid(index)) return LB_ERR;
  LoadMetrics(hwnd, r);
  RECT client;
  GetClientRect(hwnd, &client);
  // With top 3 and rows of 16, item 1 gets top -32.
  int top = (index - r.model.Top()) * r.itemHeight;
  *rect = RECT{client.left, top, client.right, top + r.itemHeight};
  return LB_OKAY;
}

LRESULT SetItemData(ListRecord& r, int index, LPARAM data) {
  if (!r.model.Valid(index)) return LB_ERR;
  r.model.SetData(index, data);
  return LB_OKAY;
}

// Answers the LB_ messages from the model. The index is decoded once up front; for the searches it
// is the item to start after, and messages without an index ignore it.
LRESULT HandleListMessage(HWND hwnd, const std::shared_ptr<ListRecord>& r, UINT msg, WPARAM wParam,
                          LPARAM lParam) {
  ListModel& m = r->model;
  int index = IndexArg(wParam);
  switch (msg) {
    case LB_ADDSTRING: return AddString(hwnd, *r, TextArg(lParam));
    case LB_INSERTSTRING: return InsertString(hwnd, *r, index, TextArg(lParam));
    case LB_DELETESTRING: return DeleteString(hwnd, *r, index);
    case LB_RESETCONTENT:
      m.Clear();
      Changed(hwnd, *r);
      return 0;
    case LB_SETCURSEL: return SetCurrentSelection(hwnd, *r, index);
    case LB_GETCURSEL: return m.Selection() >= 0 ? m.Selection() : LB_ERR;
    case LB_GETSEL:
      if (!m.Valid(index)) return LB_ERR;
      return m.Selection() == index ? 1 : 0;
    case LB_GETTEXT: return CopyText(*r, index, lParam);
    case LB_GETTEXTLEN: return CopyText(*r, index, 0);
    case LB_GETCOUNT: return m.Count();
    case LB_SELECTSTRING: return SelectString(hwnd, *r, index, TextArg(lParam));
    case LB_FINDSTRING: return FoundOrError(m.FindPrefix(index, TextArg(lParam)));
    case LB_FINDSTRINGEXACT: return FoundOrError(m.FindExact(index, TextArg(lParam)));
    case LB_GETTOPINDEX: return m.Top();
    case LB_SETTOPINDEX: return SetTopIndex(hwnd, *r, index);
    case LB_GETITEMRECT: return ItemRect(hwnd, *r, index, reinterpret_cast<RECT*>(lParam));
    case LB_GETITEMDATA: return m.Valid(index) ? m.Data(index) : LB_ERR;
    case LB_SETITEMDATA: return SetItemData(*r, index, lParam);
    case LB_GETITEMHEIGHT: LoadMetrics(hwnd, *r); return r->itemHeight;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// Turns a key into a target index and leaves the limits to UserSelect. With nothing selected, the
// arrow and page keys choose the first item. A page step is one row less than the window shows, so
// 6 rows move the selection from 10 to 15 or 5.
void HandleKey(HWND hwnd, const std::shared_ptr<ListRecord>& r, WPARAM vk) {
  int rows = VisibleRows(hwnd, *r);
  int sel = r->model.Selection();
  int count = r->model.Count();
  if (count == 0) return;
  switch (vk) {
    case VK_UP: UserSelect(hwnd, r, sel < 0 ? 0 : sel - 1); break;
    case VK_DOWN: UserSelect(hwnd, r, sel < 0 ? 0 : sel + 1); break;
    case VK_PRIOR: UserSelect(hwnd, r, sel < 0 ? 0 : sel - (rows - 1)); break;
    case VK_NEXT: UserSelect(hwnd, r, sel < 0 ? 0 : sel + (rows - 1)); break;
    case VK_HOME: UserSelect(hwnd, r, 0); break;
    case VK_END: UserSelect(hwnd, r, count - 1); break;
    default: break;
  }
}

// Moves the view and leaves the selection alone. The new top may run past either end here, since
// SetTop clamps it: SB_BOTTOM passes the item count, which becomes 14 for 20 items in 6 rows.
void HandleScroll(HWND hwnd, ListRecord& r, WPARAM code, int thumb) {
  int rows = VisibleRows(hwnd, r);
  int top = r.model.Top();
  switch (code) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= std::max(1, rows - 1); break;
    case SB_PAGEDOWN: top += std::max(1, rows - 1); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = thumb; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = r.model.Count(); break;
    default: return;
  }
  r.model.SetTop(top, rows);
  Changed(hwnd, r);
}

// ---- Life, font and focus ------------------------------------------------------------------

void DetachRecord(HWND hwnd) {
  // The capture is given up while the record is still attached to the window.
  if (GetCapture() == hwnd) ReleaseCapture();
  State().Detach(hwnd);
}

void SetFont(HWND hwnd, ListRecord& r, WPARAM font, LPARAM redraw) {
  r.font = static_cast<HFONT>(font);
  // Must be cleared before UpdateScrollBar, which may measure the rows again and would otherwise
  // count them with the old font's height.
  r.metricsKnown = false;
  UpdateScrollBar(hwnd, r);
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

void Resized(HWND hwnd, ListRecord& r) {
  UpdateScrollBar(hwnd, r);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void FocusChanged(HWND hwnd, ListRecord& r, bool gained) {
  r.focused = gained;
  // The focus dots depend on the flag just set, so the rows have to be drawn again.
  InvalidateRect(hwnd, nullptr, FALSE);
  Notify(hwnd, r, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

// ---- The mouse and typed characters --------------------------------------------------------

int PointerY(LPARAM lParam) {
  // The sign matters while the mouse is captured: above the window the high word may be 0xFFF0,
  // which must read as -16 and not 65520.
  return static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)));
}

// A press selects the item under the pointer and tracks the mouse; a combo box's list leaves
// the focus where it is.
void MousePressed(HWND hwnd, const std::shared_ptr<ListRecord>& r, int y) {
  if (!r->comboList && GetFocus() != hwnd) SetFocus(hwnd);
  // SetFocus can reach the parent through LBN_SETFOCUS, and the parent may destroy the list. The
  // shared pointer keeps the record readable, so alive can still be tested here and again after
  // UserSelect.
  if (!r->alive) return;
  int index = ItemAt(hwnd, *r, y);
  if (r->model.Valid(index)) UserSelect(hwnd, r, index);
  if (!r->alive) return;
  r->tracking = true;
  SetCapture(hwnd);
}

void MouseMoved(HWND hwnd, const std::shared_ptr<ListRecord>& r, int y) {
  if (!r->tracking) return;
  int index = ItemAt(hwnd, *r, y);
  // The index is not checked first: below the last visible row it names a hidden item, and
  // UserSelect scrolls that item into view.
  if (r->model.Count() > 0) UserSelect(hwnd, r, index);
}

void EndTracking(HWND hwnd, ListRecord& r) {
  r.tracking = false;
  // Another window may have taken the capture meanwhile, and that one must be left alone.
  if (GetCapture() == hwnd) ReleaseCapture();
}

// A combo box's list tells its combo box that the item under the pointer was picked.
void MouseReleased(HWND hwnd, ListRecord& r) {
  // A release without a press in this list picks nothing.
  if (!r.tracking) return;
  EndTracking(hwnd, r);
  if (r.comboList) Notify(hwnd, r, kComboListPicked);
}

void DoubleClicked(HWND hwnd, const std::shared_ptr<ListRecord>& r, int y) {
  int index = ItemAt(hwnd, *r, y);
  if (r->model.Valid(index)) UserSelect(hwnd, r, index);
  // Tested again because the LBN_SELCHANGE sent by UserSelect may have led the parent to remove
  // items or destroy the window.
  if (r->alive && r->model.Valid(index)) Notify(hwnd, *r, LBN_DBLCLK);
}

// A typed character selects the next item that starts with it.
void SelectByPrefix(HWND hwnd, const std::shared_ptr<ListRecord>& r, WPARAM ch) {
  char c[2] = {static_cast<char>(ch), '\0'};
  // Control characters such as Backspace, Tab and Enter also arrive as WM_CHAR and must not start
  // a search.
  if (static_cast<BYTE>(c[0]) < 32) return;
  // Searching from behind the selection makes repeated presses of one letter step through its
  // items and wrap round to the first.
  int index = r->model.FindPrefix(r->model.Selection(), c);
  if (index >= 0) UserSelect(hwnd, r, index);
}

}  // namespace

// Turns an ordinary list into a combo box's list: notifications go to hwndTarget under this id, a
// click no longer takes the focus, and the focus dots are not drawn.
void SetListNotifyTarget(HWND hwndList, HWND hwndTarget, WORD id) {
  auto r = State().Find<ListRecord>(hwndList);
  if (!r) return;
  r->notifyTarget = hwndTarget;
  r->notifyId = id;
  r->comboList = true;
}

// Expects client coordinates. The empty space below the last item gives -1, as does a window
// without a list record.
int ListItemFromPoint(HWND hwndList, POINT pt) {
  auto r = State().Find<ListRecord>(hwndList);
  if (!r) return -1;
  RECT client;
  GetClientRect(hwndList, &client);
  if (!PtInRect(&client, pt)) return -1;
  int index = ItemAt(hwndList, *r, pt.y);
  return r->model.Valid(index) ? index : -1;
}

// Messages before WM_NCCREATE and after the record is detached go to DefWindowProc. The local
// shared pointer keeps the record alive until the message is finished, even if a notification
// destroys the window meanwhile.
LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    State().Attach(hwnd, std::make_shared<ListRecord>());
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  auto r = State().Find<ListRecord>(hwnd);
  if (!r) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE: UpdateScrollBar(hwnd, *r); return 0;
    case WM_NCDESTROY: DetachRecord(hwnd); return DefWindowProc(hwnd, msg, wParam, lParam);
    // Keeps the dialog manager from using the arrow keys to move between controls and characters
    // as mnemonics, so both reach this list.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_MOUSEACTIVATE:
      // A drop-down list never takes the activation from the dialog below it.
      if (r->comboList) return MA_NOACTIVATE;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFONT: SetFont(hwnd, *r, wParam, lParam); return 0;
    case WM_GETFONT: return static_cast<LRESULT>(r->font);
    case WM_SIZE: Resized(hwnd, *r); return 0;
    case WM_SETREDRAW: return 0;
    case WM_VSCROLL:
      // The thumb position travels in the low word of lParam, so it is limited to 16 signed bits.
      HandleScroll(hwnd, *r, wParam, static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))));
      return 0;
    case WM_SETFOCUS: FocusChanged(hwnd, *r, true); return 0;
    case WM_KILLFOCUS: FocusChanged(hwnd, *r, false); return 0;
    case WM_LBUTTONDOWN: MousePressed(hwnd, r, PointerY(lParam)); return 0;
    case WM_MOUSEMOVE: MouseMoved(hwnd, r, PointerY(lParam)); return 0;
    case WM_LBUTTONUP: MouseReleased(hwnd, *r); return 0;
    case WM_CANCELMODE: EndTracking(hwnd, *r); return 0;
    case WM_LBUTTONDBLCLK: DoubleClicked(hwnd, r, PointerY(lParam)); return 0;
    case WM_KEYDOWN: HandleKey(hwnd, r, wParam); return 0;
    case WM_CHAR: SelectByPrefix(hwnd, r, wParam); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *r); return 0;
    default:
      // Messages in this range that have no case of their own still end in DefWindowProc, through
      // the default of HandleListMessage.
      if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT) {
        return HandleListMessage(hwnd, r, msg, wParam, lParam);
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace platform::dialogs
