// The command dialogs of directory windows: Copy (COPYMENU), Delete (DELETEMENU), ReName
// (RENAMEMENU) and New Directory (NEWDIRMENU), modal, from the templates of
// resources/command_dialogs.h. They only edit text: each takes its first texts from sourcePath
// and targetPath (core/program.h), writes the edited texts back on "&Ok" and ends with 1, or
// ends with 0 on "E&xit" and on Close from its system menu, the paths left as they were. The
// window that opened one carries out its command (dirwin/file_commands.cpp).
//
//   dialog       procedure          opens with                  "&Ok" stores
//   COPYMENU     COPYMENUMSGPROC    201 and 101: sourcePath     201 sourcePath, 101 targetPath
//   DELETEMENU   DELETEMENUMSGPROC  101: sourcePath             101 sourcePath
//   RENAMEMENU   RENAMEMENUMSGPROC  201 and 101: sourcePath     201 sourcePath, 101 targetPath
//   NEWDIRMENU   NEWDIRMENUMSGPROC  101: targetPath             101 targetPath
//
// Every field takes at most 255 characters. The procedures answer TRUE for WM_INITDIALOG,
// WM_CLOSE and every WM_COMMAND, FALSE for the rest.
#pragma once

#include "platform/win16.h"

BOOL COPYMENUMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DELETEMENUMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL RENAMEMENUMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL NEWDIRMENUMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
