// File associations: the Associate dialog (ASSOCMENU) and what one association writes.
//
// An association lives in two places: WIN.INI [Extensions], where the extension's key holds
// the command line followed by the marker "^.EXT" (read by the scan's filters, the icons and
// launching), and the registration database, where ".EXT" holds the description and
// ".EXT\shell\open\command" the shell command ("notepad.exe %1"). After every change all
// top-level windows get WM_WININICHANGE "Extensions"; the directory windows show the change at
// their next rescan.
//
// What is typed is stored as text and never run: the launcher later takes the command line's
// first word as the program and the rest as its arguments, without a shell.
#pragma once

#include "platform/win16.h"

// Opens the Associate dialog on the item at lpItemPath (its extension, its WIN.INI command
// line and its registered description fill the fields), owned by hwndOwner. The context menus'
// "Associate..." (kCmdAssociate) opens it on the item they were opened on.
int openAssociateDialog(HWND hwndOwner, LPCSTR lpItemPath);

// The dialog procedure of ASSOCMENU; lParam of WM_INITDIALOG is the item's path.
BOOL ASSOCMENUMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The longest command line an association keeps, and the buffers that hold one with its
// marker or its " %1".
constexpr int kAssociationCommandSize = 1024;

// Writes the association of lpExtension (without its dot, any case; stored upper case) to
// lpCommandLine with the description (its trailing blanks removed): WIN.INI [Extensions] and
// the registration database. FALSE, with nothing written, when WIN.INI could not take it;
// a registration database key that cannot be made is skipped.
BOOL associateExtension(LPCSTR lpExtension, LPCSTR lpCommandLine, LPCSTR lpDescription);

// The shell command of a command line as the registration database keeps it, into lpShell
// (kAssociationCommandSize characters): lower case, ending in " %1". A command line that
// already holds the marker "^.EXT" (lpUpperMarker, upper case) is cut at the dot of the
// program's own extension ("notepad.exe ^.txt" gives "notepad %1"), or before the marker when
// the program's name has no dot; a quote the cut leaves open is closed.
void shellCommandOf(LPCSTR lpCommandLine, LPCSTR lpUpperMarker, LPSTR lpShell);

// Removes the association of lpExtension: its WIN.INI key and its registered shell open
// command; the extension's key and description stay.
void deleteAssociation(LPCSTR lpExtension);

// Whether the text can be an extension of a DOS file name: 1 to 3 characters, none of them a
// control character, a blank or one of "*+,./:;<=>?[\]|. The offending character goes into
// *lpBad (0 for an empty text).
BOOL isDosExtension(LPCSTR lpExtension, char* lpBad);
