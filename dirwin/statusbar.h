// The status bar of a directory window and the text it shows.
//
//   window       procedure   class        made by                       found again by
//   status bar   STSBARPROC  StsbarClass  the directory window's        hwndStatus of its
//                                         creation, a child along its   window's state block
//                                         bottom edge
//
// Every bar shows the one program-wide statusText: normally the counts of its window's files
// and folders, the bytes they use and the drive's free space (updateStatusText composes them),
// or a short message of a running operation ("Receiving %s"). A bar repaints the buffer only
// when repaintStatusText (or any other invalidation) asks it to, so after another window changed
// the text a bar keeps showing what it painted last.
//
// The drive's free space is read once per drive and kept until markFreeSpaceStale (after every
// scan that gave up a window's list, and after Delete Marked) forces the next update to read it
// again.
#pragma once

#include "platform/win16.h"

constexpr int kStatusTextSize = 257;  // up to 256 characters and the zero
extern char statusText[kStatusTextSize];

LRESULT STSBARPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Composes the counts text of the directory window into statusText; no file list makes it empty.
void updateStatusText(HWND hwnd);
// Invalidates the bar's text box (shrunk by a pixel on every side, erased) and repaints it now.
// A bar of 0 does nothing.
void repaintStatusText(HWND hwndBar);

// Forgets which drive the cached free-space text belongs to, so the next update reads it again.
void markFreeSpaceStale();
// How many times the free space has been asked of the system since the start of the run.
extern int freeSpaceReads;
