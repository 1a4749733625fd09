// File icons as pictures: an icon drawn into a bitmap at one of the three picture sizes, and the
// program-wide icon cache that remembers one icon per document extension for the whole run.
//
// The cache is a moveable global block `hIconList` of `iconCount` IconCacheEntry records,
// created empty at start (WinMain) and released at the end of the run (releaseIconCache).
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

// Creates the empty cache: a one-byte zero-filled moveable block and a count of 0.
BOOL createIconCache();
// Deletes every picture the cache made (a failure is reported with the entry's extension as
// the caption) and frees the block.
void releaseIconCache();
