// Window placement memory: every top-level window writes where it was (its placement record and,
// for directory windows, its scroll position) when it closes, and gets it back when a window of
// the same identity is made again.
//
// The record is the value of key <identity> (the caption up to its first blank) in section
// WindowInfo of the window's settings file (windowSettingsPath: the directory's own kadu.ini for
// directory windows, the defaults file for the main and drive windows), written with
// "%d %d %d %d %d %d %d %d %d %d %d %d %d": 12, flags, show command, minimised x and y, maximised
// x and y, normal left, top, right and bottom, topRow, firstVisible. A record that starts with
// 10 holds only the ten placement numbers and is read as well.
//
// A record is applied within reach of the screen (a record made on a larger desktop moves onto
// this one), but it is rewritten only when the user moved or sized the window since: a window
// closed where the record put it writes the record as it was read, with its scroll position.
//
// saveWindowPlacement runs when a window closes (main window close sequence, drive and directory
// window close); restoreWindowPlacement right after a window is made and its state block set up
// (main and drive windows at start, directory windows after their first scan).
#pragma once

#include "platform/win16.h"

void saveWindowPlacement(HWND hwnd);
// Applies the saved record; with none, shows the window in its present state. A record of
// another kind is ignored and the window is not shown here (its caller shows it).
void restoreWindowPlacement(HWND hwnd);
// Reads one number of a record at *lplpText and moves past it: blanks skipped, each "-" toggles
// the sign, digits accumulate in 16 bits that wrap, the first other character ends the number
// and is consumed (never the end of the text). "--5" reads 5, "1-2" reads -12, "" reads 0.
int readPlacementNumber(LPCSTR* lplpText);
