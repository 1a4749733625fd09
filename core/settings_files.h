// The program's settings files by name: the paths of its files in the Windows directory, a window's
// identity (its caption's first word) and the settings file that belongs to it, and the rules by
// which settings values are read.
//
// The files: the defaults file KaDu.ini in the Windows directory (its path is program-wide,
// core/program.h), and a kadu.ini inside any directory whose window has options of its own.
// The start-up list (dirwin/startup_list.h) and the FlashBack file (flashback/) lie beside the
// defaults file.
#pragma once

#include "platform/win16.h"

// "%s\\%s<suffix>.ini" of the Windows directory and the program's name: the path of one of the
// program's own files there. A Windows directory so long that the path would not fit gives an
// empty path: that file's settings are then read as defaults and never written.
void windowsDirectoryFile(LPCSTR suffix, LPSTR lpPath, int cbPath);
// Builds defaultsFilePath ("%s\\%s.ini").
void buildSettingsPaths();

// ---- Reading values ------------------------------------------------------------------------

// A settings number: a signed decimal, leading blanks skipped, reading stops at the first other
// character, no digits reads 0; the result is cut to 16 bits ("70000" reads 4464).
int readSettingsNumber(LPCSTR lpText);
// A yes/no value: on exactly when the whole value is "y" in either case ("yes" is off).
BOOL readSettingsFlag(LPCSTR lpText);

// ---- The window's own file -----------------------------------------------------------------

// The window's identity: its caption up to the first blank (the whole caption when it has none).
// Returns the length; 0 for an empty first word.
int windowIdentity(HWND hwnd, LPSTR lpWord, int cbWord);
// The window's settings file: when the identity holds a colon, "%s\\%s.ini" of the identity and
// the program's name (the kadu.ini of the window's directory), otherwise the defaults file.
// Returns the length of the path; 0 (an empty path) when the path would not fit the buffer, so
// that no other file is ever read or written in its place.
int windowSettingsPath(HWND hwnd, LPSTR lpPath, int cbPath);
