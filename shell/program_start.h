// The program's start-up and its release, callable from WinMain and from the tests, so that a
// test starts exactly what the program starts.
//
// WinMain runs startProgramResources, makes the main window and the drive windows, runs
// startProgramLists, posts the command that builds the main window's system menu, runs the
// message loop, and ends with releaseProgramObjects.
#pragma once

#include "platform/win16.h"

// The instance's resource table, the hourglass, the status bar height, the display format, the
// six window classes, the registered font-change message, the built-in icons, the context
// menus, the pens, the drag cursors, the settings paths, the status font, the accelerators,
// the metrics, the shared pictures and the SMLICO strip, in that order. FALSE when a class cannot
// be registered.
bool startProgramResources(HINSTANCE hInst);

// What start-up reads once the main window stands: the menu-closing routine, the program-wide
// settings, the icon cache, the font face list and the FlashBack history.
void startProgramLists();

// Releases what startProgramResources made (the strip, pens, the status font, the drag cursors,
// the built-in icons, the shared pictures) and forgets the handles.
void releaseProgramResources();
// Releases what startProgramLists made: the icon cache, the face list, the FlashBack history.
void releaseProgramLists();
// Both, after the message loop.
void releaseProgramObjects();
