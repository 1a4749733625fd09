// KERNEL as the program sees it: global memory, profile files, the Windows directory, modules
// and their exports, yielding, error mode, system information and the ANSI string helpers.
// Everything here has the shape of the 16-bit API: procedures, 16-bit handles, result codes.
// Text is Windows-1252 throughout.
//
// The global memory, string, module and system parts live in kadu_kernel; the profile files,
// GetWindowsDirectory and GetModuleFileName need the drive table and live in kadu_kernel_files.
#pragma once

#include "platform/kernel/wsprintf.h"
#include "platform/types.h"

// ---- Global memory -------------------------------------------------------------------------

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_NOT_BANKED = 0x1000;
constexpr UINT GMEM_LOWER = GMEM_NOT_BANKED;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_NOTIFY = 0x4000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// What GlobalFlags reports: the lock count in the low byte, and these bits.
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;
constexpr UINT GMEM_DISCARDED = 0x4000;
constexpr UINT GMEM_INVALID_HANDLE = 0x8000;

// Sizes are exact DWORDs and may pass 64 KB (up to 1 GB); a block of size 0 has no memory
// (GlobalLock gives NULL), as a discarded block. GlobalReAlloc keeps the handle; the memory may
// move when the block is moveable and unlocked, or when the flags hold GMEM_MOVEABLE, and
// otherwise grows only within the room it has. Failures: NULL handles and pointers, 0 sizes,
// GlobalFree gives the handle back. A freed or unknown handle never crashes.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL hMem, DWORD bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);   // TRUE while the block stays locked
HGLOBAL GlobalFree(HGLOBAL hMem);  // NULL on success; frees a block even while it is locked
DWORD GlobalSize(HGLOBAL hMem);
UINT GlobalFlags(HGLOBAL hMem);
HGLOBAL GlobalHandle(const void* pMem);  // the block whose memory holds pMem, or NULL

// ---- Profile files (kadu_kernel_files) -----------------------------------------------------
//
// Names match without regard to case; values are trimmed and lose one pair of surrounding
// quotes (profile_document.h has the whole reading rule). A NULL key reads the section's key
// names, a NULL section the section names: each name ended by a zero, the list by one more;
// a list that does not fit is cut, still ends in two zeros, and the count is nSize - 2. A value
// that does not fit is cut to nSize - 1 characters. A missing file, section or key gives the
// default. GetProfileInt reads the value's leading digits (a value that starts otherwise, a
// sign included, reads as 0), cut to 16 bits; only a missing key gives nDefault.
// Writing: a NULL string deletes the key, a NULL key the whole section; every other line of
// the file stays as it was, and the file is replaced atomically. A write fails (FALSE, the
// file untouched) when the directory is missing or read-only, the file is read-only, or a name
// or value holds a line break, a key holds '=' or starts with ';' or '[', or a section name
// holds ']', since each of those would change what the file means on the next read.
// Where the files live on the host (a directory's own file hidden, or in the per-user store
// when the directory cannot be written, so that such a write succeeds), and why no write
// follows a link out of its drive: profile_places.h.

// WIN.INI in the Windows directory.
int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                     int nSize);
UINT GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault);
BOOL WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString);

// Any file named by a DOS path; a bare file name lies in the Windows directory.
int GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                            LPSTR lpReturnedString, int nSize, LPCSTR lpFileName);
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault, LPCSTR lpFileName);
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                               LPCSTR lpFileName);

// A whole section at once: "key=value" strings, each ended by a zero and the list by one more.
// Reading gives each key once with the value a key read gives, cut as a key list is cut.
// Writing makes the section hold exactly those entries, in one atomic replacement of the
// file, so that the file never holds part of the new list (a NULL list deletes the section);
// FALSE, with the file untouched, when a line has no '=' or holds what a key or value cannot.
int GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, int nSize,
                             LPCSTR lpFileName);
BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName);

// ---- Windows directory and module file (kadu_kernel_files) ---------------------------------

// Both return the length copied, 0 on failure. GetWindowsDirectory returns the size needed
// (with its zero) and copies nothing when the buffer is too small; GetModuleFileName cuts.
UINT GetWindowsDirectory(LPSTR lpBuffer, UINT uSize);
int GetModuleFileName(HINSTANCE hModule, LPSTR lpFilename, int nSize);

// ---- Modules -------------------------------------------------------------------------------

// By module name ("USER") or file name ("USER.EXE", with or without a path), any case.
HMODULE GetModuleHandle(LPCSTR lpModuleName);
// By ordinal (MAKEINTRESOURCE(n)) or by exported name, any case; NULL when not exported.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);

// ---- Tasks, errors, system -----------------------------------------------------------------

void Yield();

constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOGPFAULTERRORBOX = 0x0002;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;
UINT SetErrorMode(UINT uMode);  // returns the previous mode

constexpr DWORD WF_PMODE = 0x0001;
constexpr DWORD WF_CPU286 = 0x0002;
constexpr DWORD WF_CPU386 = 0x0004;
constexpr DWORD WF_CPU486 = 0x0008;
constexpr DWORD WF_STANDARD = 0x0010;
constexpr DWORD WF_WIN286 = 0x0010;
constexpr DWORD WF_ENHANCED = 0x0020;
constexpr DWORD WF_WIN386 = 0x0020;
constexpr DWORD WF_CPU086 = 0x0040;
constexpr DWORD WF_CPU186 = 0x0080;
constexpr DWORD WF_LARGEFRAME = 0x0100;
constexpr DWORD WF_SMALLFRAME = 0x0200;
constexpr DWORD WF_80x87 = 0x0400;
DWORD GetWinFlags();

// Free host memory in bytes, capped so that it stays positive as a signed 32-bit number.
DWORD GetFreeSpace(UINT fuFlags);

constexpr UINT GFSR_SYSTEMRESOURCES = 0;
constexpr UINT GFSR_GDIRESOURCES = 1;
constexpr UINT GFSR_USERRESOURCES = 2;
UINT GetFreeSystemResources(UINT fuSysResource);  // percent free

// nNumber * nNumerator / nDenominator with a 64-bit product, rounded half away from zero;
// -1 when nDenominator is 0 or the result does not fit.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

void OutputDebugString(LPCSTR lpOutputString);

// ---- ANSI (Windows-1252) strings -----------------------------------------------------------

// In place; return their argument. The single-character forms stand for the 16-bit call that
// passes a character in the low word of the pointer.
LPSTR AnsiUpper(LPSTR lpString);
LPSTR AnsiLower(LPSTR lpString);
char AnsiUpper(char c);
char AnsiLower(char c);
UINT AnsiUpperBuff(LPSTR lpString, UINT cbLength);
UINT AnsiLowerBuff(LPSTR lpString, UINT cbLength);
LPSTR AnsiNext(LPCSTR lpCurrent);
LPSTR AnsiPrev(LPCSTR lpStart, LPCSTR lpCurrent);

// lstrcmp sorts as a dictionary does (see ansi.h for the order); lstrcmpi is the same order
// without regard to case, accented capitals included. Both return -1, 0 or 1; NULL sorts
// before every string.
int lstrcmp(LPCSTR lpString1, LPCSTR lpString2);
int lstrcmpi(LPCSTR lpString1, LPCSTR lpString2);
LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2);  // NULL when either is NULL
LPSTR lstrcpyn(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);
LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2);
int lstrlen(LPCSTR lpString);  // 0 for NULL

// wsprintf(buffer, format, ...) is declared in wsprintf.h.

// ---- Global atoms --------------------------------------------------------------------------
// Strings named by a number, shared by every instance of a program on one Windows directory:
// a second instance's GlobalAddAtom adds to the running instance's table, so a text can cross
// to it as the wParam of a posted message, as DDE passes its strings. Atoms run from 0xC000;
// names are 1 to 255 characters without a zero and are compared without regard to case; each
// add counts the atom once more and each delete once less, and the last delete frees it.
// In a second instance only GlobalAddAtom crosses: the name is the running instance's to read.

ATOM GlobalAddAtom(LPCSTR lpString);   // 0 for a bad name or a full table
ATOM GlobalFindAtom(LPCSTR lpString);  // 0 when the name has no atom
// Copies the atom's name (cut to nSize - 1 characters) and returns its length; 0 for no atom.
UINT GlobalGetAtomName(ATOM nAtom, LPSTR lpBuffer, int nSize);
ATOM GlobalDeleteAtom(ATOM nAtom);  // 0 when it was deleted (or counted down), else the atom
