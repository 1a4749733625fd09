// The EDIT class: a single-line edit field. The text and its editing rules live in EditModel;
// this file turns messages into model calls, scrolls the text so the caret stays in view,
// draws the field (white, the selection inverted while focused, a steady caret) and notifies
// the parent (EN_CHANGE, EN_SETFOCUS, EN_KILLFOCUS, EN_MAXTEXT).
//
// Typed characters arrive only as WM_CHAR, through whatever procedure the window has now, so a
// subclass procedure sees and may swallow each one before it reaches the text.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/dialogs/control_paint.h"
#include "platform/dialogs/dialogs_internal.h"
#include "platform/dialogs/edit_model.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"

namespace platform::dialogs {
namespace {

constexpr int kMargin = 2;  // pixels between the field's edge and its text

struct EditRecord : WindowRecord {
  EditModel model;
  size_t firstVisible = 0;  // index of the first character shown
  bool focused = false;
  bool tracking = false;
  bool modified = false;
  std::string undoText;
  size_t undoCaret = 0;
  bool canUndo = false;
  std::array<int, 256> widths{};  // character widths of the font, filled on first use
  bool widthsKnown = false;
  int lineHeight = 16;
};

std::string& Clipboard() {
  static std::string text;  // the text the fields cut and copy among themselves
  return text;
}

DWORD StyleOf(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

void LoadWidths(HWND hwnd, EditRecord& r) {
  if (r.widthsKnown) return;
  HDC hdc = GetDC(hwnd);
  if (hdc == HDC{}) return;
  {
    SelectedFont font(hdc, ControlFont(r));
    std::array<int, 256> widths{};
    if (GetCharWidth(hdc, 0, 255, widths.data())) {
      r.widths = widths;
    } else {
      r.widths.fill(8);
    }
    r.lineHeight = TextHeightOf(hdc);
  }
  ReleaseDC(hwnd, hdc);
  r.widthsKnown = true;
}

// The text as shown: stars for a password field.
std::string Shown(HWND hwnd, const EditRecord& r) {
  if (StyleOf(hwnd) & ES_PASSWORD) return std::string(r.model.Length(), '*');
  return r.model.Text();
}

int WidthOf(const EditRecord& r, const std::string& shown, size_t from, size_t to) {
  int width = 0;
  for (size_t i = from; i < to && i < shown.size(); ++i) {
    width += r.widths[static_cast<unsigned char>(shown[i])];
  }
  return width;
}

int VisibleWidth(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max(1, client.right - client.left - 2 * kMargin);
}

// Scrolls so that the caret shows, by a third of the field at a time as the text grows.
void ScrollToCaret(HWND hwnd, EditRecord& r) {
  LoadWidths(hwnd, r);
  std::string shown = Shown(hwnd, r);
  size_t caret = r.model.Caret();
  int visible = VisibleWidth(hwnd);
  if (r.firstVisible > shown.size()) r.firstVisible = shown.size();
  if (caret < r.firstVisible) {
    size_t first = caret;
    while (first > 0 && WidthOf(r, shown, first - 1, caret) < visible / 3) --first;
    r.firstVisible = first;
    return;
  }
  if (WidthOf(r, shown, r.firstVisible, caret) < visible) return;
  size_t first = r.firstVisible;
  while (first < caret && WidthOf(r, shown, first, caret) >= visible * 2 / 3) ++first;
  r.firstVisible = first;
}

// The character boundary nearest to x (client coordinates).
size_t PositionFromX(HWND hwnd, EditRecord& r, int x) {
  LoadWidths(hwnd, r);
  std::string shown = Shown(hwnd, r);
  int left = kMargin;
  if (x < left) return r.firstVisible > 0 ? r.firstVisible - 1 : 0;
  int pos = left;
  for (size_t i = r.firstVisible; i < shown.size(); ++i) {
    int w = r.widths[static_cast<unsigned char>(shown[i])];
    if (x < pos + w / 2) return i;
    pos += w;
  }
  return shown.size();
}

void Notify(HWND hwnd, WORD code) {
  NotifyParent(hwnd, code);
}

// USER keeps the window text as well, for those who read it without asking the control.
void SyncWindowText(HWND hwnd, const EditRecord& r) {
  DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(r.model.Text().c_str()));
}

void RememberUndo(EditRecord& r) {
  r.undoText = r.model.Text();
  r.undoCaret = r.model.Caret();
  r.canUndo = true;
}

// After the text changed: scroll, redraw, tell the parent. false when the window went away.
bool Changed(HWND hwnd, const std::shared_ptr<EditRecord>& r) {
  r->modified = true;
  SyncWindowText(hwnd, *r);
  ScrollToCaret(hwnd, *r);
  InvalidateRect(hwnd, nullptr, FALSE);
  Notify(hwnd, EN_UPDATE);
  if (!r->alive) return false;
  Notify(hwnd, EN_CHANGE);
  return r->alive;
}

void SelectionMoved(HWND hwnd, EditRecord& r) {
  ScrollToCaret(hwnd, r);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Without ES_AUTOHSCROLL the text may not grow past the field's width.
bool FitsField(HWND hwnd, EditRecord& r) {
  if (StyleOf(hwnd) & ES_AUTOHSCROLL) return true;
  LoadWidths(hwnd, r);
  std::string shown = Shown(hwnd, r);
  return WidthOf(r, shown, 0, shown.size()) <= VisibleWidth(hwnd);
}

void Refuse(HWND hwnd, const std::shared_ptr<EditRecord>& r) {
  MessageBeep(0);
  Notify(hwnd, EN_MAXTEXT);
}

void TypeCharacter(HWND hwnd, const std::shared_ptr<EditRecord>& r, char c) {
  if (StyleOf(hwnd) & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  EditModel before = r->model;
  RememberUndo(*r);
  if (!r->model.TypeChar(c) || !FitsField(hwnd, *r)) {
    r->model = before;
    Refuse(hwnd, r);
    return;
  }
  Changed(hwnd, r);
}

void ReplaceWith(HWND hwnd, const std::shared_ptr<EditRecord>& r, std::string_view text) {
  EditModel before = r->model;
  RememberUndo(*r);
  bool whole = r->model.ReplaceSelection(text);
  if (!FitsField(hwnd, *r)) {
    r->model = before;
    Refuse(hwnd, r);
    return;
  }
  if (!Changed(hwnd, r)) return;
  if (!whole) Refuse(hwnd, r);
}

void HandleChar(HWND hwnd, const std::shared_ptr<EditRecord>& r, WPARAM wParam) {
  auto c = static_cast<char>(static_cast<BYTE>(wParam));
  switch (static_cast<BYTE>(wParam)) {
    case 8:  // Backspace
      if (StyleOf(hwnd) & ES_READONLY) return;
      RememberUndo(*r);
      if (r->model.Backspace()) Changed(hwnd, r);
      return;
    case 3:  // Ctrl+C
      SendMessage(hwnd, WM_COPY, 0, 0);
      return;
    case 22:  // Ctrl+V
      SendMessage(hwnd, WM_PASTE, 0, 0);
      return;
    case 24:  // Ctrl+X
      SendMessage(hwnd, WM_CUT, 0, 0);
      return;
    case 26:  // Ctrl+Z
      SendMessage(hwnd, WM_UNDO, 0, 0);
      return;
    default: break;
  }
  if (static_cast<BYTE>(c) < 32) return;  // other control characters are not text
  TypeCharacter(hwnd, r, c);
}

void HandleKeyDown(HWND hwnd, const std::shared_ptr<EditRecord>& r, WPARAM vk) {
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  EditModel& m = r->model;
  switch (vk) {
    case VK_LEFT: ctrl ? m.MoveWordLeft(shift) : m.MoveLeft(shift); break;
    case VK_RIGHT: ctrl ? m.MoveWordRight(shift) : m.MoveRight(shift); break;
    case VK_HOME: m.Home(shift); break;
    case VK_END: m.End(shift); break;
    case VK_DELETE:
      if (shift) {
        SendMessage(hwnd, WM_CUT, 0, 0);
        return;
      }
      if (StyleOf(hwnd) & ES_READONLY) return;
      RememberUndo(*r);
      if (m.DeleteForward()) Changed(hwnd, r);
      return;
    case VK_INSERT:
      if (shift) SendMessage(hwnd, WM_PASTE, 0, 0);
      if (ctrl) SendMessage(hwnd, WM_COPY, 0, 0);
      return;
    default: return;
  }
  SelectionMoved(hwnd, *r);
}

void Paint(HWND hwnd, EditRecord& r) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (hdc == HDC{}) return;
  LoadWidths(hwnd, r);
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(hdc, client, GetSysColor(COLOR_WINDOW));
  RECT window;
  GetWindowRect(hwnd, &window);
  bool ncBorder = (window.right - window.left) != (client.right - client.left);
  if ((StyleOf(hwnd) & WS_BORDER) && !ncBorder) {
    FrameSolid(hdc, client, GetSysColor(COLOR_WINDOWFRAME));
  }
  {
    SelectedFont font(hdc, ControlFont(r));
    std::string shown = Shown(hwnd, r);
    size_t first = std::min(r.firstVisible, shown.size());
    int top = client.top + std::max(0, (client.bottom - client.top - r.lineHeight) / 2);
    int x = client.left + kMargin;
    DWORD style = StyleOf(hwnd);
    if ((style & ES_AUTOHSCROLL) == 0 && (style & (ES_CENTER | ES_RIGHT))) {
      int free = VisibleWidth(hwnd) - WidthOf(r, shown, 0, shown.size());
      if (free > 0) x += (style & ES_CENTER) ? free / 2 : free;
    }
    RECT textClip{client.left + 1, client.top, client.right - 1, client.bottom};
    bool grayed = !IsWindowEnabled(hwnd);
    bool showSel = r.model.HasSelection() && (r.focused || (style & ES_NOHIDESEL));
    size_t selStart = r.model.SelStart(), selEnd = r.model.SelEnd();
    // Draws in up to three runs: before, inside and after the selection.
    auto run = [&](size_t from, size_t to, bool selected) {
      if (to <= from) return;
      std::vector<int> dx;
      for (size_t i = from; i < to; ++i)
        dx.push_back(r.widths[static_cast<unsigned char>(shown[i])]);
      int left = x + WidthOf(r, shown, first, from);
      int width = WidthOf(r, shown, from, to);
      RECT cell{left, top, left + width, top + r.lineHeight};
      IntersectRect(&cell, &cell, &textClip);
      SetBkMode(hdc, OPAQUE);
      SetBkColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT
                                    : grayed ? COLOR_GRAYTEXT
                                             : COLOR_WINDOWTEXT));
      ExtTextOut(hdc, left, top, ETO_CLIPPED | ETO_OPAQUE, &cell, shown.c_str() + from,
                 static_cast<UINT>(to - from), dx.data());
    };
    if (showSel) {
      run(first, std::max(first, selStart), false);
      run(std::max(first, selStart), std::max(first, selEnd), true);
      run(std::max(first, selEnd), shown.size(), false);
    } else {
      run(first, shown.size(), false);
    }
    if (r.focused && r.model.Caret() >= first) {
      int cx = x + WidthOf(r, shown, first, r.model.Caret());
      if (cx < client.right - 1) {
        FillSolid(hdc, RECT{cx, top, cx + 1, std::min(client.bottom, top + r.lineHeight)},
                  GetSysColor(COLOR_WINDOWTEXT));
      }
    }
  }
  EndPaint(hwnd, &ps);
}

// ---- Life, text and font -------------------------------------------------------------------

EditCase CaseOf(DWORD style) {
  if (style & ES_LOWERCASE) return EditCase::kLower;
  if (style & ES_UPPERCASE) return EditCase::kUpper;
  return EditCase::kKeep;
}

// The record is made before WM_CREATE, from the window's style and text.
void AttachRecord(HWND hwnd, const CREATESTRUCT* cs) {
  auto record = std::make_shared<EditRecord>();
  if (cs) {
    record->model.SetCase(CaseOf(static_cast<DWORD>(cs->style)));
    record->model.SetLimit(kEditDefaultLimit);
    if (cs->lpszName) record->model.SetText(cs->lpszName);
  }
  State().Attach(hwnd, record);
}

void DetachRecord(HWND hwnd) {
  if (GetCapture() == hwnd) ReleaseCapture();
  State().Detach(hwnd);
}

// The field of a dropped-down combo box takes Enter and Esc to close the list.
LRESULT DialogCode(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  bool dropped = parent != HWND{} && ClassNameOf(parent) == "COMBOBOX" &&
                 SendMessage(parent, CB_GETDROPPEDSTATE, 0, 0) != 0;
  return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (dropped ? DLGC_WANTALLKEYS : 0);
}

// New text starts unmodified, scrolled to its start, with nothing to undo.
void SetText(HWND hwnd, EditRecord& r, LPCSTR text) {
  r.model.SetText(text ? text : "");
  r.firstVisible = 0;
  r.modified = false;
  r.canUndo = false;
  SyncWindowText(hwnd, r);
  InvalidateRect(hwnd, nullptr, FALSE);
  Notify(hwnd, EN_CHANGE);
}

// WM_GETTEXT: at most room - 1 characters and a terminating zero.
LRESULT CopyText(const EditRecord& r, WPARAM room, char* buffer) {
  if (buffer == nullptr || room == 0) return 0;
  size_t count = std::min<size_t>(room - 1, r.model.Length());
  std::copy_n(r.model.Text().begin(), count, buffer);
  buffer[count] = '\0';
  return static_cast<LRESULT>(count);
}

// EM_GETLINE: the buffer's first word says how much it holds; no terminating zero.
LRESULT CopyLine(const EditRecord& r, char* buffer) {
  if (buffer == nullptr) return 0;
  WORD room = static_cast<WORD>(static_cast<BYTE>(buffer[0]) | (static_cast<BYTE>(buffer[1]) << 8));
  size_t count = std::min<size_t>(room, r.model.Length());
  std::copy_n(r.model.Text().begin(), count, buffer);
  return static_cast<LRESULT>(count);
}

void SetFont(HWND hwnd, EditRecord& r, WPARAM font, LPARAM redraw) {
  r.font = static_cast<HFONT>(font);
  r.widthsKnown = false;
  if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

void Resized(HWND hwnd, EditRecord& r) {
  ScrollToCaret(hwnd, r);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void FocusChanged(HWND hwnd, EditRecord& r, bool gained) {
  r.focused = gained;
  if (!gained) r.tracking = false;
  InvalidateRect(hwnd, nullptr, FALSE);
  Notify(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

// ---- Keys and the mouse --------------------------------------------------------------------

// Inside a combo box the list keys belong to the combo box.
LRESULT KeyDown(HWND hwnd, const std::shared_ptr<EditRecord>& r, WPARAM key, LPARAM lParam) {
  HWND parent = GetParent(hwnd);
  if (parent != HWND{} && ClassNameOf(parent) == "COMBOBOX") {
    bool listKey =
        key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_F4;
    bool closeKey = (key == VK_RETURN || key == VK_ESCAPE) &&
                    SendMessage(parent, CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (listKey || closeKey) return SendMessage(parent, WM_KEYDOWN, key, lParam);
  }
  HandleKeyDown(hwnd, r, key);
  return 0;
}

int PointerX(LPARAM lParam) {
  return static_cast<int16_t>(LOWORD(lParam));
}

// A press puts the caret under the pointer (Shift extends the selection) and starts tracking.
void MousePressed(HWND hwnd, const std::shared_ptr<EditRecord>& r, WPARAM keys, LPARAM lParam) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (!r->alive) return;
  bool shift = (keys & MK_SHIFT) != 0;
  r->model.MoveTo(PositionFromX(hwnd, *r, PointerX(lParam)), shift);
  r->tracking = true;
  SetCapture(hwnd);
  SelectionMoved(hwnd, *r);
}

// A double click selects the word under the pointer.
void SelectWordAt(HWND hwnd, EditRecord& r, LPARAM lParam) {
  size_t p = PositionFromX(hwnd, r, PointerX(lParam));
  r.model.MoveTo(p, false);
  r.model.MoveWordLeft(false);
  size_t start = r.model.Caret();
  r.model.MoveTo(p, false);
  r.model.MoveWordRight(false);
  r.model.SetSelection(static_cast<long>(start), static_cast<long>(r.model.Caret()));
  SelectionMoved(hwnd, r);
}

void MouseMoved(HWND hwnd, EditRecord& r, LPARAM lParam) {
  if (!r.tracking) return;
  r.model.MoveTo(PositionFromX(hwnd, r, PointerX(lParam)), true);
  SelectionMoved(hwnd, r);
}

void EndTracking(HWND hwnd, EditRecord& r) {
  if (!r.tracking) return;
  r.tracking = false;
  if (GetCapture() == hwnd) ReleaseCapture();
}

// ---- The clipboard -------------------------------------------------------------------------

// A password field never gives its text away.
void Copy(HWND hwnd, const EditRecord& r) {
  if (r.model.HasSelection() && !(StyleOf(hwnd) & ES_PASSWORD))
    Clipboard() = r.model.SelectedText();
}

void Cut(HWND hwnd, const std::shared_ptr<EditRecord>& r) {
  if (!r->model.HasSelection() || (StyleOf(hwnd) & (ES_PASSWORD | ES_READONLY))) return;
  Clipboard() = r->model.SelectedText();
  ReplaceWith(hwnd, r, "");
}

void Clear(HWND hwnd, const std::shared_ptr<EditRecord>& r) {
  if (r->model.HasSelection() && !(StyleOf(hwnd) & ES_READONLY)) ReplaceWith(hwnd, r, "");
}

// One line only: a pasted line break ends the text.
void Paste(HWND hwnd, const std::shared_ptr<EditRecord>& r) {
  if (StyleOf(hwnd) & ES_READONLY) return;
  std::string text = Clipboard();
  size_t br = text.find_first_of("\r\n");
  if (br != std::string::npos) text.resize(br);
  ReplaceWith(hwnd, r, text);
}

// ---- EM_ messages --------------------------------------------------------------------------

// EM_SETSEL: 0xFFFF stands for the end (or no selection); wParam 0 scrolls the caret in view.
void SetSelection(HWND hwnd, EditRecord& r, WPARAM noScroll, LPARAM range) {
  WORD start = LOWORD(static_cast<DWORD>(range));
  WORD end = HIWORD(static_cast<DWORD>(range));
  r.model.SetSelection(start == 0xFFFF ? -1 : start, end == 0xFFFF ? -1 : end);
  if (noScroll == 0) ScrollToCaret(hwnd, r);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// EM_GETRECT: the client area less the margins.
void FormattingRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  GetClientRect(hwnd, rect);
  InflateRect(rect, -kMargin, 0);
}

// One level of undo, which can itself be undone.
LRESULT Undo(HWND hwnd, const std::shared_ptr<EditRecord>& r) {
  if (!r->canUndo) return FALSE;
  std::string text = r->undoText;
  size_t caret = r->undoCaret;
  RememberUndo(*r);
  r->model.SetText(text);
  r->model.MoveTo(caret, false);
  Changed(hwnd, r);
  return TRUE;
}

void SetReadOnly(HWND hwnd, bool readOnly) {
  DWORD style = StyleOf(hwnd);
  style = readOnly ? (style | ES_READONLY) : (style & ~ES_READONLY);
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
}

LRESULT HandleEditMessage(HWND hwnd, const std::shared_ptr<EditRecord>& r, UINT msg, WPARAM wParam,
                          LPARAM lParam) {
  EditModel& m = r->model;
  switch (msg) {
    case EM_GETSEL: return MAKELONG(static_cast<WORD>(m.SelStart()), static_cast<WORD>(m.SelEnd()));
    case EM_SETSEL: SetSelection(hwnd, *r, wParam, lParam); return TRUE;
    case EM_REPLACESEL:
      ReplaceWith(hwnd, r, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      return 0;
    case EM_LIMITTEXT: m.SetLimit(wParam); return 0;
    case EM_GETMODIFY: return r->modified ? TRUE : FALSE;
    case EM_SETMODIFY: r->modified = wParam != 0; return 0;
    case EM_GETLINECOUNT: return 1;
    case EM_LINELENGTH: return static_cast<LRESULT>(m.Length());
    case EM_GETLINE: return CopyLine(*r, reinterpret_cast<char*>(lParam));
    case EM_GETRECT: FormattingRect(hwnd, reinterpret_cast<RECT*>(lParam)); return 0;
    case EM_CANUNDO: return r->canUndo ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO: return Undo(hwnd, r);
    case EM_EMPTYUNDOBUFFER: r->canUndo = false; return 0;
    case EM_SETREADONLY: SetReadOnly(hwnd, wParam != 0); return TRUE;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    AttachRecord(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  auto r = State().Find<EditRecord>(hwnd);
  if (!r) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY: DetachRecord(hwnd); return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE: return DialogCode(hwnd);
    case WM_SETTEXT: SetText(hwnd, *r, reinterpret_cast<LPCSTR>(lParam)); return TRUE;
    case WM_GETTEXT: return CopyText(*r, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(r->model.Length());
    case WM_SETFONT: SetFont(hwnd, *r, wParam, lParam); return 0;
    case WM_GETFONT: return static_cast<LRESULT>(r->font);
    case WM_SIZE: Resized(hwnd, *r); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETFOCUS: FocusChanged(hwnd, *r, true); return 0;
    case WM_KILLFOCUS: FocusChanged(hwnd, *r, false); return 0;
    case WM_CHAR: HandleChar(hwnd, r, wParam); return 0;
    case WM_KEYDOWN: return KeyDown(hwnd, r, wParam, lParam);
    case WM_LBUTTONDOWN: MousePressed(hwnd, r, wParam, lParam); return 0;
    case WM_LBUTTONDBLCLK: SelectWordAt(hwnd, *r, lParam); return 0;
    case WM_MOUSEMOVE: MouseMoved(hwnd, *r, lParam); return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE: EndTracking(hwnd, *r); return 0;
    case WM_COPY: Copy(hwnd, *r); return 0;
    case WM_CUT: Cut(hwnd, r); return 0;
    case WM_CLEAR: Clear(hwnd, r); return 0;
    case WM_PASTE: Paste(hwnd, r); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *r); return 0;
    default:
      if ((msg >= WM_USER && msg <= EM_SETREADONLY) || msg == WM_UNDO)
        return HandleEditMessage(hwnd, r, msg, wParam, lParam);
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace platform::dialogs
