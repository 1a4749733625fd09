// The in-place rename editor: a one-line edit control laid exactly over an entry's label,
// holding its name. Enter renames the entry to the edited name and reloads the window; Esc,
// scrolling, resizing, Update Window, a click elsewhere, the mark, attribute and delete commands
// and a loss of focus close it and leave the name. At most one editor lives in the whole program:
// renameEditor (dirwin.h) with renameIndex, the entry it renames in its window's list.
//
//   window   procedure                   class  made by                    found again by
//   editor   ALPHAEDITPROC over the      EDIT   openRenameEditor (a        renameEditor; control
//            edit control's own                 double click on a label)   id 2365 in its window
//
// ALPHAEDITPROC filters what is typed: Backspace, ".", the characters 32 to 126 but the
// apostrophe, and 160 to 255 go in; Tab is dropped; every other character beeps and is dropped.
// Commands reach the editor because the message loop translates the accelerators for the window
// with the focus: Enter (2366) and Esc (2367) go on to the directory window, every other
// accelerator (Delete, Ctrl+C, Ctrl+X, Alt+M...) is swallowed, so Delete inside the editor
// deletes nothing.
//
// The rename itself is the DOS rename, which never replaces an existing name and refuses a name
// that is not a DOS name; a refused rename gives the question beep and the window shows the old
// name again.
#pragma once

#include "platform/win16.h"

// The callable instance of ALPHAEDITPROC that the editors are subclassed with: made once at
// start, before the message loop, and freed after it. No editor opens without it.
extern WNDPROC alphaEditInstance;
void makeAlphaEditInstance();
void freeAlphaEditInstance();

LRESULT ALPHAEDITPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the editor over the label of entry `index` of the window's list as last painted, with
// the entry's name (its path under "Full Names") and the input focus; closes any editor open in
// any window first. sourcePath becomes the entry's path, targetPath the window's directory, and
// the status bar says "Renaming %s".
void openRenameEditor(HWND hwnd, int index);

// Closes the editor, if one is open, without renaming.
void closeRenameEditor();

// Enter at the directory window (command 2366): renames sourcePath to the edited name in the
// entry's own directory (in Full Display the expanded folder it lies in), closes the editor and
// reloads the window. Nothing happens without an editor open in this window.
void finishRename(HWND hwnd);

// The notification of the editor (command 2365): losing the focus closes it.
void onRenameEditorNotification(HWND hwnd, LPARAM lParam);

// Whether a client point of the window lies on the label the editor covers.
BOOL pointOnRenamedLabel(HWND hwnd, POINT point);
