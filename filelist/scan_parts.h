// What the directory scan decides for each item DOS reports: whether it is kept (the filters),
// what kind of entry it makes and which shared picture it shows. Inside the folder only.
#pragma once

#include "core/program.h"
#include "filelist/file_entry.h"
#include "platform/win16.h"

// The associations of WIN.INI [extensions] met during one scan, so that each extension costs
// one profile read per scan however many files carry it. DOS extensions have at most three
// characters, so a key packs into one number.
struct AssociationTable {
  static constexpr int kSlots = 1024;
  static constexpr int kMaxUsed = kSlots * 3 / 4;  // beyond this, lookups are not stored
  DWORD keys[kSlots];                              // packed extension + 1; 0 marks a free slot
  BYTE associated[kSlots];
  int used;
};

// What the documents of one extension show, learnt from the first of them in one scan: the
// icon and picture rules decide a document by its extension alone once its path holds no
// program extension, and the icon cache keeps what they found for the run.
struct DocumentMemo {
  static constexpr int kSlots = 256;
  static constexpr int kMaxUsed = kSlots * 3 / 4;
  DWORD keys[kSlots];  // packed extension + 1; 0 marks a free slot
  BYTE known[kSlots];  // kPlainKnown, kPictureKnown
  BYTE plain[kSlots];  // whether the document shows the plain document icon
  HBITMAP pictures[kSlots];
  int used;
};

// Forgets every document's picture and icon answer.
void clearDocumentMemo(DocumentMemo* lpMemo);

// Forgets every association: the next lookups read WIN.INI again.
void clearAssociations(AssociationTable* lpTable);
// Whether the extension (without its dot, any case) has an association: its key in WIN.INI
// [extensions] exists and its value does not begin with "*".
BOOL extensionIsAssociated(AssociationTable* lpTable, LPCSTR lpExtension);

// The filter of "Inc. DLL's" off, for the item DOS reported: libraries and drivers by their
// DOS name (".DLL", ".CPL", ".386"), and, in a window's own directory (not inside an expanded
// folder), hidden and system items.
BOOL hiddenByDllFilter(const find_t* lpFound, BOOL topLevel);

// The filter of "Inc. Un-Assoc" off: whether a file (its lower-case path) shows the plain
// document icon (fileIcon), that is a document without an extension, without an association,
// or whose program the icon rules turn into the plain icon. Programs (".com", ".bat", ".dll",
// ".exe", ".drv", ".cpl", ".386" anywhere in the path) never do. The lookup fills the icon cache
// for the extension.
// The memo spares the lookups of later documents with the same extension.
BOOL showsPlainDocumentIcon(DocumentMemo* lpMemo, LPCSTR lpPath);

// The kind of a filled entry: folder, program (".com", ".exe", ".dll", ".386", ".cpl" or ".bat"
// anywhere in its path), or a document with or without an association of its name's
// extension.
// `marks` are the programMarks of the entry's path.
short entryKind(AssociationTable* lpTable, const FileEntry* lpEntry, WORD marks);

// The picture of an entry at a picture size: folders the shared folder or parent-folder
// picture, every other entry fileBitmap's (a program's own picture belongs to the entry).
// One scan shows one picture size, so the memo keeps a document's picture at that size.
HBITMAP entryPicture(DocumentMemo* lpMemo, const FileEntry* lpEntry, PictureSize size);
