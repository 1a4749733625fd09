// The dialog manager's keyboard: Tab and Shift+Tab across the tab stops, the arrows within a
// group, Enter for the default button, Esc for IDCANCEL, and the "&" mnemonics of buttons and
// static texts. IsDialogMessage applies them to a message the loop got; everything else it
// translates and dispatches as the loop would.
#include <vector>

#include "platform/dialogs/dialogs_internal.h"
#include "platform/dialogs/text_layout.h"
#include "platform/kernel/kernel.h"

namespace platform::dialogs {
namespace {

std::vector<HWND> ChildrenOf(HWND hDlg) {
  std::vector<HWND> children;
  for (HWND w = GetWindow(hDlg, GW_CHILD); w != HWND{}; w = GetWindow(w, GW_HWNDNEXT)) {
    children.push_back(w);
  }
  return children;
}

DWORD StyleOf(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// The control's own visible and disabled styles decide, not whether the dialog shows yet: the
// first tab stop is found before the dialog is shown.
bool Usable(HWND hwnd) {
  DWORD style = StyleOf(hwnd);
  return (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

// The dialog's direct child that holds hwnd (a combo box for its edit field).
HWND DirectChild(HWND hDlg, HWND hwnd) {
  while (hwnd != HWND{} && GetParent(hwnd) != hDlg) hwnd = GetParent(hwnd);
  return hwnd;
}

int IndexOf(const std::vector<HWND>& list, HWND hwnd) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == hwnd) return static_cast<int>(i);
  }
  return -1;
}

LRESULT DialogCode(HWND hwnd, MSG* msg) {
  return SendMessage(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

bool IsStaticLike(HWND hwnd) {
  return (DialogCode(hwnd, nullptr) & DLGC_STATIC) != 0;
}

void PressDefault(HWND hDlg, HWND focus) {
  int id = 0;
  LRESULT code = focus != HWND{} ? DialogCode(focus, nullptr) : 0;
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    id = GetDlgCtrlID(focus);
  } else {
    auto def = static_cast<DWORD>(SendMessage(hDlg, DM_GETDEFID, 0, 0));
    id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
  }
  HWND button = GetDlgItem(hDlg, id);
  if (button != HWND{} && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(id),
              MAKELPARAM(static_cast<WORD>(button), BN_CLICKED));
}

void PressCancel(HWND hDlg) {
  HWND cancel = GetDlgItem(hDlg, IDCANCEL);
  if (cancel != HWND{} && !IsWindowEnabled(cancel)) return;
  SendMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELPARAM(static_cast<WORD>(cancel), BN_CLICKED));
}

// Arrow keys moved the focus onto a radio button: it is chosen, as a click would choose it.
void FocusByArrow(HWND target) {
  FocusDialogControl(target);
  if (DialogCode(target, nullptr) & DLGC_RADIOBUTTON) {
    SendMessage(target, kButtonClickMessage, 0, 0);
  }
}

// The control whose text marks c as its mnemonic, searched after the focus and round.
bool HandleMnemonic(HWND hDlg, HWND focus, char c) {
  char wanted = AnsiUpper(c);
  if (wanted == '\0' || wanted == ' ') return false;
  std::vector<HWND> children = ChildrenOf(hDlg);
  if (children.empty()) return false;
  int start = IndexOf(children, DirectChild(hDlg, focus));
  int n = static_cast<int>(children.size());
  for (int k = 1; k <= n; ++k) {
    HWND w = children[static_cast<size_t>((start + k + n) % n)];
    if (!Usable(w)) continue;
    std::string cls = ClassNameOf(w);
    if (cls != "BUTTON" && cls != "STATIC") continue;
    if (cls == "STATIC" && ((StyleOf(w) & SS_NOPREFIX) || (StyleOf(w) & SS_TYPEMASK) == SS_ICON)) {
      continue;
    }
    char text[256] = {};
    GetWindowText(w, text, sizeof text);
    if (MnemonicOf(text) != wanted) continue;

    if (IsStaticLike(w)) {
      // A label or group box names the control after it.
      int at = IndexOf(children, w);
      for (int j = 1; j < n; ++j) {
        HWND next = children[static_cast<size_t>((at + j) % n)];
        if (Usable(next) && !IsStaticLike(next)) {
          FocusDialogControl(next);
          return true;
        }
      }
      return true;
    }
    int type = ButtonType(w);
    if (type == static_cast<int>(BS_PUSHBUTTON) || type == static_cast<int>(BS_DEFPUSHBUTTON)) {
      SendMessage(w, kButtonClickMessage, 0, 0);
    } else {
      FocusDialogControl(w);
      SendMessage(w, kButtonClickMessage, 0, 0);
    }
    return true;
  }
  return false;
}

}  // namespace
}  // namespace platform::dialogs

using namespace platform::dialogs;

HWND GetNextDlgTabItem(HWND hDlg, HWND hwndCtl, BOOL bPrevious) {
  std::vector<HWND> children = ChildrenOf(hDlg);
  int n = static_cast<int>(children.size());
  if (n == 0) return HWND{};
  int start = hwndCtl != HWND{} ? IndexOf(children, DirectChild(hDlg, hwndCtl)) : -1;
  for (int k = 1; k <= n; ++k) {
    int i;
    if (start < 0) {
      i = bPrevious ? n - k : k - 1;
    } else {
      i = bPrevious ? (start - k + n * 2) % n : (start + k) % n;
    }
    HWND w = children[static_cast<size_t>(i)];
    if ((StyleOf(w) & WS_TABSTOP) && Usable(w)) return w;
  }
  return hwndCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hwndCtl, BOOL bPrevious) {
  std::vector<HWND> children = ChildrenOf(hDlg);
  int at = IndexOf(children, DirectChild(hDlg, hwndCtl));
  if (at < 0) return HWND{};
  int n = static_cast<int>(children.size());
  // The group runs from the nearest WS_GROUP control at or before hwndCtl up to the control
  // before the next WS_GROUP one.
  int first = at;
  while (first > 0 && (StyleOf(children[static_cast<size_t>(first)]) & WS_GROUP) == 0) --first;
  int last = at;
  while (last + 1 < n && (StyleOf(children[static_cast<size_t>(last + 1)]) & WS_GROUP) == 0) {
    ++last;
  }
  int size = last - first + 1;
  for (int k = 1; k < size; ++k) {
    int offset = bPrevious ? (at - first - k + size * 2) % size : (at - first + k) % size;
    HWND w = children[static_cast<size_t>(first + offset)];
    if (Usable(w)) return w;
  }
  return hwndCtl;
}

BOOL IsDialogMessage(HWND hDlg, MSG* lpMsg) {
  if (lpMsg == nullptr || hDlg == HWND{} || !IsWindow(hDlg)) return FALSE;
  HWND target = lpMsg->hwnd;
  if (target != hDlg && !IsChild(hDlg, target)) return FALSE;

  switch (lpMsg->message) {
    case WM_KEYDOWN: {
      LRESULT code = DialogCode(target, lpMsg);
      if (code & DLGC_WANTALLKEYS) break;
      HWND focus = GetFocus();
      switch (lpMsg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          FocusDialogControl(GetNextDlgTabItem(hDlg, focus, (GetKeyState(VK_SHIFT) & 0x8000) != 0));
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          bool previous = lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP;
          HWND next = GetNextDlgGroupItem(hDlg, focus, previous);
          if (next != HWND{} && next != focus) FocusByArrow(next);
          return TRUE;
        }
        case VK_RETURN: PressDefault(hDlg, focus); return TRUE;
        case VK_ESCAPE: PressCancel(hDlg); return TRUE;
        default: break;
      }
      break;
    }
    case WM_CHAR: {
      LRESULT code = DialogCode(target, lpMsg);
      if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) break;
      auto c = static_cast<char>(lpMsg->wParam);
      if (c == '\t' || c == '\r' || c == 27) return TRUE;
      if (HandleMnemonic(hDlg, GetFocus(), c)) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      if (HandleMnemonic(hDlg, GetFocus(), static_cast<char>(lpMsg->wParam))) return TRUE;
      break;
    default: break;
  }
  TranslateMessage(lpMsg);
  DispatchMessage(lpMsg);
  return TRUE;
}
