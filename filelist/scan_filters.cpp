// The scan's decisions per item: the filters, the kinds, the association table that spares a
// WIN.INI read per file, and the pictures.
#include <cstring>

#include "filelist/icons.h"
#include "filelist/scan_parts.h"

namespace {

bool contains(LPCSTR lpText, LPCSTR lpPart) {
  return std::strstr(lpText, lpPart) != nullptr;
}

// The extension of the name at the end of a path: the text after its last dot, or NULL when
// the name has no dot. Dots in the directory part do not count.
LPCSTR nameExtension(LPCSTR lpPath) {
  const char* name = std::strrchr(lpPath, '\\');
  name = name != nullptr ? name + 1 : lpPath;
  const char* dot = std::strrchr(name, '.');
  return dot != nullptr ? dot + 1 : nullptr;
}

// An extension of up to three characters as one number, without regard to case; 0 for a
// longer one, which DOS names never have.
DWORD packExtension(LPCSTR lpExtension) {
  DWORD key = 0;
  int length = 0;
  for (; lpExtension[length] != '\0'; ++length) {
    if (length == 3) return 0;
    key = (key << 8) | static_cast<BYTE>(AnsiLower(lpExtension[length]));
  }
  return (key << 2) | static_cast<DWORD>(length);
}

enum : BYTE { kPlainKnown = 1, kPictureKnown = 2 };

int slotOf(DWORD packed, int slots) {
  return static_cast<int>((packed * 2654435761u) >> 22) % slots;
}

// The memo's slot of the document's extension, or -1 where the memo cannot answer for the path:
// a folder, a path with a program extension anywhere, a name without an extension or with a
// longer one than DOS names have, or a full memo.
int documentSlot(DocumentMemo* lpMemo, LPCSTR lpPath, BOOL folder) {
  if (folder || programMarks(lpPath) != 0) return -1;
  LPCSTR extension = nameExtension(lpPath);
  DWORD packed = extension != nullptr ? packExtension(extension) : 0;
  if (packed == 0) return -1;
  DWORD key = packed + 1;
  int slot = slotOf(packed, DocumentMemo::kSlots);
  while (lpMemo->keys[slot] != 0) {
    if (lpMemo->keys[slot] == key) return slot;
    slot = (slot + 1) % DocumentMemo::kSlots;
  }
  if (lpMemo->used >= DocumentMemo::kMaxUsed) return -1;
  lpMemo->keys[slot] = key;
  lpMemo->known[slot] = 0;
  ++lpMemo->used;
  return slot;
}

BOOL readAssociation(LPCSTR lpExtension) {
  char value[256];
  GetProfileString("extensions", lpExtension, "*", value, sizeof value);
  return value[0] != '*';
}

}  // namespace

void clearDocumentMemo(DocumentMemo* lpMemo) {
  std::memset(lpMemo->keys, 0, sizeof lpMemo->keys);
  lpMemo->used = 0;
}

void clearAssociations(AssociationTable* lpTable) {
  std::memset(lpTable->keys, 0, sizeof lpTable->keys);
  lpTable->used = 0;
}

BOOL extensionIsAssociated(AssociationTable* lpTable, LPCSTR lpExtension) {
  DWORD packed = packExtension(lpExtension);
  if (packed == 0) return readAssociation(lpExtension);
  DWORD key = packed + 1;
  int slot = slotOf(packed, AssociationTable::kSlots);
  while (lpTable->keys[slot] != 0) {
    if (lpTable->keys[slot] == key) return lpTable->associated[slot];
    slot = (slot + 1) % AssociationTable::kSlots;
  }
  BOOL associated = readAssociation(lpExtension);
  if (lpTable->used < AssociationTable::kMaxUsed) {
    lpTable->keys[slot] = key;
    lpTable->associated[slot] = static_cast<BYTE>(associated);
    ++lpTable->used;
  }
  return associated;
}

BOOL hiddenByDllFilter(const find_t* lpFound, BOOL topLevel) {
  if (topLevel && (lpFound->attrib & (_A_HIDDEN | _A_SYSTEM)) != 0) return TRUE;
  // DOS gives names in upper case, so the comparison is exact.
  return contains(lpFound->name, ".DLL") || contains(lpFound->name, ".CPL") ||
         contains(lpFound->name, ".386");
}

BOOL showsPlainDocumentIcon(DocumentMemo* lpMemo, LPCSTR lpPath) {
  // A program's icon is never the plain document icon, so its file need not be read here.
  if ((programMarks(lpPath) & (kRunnableMarks | kIconProgramMarks)) != 0) return FALSE;
  int slot = documentSlot(lpMemo, lpPath, FALSE);
  if (slot >= 0 && (lpMemo->known[slot] & kPlainKnown) != 0) return lpMemo->plain[slot];
  BOOL plain = fileIcon(lpPath, 0) == builtinIcons[kFileIcon];
  if (slot >= 0) {
    lpMemo->plain[slot] = static_cast<BYTE>(plain);
    lpMemo->known[slot] |= kPlainKnown;
  }
  return plain;
}

short entryKind(AssociationTable* lpTable, const FileEntry* lpEntry, WORD marks) {
  if ((lpEntry->attributes & _A_SUBDIR) != 0) return kKindFolder;
  // Drivers are not among the programs here, though their pictures are drawn like programs'.
  if ((marks & (kMarkCom | kMarkExe | kMarkDll | kMark386 | kMarkCpl | kMarkBat)) != 0)
    return kKindProgram;
  const char* path = lpEntry->path;
  // The association belongs to the name's own extension: a directory such as C:\proj.v2 must
  // not make every document in it look unassociated.
  LPCSTR extension = nameExtension(path);
  if (extension == nullptr) return kKindUnassociated;
  return extensionIsAssociated(lpTable, extension) ? kKindDocument : kKindUnassociated;
}

HBITMAP entryPicture(DocumentMemo* lpMemo, const FileEntry* lpEntry, PictureSize size) {
  const char* path = lpEntry->path;
  BOOL folder = (lpEntry->attributes & _A_SUBDIR) != 0;
  if (folder) return sharedPictures[size][contains(path, "..") ? kPFolderIcon : kFolderIcon];
  // A document's picture is shared by its extension (the icon cache's or a built-in one), so
  // the first of an extension answers for the others; a program's own picture is never kept.
  int slot = documentSlot(lpMemo, path, folder);
  if (slot >= 0 && (lpMemo->known[slot] & kPictureKnown) != 0) return lpMemo->pictures[slot];
  HBITMAP hPicture = fileBitmap(path, lpEntry->attributes, size);
  if (slot >= 0) {
    lpMemo->pictures[slot] = hPicture;
    lpMemo->known[slot] |= kPictureKnown;
  }
  return hPicture;
}
