// The application shell, the top of the program: the entry point, the start-up and its release,
// the one message loop, and the main window.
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
//   winmain.cpp           WinMain: one instance, the start-up, the main and drive windows,
//                         the message loop, the release
//   program_start.h/.cpp  the start-up split for reuse by the tests: startProgramResources
//                         (resources, metrics, the six window classes, shared pictures),
//                         startProgramLists (settings, icon cache, face list, FlashBack),
//                         and their releases (releaseProgramResources, releaseProgramLists,
//                         releaseProgramObjects for both)
//   mainwin.cpp           MAINPROC: the system menu, the shredder, the close sequence
//   command_line.cpp      the places on the command line, opened here or handed to the
//                         running program (postCommandLinePlaces, openPostedPlace)
//
// The six classes: qrxkadu (MAINPROC), qrxkaduremovable, qrxkaduhard, qrxkaduremote (DISKPROC,
// drives/), qrxkaduw (DIRPROC, dirwin/), StsbarClass (the status bar of directory windows,
// dirwin/); their names are in core/window_classes.h.
#pragma once

#include "platform/win16.h"

LRESULT MAINPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Messages of the main window from this start or another one (WM_USER itself: come forward).
// kOpenPlaceMessage: wParam is a global atom naming a DOS path; the main window opens that
// place as from its drive, makes its window active, and deletes the atom.
constexpr UINT kOpenPlaceMessage = WM_USER + 1;

// Posts each DOS path of the command line to hwndTarget's kOpenPlaceMessage; the number posted.
int postCommandLinePlaces(HWND hwndTarget, LPCSTR lpCmdLine);
void openPostedPlace(ATOM atom);
