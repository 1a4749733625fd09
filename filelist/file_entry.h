// The File entry: one file or folder of a directory window's list, and the list itself, an
// array of entries in one moveable global block. The block's handle is hFileList and the
// number of entries fileCount, both in the window's state block (core/state_block.h); only
// directory windows have lists.
//
// Entry i lies at i times sizeof(FileEntry) from the start of the block, with no header and no
// gap; offsets are computed in full width, so a list may pass 64 KB and an entry may straddle a
// 64 KB boundary. The block is locked for one operation (a scan, a paint, a hit test) and
// unlocked at its end; nobody keeps a pointer into it from one message to the next.
//
// Life: scanDirectory (scan.cpp) builds a new list on every scan and releases the old one
// first; the directory window releases its list when it closes. Every scan starts from
// zero-filled entries: no mark, rectangle or selection survives a rescan.
#pragma once

#include "platform/win16.h"

constexpr int kEntryTextSize = 256;  // a DOS path of up to 255 characters and its zero

// A fileCount is a signed 16-bit number: no list holds more entries.
constexpr int kMaxFileCount = 32767;

// A rectangle in client coordinates as the list keeps it: four signed 16-bit words.
struct EntryRect {
  short left;
  short top;
  short right;
  short bottom;
};

// What an entry is, for its small picture and for opening it.
enum EntryKind : short {
  kKindFolder = 0,
  kKindDocument = 1,      // a document whose extension has an association in WIN.INI
  kKindUnassociated = 2,  // a document without one
  kKindProgram = 3,
};

struct FileEntry {
  EntryRect iconRect;   // the picture as last painted; empty until painted
  EntryRect labelRect;  // the text as last painted: labelWidth by labelHeight
  short attributes;     // the DOS attribute byte as found (_A_RDONLY ... _A_ARCH)
  short kind;           // EntryKind
  short selected;       // 1 when marked
  short depth;          // the number of backslashes in path
  short dropTarget;     // 1 while a drag outlines this entry
  short dropMove;       // 1 when the drop on this entry moves instead of copying
  short expanded;       // 1 when a folder's contents follow it in Full Display
  WORD date;            // DOS date of the last write
  WORD time;            // DOS time of the last write
  // The size in bytes as DOS reports it (0 for folders). DOS sizes are unsigned 32-bit
  // numbers: a file of 2 GB or more must not turn negative in the texts, the sums and the
  // size order, so the field is kept unsigned.
  DWORD size;
  HWND hwndOpen;               // for a folder: the directory window open on it, else none
  HICON hIcon;                 // none: the scan never stores an icon here (see scan.cpp)
  char label[kEntryTextSize];  // the text shown: the lower-case name
  short labelWidth;            // extent of the shown text (label, or path under Full Names)
  short labelHeight;
  char path[kEntryTextSize];  // the window's directory (as its caption has it), "\\", name
  HBITMAP hBitmap;            // the picture at the window's icon size, or none
  char name[kEntryTextSize];  // the lower-case DOS name
  // The identity of the file or folder the scan found under path (_dos_findfileid), all zero
  // when unknown: a delete acts only while path still names this very one.
  FILEID fileId;
};

// Entry `index` of a locked list.
inline FileEntry* entryAt(void* lpList, int index) {
  return static_cast<FileEntry*>(lpList) + index;
}
inline const FileEntry* entryAt(const void* lpList, int index) {
  return static_cast<const FileEntry*>(lpList) + index;
}

// The program extensions a path contains, anywhere in it (a folder named tools.exe counts):
// one bit each. The icon rules test them in the order ".com", ".bat", then the others.
enum ProgramMark : WORD {
  kMarkCom = 0x01,
  kMarkBat = 0x02,
  kMarkDll = 0x04,
  kMarkExe = 0x08,
  kMarkDrv = 0x10,
  kMarkCpl = 0x20,
  kMark386 = 0x40,
};
constexpr WORD kRunnableMarks = kMarkCom | kMarkBat;  // started as they are, no icon of their own
constexpr WORD kIconProgramMarks = kMarkDll | kMarkExe | kMarkDrv | kMarkCpl | kMark386;

// The marks of a path, found in one pass; the comparison is exact (lower case).
WORD programMarks(LPCSTR lpPath);

// Whether the entry's picture was drawn from its program file's own icon and so belongs to
// the entry alone: not a folder, a path containing neither ".com" nor ".bat" but one of ".dll",
// ".exe", ".drv", ".cpl" or ".386" (anywhere in the path), and a picture that is none of the
// shared default program pictures. These are the tests, in the same order, that decide how a
// program's picture is made, so an entry never owns a picture that anything else holds.
BOOL entryOwnsPicture(const FileEntry* lpEntry);

// A new, empty list: a zero-filled moveable block of one byte. 0 when it cannot be made.
HGLOBAL createFileList();
// Grows the list to `count` + 1 entries; the new entry (index `count`) is zero-filled. The
// handle to use from now on, or 0 when the list cannot grow (it is then left as it was).
HGLOBAL growFileList(HGLOBAL hList, int count);
// Grows the list to `count` + `added` entries at once, the new ones zero-filled; as
// growFileList otherwise.
HGLOBAL growFileListBy(HGLOBAL hList, int count, int added);

// Releases a list: deletes every picture that an entry owns (a failure shows "free file list
// icons" with the entry's path as caption, and the release goes on), then frees the block (a
// failure shows "hFileList = %ld, rc=%ld", captioned "hFileList Free Failed"). A handle of 0 is
// no list: nothing to release and nothing reported. The caller forgets the handle afterwards.
void releaseFileList(HGLOBAL hList, int count);

// Releases the window's own list and sets hFileList and fileCount in its state block to 0 at
// once, so that the state block never names a released block and no list is released twice,
// whatever fails afterwards. The directory scan and the closing directory window use this.
void releaseWindowFileList(HWND hwnd);
