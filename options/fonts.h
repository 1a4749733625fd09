// The font face list and window fonts.
//
// The face list is program-wide: one moveable global block hFaces of faceCount Font face entries
// (FaceEntry), built once at start by buildFaceList from the installed font families, each entry
// with a bitmap of its name drawn in its own face when wysiwygFonts is on, sorted by name. A
// window names its face by fontFaceId, 100 plus the entry's index; the Font menu's items carry
// the same numbers. Lock the block for one operation only, as every list of the program.
//
// Life: buildFaceList at start (after readStartupSettings, before the main window builds its
// menus), read by loadWindowOptions, the option menus and commands, and createWindowFont while
// the program runs, releaseFaceList after the message loop.
#pragma once

#include "core/program.h"
#include "platform/win16.h"
#include "resources/command_ids.h"

struct FaceEntry {
  WORD fontType;             // the font type bits the enumeration gave
  HBITMAP hbitfont;          // the face name drawn in the face, or 0
  ENUMLOGFONT enumLogFont;   // elfLogFont.lfFaceName is the face's name everywhere
  NEWTEXTMETRIC textMetric;  // as the enumeration gave it
};

// The pair ENUMFONTFAM fills: the list block and its count.
struct FaceListRef {
  HGLOBAL hList;
  int count;
};

extern HGLOBAL hFaces;
extern int faceCount;

// The Font menu's commands run from 100 to 1999; ids above would be taken for FlashBack items,
// so the list holds at most this many faces.
constexpr int kMaxFaces = 1900;

// The enumeration procedure: appends one face to the list of the FaceListRef in lParam. Shows
// "Unable To Allocate Memory For Font List" and stops the enumeration when the list cannot grow.
int ENUMFONTFAM(const ENUMLOGFONT* lpelf, const NEWTEXTMETRIC* lpntm, int fontType, LPARAM lParam);

// Builds the list from scratch for the window's display context.
void buildFaceList(HWND hwnd);
// The widest a face bitmap may be: the screen width shared by the columns of the Font menu
// (faces / rows per column, at least 1).
int faceBitmapMaxWidth(int faces, int rowsPerColumn, int screenWide);
// A new bitmap in the display's format showing the face name drawn in that face, black on white,
// at most maxWidth wide; 0 when it cannot be made.
HBITMAP renderFaceBitmap(LPCSTR lpFaceName, int maxWidth);
// The byte order of two entries' face names, case counting (qsort's comparison).
int compareFaceNames(const void* lpFirst, const void* lpSecond);

// The face id of the entry whose name equals the name exactly (case counting), 0 when none.
int findFaceId(LPCSTR lpFaceName);
// A face id that names an entry for any name: the exact entry, else the entry of the face the
// system chooses for that name, else the first entry (100 also when the list is empty).
int resolveFaceId(LPCSTR lpFaceName);
// Copies the name of the face with that id; an id outside the list gives the first face (or an
// empty name when the list is empty). Returns the length.
int faceNameOf(int faceId, LPSTR lpName, int cbName);

// Creates the window's font from the font fields of its state block and returns it (0 when it
// cannot be made); the caller stores it in hFont. The old font, when given, is deleted first and
// the window gets KADU_FONTCHANGED posted.
HFONT createWindowFont(HFONT hOldFont, HWND hwnd);

// Deletes every face bitmap and frees the list, reporting each bitmap that cannot be deleted;
// reports "no font face to unload? - were unloaded" when there is no list.
void releaseFaceList();

// Deletes the window's font (hFont), a failure in a message box that names it and its handle.
void deleteWindowFont(HWND hwnd);
