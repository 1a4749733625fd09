// The calls that reach a dialog's controls by id: texts, numbers, check states and messages.
#include <charconv>
#include <cstdio>
#include <string>

#include "platform/dialogs/dialogs_internal.h"
#include "platform/kernel/kernel.h"

void SetDlgItemText(HWND hDlg, int id, LPCSTR lpString) {
  HWND item = GetDlgItem(hDlg, id);
  if (item != HWND{})
    SendMessage(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : ""));
}

int GetDlgItemText(HWND hDlg, int id, LPSTR lpString, int nMaxCount) {
  if (lpString == nullptr || nMaxCount <= 0) return 0;
  // Emptied first, so the caller has a valid string even if the control does not exist.
  lpString[0] = '\0';
  HWND item = GetDlgItem(hDlg, id);
  if (item == HWND{}) return 0;
  return static_cast<int>(SendMessage(item, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                      reinterpret_cast<LPARAM>(lpString)));
}

void SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL bSigned) {
  char text[16];
  if (bSigned) {
    // Only the low 16 bits count when signed: 65535 is written as "-1", while the unsigned branch
    // writes "65535".
    std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<int16_t>(value)));
  } else {
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
  }
  SetDlgItemText(hDlg, id, text);
}

// Reads a 16-bit number, with spaces around it allowed. Since 0 is also a valid value, only
// lpTranslated tells it from a failure.
UINT GetDlgItemInt(HWND hDlg, int id, BOOL* lpTranslated, BOOL bSigned) {
  if (lpTranslated) *lpTranslated = FALSE;
  char text[64] = {};
  GetDlgItemText(hDlg, id, text, sizeof text);
  std::string_view s(text);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return 0;
  bool negative = false;
  if (bSigned && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  unsigned long value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be digits: "12a" stops at the "a" and fails. A second sign fails too,
  // because from_chars takes no minus for an unsigned type.
  if (ec != std::errc() || end != s.data() + s.size()) return 0;
  if (bSigned) {
    // The negative side reaches one further: "-32768" passes and "32768" does not.
    if (value > (negative ? 32768UL : 32767UL)) return 0;
    if (lpTranslated) *lpTranslated = TRUE;
    long v = negative ? -static_cast<long>(value) : static_cast<long>(value);
    // The sign is extended, so "-1" comes back as the largest UINT and reads as -1 once cast to
    // int.
    return static_cast<UINT>(static_cast<int16_t>(v));
  }
  if (value > 0xFFFFUL) return 0;
  if (lpTranslated) *lpTranslated = TRUE;
  return static_cast<UINT>(value);
}

LRESULT SendDlgItemMessage(HWND hDlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(hDlg, id);
  // A missing control gives 0, the same as a control that answers 0.
  if (item == HWND{}) return 0;
  return SendMessage(item, msg, wParam, lParam);
}

BOOL CheckDlgButton(HWND hDlg, int id, UINT check) {
  HWND item = GetDlgItem(hDlg, id);
  if (item == HWND{}) return FALSE;
  SendMessage(item, BM_SETCHECK, static_cast<WPARAM>(check), 0);
  return TRUE;
}

// Goes through the dialog's children and sets every one whose id lies in idFirst to idLast, both
// included. With 10, 12 and 11, control 11 is checked and 10 and 12 are cleared. If idCheck is not
// among them, the whole range ends up cleared and the result is FALSE.
BOOL CheckRadioButton(HWND hDlg, int idFirst, int idLast, int idCheck) {
  bool found = false;
  for (HWND w = GetWindow(hDlg, GW_CHILD); w != HWND{}; w = GetWindow(w, GW_HWNDNEXT)) {
    int id = GetDlgCtrlID(w);
    if (id < idFirst || id > idLast) continue;
    SendMessage(w, BM_SETCHECK, id == idCheck ? BST_CHECKED : BST_UNCHECKED, 0);
    found = found || id == idCheck;
  }
  return found ? TRUE : FALSE;
}

UINT IsDlgButtonChecked(HWND hDlg, int id) {
  HWND item = GetDlgItem(hDlg, id);
  // Reads the same as an unchecked button.
  if (item == HWND{}) return 0;
  return static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0));
}
