// The options of windows: the two-step reading of a window's options into its Window state
// block and the program-wide settings read at start.
//
// Every option is read first from its default section in the defaults file (with the built-in
// default), then from its override section in the window's own file (core/settings_files.h;
// with the first result as the default): a key missing from the window's file falls back to the
// defaults file, and a key missing there to the built-in value.
#pragma once

#include "core/program.h"
#include "core/settings_files.h"
#include "platform/win16.h"

// ---- Program-wide settings, read once at start ---------------------------------------------

// Reads defaultFaceName, wysiwygFonts and wysiwygFlashBack from the defaults file.
void readStartupSettings();

// ---- A window's options -------------------------------------------------------------------

// Fills the window's options (font fields, view, icon kind, filters, sort order) in its state
// block from the defaults file and its own file; the main window also sets wysiwygFonts and
// wysiwygFlashBack. The font face list must be built: the face name becomes a fontFaceId that
// always names an entry of the list (a face that is not installed gets the installed face that
// the system chooses for that name).
void loadWindowOptions(HWND hwnd);

// Opens a directory window for every key of section WindowInfo of the start-up list, in order.
void reopenStartupWindows();
