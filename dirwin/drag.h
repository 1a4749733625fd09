// Dragging the marked files of a directory window to any window that accepts dropped files:
// another directory window (into its directory, or into the folder or onto the program entry
// outlined under the pointer), a drive window, the shredder, or a window of another program.
//
// The drag runs inside the source window's WM_MOUSEMOVE and reads no messages: it polls the
// mouse and the keyboard until the left button comes up, outlines folder and program entries
// of directory windows in navy, and shows the copy or move cursor (one file or several). At the
// release it posts the target a standard drop block of the marked files' paths (folders are
// never dropped) in WM_DROPFILES, with the source window in the low word of the second
// parameter. Alt held when an entry's outline is placed makes the drop on that entry a move
// (its dropMove); what is done with the files is the receiver's.
#pragma once

#include "platform/win16.h"

// Runs a drag of the source window's marked files. The start point (client coordinates of the
// source) is where the drag began: the entry there is never a target of its own drag.
void dragFiles(HWND hwndSource, POINT start);

// Where the drag's target entry of a directory window lies: the first entry with dropTarget set,
// its kind, path and dropMove copied out, and the marks cleared so that no later drop finds
// them. FALSE when no entry carries the marks.
struct DropTargetEntry {
  short kind;
  BOOL move;
  char path[256];
};
BOOL takeDropTarget(HWND hwnd, DropTargetEntry* lpTarget);

// WM_DROPFILES at a directory window: a program entry the drag outlined is started with each
// dropped file ("Starting %s"); a folder entry (".." for the parent) takes each file, copied, or
// moved when the drag made it a move; with no outlined entry the files are copied into the
// window's directory ("Receiving %s"). The first copy or move that says stop ends the drop. The
// window is then read again, and so is the source directory window (the second parameter's low
// word) when files were moved out of it. The drop block is finished here.
void receiveDroppedFiles(HWND hwnd, HDROP hDrop, HWND hwndSource);

// After a dropped path's copy or move gave lResult: a source that is gone or cannot be read (or
// whose date cannot be) stops the drop, and the person is told which, in a box owned by hwnd.
// The engine itself says nothing then, as the Copy dialog's caller only beeps.
void reportDropResult(HWND hwnd, LPCSTR lpPath, WORD result);
