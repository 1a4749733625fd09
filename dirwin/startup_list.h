// The start-up list: the directory windows that were open when the program was last closed
// through its main window, opened again at the next start. It is the file KaDuSTRT.ini in the
// Windows directory, section WindowInfo, one key per window: the directory, valued
// "%d %d open " of the window's topRow and firstVisible (only the key is read back).
//
// Life: buildStartupListPath at start; the main window deletes the list as its close sequence
// begins (deleteStartupList), every directory window closed by that sequence records itself
// (recordInStartupList), and the main window reopens the list once its system menu is built
// (reopenStartupWindows). This file is the list's only home: no other room names its file,
// its section or its format.
#pragma once

#include "core/program.h"
#include "platform/win16.h"

// The list's DOS path, empty when the Windows directory is so long that it would not fit (the
// list is then neither written nor read).
extern char startupListPath[kPathBufferSize];
void buildStartupListPath();

// Writes the directory window's key. Nothing when the window has no directory or the list no
// path; a failed write loses that window from the next start only.
void recordInStartupList(HWND hwnd);
// Deletes the list, so that it holds only what the coming close sequence records.
void deleteStartupList();
// Opens a directory window for every key of the list, in order.
void reopenStartupWindows();
