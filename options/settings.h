// Settings files: which file is a window's own, the two-step reading of a window's options into
// its Window state block, the program-wide settings read at start, the start-up list, and the
// Full Display marks of folders.
//
// The files: the defaults file KaDu.ini and the start-up list KaDuSTRT.ini in the Windows
// directory (their paths are program-wide, shell/program.h), and a kadu.ini inside any directory
// whose window has options of its own. Every option is read first from its default section in
// the defaults file (with the built-in default), then from its override section in the window's
// own file (with the first result as the default): a key missing from the window's file falls
// back to the defaults file, and a key missing there to the built-in value.
#pragma once

#include "platform/win16.h"

// ---- Program-wide settings, read once at start ---------------------------------------------

constexpr int kFaceNameSize = 40;  // a face name of at most 39 characters and its zero

extern char defaultFaceName[kFaceNameSize];  // DefFonts FaceName, "Arial" when unset
extern BOOL wysiwygFonts;                    // DefFonts WYSIWYG: draw the Font menu in the faces
extern BOOL wysiwygFlashBack;                // DefFonts WYSIWYGflash: FlashBack items as pictures

// Builds defaultsFilePath ("%s\\%s.ini") and startupListPath ("%s\\%sSTRT.ini") from the Windows
// directory and the program's name. A Windows directory so long that a path would not fit leaves
// that path empty: its settings are then read as defaults and never written.
void buildSettingsPaths();
// Reads defaultFaceName, wysiwygFonts and wysiwygFlashBack from the defaults file.
void readStartupSettings();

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

// Fills the window's options (font fields, view, icon kind, filters, sort order) in its state
// block from the defaults file and its own file; the main window also sets wysiwygFonts and
// wysiwygFlashBack. The font face list must be built: the face name becomes a fontFaceId that
// always names an entry of the list (a face that is not installed gets the installed face that
// the system chooses for that name).
void loadWindowOptions(HWND hwnd);

// Opens a directory window for every key of section WindowInfo of the start-up list, in order.
void reopenStartupWindows();

// ---- Full Display marks --------------------------------------------------------------------

// Whether a folder (its full path) is expanded in Full Display, by section "FullDisplay" of the
// window's settings file: a missing key or a value starting with "x" is collapsed, anything else
// expanded.
BOOL readFullDisplayMark(LPCSTR lpSettingsFile, LPCSTR lpFolderPath);
// Marks the folder expanded (writes "Chip") or collapsed (deletes its key). FALSE when the file
// cannot be written (a read-only medium): the mark is then lost.
BOOL writeFullDisplayMark(LPCSTR lpSettingsFile, LPCSTR lpFolderPath, BOOL expanded);
