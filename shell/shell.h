// The application shell: the entry point, the one message loop, the program-wide values, the
// Window state block, window placement memory and the main window.
//
//   window         procedure  class      made by                  found again by
//   main window    MAINPROC   qrxkadu    WinMain, once            hwndMain, or its class
//                                                                 (a second instance does so)
//
// The main window is the program's own icon ("KaDu", bottom right). Files dropped on it are
// deleted (the shredder), a right double click starts the undelete program, its system menu
// carries the program-wide commands and default options, and closing it closes every other
// window of the program, writes the start-up list, the FlashBack history and the placements,
// and ends the run. Drive windows live in drives/, directory windows in dirwin/.
//
// WinMain (winmain.cpp) registers the six window classes:
//   qrxkadu (MAINPROC), qrxkaduremovable, qrxkaduhard, qrxkaduremote (DISKPROC, drives/),
//   qrxkaduw (DIRPROC, dirwin/), StsbarClass (the status bar of directory windows, dirwin/).
//
// What the folder offers the others: program.h (the program-wide values), state_block.h (every
// window's settings by handle), placement.h (saving and restoring placements), and below.
#pragma once

#include "platform/win16.h"

LRESULT MAINPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
