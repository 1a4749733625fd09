// COMMDLG as a 16-bit Windows program calls it: the common open-file dialog.
//
// GetOpenFileName shows the Windows 3.1 dialog: the File Name field over the files of the
// current filter, the current directory with the directory list (the path from the root, then
// the subdirectories; a double click changes into one), "List Files of Type" with the filter's
// descriptions and the drive list of the DOS drive table. Typing a pattern in the name field
// filters the files, typing a directory or a drive changes into it, and a name that does not
// exist is refused with a message box when OFN_FILEMUSTEXIST (or its directory does not exist
// with OFN_PATHMUSTEXIST); the dialog then stays open. Paths come back as full DOS paths in
// lower case, as the dialog shows them.
//
// OFN_SHOWHELP adds the Help button; pressing it sends the registered message "commdlg_help"
// (HELPMSGSTRING) to the owner, wParam the dialog and lParam the OPENFILENAME. A program that
// does not handle it sees nothing happen. The dialog does not change the current directory.
#pragma once

#include "platform/types.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;      // not supported: the hook is not called
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;  // not supported: the standard layout is shown
constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;  // not supported: one file
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_SHAREAWARE = 0x00004000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;

using LPOFNHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner{};
  HINSTANCE hInstance{};
  LPCSTR lpstrFilter = nullptr;  // "Text Files(*.txt)\0*.txt\0...\0\0"
  LPSTR lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;     // 1 for the first pair; the chosen one on return
  LPSTR lpstrFile = nullptr;  // the initial name; the chosen full path on return
  DWORD nMaxFile = 0;
  LPSTR lpstrFileTitle = nullptr;  // the chosen name without its path (may be NULL)
  DWORD nMaxFileTitle = 0;
  LPCSTR lpstrInitialDir = nullptr;
  LPCSTR lpstrTitle = nullptr;  // NULL: "Open"
  DWORD Flags = 0;
  UINT nFileOffset = 0;     // of the name in lpstrFile
  UINT nFileExtension = 0;  // of the extension in lpstrFile (past the dot)
  LPCSTR lpstrDefExt = nullptr;
  LPARAM lCustData = 0;
  LPOFNHOOKPROC lpfnHook = nullptr;
  LPCSTR lpTemplateName = nullptr;
};
using LPOPENFILENAME = OPENFILENAME*;

// CommDlgExtendedError codes.
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
constexpr DWORD CDERR_NOHINSTANCE = 0x0004;
constexpr DWORD CDERR_LOADSTRFAILURE = 0x0005;
constexpr DWORD CDERR_FINDRESFAILURE = 0x0006;
constexpr DWORD CDERR_LOADRESFAILURE = 0x0007;
constexpr DWORD CDERR_LOCKRESFAILURE = 0x0008;
constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;
constexpr DWORD CDERR_MEMLOCKFAILURE = 0x000A;
constexpr DWORD CDERR_NOHOOK = 0x000B;
constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

inline constexpr char HELPMSGSTRING[] = "commdlg_help";

// TRUE with the chosen path in lpstrFile. FALSE on Cancel (CommDlgExtendedError 0), on a bad
// record (CDERR_STRUCTSIZE, CDERR_INITIALIZATION), when the dialog cannot be made
// (CDERR_DIALOGFAILURE), or when lpstrFile is too small for the path (FNERR_BUFFERTOOSMALL;
// the first two bytes of lpstrFile then hold the size needed, with its zero, as a WORD).
BOOL GetOpenFileName(OPENFILENAME* lpofn);
// The error of the last common dialog call, 0 when it succeeded or was cancelled.
DWORD CommDlgExtendedError();

// The control ids of the dialog, for tests and for programs that look at it.
constexpr int kOfnFileNameEdit = 1152;   // edt1
constexpr int kOfnFileList = 1120;       // lst1
constexpr int kOfnDirList = 1121;        // lst2
constexpr int kOfnDirText = 1088;        // stc1
constexpr int kOfnFilterCombo = 1136;    // cmb1
constexpr int kOfnDriveCombo = 1137;     // cmb2
constexpr int kOfnHelpButton = 1038;     // pshHelp
constexpr int kOfnReadOnlyCheck = 1040;  // chx1
