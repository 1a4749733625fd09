// The file commands of a directory window (WM_COMMAND from its context menus and from the
// accelerators of MyAcc): the command dialogs Copy, Delete, ReName and New Directory and what
// the window does after their "&Ok", Mark All and Un-Mark All, Delete Marked after its question,
// the four attribute toggles, and the commands of the in-place rename editor. Each command that
// changes the directory ends in a reload of the window.
//
// A name typed into a dialog without a drive and a leading backslash is taken in the window's
// own directory: before a dialog's command acts, that directory is made the current one.
#pragma once

#include "platform/win16.h"

// TRUE when the id is one of these commands, which has then been carried out.
BOOL onFileCommand(HWND hwnd, WPARAM id, LPARAM lParam);
