// Dialogs, the standard controls and message boxes as a 16-bit Windows program uses them.
//
// A dialog is a popup window of the dialog class made from a template (dialog_template.h),
// found in the resource table by name or number. Its dialog procedure answers TRUE for a
// message it handled and FALSE for one the dialog manager should handle (the DefDlgProc
// behaviour: focus, the default button, WM_CLOSE as IDCANCEL). DialogBox runs the dialog
// modally in a message loop of its own with the owner disabled; CreateDialog makes a modeless
// one, whose keys the program routes through IsDialogMessage.
//
// The controls are window classes registered with USER: "BUTTON", "EDIT" (single line),
// "STATIC", "LISTBOX", "COMBOBOX" and "SCROLLBAR". They notify their parent with WM_COMMAND,
// wParam the control's id and lParam MAKELONG(hwndControl, notification code).
//
// MessageBox first asks the backend for a scripted answer; only without one it shows the box,
// a dialog made by the same code as every other. Every box goes to the trace with its answer.
//
// Results are those of the API (0, -1, LB_ERR...); nothing here throws.
#pragma once

#include "platform/dialogs/dialog_template.h"
#include "platform/types.h"
#include "platform/user/user.h"

// ---- Dialog styles and messages ------------------------------------------------------------

constexpr DWORD DS_ABSALIGN = 0x01L;
constexpr DWORD DS_SYSMODAL = 0x02L;
constexpr DWORD DS_LOCALEDIT = 0x20L;
constexpr DWORD DS_SETFONT = 0x40L;  // implied by a template with a font name
constexpr DWORD DS_MODALFRAME = 0x80L;
constexpr DWORD DS_NOIDLEMSG = 0x100L;

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;  // high word of DM_GETDEFID's answer when there is one

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// The dialog class, for FindWindow and GetClassName.
inline constexpr char kDialogClassName[] = "#32770";

// ---- Buttons -------------------------------------------------------------------------------

constexpr DWORD BS_PUSHBUTTON = 0x00L;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01L;
constexpr DWORD BS_CHECKBOX = 0x02L;
constexpr DWORD BS_AUTOCHECKBOX = 0x03L;
constexpr DWORD BS_RADIOBUTTON = 0x04L;
constexpr DWORD BS_3STATE = 0x05L;
constexpr DWORD BS_AUTO3STATE = 0x06L;
constexpr DWORD BS_GROUPBOX = 0x07L;
constexpr DWORD BS_USERBUTTON = 0x08L;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09L;
constexpr DWORD BS_OWNERDRAW = 0x0BL;
constexpr DWORD BS_LEFTTEXT = 0x20L;
constexpr DWORD BS_TYPEMASK = 0x0FL;

constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;
constexpr UINT BM_GETSTATE = WM_USER + 2;  // check state | 0x04 pushed | 0x08 focused
constexpr UINT BM_SETSTATE = WM_USER + 3;  // wParam TRUE: shown pushed
constexpr UINT BM_SETSTYLE = WM_USER + 4;  // wParam the new BS_ type, lParam TRUE redraws

constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_PAINT = 1;
constexpr WORD BN_HILITE = 2;
constexpr WORD BN_UNHILITE = 3;
constexpr WORD BN_DISABLE = 4;
constexpr WORD BN_DOUBLECLICKED = 5;

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;

// ---- Edit controls -------------------------------------------------------------------------

constexpr DWORD ES_LEFT = 0x0000L;
constexpr DWORD ES_CENTER = 0x0001L;
constexpr DWORD ES_RIGHT = 0x0002L;
constexpr DWORD ES_MULTILINE = 0x0004L;  // not supported: the control stays single-line
constexpr DWORD ES_UPPERCASE = 0x0008L;
constexpr DWORD ES_LOWERCASE = 0x0010L;
constexpr DWORD ES_PASSWORD = 0x0020L;
constexpr DWORD ES_AUTOVSCROLL = 0x0040L;
constexpr DWORD ES_AUTOHSCROLL = 0x0080L;
constexpr DWORD ES_NOHIDESEL = 0x0100L;
constexpr DWORD ES_OEMCONVERT = 0x0400L;
constexpr DWORD ES_READONLY = 0x0800L;
constexpr DWORD ES_WANTRETURN = 0x1000L;

// EM_GETSEL answers MAKELONG(start, end); EM_SETSEL takes them in lParam, an end of -1 (or
// past the text) meaning the end, a start of -1 removing the selection.
constexpr UINT EM_GETSEL = WM_USER + 0;
constexpr UINT EM_SETSEL = WM_USER + 1;
constexpr UINT EM_GETRECT = WM_USER + 2;
constexpr UINT EM_GETMODIFY = WM_USER + 8;
constexpr UINT EM_SETMODIFY = WM_USER + 9;
constexpr UINT EM_GETLINECOUNT = WM_USER + 10;
constexpr UINT EM_LINELENGTH = WM_USER + 17;
constexpr UINT EM_REPLACESEL = WM_USER + 18;  // lParam the text (LPCSTR)
constexpr UINT EM_GETLINE = WM_USER + 20;
constexpr UINT EM_LIMITTEXT = WM_USER + 21;  // wParam the limit, 0 for the largest
constexpr UINT EM_CANUNDO = WM_USER + 22;
constexpr UINT EM_UNDO = WM_USER + 23;
constexpr UINT EM_EMPTYUNDOBUFFER = WM_USER + 29;
constexpr UINT EM_SETREADONLY = WM_USER + 31;

// The limit of an edit control until EM_LIMITTEXT changes it, and the largest one.
constexpr int kEditDefaultLimit = 30000;
constexpr int kEditMaxLimit = 0xFFFE;

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;
constexpr WORD EN_MAXTEXT = 0x0501;
constexpr WORD EN_HSCROLL = 0x0601;

// ---- Static controls -----------------------------------------------------------------------

constexpr DWORD SS_LEFT = 0x00L;  // words wrap at the right edge
constexpr DWORD SS_CENTER = 0x01L;
constexpr DWORD SS_RIGHT = 0x02L;
constexpr DWORD SS_ICON = 0x03L;
constexpr DWORD SS_BLACKRECT = 0x04L;
constexpr DWORD SS_GRAYRECT = 0x05L;
constexpr DWORD SS_WHITERECT = 0x06L;
constexpr DWORD SS_BLACKFRAME = 0x07L;
constexpr DWORD SS_GRAYFRAME = 0x08L;
constexpr DWORD SS_WHITEFRAME = 0x09L;
constexpr DWORD SS_SIMPLE = 0x0BL;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0CL;
constexpr DWORD SS_TYPEMASK = 0x1FL;
constexpr DWORD SS_NOPREFIX = 0x80L;  // "&" is shown, not taken as the mnemonic mark

constexpr UINT STM_SETICON = WM_USER + 0;  // wParam the HICON as a WORD; answers the old one
constexpr UINT STM_GETICON = WM_USER + 1;

// ---- List boxes ----------------------------------------------------------------------------

constexpr DWORD LBS_NOTIFY = 0x0001L;
constexpr DWORD LBS_SORT = 0x0002L;
constexpr DWORD LBS_NOREDRAW = 0x0004L;
constexpr DWORD LBS_MULTIPLESEL = 0x0008L;  // not supported: one selection
constexpr DWORD LBS_HASSTRINGS = 0x0040L;
constexpr DWORD LBS_USETABSTOPS = 0x0080L;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100L;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400L;
constexpr DWORD LBS_DISABLENOSCROLL = 0x1000L;
constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

constexpr UINT LB_ADDSTRING = WM_USER + 1;
constexpr UINT LB_INSERTSTRING = WM_USER + 2;  // wParam the index, -1 for the end
constexpr UINT LB_DELETESTRING = WM_USER + 3;
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETCURSEL = WM_USER + 7;  // wParam -1 removes the selection
constexpr UINT LB_GETSEL = WM_USER + 8;
constexpr UINT LB_GETCURSEL = WM_USER + 9;
constexpr UINT LB_GETTEXT = WM_USER + 10;  // wParam the index, lParam the buffer
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_SELECTSTRING = WM_USER + 13;
constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
constexpr UINT LB_FINDSTRING = WM_USER + 16;  // prefix, any case, after index wParam
constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
constexpr UINT LB_GETITEMRECT = WM_USER + 25;
constexpr UINT LB_GETITEMDATA = WM_USER + 26;
constexpr UINT LB_SETITEMDATA = WM_USER + 27;
constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;
constexpr UINT LB_FINDSTRINGEXACT = WM_USER + 35;

constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

constexpr WORD LBN_ERRSPACE = static_cast<WORD>(-2);
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SELCANCEL = 3;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;

// The most items a list box holds: its indexes are 16-bit signed numbers.
constexpr int kListBoxMaxItems = 32767;

// ---- Combo boxes ---------------------------------------------------------------------------

constexpr DWORD CBS_SIMPLE = 0x0001L;
constexpr DWORD CBS_DROPDOWN = 0x0002L;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003L;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040L;
constexpr DWORD CBS_SORT = 0x0100L;
constexpr DWORD CBS_HASSTRINGS = 0x0200L;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400L;
constexpr DWORD CBS_TYPEMASK = 0x0003L;

constexpr UINT CB_GETEDITSEL = WM_USER + 0;
constexpr UINT CB_LIMITTEXT = WM_USER + 1;
constexpr UINT CB_SETEDITSEL = WM_USER + 2;
constexpr UINT CB_ADDSTRING = WM_USER + 3;
constexpr UINT CB_DELETESTRING = WM_USER + 4;
constexpr UINT CB_GETCOUNT = WM_USER + 6;
constexpr UINT CB_GETCURSEL = WM_USER + 7;
constexpr UINT CB_GETLBTEXT = WM_USER + 8;
constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
constexpr UINT CB_INSERTSTRING = WM_USER + 10;
constexpr UINT CB_RESETCONTENT = WM_USER + 11;
constexpr UINT CB_FINDSTRING = WM_USER + 12;
constexpr UINT CB_SELECTSTRING = WM_USER + 13;
constexpr UINT CB_SETCURSEL = WM_USER + 14;
constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
constexpr UINT CB_GETITEMDATA = WM_USER + 16;
constexpr UINT CB_SETITEMDATA = WM_USER + 17;
constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;
constexpr UINT CB_FINDSTRINGEXACT = WM_USER + 24;

constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;

constexpr WORD CBN_ERRSPACE = static_cast<WORD>(-1);
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;

// ---- Scroll bar controls -------------------------------------------------------------------

constexpr DWORD SBS_HORZ = 0x0000L;
constexpr DWORD SBS_VERT = 0x0001L;

// A scroll bar control keeps its range and position; these messages set and read them. It
// notifies its parent with WM_HSCROLL or WM_VSCROLL, wParam the SB_ code, lParam
// MAKELONG(position, hwndControl) as the 16-bit API packs it.
constexpr UINT SBM_SETPOS = 0x00E0;  // wParam the position, lParam TRUE redraws; the old one
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;  // wParam the minimum, lParam the maximum
constexpr UINT SBM_GETRANGE = 0x00E3;  // answers MAKELONG(min, max)

// ---- Dialogs -------------------------------------------------------------------------------

// Modal: returns the value given to EndDialog, -1 when the template is missing or the dialog
// cannot be made, 0 when the session ends (WM_QUIT, which is posted again) while it runs.
int DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hwndOwner, DLGPROC lpDialogFunc);
int DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hwndOwner, DLGPROC lpDialogFunc,
                   LPARAM dwInitParam);
int DialogBoxIndirectParam(HINSTANCE hInstance, const DialogTemplate* lpTemplate, HWND hwndOwner,
                           DLGPROC lpDialogFunc, LPARAM dwInitParam);
// Modeless: the dialog window, 0 when the template is missing.
HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hwndOwner, DLGPROC lpDialogFunc);
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hwndOwner,
                       DLGPROC lpDialogFunc, LPARAM dwInitParam);
HWND CreateDialogIndirectParam(HINSTANCE hInstance, const DialogTemplate* lpTemplate,
                               HWND hwndOwner, DLGPROC lpDialogFunc, LPARAM dwInitParam);
// Ends a modal dialog with the result once its procedure returns; hides a modeless one.
void EndDialog(HWND hDlg, int result);
// What the dialog class does with a message its procedure left unhandled.
LRESULT DefDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
// TRUE when the message was for the dialog or one of its controls; it has then been handled
// (keyboard navigation) or translated and dispatched.
BOOL IsDialogMessage(HWND hDlg, MSG* lpMsg);

// GetDlgItem is USER's (user.h).
void SetDlgItemText(HWND hDlg, int id, LPCSTR lpString);
int GetDlgItemText(HWND hDlg, int id, LPSTR lpString, int nMaxCount);
void SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL bSigned);
// lpTranslated (may be NULL) receives FALSE for an empty, non-numeric or too large text.
UINT GetDlgItemInt(HWND hDlg, int id, BOOL* lpTranslated, BOOL bSigned);
LRESULT SendDlgItemMessage(HWND hDlg, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND hDlg, int id, UINT check);
BOOL CheckRadioButton(HWND hDlg, int idFirst, int idLast, int idCheck);
UINT IsDlgButtonChecked(HWND hDlg, int id);
HWND GetNextDlgTabItem(HWND hDlg, HWND hwndCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hwndCtl, BOOL bPrevious);
// Dialog units of the dialog's font to pixels, in place.
void MapDialogRect(HWND hDlg, RECT* lpRect);
// The base units of the system font: MAKELONG(average width, height).
LONG GetDialogBaseUnits();

// ---- Message boxes -------------------------------------------------------------------------

// A NULL or empty caption gives "Error". Line breaks ("\r\n", "\n\r", "\n" or "\r") start
// new lines. Returns the button pressed (IDOK, IDCANCEL, IDYES...), 0 when the box cannot be
// made.
int MessageBox(HWND hwndOwner, LPCSTR lpText, LPCSTR lpCaption, UINT style);

namespace platform {

// Registers the dialog class and the control classes with USER; nothing happens when they
// are registered already. The runtime calls it at start (and tests after resetting USER);
// the dialog calls of this header call it too.
void RegisterDialogClasses();

}  // namespace platform
