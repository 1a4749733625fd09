// The marks of a directory window's entries: a File entry is marked when its selected is 1.
// Clicks mark and un-mark single entries (entry_clicks.cpp); the functions here act on the
// whole list. Marks live only in the current list: a rescan starts with none.
//
// The label of an entry whose mark changes is redrawn at once, where the last paint put it, so
// the window shows the new marks without a repaint; the status text is composed and repainted
// afterwards.
#pragma once

#include "platform/win16.h"

// Un-marks every marked entry and redraws the labels of those the last paint drew, then updates
// and repaints the status text. Every plain left press in a directory window starts with this.
void unmarkAll(HWND hwnd);

// Whether at least one marked entry is not a folder: only files can be dragged.
BOOL hasMarkedFiles(HWND hwnd);
