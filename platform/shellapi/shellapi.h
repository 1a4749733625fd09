// SHELL as a 16-bit Windows program calls it: dropped files, icons of programs, finding and
// starting the program of a document, and the registration database. Also WinExec, which the
// 16-bit API keeps in KERNEL but which shares the launcher with ShellExecute.
//
// Text is Windows-1252 and paths are DOS paths. Results are the API's codes; nothing throws.
//
// Programs and documents start as host processes (posix_spawn, never a shell). The command line
// is split into words: the program first, then its arguments; a double-quoted word keeps its
// blanks. A word that names a DOS path (it holds a backslash or a drive, or names an existing
// file of the working directory) is given to the program as its host path; every other word is
// passed as it is, in UTF-8. A program name without a path is looked for in the Windows
// directory, along the DOS PATH, then along the host PATH, never in the working directory (a
// file planted in a browsed folder must not run in place of a known program: a program there
// is named by its path, ".\\SETUP.EXE"); a name without extension is tried
// as it is and with ".EXE". A Windows or DOS executable (an "MZ" file, or a .COM, .BAT or .PIF)
// is started through the runner named by the environment variable KADU_WINRUNNER (a command,
// such as "wine", whose words go in front of the program's host path and arguments); without a
// runner it fails with 11. Started programs are not watched, and leave no zombies.
//
// The registration database is one text file, REGDB.TXT, in the Windows directory; see
// registration_db.h for its format.
#pragma once

#include "platform/types.h"

// ---- Dropped files -------------------------------------------------------------------------

// Sets or clears WS_EX_ACCEPTFILES: the drag of the shell and of other programs drops only on
// windows that carry it.
void DragAcceptFiles(HWND hwnd, BOOL fAccept);

// iFile 0xFFFF: the number of files. Otherwise file iFile copied into lpszFile, cut to cb - 1
// characters and ended with a zero, returning the number of characters copied; with lpszFile
// NULL the length of the path (without its zero). 0 for an index past the end or a block that
// is not a well-formed drop.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cb);
// The drop point in the client coordinates of the window dropped on; TRUE when it lies in the
// client area.
BOOL DragQueryPoint(HDROP hDrop, POINT* lppt);
// Frees the drop block.
void DragFinish(HDROP hDrop);

// ---- Icons ---------------------------------------------------------------------------------

// Icon nIconIndex of a program (NE or PE) or of an .ico file, at the system icon size:
// (HICON)1 when the file is neither a program nor an icon file (or cannot be read), 0 when it
// has no such icon. A program of the host (ELF, or a script starting with "#!") is a program
// without icons: 0. A name without a directory that is not in the current directory is
// looked for as WinExec looks for a program (the Windows directory, the DOS PATH, the host
// PATH). nIconIndex 0xFFFF gives the number of icons. The caller destroys the icon.
HICON ExtractIcon(HINSTANCE hInst, LPCSTR lpszExeFileName, UINT nIconIndex);

// ---- Programs and documents ----------------------------------------------------------------

// Results above 32 are success; 32 or less are these errors.
constexpr UINT SE_ERR_OOM = 0;  // out of memory or resources
constexpr UINT SE_ERR_FNF = 2;  // file not found
constexpr UINT SE_ERR_PNF = 3;  // path not found
constexpr UINT SE_ERR_ACCESSDENIED = 5;
constexpr UINT SE_ERR_NOMEM = 8;
constexpr UINT SE_ERR_BADFORMAT = 11;  // not a program this system can start
// A Windows or DOS program, and no runner for them: the product's WINRUNNER variable names
// none, or a program that cannot be found.
constexpr UINT SE_ERR_NORUNNER = 22;
constexpr UINT SE_ERR_SHARE = 26;
constexpr UINT SE_ERR_ASSOCINCOMPLETE = 27;
constexpr UINT SE_ERR_NOASSOC = 31;  // no program is associated with the document

// The program that opens lpFile (a DOS path, relative to lpDirectory when it has no path):
// lpFile itself when it is a program (.EXE, .COM, .BAT, .PIF), else the program of its
// extension, from the registration database (".ext\shell\open\command", or the command of the
// class named by ".ext") and then from WIN.INI [extensions] ("notepad.exe ^.txt"). lpResult
// (at least 256 characters) receives the program's full DOS path when it is found in the
// directory, along the DOS PATH or on a drive along the host PATH, else its name as the
// association gives it. Errors: 2 no such file, 3 no such directory, 31 no association.
HINSTANCE FindExecutable(LPCSTR lpFile, LPCSTR lpDirectory, LPSTR lpResult);

// Starts the program of the command line (see the top of this header). nCmdShow is accepted;
// host programs choose their own windows.
UINT WinExec(LPCSTR lpCmdLine, UINT nCmdShow);

// lpOperation "open" (or NULL) or "print". A program (.EXE, .COM, .BAT, .PIF, or a name
// without extension) starts with lpParameters as its arguments. A document starts the command
// of its association with the document's host path in place of "%1" (WIN.INI: in place of the
// "^.ext" word), or after the command's own arguments when it has no such place; "print" takes
// the registration database's print command where there is one, else the open command.
// lpDirectory is the working directory (the current directory when it is not a directory).
HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                       LPCSTR lpDirectory, int nShowCmd);

// ---- Registration database -----------------------------------------------------------------

constexpr HKEY HKEY_CLASSES_ROOT = HKEY{1};
constexpr DWORD REG_SZ = 1;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_BADDB = 1;
constexpr LONG ERROR_BADKEY = 2;  // no such key, or a bad name or handle
constexpr LONG ERROR_CANTOPEN = 3;
constexpr LONG ERROR_CANTREAD = 4;
constexpr LONG ERROR_CANTWRITE = 5;  // the database file could not be written; nothing changed
constexpr LONG ERROR_OUTOFMEMORY = 14;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;  // the value did not fit the buffer
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_ACCESS_DENIED = 8;

// Key names are compared without regard to case; lpSubKey names a path below hKey with
// backslashes ("txtfile\\shell\\open\\command"); NULL or "" is hKey itself. Each key has one
// text value, empty until set. Every change is written to the file at once.
LONG RegOpenKey(HKEY hKey, LPCSTR lpSubKey, HKEY* phkResult);
LONG RegCreateKey(HKEY hKey, LPCSTR lpSubKey, HKEY* phkResult);
LONG RegCloseKey(HKEY hKey);
// Deletes the key with all its subkeys.
LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey);
// Sets the value of the subkey (made when missing). Only REG_SZ; cbData is not used, the text
// ends at its zero.
LONG RegSetValue(HKEY hKey, LPCSTR lpSubKey, DWORD dwType, LPCSTR lpData, DWORD cbData);
// The value of the subkey into lpValue (*lpcb bytes); *lpcb receives the size with the zero.
// With lpValue NULL only the size. A value longer than the buffer is cut, and the result is
// ERROR_MORE_DATA.
LONG RegQueryValue(HKEY hKey, LPCSTR lpSubKey, LPSTR lpValue, LONG* lpcb);
// The name of subkey dwIndex (in the order of their names); ERROR_NO_MORE_ITEMS past the last.
LONG RegEnumKey(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName);
