// FlashBack: the history of recently used places (directories opened in windows) and launched
// programs and documents. During a run it is the program-wide list `runfiles` (a moveable global
// block of `runfileCount` FlashBackEntry records); between runs it is KaDuFLSH.ini in the
// Windows directory, section "FlashBack", one key per entry: the path, and "%lx %d" of the
// time of last use and the kind.
//
// Life: createFlashBack and loadFlashBack at start (WinMain), recordFlashBackNow whenever a
// place is opened or something is launched, saveFlashBack when the main window closes,
// releaseFlashBack at the end of the run. The FlashBack menu (options/option_menus.cpp) reads
// the list and sorts it in place.
#pragma once

#include "platform/win16.h"

enum FlashBackKind : short { kFlashBackPlace = 0, kFlashBackLaunch = 1 };

struct FlashBackEntry {
  char path[256];       // the item in lower case; the key of the entry
  char groupKey[256];   // the menu group; empty for places
  char extension[256];  // path from its first dot on, or empty
  short kind;           // FlashBackKind, or whatever a hand-edited file said
  LONG lastUsed;        // seconds since 1970
  HBITMAP hbitmap;      // path drawn in the FlashBack font, or none
  char label[256];      // what the menu shows for the entry or its group
  HBITMAP hprogbitmap;  // label drawn in the FlashBack font, or none
  HMENU hGroupMenu;     // the submenu the FlashBack menu last put the entry in
};

extern HGLOBAL runfiles;
extern int runfileCount;

// The most keys read back from the file (the list of names is read whole).
constexpr int kFlashBackMaxLoaded = 125;

// The file's DOS path: the Windows directory and "KaDuFLSH.ini"; empty when the path would
// pass the 255 characters of a DOS path (the list is then neither read nor written).
void flashBackFilePath(char* buffer, int size);
void flashBackFileIn(LPCSTR windowsDirectory, char* buffer, int size);

// The empty list: a one-byte zero-filled moveable block and a count of 0.
BOOL createFlashBack();
// Records the item (lower-cased) with the kind at the time; renews an entry of the same path.
// 1 when recorded or renewed, 0 when refused (temporary files, backups, libraries, an empty
// item) or when the list cannot grow.
int recordFlashBack(LPCSTR item, int kind, LONG time);
int recordFlashBackNow(LPCSTR item, int kind);
// Reads the file into the list; a missing file loads nothing.
void loadFlashBack();
// Rewrites the file from the list in its present order.
void saveFlashBack();
// Sort the list in place: group order (places first, then by group key, newest first within
// a group) as the FlashBack menu groups it, or time order (newest first) as "By Time" lists it;
// entries of the same second stand in the order of their paths.
void sortFlashBackByGroup();
void sortFlashBackByTime();
// The entry a FlashBack menu item showed at the index: the menu numbered its items after
// sorting the list in group order or in time order, so the list is sorted the same way again.
// TRUE with the entry's path and kind; FALSE for an index past the list (the history grew or
// changed since the menu was built), which leaves the list as it was.
BOOL flashBackItem(int index, BOOL groupOrder, LPSTR lpPath, int cbPath, int* lpKind);

// Deletes every entry's pictures (reporting each failure) and frees the list.
void releaseFlashBack();
