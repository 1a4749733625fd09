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

inline constexpr const char* kMainClass = "qrxkadu";
inline constexpr const char* kStatusBarClass = "StsbarClass";

// WM_COMMAND ids the main window receives.
constexpr UINT kCmdBuildSystemMenu = 100;  // posted once by WinMain before the loop

// The second message parameter of WM_CLOSE that asks the main window to prepare for Windows
// ending: close every other window, record them, and stay alive.
constexpr LPARAM kPrepareForExit = 43;
// The close codes the main window passes to every directory and drive window in WM_CLOSE's
// first parameter: the program ends, or Windows ends.
constexpr WPARAM kCloseProgram = 2;
constexpr WPARAM kCloseForWindowsExit = 3;

LRESULT MAINPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The undelete program's command line: Undelete Prog of the defaults file; an unset value ("*"
// or anything starting with "*") becomes "mwundel.exe", which is written back.
void readUndeleteProgram(LPSTR lpCommand, int cbCommand);
// Starts the undelete program with the hourglass shown; the result is not examined.
void startUndeleteProgram();

// Releases the window's option menus (hfmenu, hfsmenu, hfstmenu, hvmenu, homenu, hbkmenu, in
// that order) and its font, each failure in a message box that names the object and its
// handle. The View menu's failure is captioned hvmenuCaption: the main window and directory
// windows report it under different names.
void destroyOptionMenus(HWND hwnd, LPCSTR hvmenuCaption);
void deleteWindowFont(HWND hwnd);
