// Making dialogs from templates, the modal loop of DialogBox, EndDialog, and the dialog class's
// window procedure with its default handling (DefDlgProc).
#include <algorithm>

#include "platform/dialogs/control_paint.h"
#include "platform/dialogs/dialog_units.h"
#include "platform/dialogs/dialogs_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/menus/menus.h"
#include "platform/menus/menus_internal.h"
#include "platform/user/resources.h"
#include "platform/user/user_internal.h"

namespace platform::dialogs {
namespace {

// Handed to the dialog window through CreateWindowEx's lpParam, so the record is attached
// before the first message reaches the procedure.
struct CreationInfo {
  std::shared_ptr<DialogRecord> record;
};

// Climbs from a child control to the window that can own a popup. The climb ends at the first
// window without WS_CHILD, or at null when the chain runs out, so a null argument comes back as
// null.
HWND TopLevelOf(HWND hwnd) {
  while (hwnd != HWND{} && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0) {
    hwnd = GetParent(hwnd);
  }
  return hwnd;
}

// Moves and sizes the dialog so that its client area is exactly width x height at the
// template's place, kept on the screen.
void PlaceDialog(HWND hDlg, int x, int y, int width, int height) {
  RECT window, client;
  GetWindowRect(hDlg, &window);
  GetClientRect(hDlg, &client);
  // The window was created with the client size as its outer size, so the frame's thickness is
  // measured here and added on. An outer 200 x 100 with a client of 194 x 74 gives frameX 6 and
  // frameY 26, and the final window is 206 x 126.
  int frameX = (window.right - window.left) - (client.right - client.left);
  int frameY = (window.bottom - window.top) - (client.bottom - client.top);
  int w = width + std::max(0, frameX);
  int h = height + std::max(0, frameY);
  int screenW = GetSystemMetrics(SM_CXSCREEN);
  int screenH = GetSystemMetrics(SM_CYSCREEN);
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. On a
  // screen 640 wide, a window of 206 asked for at 500 lands at 434; one of 700 gets the bound 0
  // and starts at the left edge.
  x = std::clamp(x, 0, std::max(0, screenW - w));
  y = std::clamp(y, 0, std::max(0, screenH - h));
  SetWindowPos(hDlg, HWND{}, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A dialog can only be moved and closed: its system menu keeps Move and Close.
void TrimSystemMenu(HWND hDlg) {
  static constexpr WPARAM kLeftOut[] = {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_TASKLIST};
  platform::menus::GetSystemMenuWithout(hDlg, kLeftOut);
}

// Makes the controls in template order and stops at the first that fails. The ones already made
// stay children of hDlg, so the caller clears up by destroying the dialog.
bool CreateControls(HWND hDlg, HINSTANCE hInstance, const DialogTemplate& tmpl,
                    DialogRecord& record) {
  for (const DialogItemTemplate& item : tmpl.items) {
    RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
    DialogUnitsToPixels(record.baseX, record.baseY, r);
    // WS_CHILD and WS_POPUP exclude each other, so a popup bit in the template is dropped.
    DWORD style = (item.style | WS_CHILD | WS_VISIBLE) & ~WS_POPUP;
    LPCSTR className = item.className ? item.className : "STATIC";
    // For a child window the menu argument carries the control id. It is cut to 16 bits, so the
    // template's -1 becomes 65535.
    auto id = static_cast<HMENU>(static_cast<WORD>(item.id));
    HWND hwnd = CreateWindowEx(0, className, item.text ? item.text : "", style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, hDlg, id, hInstance, nullptr);
    if (hwnd == HWND{}) return false;
    KeepCreationOrder(hwnd);
    SendMessage(hwnd, WM_SETFONT, static_cast<WPARAM>(ControlFont(record)), FALSE);
    // The first default push button of the template wins, because defId 0 stands for "none yet".
    // Class names compare without regard to case, as window classes do.
    if (record.defId == 0 && lstrcmpi(className, "BUTTON") == 0 &&
        (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      record.defId = item.id;
    }
  }
  return true;
}

}  // namespace

// The keyboard code walks the children from GW_CHILD through GW_HWNDNEXT. Putting each new control
// at the bottom places it after its earlier siblings, so Tab, the arrows and the mnemonics follow
// the order of the template.
void KeepCreationOrder(HWND hwndCtl) {
  SetWindowPos(hwndCtl, HWND_BOTTOM, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// Focus to a control as the dialog manager gives it: an edit control gets all its text
// selected, as when the user tabs into it.
void FocusDialogControl(HWND hwndCtl) {
  // Callers pass the result of a tab search straight in, and that is null when the dialog has no
  // usable tab stop.
  if (hwndCtl == HWND{}) return;
  SetFocus(hwndCtl);
  if (SendMessage(hwndCtl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessage(hwndCtl, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  }
}

// Builds the dialog in a fixed order: record and font, hidden window, final placing, WM_SETFONT,
// controls, WM_INITDIALOG, focus, and showing last. The procedure therefore finds all controls in
// place at WM_INITDIALOG, and nothing appears half built. Returns null when the template is null,
// when creation fails, or when the procedure destroys the dialog during WM_INITDIALOG.
HWND CreateDialogFromTemplate(HINSTANCE hInstance, const DialogTemplate* tmpl, HWND hwndOwner,
                              DLGPROC proc, LPARAM param, bool modal) {
  if (tmpl == nullptr) return HWND{};
  RegisterDialogClasses();
  // The owner may be given as a control inside a window; the top-level window around it is the one
  // a modal loop has to disable.
  HWND owner = TopLevelOf(hwndOwner);

  auto record = std::make_shared<DialogRecord>();
  record->proc = nullptr;  // the procedure sees messages from WM_SETFONT on, as in Windows
  record->initParam = param;
  record->modal = modal;
  record->owner = owner;
  if (tmpl->fontName != nullptr && tmpl->fontName[0] != '\0') {
    // A dialog made again and again (a progress dialog per file) finds its font and base
    // units made already; the font stays for the run, as the fonts of a resource do.
    auto& fonts = State().templateFonts;
    auto it = std::find_if(fonts.begin(), fonts.end(), [&](const DialogsState::TemplateFont& f) {
      return f.pointSize == tmpl->pointSize && f.face == tmpl->fontName;
    });
    if (it == fonts.end()) {
      DialogsState::TemplateFont made{tmpl->fontName, tmpl->pointSize,
                                      CreateDialogFont(tmpl->fontName, tmpl->pointSize), 0, 0};
      // A font that could not be made is not stored. The dialog falls back to the system font
      // below, and the next dialog with this face and size tries again.
      if (made.font != HFONT{}) {
        MeasureBaseUnits(made.font, &made.baseX, &made.baseY);
        it = fonts.insert(fonts.end(), made);
      }
    }
    // Either the entry found or the one just inserted. The handle is shared with other dialogs
    // through the list, so ownsFont is not set here and closing this dialog leaves the font alone.
    if (it != fonts.end()) {
      record->font = it->font;
      record->baseX = it->baseX;
      record->baseY = it->baseY;
    }
  }
  // Reached when the template names no font or its font failed; record->font stays null and
  // ControlFont supplies the system font to measure.
  if (record->font == HFONT{})
    MeasureBaseUnits(ControlFont(*record), &record->baseX, &record->baseY);

  RECT frame{tmpl->x, tmpl->y, tmpl->x + tmpl->cx, tmpl->y + tmpl->cy};
  DialogUnitsToPixels(record->baseX, record->baseY, frame);
  POINT origin{frame.left, frame.top};
  // Template positions count from the owner's client area. Without an owner, or with DS_ABSALIGN,
  // they are screen positions already.
  if (owner != HWND{} && (tmpl->style & DS_ABSALIGN) == 0) ClientToScreen(owner, &origin);

  // No WS_CLIPCHILDREN unless the template asks: the dialog paints its background under its
  // controls, which is what shows inside a group box (it draws only its frame and caption).
  DWORD style = (tmpl->style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
  DWORD exStyle = (tmpl->style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
  // Lives on this stack frame, which is enough because WM_NCCREATE reads it while CreateWindowEx
  // is still running.
  CreationInfo info{record};
  HWND hDlg = CreateWindowEx(exStyle, kDialogClassName, tmpl->caption ? tmpl->caption : "", style,
                             origin.x, origin.y, frame.right - frame.left, frame.bottom - frame.top,
                             owner, HMENU{}, hInstance, &info);
  if (hDlg == HWND{}) {
    // DialogWndProc clears ownsFont in the same shared record when it deletes the font at
    // WM_NCDESTROY, so a window that got that far before failing does not have its font deleted
    // twice.
    if (record->ownsFont) DeleteObject(record->font);
    return HWND{};
  }
  PlaceDialog(hDlg, origin.x, origin.y, frame.right - frame.left, frame.bottom - frame.top);
  if (style & WS_SYSMENU) TrimSystemMenu(hDlg);

  // Set only now, so the messages sent during creation and placing went to DefDlgProc alone.
  record->proc = proc;
  if (record->font != HFONT{}) {
    // Goes through the procedure first; if it leaves the message unhandled, DefDlgProc stores the
    // font in the record, where CreateControls picks it up.
    SendMessage(hDlg, WM_SETFONT, static_cast<WPARAM>(record->font), FALSE);
  }
  if (!CreateControls(hDlg, hInstance, *tmpl, *record)) {
    // WM_NCDESTROY then releases an owned font and detaches the record, so nothing is freed here.
    DestroyWindow(hDlg);
    return HWND{};
  }

  HWND first = GetNextDlgTabItem(hDlg, HWND{}, FALSE);
  // A nonzero answer asks for the focus to go to the first tab stop; zero means the procedure has
  // dealt with the focus.
  LRESULT setFocus = SendMessage(hDlg, WM_INITDIALOG, static_cast<WPARAM>(first), param);
  // The procedure may have destroyed its own dialog. The local shared_ptr keeps the record
  // readable even then.
  if (!record->alive || !IsWindow(hDlg)) return HWND{};
  if (setFocus && first != HWND{}) {
    record->lastFocus = first;
    FocusDialogControl(first);
  } else if (HWND focus = GetFocus(); focus != HWND{} && IsChild(hDlg, focus)) {
    record->lastFocus = focus;  // the procedure chose the focus itself
  }
  // WS_VISIBLE was taken out of the creation style, so this is where the dialog first shows. A
  // modal dialog shows regardless of the template's bit; one that called EndDialog during
  // WM_INITDIALOG is not shown at all.
  if (!record->ended && (modal || (tmpl->style & WS_VISIBLE) != 0)) {
    ShowWindow(hDlg, SW_SHOWNORMAL);
    UpdateWindow(hDlg);
  }
  return hDlg;
}

// Runs messages until EndDialog sets ended, the window dies or WM_QUIT arrives, then destroys the
// dialog and gives back the result. If ended was set during WM_INITDIALOG, the loop body does not
// run.
int RunModalDialog(HWND hDlg) {
  auto record = State().Find<DialogRecord>(hDlg);
  if (!record) return -1;
  HWND owner = record->owner;
  bool ownerWasDisabled = true;
  // EnableWindow returns nonzero when the window was disabled before. With nested dialogs, an
  // owner that somebody else disabled must stay disabled when this one closes.
  if (owner != HWND{}) ownerWasDisabled = EnableWindow(owner, FALSE) != FALSE;

  bool quit = false;
  WPARAM quitCode = 0;
  while (record->alive && !record->ended) {
    MSG msg;
    // Zero means WM_QUIT, which has now been taken off the queue; its exit code is kept so it can
    // be posted again below.
    if (!GetMessage(&msg, HWND{}, 0, 0)) {
      quit = true;
      quitCode = msg.wParam;
      break;
    }
    // FALSE comes back for messages to windows outside the dialog. They are dispatched here, so
    // the program's other windows go on painting and working.
    if (!IsDialogMessage(hDlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  int result = quit ? 0 : record->result;
  // The owner is enabled before the dialog is destroyed: a disabled window cannot take the
  // activation, which would otherwise pass to some other window.
  if (owner != HWND{} && !ownerWasDisabled) EnableWindow(owner, TRUE);
  if (record->alive && IsWindow(hDlg)) DestroyWindow(hDlg);
  if (owner != HWND{} && IsWindow(owner) && !ownerWasDisabled) SetActiveWindow(owner);
  // The session is ending: the program's own loop must see the quit as well.
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
  return result;
}

// Gives null for an unknown name or for an entry too small to hold a DialogTemplate. The create
// calls accept that null and report failure.
const DialogTemplate* FindDialogTemplate(HINSTANCE hInstance, LPCSTR name) {
  const ResourceEntry* entry = user::FindResourceEntry(hInstance, ResourceType::kDialog, name);
  if (entry == nullptr || entry->data == nullptr || entry->size < sizeof(DialogTemplate)) {
    return nullptr;
  }
  return static_cast<const DialogTemplate*>(entry->data);
}

// ---- The dialog class ------------------------------------------------------------------------

namespace {

HWND FirstFocusable(HWND hDlg) {
  return GetNextDlgTabItem(hDlg, HWND{}, FALSE);
}

// Puts the focus back on the remembered control, or on the first tab stop if that control is gone,
// disabled, hidden or no longer in this dialog. The control's own WS_VISIBLE bit is tested, so
// this also works while the dialog itself is not yet shown.
void RestoreFocus(HWND hDlg, DialogRecord& record) {
  HWND target = record.lastFocus;
  bool usable = target != HWND{} && IsWindow(target) && IsChild(hDlg, target) &&
                IsWindowEnabled(target) && (GetWindowLong(target, GWL_STYLE) & WS_VISIBLE) != 0;
  if (usable) {
    // Plain SetFocus here: an edit control returned to keeps its selection instead of having all
    // its text selected.
    SetFocus(target);
    return;
  }
  target = FirstFocusable(hDlg);
  if (target != HWND{}) {
    record.lastFocus = target;
    FocusDialogControl(target);
  }
}

// Moves both the stored id and the default look. Going from 1 to 2, button 1 turns from
// BS_DEFPUSHBUTTON to BS_PUSHBUTTON and button 2 the other way. ButtonType is -1 for a missing
// control or another class, so the id is stored even when no button can show it.
void SetDefaultId(HWND hDlg, DialogRecord& record, int id) {
  if (record.defId != 0 && record.defId != id) {
    HWND old = GetDlgItem(hDlg, record.defId);
    if (ButtonType(old) == static_cast<int>(BS_DEFPUSHBUTTON)) {
      SendMessage(old, BM_SETSTYLE, static_cast<WPARAM>(BS_PUSHBUTTON), TRUE);
    }
  }
  record.defId = id;
  HWND now = GetDlgItem(hDlg, id);
  if (ButtonType(now) == static_cast<int>(BS_PUSHBUTTON)) {
    SendMessage(now, BM_SETSTYLE, static_cast<WPARAM>(BS_DEFPUSHBUTTON), TRUE);
  }
}

// The dialog's face: the window colour.
LRESULT EraseBackground(HWND hDlg, HDC hdc) {
  RECT client;
  GetClientRect(hDlg, &client);
  FillSolid(hdc, client, GetSysColor(COLOR_WINDOW));
  // Nonzero tells the sender that the background has been erased.
  return 1;
}

// Going inactive, the dialog remembers which control had the focus; coming back it gives the
// focus back to it (or to the first control that can take it).
void Activated(HWND hDlg, DialogRecord& record, bool active) {
  HWND focus = GetFocus();
  bool inside = focus != HWND{} && IsChild(hDlg, focus);
  if (!active) {
    // With the focus already outside the dialog, the control remembered earlier is kept.
    if (inside) record.lastFocus = focus;
  } else if (!inside) {
    RestoreFocus(hDlg, record);
  }
}

// Closing a dialog is pressing its Cancel button, unless the button is there and disabled.
void CloseAsCancel(HWND hDlg) {
  HWND cancel = GetDlgItem(hDlg, IDCANCEL);
  if (cancel != HWND{} && !IsWindowEnabled(cancel)) return;
  // Posted, not sent, so WM_CLOSE has returned before the procedure acts on the command. Without a
  // Cancel button the command still goes out, with a control handle of 0.
  PostMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELPARAM(static_cast<WORD>(cancel), BN_CLICKED));
}

// WM_NEXTDLGCTL: lParam's low word set, wParam is the control; else wParam 0 is the next
// control in tab order after the focus, not 0 the previous one.
void FocusNextControl(HWND hDlg, WPARAM wParam, LPARAM lParam) {
  HWND target;
  if (LOWORD(static_cast<DWORD>(lParam)) != 0) {
    target = static_cast<HWND>(wParam);
  } else {
    HWND focus = GetFocus();
    // A focus outside the dialog counts as none, so the search begins at the first control, or at
    // the last when going back.
    if (focus == HWND{} || !IsChild(hDlg, focus)) focus = HWND{};
    target = GetNextDlgTabItem(hDlg, focus, wParam != 0);
  }
  FocusDialogControl(target);
}

// Messages whose answer is the procedure's own return value, not a message result.
bool AnswersWithProcResult(UINT msg) {
  return msg == WM_INITDIALOG || msg == WM_CTLCOLOR || msg == WM_COMPAREITEM ||
         msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON;
}

}  // namespace

// Lends the default look to whichever push button has the focus, without touching defId. With OK
// as defId and the focus moving to Help, OK turns plain and Help gets the default frame; when the
// focus goes on to an edit control, Help turns plain and OK gets its frame back.
void PushButtonFocusChanged(HWND hDlg, HWND hwndButton, bool gotFocus) {
  auto record = State().Find<DialogRecord>(hDlg);
  if (!record) return;
  int id = GetDlgCtrlID(hwndButton);
  HWND defButton = record->defId != 0 ? GetDlgItem(hDlg, record->defId) : HWND{};
  if (gotFocus) {
    if (defButton != HWND{} && defButton != hwndButton &&
        ButtonType(defButton) == static_cast<int>(BS_DEFPUSHBUTTON)) {
      SendMessage(defButton, BM_SETSTYLE, static_cast<WPARAM>(BS_PUSHBUTTON), TRUE);
    }
    if (ButtonType(hwndButton) == static_cast<int>(BS_PUSHBUTTON)) {
      SendMessage(hwndButton, BM_SETSTYLE, static_cast<WPARAM>(BS_DEFPUSHBUTTON), TRUE);
    }
  } else {
    // The real default button keeps its look when it loses the focus.
    if (id != record->defId && ButtonType(hwndButton) == static_cast<int>(BS_DEFPUSHBUTTON)) {
      SendMessage(hwndButton, BM_SETSTYLE, static_cast<WPARAM>(BS_PUSHBUTTON), TRUE);
    }
    if (defButton != HWND{} && ButtonType(defButton) == static_cast<int>(BS_PUSHBUTTON)) {
      SendMessage(defButton, BM_SETSTYLE, static_cast<WPARAM>(BS_DEFPUSHBUTTON), TRUE);
    }
  }
}

void DialogBaseUnits(HWND hDlg, int* baseX, int* baseY) {
  auto record = State().Find<DialogRecord>(hDlg);
  if (record) {
    *baseX = record->baseX;
    *baseY = record->baseY;
    return;
  }
  // No record means hDlg is not a dialog of this class; the system's units come packed, x in the
  // low word and y in the high word.
  LONG units = GetDialogBaseUnits();
  *baseX = LOWORD(static_cast<DWORD>(units));
  *baseY = HIWORD(static_cast<DWORD>(units));
}

LRESULT DialogWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The record has to be attached before anything looks it up. A window of this class created
  // without parameters gets no record, and DefDlgProc then hands its messages to DefWindowProc.
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
    if (cs != nullptr && cs->lpCreateParams != nullptr) {
      State().Attach(hwnd, static_cast<CreationInfo*>(cs->lpCreateParams)->record);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  auto record = State().Find<DialogRecord>(hwnd);
  if (msg == WM_NCDESTROY) {
    if (record) {
      // The procedure gets this last message while the record can still be found by handle;
      // detaching comes after it and after the font.
      if (record->proc) record->proc(hwnd, msg, wParam, lParam);
      if (record->ownsFont) DeleteObject(record->font);
      record->ownsFont = false;
      State().Detach(hwnd);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  if (record && record->proc) {
    BOOL handled = record->proc(hwnd, msg, wParam, lParam);
    if (AnswersWithProcResult(msg)) {
      // A zero answer falls through to the default handling, for instance for WM_CTLCOLOR.
      // WM_INITDIALOG is the exception, since its FALSE is an answer the creating code reads.
      if (handled || msg == WM_INITDIALOG) return handled;
    } else if (handled) {
      // The procedure's TRUE only says that it handled the message, so the sender gets 0.
      return 0;
    }
  }
  return DefDlgProc(hwnd, msg, wParam, lParam);
}

}  // namespace platform::dialogs

using namespace platform::dialogs;

LRESULT DefDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto record = State().Find<DialogRecord>(hDlg);
  if (!record) return DefWindowProc(hDlg, msg, wParam, lParam);
  switch (msg) {
    case WM_ERASEBKGND: return EraseBackground(hDlg, static_cast<HDC>(wParam));
    case WM_ACTIVATE: Activated(hDlg, *record, LOWORD(wParam) != WA_INACTIVE); return 0;
    case WM_SETFOCUS: RestoreFocus(hDlg, *record); return 0;
    case WM_CLOSE: CloseAsCancel(hDlg); return 0;
    case DM_GETDEFID:
      // The flag in the high word tells a real id from none; on a plain 0, the Enter key falls
      // back to IDOK.
      return record->defId != 0 ? MAKELONG(static_cast<WORD>(record->defId), DC_HASDEFID) : 0;
    case DM_SETDEFID: SetDefaultId(hDlg, *record, wParam); return TRUE;
    case WM_NEXTDLGCTL: FocusNextControl(hDlg, wParam, lParam); return 0;
    // Only the handle is stored; baseX and baseY keep the values measured at creation.
    case WM_SETFONT: record->font = static_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return static_cast<LRESULT>(record->font);
    case WM_SHOWWINDOW:
      // Takes the focus only on being shown and when no window has it, so a focus set elsewhere is
      // not pulled away.
      if (wParam && GetFocus() == HWND{}) RestoreFocus(hDlg, *record);
      return DefWindowProc(hDlg, msg, wParam, lParam);
    default: return DefWindowProc(hDlg, msg, wParam, lParam);
  }
}

HWND CreateDialogIndirectParam(HINSTANCE hInstance, const DialogTemplate* lpTemplate,
                               HWND hwndOwner, DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  return CreateDialogFromTemplate(hInstance, lpTemplate, hwndOwner, lpDialogFunc, dwInitParam,
                                  false);
}

HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hwndOwner,
                       DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  return CreateDialogIndirectParam(hInstance, FindDialogTemplate(hInstance, lpTemplateName),
                                   hwndOwner, lpDialogFunc, dwInitParam);
}

HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hwndOwner,
                  DLGPROC lpDialogFunc) {
  return CreateDialogParam(hInstance, lpTemplateName, hwndOwner, lpDialogFunc, 0);
}

// Returns -1 if no dialog came into being, otherwise the value given to EndDialog, or 0 when
// WM_QUIT ended the loop. The owner is disabled only in RunModalDialog, after WM_INITDIALOG has
// been handled.
int DialogBoxIndirectParam(HINSTANCE hInstance, const DialogTemplate* lpTemplate, HWND hwndOwner,
                           DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  if (lpTemplate == nullptr) return -1;
  HWND hDlg =
      CreateDialogFromTemplate(hInstance, lpTemplate, hwndOwner, lpDialogFunc, dwInitParam, true);
  if (hDlg == HWND{}) return -1;
  return RunModalDialog(hDlg);
}

int DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hwndOwner, DLGPROC lpDialogFunc,
                   LPARAM dwInitParam) {
  return DialogBoxIndirectParam(hInstance, FindDialogTemplate(hInstance, lpTemplateName), hwndOwner,
                                lpDialogFunc, dwInitParam);
}

int DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hwndOwner, DLGPROC lpDialogFunc) {
  return DialogBoxParam(hInstance, lpTemplateName, hwndOwner, lpDialogFunc, 0);
}

// Does not destroy the window, so the procedure can go on using hDlg after the call. A modal
// dialog is destroyed by RunModalDialog once it sees ended; a modeless one is only hidden.
void EndDialog(HWND hDlg, int result) {
  auto record = State().Find<DialogRecord>(hDlg);
  if (!record) return;
  record->result = result;
  record->ended = true;
  if (record->modal) {
    // Wakes the modal loop should it be waiting for a message.
    PostMessage(hDlg, WM_NULL, 0, 0);
  } else {
    ShowWindow(hDlg, SW_HIDE);
  }
}

void MapDialogRect(HWND hDlg, RECT* lpRect) {
  if (lpRect == nullptr) return;
  int baseX = 8, baseY = 16;
  DialogBaseUnits(hDlg, &baseX, &baseY);
  DialogUnitsToPixels(baseX, baseY, *lpRect);
}
