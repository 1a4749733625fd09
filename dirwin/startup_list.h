// The start-up list: the directory windows that were open when the program was last closed
// through its main window, opened again at the next start. It is the file KaDuSTRT.ini in the
// Windows directory, section WindowInfo, one key per window: the directory, valued
// "%d %d open " of the window's topRow and firstVisible (only the key is read back).
//
// Life: buildStartupListPath at start; the main window starts a new list as its close sequence
// begins (beginStartupList), every directory window closed by that sequence records itself
// (recordInStartupList), and the main window writes the whole list once they are closed
// (saveStartupList), in one replacement of the section, so that a kill at any moment leaves
// the old list or the new one. The main window reopens the list once its system menu is built
// (reopenStartupWindows), reading every key however long the list. This file is the list's
// only home: no other room names its file, its section or its format.
#pragma once

#include "core/program.h"
#include "platform/win16.h"

// The list's DOS path, empty when the Windows directory is so long that it would not fit (the
// list is then neither written nor read).
extern char startupListPath[kPathBufferSize];
void buildStartupListPath();

// Starts the new list in memory; the file stays as it is until saveStartupList.
void beginStartupList();
// Adds the directory window's key to the new list. Nothing when the window has no directory,
// the list no path, or no list was begun.
void recordInStartupList(HWND hwnd);
// Writes the new list in place of the old one (an empty list deletes the section); a failed
// write keeps the old list whole.
void saveStartupList();
// Opens a directory window for every key of the list, from the last to the first, so that the
// stacking order of the last run comes back: the first key (the window that was on top) on top.
void reopenStartupWindows();
