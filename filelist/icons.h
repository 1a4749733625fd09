// File icons: the icon of a file (fileIcon), its picture at one of the three picture sizes
// (fileBitmap), an icon drawn into a bitmap (iconToBitmap), and the program-wide icon cache that
// remembers one icon per document extension for the whole run.
//
// A program (".dll", ".exe", ".drv", ".cpl" or ".386" anywhere in its path, and neither ".com"
// nor ".bat") shows its own first icon, read from the file at every call; ".com" and ".bat"
// files, and programs without an icon, the FILEE icon. A document shows the icon of the
// program that opens it: FindExecutable first, WIN.INI [extensions] when that finds nothing.
// The two fallbacks are not the same: a program found by FindExecutable that has no icon gives
// FILEA and one that is not a program FILE; a program named only by WIN.INI the other way round.
//
// The cache is a moveable global block `hIconList` of `iconCount` IconCacheEntry records,
// created empty at start (WinMain) and released at the end of the run (releaseIconCache). It
// grows by one entry for every new extension (without regard to case), whatever icon that
// extension gets, and never shrinks; a picture of an entry is drawn once per size. About shows
// `iconCount`.
#pragma once

#include "core/program.h"
#include "platform/win16.h"

// One extension's icon, its pictures at the three sizes and the program it came from.
struct IconCacheEntry {
  char ext[6];            // the extension without its dot; compared without regard to case
  HICON hIcon;            // the program's own icon, or a built-in one
  HBITMAP hNormalBitmap;  // made on first demand; none until then
  HBITMAP hSmallBitmap;
  HBITMAP hLargeBitmap;
  char program[256];  // the program whose icon hIcon is; empty for a built-in icon
};

extern HGLOBAL hIconList;
extern int iconCount;

// The size in pixels of a picture: the system icon size, two thirds of it or twice it.
void pictureExtent(PictureSize size, int* width, int* height);

// A new bitmap in the display's colour format showing the icon on white at the given size;
// 0 when it cannot be made. The icon itself is left alone.
HBITMAP iconToBitmap(HICON hIcon, PictureSize size);

// The icon of the file at lpPath (a full DOS path, the name in lower case) with the DOS
// attributes: FOLDER or PFOLDER for folders, the program's own icon, or the icon of its
// extension from the cache (looked up and stored on the first call for the extension). An icon
// extracted from a program file belongs to the caller (releaseFileIcon); every other is shared.
HICON fileIcon(LPCSTR lpPath, short attributes);
// Destroys the icon fileIcon gave for the path and attributes when it belongs to the caller.
void releaseFileIcon(LPCSTR lpPath, short attributes, HICON hIcon);

// The picture of a file at the size: a program's own icon drawn anew (the picture belongs to
// the caller, see entryOwnsPicture), else a picture shared with the whole run: a built-in one
// or the cache entry's of the file's extension.
HBITMAP fileBitmap(LPCSTR lpPath, short attributes, PictureSize size);

// Creates the empty cache: a one-byte zero-filled moveable block and a count of 0.
BOOL createIconCache();
// Deletes every picture the cache made (a failure is reported with the entry's extension as
// the caption) and frees the block.
void releaseIconCache();
