// The in-place rename editor of a directory window: a one-line editor opened exactly over an
// entry's label by a double click on that label (entry_clicks.cpp), which renames the entry
// when it is finished. At most one is open in the whole program (renameEditor, dirwin.h).
#pragma once

#include "platform/win16.h"

// Opens the editor on entry `index` of the window's list, closing one that is open anywhere.
void openRenameEditor(HWND hwnd, int index);

// Closes the editor without renaming, wherever it is open; nothing happens when none is.
void closeRenameEditor();
