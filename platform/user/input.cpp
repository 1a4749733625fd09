// Host input into messages, and the key, button and cursor state the API reports.
#include "platform/user/input.h"

#include <algorithm>
#include <array>

#include "platform/gdi/gdi_internal.h"
#include "platform/kernel/ansi.h"
#include "platform/user/hooks.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

struct KeyState {
  std::array<BYTE, 256> down{};     // bit 0x80 down, bit 0x01 toggled
  std::array<bool, 256> pressed{};  // pressed since the last GetAsyncKeyState (physical only)
};

// The host input as the API reports it.
struct HostInput {
  // The two states differ while input waits: physical moves in NotePhysicalInput, logical only
  // when MakeInputMessages or NoteLogicalInput takes the event. GetKeyState reads the first,
  // GetAsyncKeyState the second.
  KeyState logical;   // as of the last input message got
  KeyState physical;  // as the host reports it
  POINT cursorPos;
  bool quitRequested = false;  // the host asked to end once already
};

HostInput& Input() {
  static HostInput input;
  return input;
}

// The 0 for an unknown button is a value Press ignores.
int ButtonVk(int button) {
  switch (button) {
    case 1: return VK_LBUTTON;
    case 2: return VK_RBUTTON;
    case 3: return VK_MBUTTON;
    default: return 0;
  }
}

// The toggle bit flips only on the way from up to down, so auto-repeat leaves it alone. From 0x00
// a press gives 0x81, the release 0x01, the next press 0x80 and its release 0x00.
void Press(KeyState& k, int vk, bool down) {
  if (vk <= 0 || vk > 255) return;
  BYTE& b = k.down[static_cast<size_t>(vk)];
  if (down) {
    if (!(b & 0x80)) b ^= 0x01;
    b |= 0x80;
    k.pressed[static_cast<size_t>(vk)] = true;
  } else {
    b &= static_cast<BYTE>(~0x80);
  }
}

// Brings Shift, Ctrl and Alt in line with the flags the event carries, even when their own key
// events were not seen. Press runs only on a difference, so a held modifier is not marked as
// pressed again by every mouse move.
void ApplyModifiers(KeyState& k, WORD modifiers) {
  auto set = [&k](int vk, bool down) {
    bool isDown = (k.down[static_cast<size_t>(vk)] & 0x80) != 0;
    if (isDown != down) Press(k, vk, down);
  };
  set(VK_SHIFT, (modifiers & kModShift) != 0);
  set(VK_CONTROL, (modifiers & kModCtrl) != 0);
  set(VK_MENU, (modifiers & kModAlt) != 0);
}

// For keys the modifiers are applied last, so the host's flags have the final word on Shift, Ctrl
// and Alt. Events such as text and wheel leave the key state as it is.
void Follow(KeyState& k, const InputEvent& ev) {
  switch (ev.kind) {
    case InputKind::kMouseMove: ApplyModifiers(k, ev.modifiers); break;
    case InputKind::kButtonDown:
    case InputKind::kButtonUp:
      ApplyModifiers(k, ev.modifiers);
      Press(k, ButtonVk(ev.button), ev.kind == InputKind::kButtonDown);
      break;
    case InputKind::kKeyDown:
    case InputKind::kKeyUp:
      Press(k, ev.vk, ev.kind == InputKind::kKeyDown);
      ApplyModifiers(k, ev.modifiers);
      break;
    default: break;
  }
}

// Does not check vk, which must lie in 0..255.
bool Down(const KeyState& k, int vk) {
  return (k.down[static_cast<size_t>(vk)] & 0x80) != 0;
}

// MakeInputMessages has applied the event to the logical state by now, so a button's own bit is
// set in its down message and clear in its up message.
WPARAM MouseKeys() {
  const KeyState& k = Input().logical;
  WPARAM f = 0;
  if (Down(k, VK_LBUTTON)) f |= MK_LBUTTON;
  if (Down(k, VK_RBUTTON)) f |= MK_RBUTTON;
  if (Down(k, VK_MBUTTON)) f |= MK_MBUTTON;
  if (Down(k, VK_SHIFT)) f |= MK_SHIFT;
  if (Down(k, VK_CONTROL)) f |= MK_CONTROL;
  return f;
}

// x goes in the low word and y in the high word, both as signed 16-bit values: x = -5 is stored as
// 0xFFFB, and a reader must sign-extend it to get -5 back.
LPARAM PackPoint(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(x)),
                    static_cast<WORD>(static_cast<int16_t>(y)));
}

void SetArrow() {
  SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));
}

// Finds the target, settles hit test, activation and cursor by sent messages, then fills m for the
// queue. False means there is nothing to queue, though the sent messages may have had their
// effects. Each send can destroy the target, so it is looked up again before further use.
bool MouseMessage(const InputEvent& ev, MSG& m) {
  const InputTargets& s = Targets();
  POINT pt{ev.x, ev.y};
  UINT base = WM_MOUSEMOVE;
  bool down = ev.kind == InputKind::kButtonDown, up = ev.kind == InputKind::kButtonUp;
  if (down || up) {
    switch (ev.button) {
      case 1: base = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
      case 2: base = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
      case 3: base = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
      default: return false;
    }
  }
  HWND target{};
  LRESULT hit = HTCLIENT;
  // With capture the hit test, activation and WM_SETCURSOR are all skipped. hit stays HTCLIENT, so
  // the capturing window gets client messages even for points outside it, with coordinates that
  // may be negative.
  bool captured = s.capture != HWND{} && Find(s.capture);
  if (captured) {
    target = s.capture;
  } else {
    target = WindowAtPoint(pt, true);
    if (target == HWND{}) {
      if (!down && !up) SetArrow();
      return false;
    }
    hit = SendMessage(target, WM_NCHITTEST, 0, PackPoint(pt.x, pt.y));
    if (!Find(target)) return false;
    HWND top = TopLevelOf(target);
    // HTERROR keeps a disabled window from being activated and from getting the mouse message, but
    // WM_SETCURSOR below still reaches it with that code.
    if (!IsWindowEnabled(target) || !IsWindowEnabled(top)) hit = HTERROR;
    if (down && hit != HTERROR && top != s.active) {
      LRESULT r = SendMessage(target, WM_MOUSEACTIVATE, static_cast<WPARAM>(top),
                              MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(base)));
      // MA_NOACTIVATE leaves the activation alone and still delivers the click; MA_ACTIVATEANDEAT
      // activates and swallows it.
      if (r != MA_NOACTIVATE && Find(top)) ActivateWindow(top, WA_CLICKACTIVE);
      if (r == MA_ACTIVATEANDEAT || !Find(target)) return false;
    }
    SendMessage(target, WM_SETCURSOR, static_cast<WPARAM>(target),
                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(base)));
    if (!Find(target)) return false;
  }
  if (hit == HTERROR || hit == HTTRANSPARENT) return false;
  Window* w = Find(target);
  // One offset serves all three buttons, since their messages are spaced alike: down plus 2 is the
  // double click, as 0x201 to 0x203 for the left button and 0x204 to 0x206 for the right.
  bool doubled = down && ev.clicks >= 2;
  m = MSG{};
  m.hwnd = target;
  m.time = static_cast<DWORD>(NowMs());
  m.pt = pt;
  if (hit == HTCLIENT) {
    bool classDoubles = w->cls && (w->cls->style & CS_DBLCLKS);
    // Double clicks reach a client area only when its class asks for them.
    m.message = (doubled && classDoubles) ? base + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN) : base;
    m.wParam = MouseKeys();
    POINT o = ClientOrigin(*w);
    m.lParam = PackPoint(pt.x - o.x, pt.y - o.y);
  } else {
    // Non-client messages run parallel to the client ones, 0x160 lower: WM_LBUTTONDOWN 0x201
    // becomes WM_NCLBUTTONDOWN 0xA1. They carry the hit code in wParam and screen coordinates, and
    // double clicks need no class style.
    UINT nc = base - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
    m.message = doubled ? nc + (WM_NCLBUTTONDBLCLK - WM_NCLBUTTONDOWN) : nc;
    m.wParam = static_cast<WPARAM>(hit);
    m.lParam = PackPoint(pt.x, pt.y);
  }
  return true;
}

bool KeyMessage(const InputEvent& ev, MSG& m) {
  const InputTargets& s = Targets();
  HWND target = s.focus != HWND{} ? s.focus : s.active;
  if (target == HWND{} || !Find(target)) return false;
  // On the release of Alt the logical state already has it up, so alt is false; the separate
  // VK_MENU test below keeps that release a system key.
  bool alt = Down(Input().logical, VK_MENU);
  bool up = ev.kind == InputKind::kKeyUp;
  // System keys: with Alt, F10, the Alt key itself, and every key while nothing has the focus.
  bool sys = alt || ev.vk == VK_F10 || ev.vk == VK_MENU || s.focus == HWND{};
  m = MSG{};
  m.hwnd = target;
  m.message = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
  m.wParam = ev.vk;
  // The low word is a repeat count of 1, bit 29 says Alt is down, and bits 30 and 31 mark a
  // release. A plain key-up thus carries 0xC0000001; the scan code bits stay 0.
  DWORD lp = 1;
  if (alt) lp |= 1u << 29;
  if (up) lp |= (1u << 30) | (1u << 31);
  m.lParam = static_cast<LPARAM>(lp);
  m.time = static_cast<DWORD>(NowMs());
  m.pt = Input().cursorPos;
  return true;
}

// Makes one message per ANSI byte, so a single text event can yield several. Without a focus the
// text goes to the active window as WM_SYSCHAR.
void TextMessages(const InputEvent& ev, std::vector<MSG>& out) {
  const InputTargets& s = Targets();
  HWND target = s.focus != HWND{} ? s.focus : s.active;
  if (target == HWND{} || !Find(target)) return;
  std::string ansi = Utf8ToAnsi(ev.text);
  for (char c : ansi) {
    MSG m;
    m.hwnd = target;
    m.message = s.focus != HWND{} ? WM_CHAR : WM_SYSCHAR;
    // Through BYTE, so that characters from 0x80 up don't turn negative where char is signed.
    m.wParam = static_cast<BYTE>(c);
    m.lParam = 1;
    m.time = static_cast<DWORD>(NowMs());
    m.pt = Input().cursorPos;
    out.push_back(m);
  }
}

// The wheel goes to the window under the pointer (the one a person looks at while turning it),
// not to the focus; a disabled window or one under a modal dialog gets nothing.
bool WheelMessage(const InputEvent& ev, MSG& m) {
  const InputTargets& s = Targets();
  POINT pt{ev.x, ev.y};
  HWND target = s.capture != HWND{} && Find(s.capture) ? s.capture : WindowAtPoint(pt, true);
  if (target == HWND{} || !IsWindowEnabled(target) || !IsWindowEnabled(TopLevelOf(target)))
    return false;
  // Without the clamp a large delta would change direction when cut to 16 bits: 40000 would become
  // -25536. The value sits in the low word of wParam with no key flags, so -120 is passed as
  // 0xFF88.
  int delta = std::clamp(ev.wheelDelta, -0x8000, 0x7FFF);
  m = MSG{};
  m.hwnd = target;
  m.message = WM_MOUSEWHEEL;
  m.wParam = static_cast<WPARAM>(static_cast<WORD>(static_cast<int16_t>(delta)));
  m.lParam = PackPoint(pt.x, pt.y);
  m.time = static_cast<DWORD>(NowMs());
  m.pt = pt;
  return true;
}

// Climbs from the window under the pointer through its parents to the first one that accepts
// files, so a drop on a child can reach its frame. With none the drop is ignored.
void DropFiles(const InputEvent& ev) {
  DropFilesHandler handler = CurrentDropFilesHandler();
  if (!handler) return;
  HWND h = WindowAtPoint(POINT{ev.x, ev.y}, true);
  while (h != HWND{}) {
    Window* w = Find(h);
    if (!w) return;
    if (w->exStyle & WS_EX_ACCEPTFILES) break;
    h = w->parent;
  }
  if (h != HWND{}) handler(h, POINT{ev.x, ev.y}, ev.files);
}

// Works on its own list of handles, because a WM_ACTIVATEAPP handler may create or destroy windows
// during the loop.
void HostFocus(bool in) {
  std::vector<HWND> tops = ChildList(HWND{});
  for (HWND h : tops) {
    if (Find(h)) SendMessage(h, WM_ACTIVATEAPP, in ? TRUE : FALSE, 0);
  }
}

void HostResize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  Surface& screen = gdi::Screen();
  // Read before Resize, as FollowScreenResize needs the old size and the surface no longer has it
  // afterwards.
  int oldWidth = screen.Width(), oldHeight = screen.Height();
  if (oldWidth == width && oldHeight == height) return;
  screen.Resize(width, height);
  FollowScreenResize(oldWidth, oldHeight);
  FitMaximizedWindows();
  RefreshOutstandingDCs();
  RepaintEverything();
}

void HostQuit() {
  HostInput& s = Input();
  // A second request after a refusal ends the loop all the same: the host is going away.
  if (s.quitRequested) {
    if (!QuitPending()) PostQuitMessage(0);
    return;
  }
  // Set before EndSession, so a request that arrives while it still runs already counts as the
  // second.
  s.quitRequested = true;
  EndSession();
}

}  // namespace

void ResetHostInput() {
  Input() = HostInput{};
}

POINT CursorPosition() {
  return Input().cursorPos;
}

// Updates the physical state and, for pointer events, the cursor position; it makes no messages.
void NotePhysicalInput(const InputEvent& ev) {
  HostInput& s = Input();
  if (ev.kind == InputKind::kMouseMove || ev.kind == InputKind::kButtonDown ||
      ev.kind == InputKind::kButtonUp || ev.kind == InputKind::kWheel)
    s.cursorPos = POINT{ev.x, ev.y};
  Follow(s.physical, ev);
}

void NoteLogicalInput(const InputEvent& ev) {
  Follow(Input().logical, ev);
}

// The logical state is updated first, since the message builders read it for button flags and Alt.
// Mouse, key, text and wheel events return messages to queue; drops, host focus, resize and quit
// are carried out at once and return an empty list.
std::vector<MSG> MakeInputMessages(const InputEvent& ev) {
  std::vector<MSG> out;
  MSG m;
  NoteLogicalInput(ev);
  switch (ev.kind) {
    case InputKind::kMouseMove:
    case InputKind::kButtonDown:
    case InputKind::kButtonUp:
      if (MouseMessage(ev, m)) out.push_back(m);
      break;
    case InputKind::kKeyDown:
    case InputKind::kKeyUp:
      if (KeyMessage(ev, m)) out.push_back(m);
      break;
    case InputKind::kText: TextMessages(ev, out); break;
    case InputKind::kDropFiles: DropFiles(ev); break;
    case InputKind::kFocusIn:
    case InputKind::kFocusOut: HostFocus(ev.kind == InputKind::kFocusIn); break;
    case InputKind::kResize: HostResize(ev.width, ev.height); break;
    case InputKind::kQuit: HostQuit(); break;
    case InputKind::kWheel:
      if (WheelMessage(ev, m)) out.push_back(m);
      break;
  }
  return out;
}

}  // namespace platform::user

using namespace platform::user;

namespace {

// The character a US keyboard gives for a key with Shift held or not; 0 for none.
char UsCharacter(int vk, bool shift) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<char>(shift ? vk : vk + ('a' - 'A'));
  // The string is indexed by digit, so Shift+2 picks '@' at index 2.
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<char>('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case 0xBA: return shift ? ':' : ';';
    case 0xBB: return shift ? '+' : '=';
    case 0xBC: return shift ? '<' : ',';
    case 0xBD: return shift ? '_' : '-';
    case 0xBE: return shift ? '>' : '.';
    case 0xBF: return shift ? '?' : '/';
    case 0xC0: return shift ? '~' : '`';
    case 0xDB: return shift ? '{' : '[';
    case 0xDC: return shift ? '|' : '\\';
    case 0xDD: return shift ? '}' : ']';
    case 0xDE: return shift ? '"' : '\'';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: return 0;
  }
}

}  // namespace

// Posts the character as a message of its own and leaves msg unchanged. TRUE means msg was a key
// message, not that a character came of it.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) {
    return (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) ? TRUE : FALSE;
  }
  const KeyState& k = Input().logical;
  int vk = msg->wParam;
  bool shift = Down(k, VK_SHIFT), ctrl = Down(k, VK_CONTROL), alt = Down(k, VK_MENU);
  // Printable characters of plain keys come from the host's text input; what the host does not
  // report as text is made here: control keys, Ctrl combinations and Alt combinations.
  int ch = 0;
  UINT message = WM_CHAR;
  // Alt is tested before Ctrl, so with both held the key gives its plain character as WM_SYSCHAR.
  if (alt) {
    ch = static_cast<BYTE>(UsCharacter(vk, shift));
    message = WM_SYSCHAR;
  } else if (ctrl) {
    // Letters map to 1..26, so Ctrl+C gives 'C' - 'A' + 1 = 3, and the bracket and backslash keys
    // go on from 27.
    if (vk >= 'A' && vk <= 'Z')
      ch = vk - 'A' + 1;
    else if (vk == 0xDB)
      ch = 27;
    else if (vk == 0xDC)
      ch = 28;
    else if (vk == 0xDD)
      ch = 29;
    else if (vk == VK_RETURN)
      ch = 10;
    else if (vk == VK_BACK)
      ch = 127;
  } else {
    if (vk == VK_RETURN)
      ch = '\r';
    else if (vk == VK_ESCAPE)
      ch = 27;
    else if (vk == VK_BACK)
      ch = 8;
    else if (vk == VK_TAB)
      ch = '\t';
  }
  if (ch != 0) {
    // A system key without Alt comes from a window that is active while nothing has the focus;
    // Enter there becomes WM_SYSCHAR.
    if (msg->message == WM_SYSKEYDOWN && !alt) message = WM_SYSCHAR;
    PostMessage(msg->hwnd, message, static_cast<WPARAM>(ch), msg->lParam);
  }
  return TRUE;
}

// The result is negative while the key is down and odd while it is toggled: 0x81 gives -32767,
// 0x01 gives 1.
int GetKeyState(int vk) {
  if (vk <= 0 || vk > 255) return 0;
  BYTE b = Input().logical.down[static_cast<size_t>(vk)];
  int r = b & 0x01;
  if (b & 0x80) r |= static_cast<int16_t>(0x8000);
  return static_cast<int16_t>(r);
}

int GetAsyncKeyState(int vk) {
  if (vk <= 0 || vk > 255) return 0;
  // Pumps first, so a loop that only polls and never gets messages can still see keys change.
  PumpForPolling();
  HostInput& s = Input();
  int r = 0;
  if (s.physical.down[static_cast<size_t>(vk)] & 0x80) r = static_cast<int16_t>(0x8000);
  if (s.physical.pressed[static_cast<size_t>(vk)]) r |= 1;
  // Reading uses up the pressed mark: a key tapped between two calls gives 1 on the next call and
  // 0 after that.
  s.physical.pressed[static_cast<size_t>(vk)] = false;
  return static_cast<int16_t>(r);
}

void GetCursorPos(POINT* p) {
  if (!p) return;
  PumpForPolling();
  *p = Input().cursorPos;
}

// Changes only the stored position. No mouse message is made, and the next pointer event from the
// host overwrites it.
void SetCursorPos(int x, int y) {
  Input().cursorPos = POINT{x, y};
}
