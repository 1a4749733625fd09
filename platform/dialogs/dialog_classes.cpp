// The module's state object, the registration of the dialog class and the control classes,
// and the small helpers every control uses.
#include <cstring>

#include "platform/dialogs/dialogs_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"

namespace platform::dialogs {

// Constructed on the first call, so it is ready for whoever asks first, whatever the order in
// which static objects are initialised.
DialogsState& State() {
  static DialogsState state;
  return state;
}

namespace {

void Register(LPCSTR name, WNDPROC proc, UINT style, HCURSOR cursor, int background) {
  WNDCLASS existing;
  // A name already registered is left as it is, which lets RegisterDialogClasses run before every
  // dialog.
  if (GetClassInfo(HINSTANCE{}, name, &existing)) return;
  WNDCLASS wc;
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hCursor = cursor;
  // A class brush may be a system colour index plus one, because 0 means no brush. COLOR_WINDOW,
  // index 5, is stored as 6; -1 leaves the brush out.
  wc.hbrBackground = background < 0 ? HBRUSH{} : static_cast<HBRUSH>(background + 1);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

}  // namespace

void NotifyParent(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (parent == HWND{}) return;
  auto id = static_cast<WPARAM>(GetDlgCtrlID(hwnd));
  SendMessage(parent, WM_COMMAND, id, MAKELPARAM(static_cast<WORD>(hwnd), code));
}

HFONT ControlFont(const WindowRecord& record) {
  return record.font != HFONT{} ? record.font : GetStockFont(SYSTEM_FONT);
}

std::string ClassNameOf(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  // Upper case lets callers compare with names such as "BUTTON" however the class name was
  // written.
  AnsiUpper(name);
  return name;
}

// Finds the nearest dialog around a control, at any depth. Each window is tested before its style,
// so a popup dialog is found, but the climb does not go on to its owner.
HWND DialogOf(HWND hwnd) {
  for (HWND w = GetParent(hwnd); w != HWND{}; w = GetParent(w)) {
    if (State().Find<DialogRecord>(w)) return w;
    if ((GetWindowLong(w, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return HWND{};
}

int ButtonType(HWND hwnd) {
  // -1 matches no button style, so callers may pass the result of GetDlgItem unchecked.
  if (hwnd == HWND{} || ClassNameOf(hwnd) != "BUTTON") return -1;
  return static_cast<int>(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK);
}

}  // namespace platform::dialogs

namespace platform {

void RegisterDialogClasses() {
  using namespace dialogs;
  HCURSOR arrow = LoadCursor(HINSTANCE{}, IDC_ARROW);
  HCURSOR ibeam = LoadCursor(HINSTANCE{}, IDC_IBEAM);
  Register(kDialogClassName, DialogWndProc, CS_DBLCLKS | CS_SAVEBITS, arrow, COLOR_WINDOW);
  Register("BUTTON", ButtonWndProc, CS_DBLCLKS | CS_PARENTDC, arrow, -1);
  Register("EDIT", EditWndProc, CS_DBLCLKS, ibeam, -1);
  Register("STATIC", StaticWndProc, CS_PARENTDC, arrow, -1);
  Register("LISTBOX", ListBoxWndProc, CS_DBLCLKS, arrow, -1);
  Register("COMBOBOX", ComboBoxWndProc, CS_DBLCLKS, arrow, -1);
  Register(kComboListClassName, ListBoxWndProc, CS_DBLCLKS | CS_SAVEBITS, arrow, -1);
  Register("SCROLLBAR", ScrollBarWndProc, CS_DBLCLKS, arrow, -1);
}

void ResetDialogsForTests() {
  dialogs::State().Clear();
}

}  // namespace platform
