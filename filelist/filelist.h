// The file list model: the records of a directory window's list, the directory scan that
// builds them, their sort orders and the texts painting shows for them.
//
// No window lives here. The folder serves the directory windows (dirwin/, DIRPROC, class
// qrxkaduw): each window's list is the block hFileList of fileCount File entries in its state
// block, found through the window handle alone.
//
//   file_entry.h/.cpp      the File entry record, the list block, releaseFileList and the
//                          rule of which pictures an entry owns
//   scan.cpp               scanDirectory (a window's whole list from its directory) and
//                          expandFolder (a folder's contents appended in Full Display)
//   scan_filters.cpp       what the scan keeps and how it classifies: the filters, the kinds,
//                          the entries' pictures and the WIN.INI associations read once per
//                          scan (scan_parts.h, inside the folder only)
//   full_display_marks.cpp which folders a window shows expanded, in its settings file
//   sort.cpp               the file list's orders (name, tree, extension, date, size), sorted
//                          with the program's shellSort (core/shell_sort.h)
//   entry_texts.cpp        the size, date and attribute texts of an entry
//   icons.h/.cpp           fileIcon and fileBitmap (a program's own icon, a document's
//                          program's icon, the built-in fallbacks), iconToBitmap, and the
//                          program-wide icon cache, one entry per extension
//   icon_refresh.h/.cpp    forgetCachedIcon: an extension whose association changed is looked
//                          up again
//   program_description.h/ programDescription: a document's type name, a program's module
//     .cpp                 description (NE header), " DOS Programs" or " Other"; the scan shows
//                          it under "Descriptions (EXE)", FlashBack groups by it, the
//                          Associate dialog fills its description field from it
//
// Operations offered to the others: scanDirectory when a directory window is made and on
// every Update Window; releaseWindowFileList when a directory window closes; the comparators
// and sortFileList; the entry texts for painting; iconExtentForKind for the layout;
// programDescription for FlashBack and the Associate dialog; fileIcon (filelist/icons.h) for
// the copy progress dialog and FlashBack.
#pragma once

#include "core/shell_sort.h"
#include "filelist/file_entry.h"
#include "filelist/program_description.h"
#include "platform/win16.h"

// ---- The scan ------------------------------------------------------------------------------

// Builds the window's list from its directory (the first word of its caption) with the
// window's view, filters and sort order, measures every text in the window's font, stores the
// list and the column widths in the state block, and gives 1; 0 when the directory cannot be
// read or the list cannot be made (the caller then closes the window). A failed scan leaves
// the window with no list (hFileList 0): the old list is released before the directory is read
// again, and the new one is released by the scan itself when it cannot finish.
//
// A list holds at most 32,767 entries: a larger directory lists its first 32,767 and a
// message box owned by the window says so, once per scan.
//
// The scan draws nothing and tells no window: *lpListChanged (when not NULL) becomes TRUE when
// the window's old list was given up, whether or not a new one could be made, and the caller
// decides what that means for what it shows (the status bar's free space, a repaint).
int scanDirectory(HWND hwnd, BOOL* lpListChanged = nullptr);

// Full Display: appends the contents of the folder at lpFolderPath to the window's list, and
// those of its subfolders marked expanded in the window's settings file, recursively. 1, or 0
// with the beeps of the scan when the folder cannot be read or the list cannot grow; the
// entries gathered until then stay in the list.
int expandFolder(HWND hwnd, LPCSTR lpFolderPath);

// The limit message shown when a directory has more entries than a list can hold.
inline constexpr const char* kTooManyEntriesText =
    "This directory holds more than 32,767 entries. Only the first 32,767 are listed.";

// ---- Full Display marks of folders
// --------------------------------------------------------------------

// Whether a folder (its full path) is expanded in Full Display, by section "FullDisplay" of the
// window's settings file: a missing key or a value starting with "x" is collapsed, anything else
// expanded.
BOOL readFullDisplayMark(LPCSTR lpSettingsFile, LPCSTR lpFolderPath);
// Marks the folder expanded (writes "Chip") or collapsed (deletes its key). FALSE when the file
// cannot be written (a read-only medium): the mark is then lost.
BOOL writeFullDisplayMark(LPCSTR lpSettingsFile, LPCSTR lpFolderPath, BOOL expanded);

// ---- Icon sizes ----------------------------------------------------------------------------

// The picture size of an icon kind: 1 the system icon size, 2 two thirds of it, 3 twice it,
// 0 (internal small pictures, and any value that is not a kind) 18 by 16.
void iconExtentForKind(int kind, int* lpWidth, int* lpHeight);

// ---- Sorting -------------------------------------------------------------------------------

// The file list's comparators, for shellSort: each gets an entry already in place earlier in
// the array and the entry being inserted, and gives non-zero when the earlier one must come
// after the inserted one. Texts are compared as unsigned bytes.
int nameOrder(const void* lpEarlier, const void* lpInserted);       // folders first, then path
int treeOrder(const void* lpEarlier, const void* lpInserted);       // path followed by "\\."
int extensionOrder(const void* lpEarlier, const void* lpInserted);  // extension, then path
int dateOrder(const void* lpEarlier, const void* lpInserted);       // newest first
int sizeOrder(const void* lpEarlier, const void* lpInserted);       // smallest first, then path

// The comparator of a window's view and sort order; NULL for "Not Sorted" (and any sortBy that
// is not an order), which keeps the order of the scan.
RecordComparator fileListComparator(int viewType, int sortBy);

// Sorts `count` entries of a locked list in the window's order. Without room for the spare
// record the list stays in the order it has.
void sortFileList(FileEntry* lpList, int count, int viewType, int sortBy);

// The byte comparison of two texts (unsigned characters; a text that ends first sorts first):
// negative, zero or positive.
int byteCompare(LPCSTR lpFirst, LPCSTR lpSecond);

// ---- Texts of an entry ---------------------------------------------------------------------

// The DOS date and time as "%B %d, %Y  %I:%M %p" ("March 07, 1994  02:05 PM"). Returns the
// length.
int entryDateText(WORD date, WORD time, LPSTR lpText, int cbText);
// "%s Bytes" of the size with thousands separators, or "" for a folder.
int entrySizeText(const FileEntry* lpEntry, LPSTR lpText, int cbText);
// "Directory " or "File ", then "Read Only ", "System ", "Hidden " and "Modified " for the
// attribute bits that are set.
int entryAttributeText(short attributes, LPSTR lpText, int cbText);
