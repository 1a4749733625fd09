// The BUTTON class: push and default push buttons, check boxes (plain, auto, three-state),
// radio buttons (plain and auto, checked within their group) and group boxes.
//
// A click is a press and a release inside the button (the mouse is captured meanwhile), or
// Space pressed and released while the button has the focus; it sends BN_CLICKED to the
// parent. Auto check boxes and auto radio buttons change their own state first.
#include <algorithm>
#include <string>

#include "platform/dialogs/control_paint.h"
#include "platform/dialogs/dialogs_internal.h"
#include "platform/dialogs/text_layout.h"
#include "platform/gdi/gdi.h"

namespace platform::dialogs {
namespace {

// The state of one button window, attached at WM_NCCREATE and detached at WM_NCDESTROY. pressed is
// kept apart from tracking because the pointer may leave the button during a press: the capture
// stays while the pushed look goes.
struct ButtonRecord : WindowRecord {
  UINT check = BST_UNCHECKED;
  bool pressed = false;   // drawn pushed in
  bool tracking = false;  // mouse captured since a press on the button
  // Set from the press of Space to its release; a release without it does not click.
  bool spaceDown = false;
  bool focused = false;
};

DWORD TypeOf(HWND hwnd) {
  // Read from the window style each time, since BM_SETSTYLE can change the type of a living
  // button.
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsPush(DWORD type) {
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}
bool IsRadio(DWORD type) {
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}
bool IsCheck(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
         type == BS_AUTO3STATE;
}

std::string TextOf(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  // One byte more than the length, for the zero that GetWindowText writes; the resize below drops
  // it again.
  std::string text(static_cast<size_t>(std::max(0, length)) + 1, '\0');
  int got = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(0, got)));
  return text;
}

void Redraw(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Changes the state of the auto types before telling the parent, so a handler that asks for
// BM_GETCHECK sees the new value. The notification comes last because the handler may destroy the
// button.
void Click(HWND hwnd, const std::shared_ptr<ButtonRecord>& record) {
  DWORD type = TypeOf(hwnd);
  if (type == BS_GROUPBOX) return;
  if (type == BS_AUTOCHECKBOX) {
    record->check = record->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    Redraw(hwnd);
  } else if (type == BS_AUTO3STATE) {
    // Goes round unchecked (0), checked (1), indeterminate (2) and back to 0.
    record->check = (record->check + 1) % 3;
    Redraw(hwnd);
  } else if (type == BS_AUTORADIOBUTTON) {
    CheckAutoRadio(hwnd);
  }
  NotifyParent(hwnd, BN_CLICKED);
}

// ---- Painting ------------------------------------------------------------------------------

void PaintPush(HDC hdc, HWND hwnd, const ButtonRecord& r, const RECT& client, DWORD type) {
  // The rounded corners show the dialog's background, filled here too for a repaint of the
  // button alone.
  FillSolid(hdc, client, GetSysColor(COLOR_WINDOW));
  RECT face = DrawPushButtonFrame(hdc, client, type == BS_DEFPUSHBUTTON, r.pressed);
  std::string text = TextOf(hwnd);
  int height = TextHeightOf(hdc);
  RECT textRect = face;
  // Centres one line of text: a face 23 high with text 13 high leaves 5 above it. Text taller than
  // the face starts at the top and is cut at the bottom.
  textRect.top = face.top + std::max(0, (face.bottom - face.top - height) / 2);
  textRect.bottom = std::min(face.bottom, textRect.top + height);
  bool grayed = !IsWindowEnabled(hwnd);
  DrawControlText(hdc, text.c_str(), textRect, SS_CENTER, true, false, grayed);
  if (r.focused) {
    // Measured without the mnemonic marker, which would make the dotted frame too wide.
    std::string shown = StripMnemonic(text, nullptr);
    int width = TextWidthOf(hdc, shown.c_str(), static_cast<int>(shown.size()));
    int cx = (face.left + face.right) / 2;
    // An odd width is split so that no pixel is lost: 31 gives 15 to the left of the centre and 16
    // to the right, plus 2 of margin on each side.
    RECT focus{cx - width / 2 - 2, textRect.top - 1, cx + (width + 1) / 2 + 2, textRect.bottom + 1};
    IntersectRect(&focus, &focus, &face);
    DrawFocusDots(hdc, focus, GetSysColor(COLOR_BTNTEXT));
  }
}

void PaintCheckOrRadio(HDC hdc, HWND hwnd, const ButtonRecord& r, const RECT& client, DWORD type) {
  FillSolid(hdc, client, GetSysColor(COLOR_WINDOW));
  int height = TextHeightOf(hdc);
  // The box is square, at most 13 pixels, and smaller for a small font or a low control. Text 12
  // high gives 10; the lower bound of 6 wins even if the control is lower than that.
  int box = std::min({height - 2, client.bottom - client.top, 13});
  box = std::max(box, 6);
  bool leftText = (GetWindowLong(hwnd, GWL_STYLE) & BS_LEFTTEXT) != 0;
  // With BS_LEFTTEXT the box sits at the right edge and the text takes the space to its left.
  int boxLeft = leftText ? client.right - box : client.left;
  int boxTop = client.top + (client.bottom - client.top - box) / 2;
  RECT boxRect{boxLeft, boxTop, boxLeft + box, boxTop + box};
  COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
  if (IsRadio(type)) {
    HPEN oldPen = SelectObject(hdc, GetStockPen(BLACK_PEN));
    HBRUSH oldBrush = SelectObject(hdc, GetStockBrush(r.pressed ? GRAY_BRUSH : WHITE_BRUSH));
    Ellipse(hdc, boxRect.left, boxRect.top, boxRect.right, boxRect.bottom);
    if (r.check == BST_CHECKED) {
      SelectObject(hdc, GetStockBrush(BLACK_BRUSH));
      // For a box of 13 the inset is 4, which leaves a dot 5 across; for the smallest box of 6 it
      // is 2, leaving 2.
      int inset = std::max(2, box / 4 + 1);
      Ellipse(hdc, boxRect.left + inset, boxRect.top + inset, boxRect.right - inset,
              boxRect.bottom - inset);
    }
    // The earlier brush and pen go back so that the device context is left as it was found.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
  } else {
    // The face colour marks both an indeterminate box and one being pressed. An indeterminate box
    // gets the cross as well, as the test below is for anything but unchecked.
    FillSolid(hdc, boxRect,
              r.check == BST_INDETERMINATE || r.pressed ? GetSysColor(COLOR_BTNFACE)
                                                        : GetSysColor(COLOR_WINDOW));
    FrameSolid(hdc, boxRect, black);
    if (r.check != BST_UNCHECKED) {
      // The cross of a checked box, corner to corner inside the frame.
      for (int i = 1; i < box - 1; ++i) {
        // The loop stays off the frame: in a box of 13, i runs from 1 to 11 and the two diagonals
        // meet at 6.
        SetPixel(hdc, boxRect.left + i, boxRect.top + i, black);
        SetPixel(hdc, boxRect.right - 1 - i, boxRect.top + i, black);
      }
    }
  }
  std::string text = TextOf(hwnd);
  int gap = box / 2 + 2;
  RECT textRect{leftText ? client.left : boxRect.right + gap, client.top,
                leftText ? boxRect.left - gap : client.right, client.bottom};
  textRect.top = client.top + std::max(0, (client.bottom - client.top - height) / 2);
  textRect.bottom = std::min(client.bottom, textRect.top + height);
  DrawControlText(hdc, text.c_str(), textRect, SS_LEFT, true, false, !IsWindowEnabled(hwnd));
  if (r.focused) {
    std::string shown = StripMnemonic(text, nullptr);
    int width = TextWidthOf(hdc, shown.c_str(), static_cast<int>(shown.size()));
    // The text is left-aligned, so the dotted frame is measured from its left edge and then cut to
    // the client area.
    RECT focus{textRect.left - 1, textRect.top - 1, textRect.left + width + 1, textRect.bottom + 1};
    IntersectRect(&focus, &focus, &client);
    DrawFocusDots(hdc, focus, GetSysColor(COLOR_WINDOWTEXT));
  }
}

void PaintGroupBox(HDC hdc, HWND hwnd, const RECT& client) {
  int height = TextHeightOf(hdc);
  std::string text = TextOf(hwnd);
  RECT frame = client;
  // The top line is lowered by half the text height so that it runs through the middle of the
  // caption.
  frame.top += height / 2;
  FrameSolid(hdc, frame, GetSysColor(COLOR_WINDOWFRAME));
  if (!text.empty()) {
    std::string shown = StripMnemonic(text, nullptr);
    int width = TextWidthOf(hdc, shown.c_str(), static_cast<int>(shown.size()));
    int charWidth = std::max(4, height / 2);
    // The caption starts one charWidth in from the left. The 4 extra pixels leave 2 blank on each
    // side of the text, and a long caption stops 2 short of the right edge.
    RECT textRect{client.left + charWidth, client.top,
                  std::min(client.right - 2, client.left + charWidth + width + 4),
                  client.top + height};
    // Wipes out the piece of frame behind the caption, so it must come after the frame and before
    // the text.
    FillSolid(hdc, textRect, GetSysColor(COLOR_WINDOW));
    textRect.left += 2;
    DrawControlText(hdc, text.c_str(), textRect, SS_LEFT, true, false, !IsWindowEnabled(hwnd));
  }
}

void Paint(HWND hwnd, const ButtonRecord& record) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (hdc == HDC{}) return;
  RECT client;
  GetClientRect(hwnd, &client);
  {
    // The inner block ends before EndPaint, so the font selection is undone while the device
    // context is still valid.
    SelectedFont font(hdc, ControlFont(record));
    DWORD type = TypeOf(hwnd);
    // User and owner-drawn buttons are painted as push buttons here, though IsPush leaves them out
    // and they take no part in moving the default.
    if (IsPush(type) || type == BS_USERBUTTON || type == BS_OWNERDRAW) {
      PaintPush(hdc, hwnd, record, client, type);
    } else if (type == BS_GROUPBOX) {
      PaintGroupBox(hdc, hwnd, client);
    } else {
      PaintCheckOrRadio(hdc, hwnd, record, client, type);
    }
  }
  EndPaint(hwnd, &ps);
}

// Answers WM_GETDLGCODE, by which a dialog tells the current default push button from the others
// and finds radio buttons. A group box reports itself as static.
LRESULT DialogCodeFor(DWORD type) {
  if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (type == BS_GROUPBOX) return DLGC_STATIC;
  return DLGC_BUTTON;
}

// Ends a press without clicking. The two flags are tested separately because Space sets pressed
// without tracking; with neither set, nothing happens.
void EndTracking(HWND hwnd, ButtonRecord& r) {
  if (r.tracking) {
    r.tracking = false;
    // tracking is already false here, so a message caused by the release finds the press over. The
    // capture is left alone if another window has taken it.
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  if (r.pressed) {
    r.pressed = false;
    Redraw(hwnd);
  }
}

// ---- Mouse and keyboard --------------------------------------------------------------------

// A press starts tracking with the mouse captured; a double click on a radio or owner-drawn
// button only tells the parent.
void MousePressed(HWND hwnd, const std::shared_ptr<ButtonRecord>& record, DWORD type,
                  bool doubleClick) {
  if (type == BS_GROUPBOX) return;
  // The other types treat a double click as one more press, so each of two quick clicks counts.
  if (doubleClick && (IsRadio(type) || type == BS_OWNERDRAW)) {
    NotifyParent(hwnd, BN_DOUBLECLICKED);
    return;
  }
  SetFocus(hwnd);
  // SetFocus runs other windows' handlers, which may destroy this button. The shared pointer keeps
  // the record readable, and capture must not be set for a dead window.
  if (!record->alive) return;
  SetCapture(hwnd);
  record->tracking = true;
  record->pressed = true;
  Redraw(hwnd);
}

// While tracking, the button shows pushed in only with the pointer over it.
void MouseMoved(HWND hwnd, ButtonRecord& r, LPARAM lParam) {
  if (!r.tracking) return;
  RECT client;
  GetClientRect(hwnd, &client);
  // The captured mouse can be left of or above the button, so the words are read as signed: 0xFFFB
  // is -5, not 65531.
  POINT pt{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  bool inside = PtInRect(&client, pt) != FALSE;
  if (inside != r.pressed) {
    r.pressed = inside;
    Redraw(hwnd);
  }
}

void MouseReleased(HWND hwnd, const std::shared_ptr<ButtonRecord>& record) {
  if (!record->tracking) return;
  // Read before EndTracking clears it. It is false if the pointer was outside at the last move,
  // and then the release does not click.
  bool clicked = record->pressed;
  EndTracking(hwnd, *record);
  if (clicked) Click(hwnd, record);
}

void CancelMode(HWND hwnd, ButtonRecord& r) {
  EndTracking(hwnd, r);
  // Without this, letting go of Space after the cancel would still click.
  r.spaceDown = false;
}

// Space pushes the button in; false for every other key, which goes on to DefWindowProc.
bool SpacePressed(HWND hwnd, ButtonRecord& r, DWORD type, WPARAM key) {
  // A held key repeats WM_KEYDOWN; the repeats find spaceDown set and change nothing.
  if (key != VK_SPACE || type == BS_GROUPBOX || r.spaceDown) return false;
  r.spaceDown = true;
  r.pressed = true;
  Redraw(hwnd);
  return true;
}

// Space let go after it pushed the button in clicks it.
bool SpaceReleased(HWND hwnd, const std::shared_ptr<ButtonRecord>& record, WPARAM key) {
  if (key != VK_SPACE || !record->spaceDown) return false;
  // Both flags are cleared before Click, since the parent's handler may open another dialog or
  // destroy the button.
  record->spaceDown = false;
  record->pressed = false;
  Redraw(hwnd);
  Click(hwnd, record);
  return true;
}

// Losing the focus ends a press; a push button tells its dialog, which moves the default.
void FocusChanged(HWND hwnd, ButtonRecord& r, DWORD type, bool gained) {
  r.focused = gained;
  if (!gained) {
    r.spaceDown = false;
    // This also lifts a button that Space pushed in, as EndTracking clears pressed even without
    // tracking.
    EndTracking(hwnd, r);
  }
  Redraw(hwnd);
  // Check boxes, radio buttons and the rest stop here; gaining or losing the focus on them does
  // not report to the dialog.
  if (!IsPush(type)) return;
  HWND dlg = DialogOf(hwnd);
  if (dlg != HWND{}) PushButtonFocusChanged(dlg, hwnd, gained);
}

// ---- Text, font, state and style -----------------------------------------------------------

void SetFont(HWND hwnd, ButtonRecord& r, WPARAM font, LPARAM redraw) {
  r.font = static_cast<HFONT>(font);
  if (redraw) Redraw(hwnd);
}

LRESULT SetText(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // The default handler stores the text first, and the repaint then reads it back from the window.
  LRESULT result = DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
  Redraw(hwnd);
  return result;
}

void Enabled(HWND hwnd, ButtonRecord& r, bool enabled) {
  // A button disabled in the middle of a press gives up the capture, so the mouse release no
  // longer clicks.
  if (!enabled) EndTracking(hwnd, r);
  Redraw(hwnd);
}

// A three-state value only for three-state boxes; anything else not 0 is checked.
void SetCheck(HWND hwnd, ButtonRecord& r, DWORD type, WPARAM value) {
  UINT check = static_cast<UINT>(value);
  // For example, 2 sent to a plain check box becomes 1, and so does 5 sent to a three-state box.
  if (check > BST_INDETERMINATE ||
      (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)) {
    check = check ? BST_CHECKED : BST_UNCHECKED;
  }
  // Push buttons and group boxes ignore the value, and an unchanged one causes no repaint. The
  // parent is not told, unlike after a click.
  if ((IsCheck(type) || IsRadio(type)) && r.check != check) {
    r.check = check;
    Redraw(hwnd);
  }
}

// BM_GETSTATE: the check in the low bits, 0x04 pushed in, 0x08 focused.
LRESULT StateBits(const ButtonRecord& r) {
  // A checked button that is pushed in and focused gives 1 + 4 + 8 = 13.
  return r.check | (r.pressed ? 0x04 : 0) | (r.focused ? 0x08 : 0);
}

// Changes only the look: no capture is taken and no click follows.
void SetPressed(HWND hwnd, ButtonRecord& r, bool pressed) {
  if (pressed == r.pressed) return;
  r.pressed = pressed;
  Redraw(hwnd);
}

void SetStyle(HWND hwnd, WPARAM type, LPARAM redraw) {
  auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // Only the type bits are replaced; the other style bits, such as visible and disabled, stay as
  // they are.
  style = (style & ~BS_TYPEMASK) | (static_cast<DWORD>(type) & BS_TYPEMASK);
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
  if (redraw) Redraw(hwnd);
}

}  // namespace

// Checks this button and clears the other auto radio buttons of its group, all through
// BM_SETCHECK, so no BN_CLICKED is sent from here. Its own check comes first, so a button without
// a parent is still checked.
void CheckAutoRadio(HWND hwndButton) {
  HWND parent = GetParent(hwndButton);
  SendMessage(hwndButton, BM_SETCHECK, BST_CHECKED, 0);
  if (parent == HWND{}) return;
  // The other auto radio buttons of the group: from the group's first control to its end.
  HWND w = hwndButton;
  // The walk goes round the group: from B in A, B, C it visits C, then A, and stops on meeting B
  // again. The bound ends it should it never come back to the start.
  for (int guard = 0; guard < kListBoxMaxItems; ++guard) {
    HWND next = GetNextDlgGroupItem(parent, w, FALSE);
    if (next == HWND{} || next == hwndButton) break;
    // Plain radio buttons and other controls in the group keep their state.
    if (ButtonType(next) == static_cast<int>(BS_AUTORADIOBUTTON)) {
      SendMessage(next, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    w = next;
  }
}

LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    // Attached before the default handling, so that messages sent from then on find a record.
    State().Attach(hwnd, std::make_shared<ButtonRecord>());
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  // This shared pointer keeps the record alive until the message is done, even if a handler
  // destroys the window and WM_NCDESTROY detaches it meanwhile.
  auto record = State().Find<ButtonRecord>(hwnd);
  if (!record) return DefWindowProc(hwnd, msg, wParam, lParam);
  DWORD type = TypeOf(hwnd);

  switch (msg) {
    case WM_NCDESTROY: State().Detach(hwnd); return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE: return DialogCodeFor(type);
    case WM_SETFONT: SetFont(hwnd, *record, wParam, lParam); return 0;
    case WM_GETFONT: return static_cast<LRESULT>(record->font);
    case WM_SETTEXT: return SetText(hwnd, wParam, lParam);
    case WM_ENABLE: Enabled(hwnd, *record, wParam != 0); return 0;
    // Reports the background as erased so that the default brush is not used. The painting code
    // fills what it needs, and a group box leaves its inside as it was.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *record); return 0;
    case WM_LBUTTONDOWN: MousePressed(hwnd, record, type, false); return 0;
    case WM_LBUTTONDBLCLK: MousePressed(hwnd, record, type, true); return 0;
    case WM_MOUSEMOVE: MouseMoved(hwnd, *record, lParam); return 0;
    case WM_LBUTTONUP: MouseReleased(hwnd, record); return 0;
    case WM_CANCELMODE: CancelMode(hwnd, *record); return 0;
    case WM_KEYDOWN:
      if (SpacePressed(hwnd, *record, type, wParam)) return 0;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
      if (SpaceReleased(hwnd, record, wParam)) return 0;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS: FocusChanged(hwnd, *record, type, true); return 0;
    case WM_KILLFOCUS: FocusChanged(hwnd, *record, type, false); return 0;
    // Types that cannot be checked answer 0, whatever the record holds.
    case BM_GETCHECK: return IsCheck(type) || IsRadio(type) ? record->check : 0;
    case BM_SETCHECK: SetCheck(hwnd, *record, type, wParam); return 0;
    case BM_GETSTATE: return StateBits(*record);
    case BM_SETSTATE: SetPressed(hwnd, *record, wParam != 0); return 0;
    case BM_SETSTYLE: SetStyle(hwnd, wParam, lParam); return 0;
    case kButtonClickMessage:
      // Clicks at once, without showing the button pushed in; a disabled button ignores the
      // message.
      if (IsWindowEnabled(hwnd)) Click(hwnd, record);
      return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace platform::dialogs
