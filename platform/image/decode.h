// Decoders for the picture formats of the 16-bit Windows world: .bmp files, device-independent
// bitmaps (DIBs) as icon and cursor resources store them, and .ico / .cur files. Every decoder
// takes untrusted bytes: each offset and count is checked against the span, and bad input gives
// false, never a read outside the span.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image/image.h"

namespace platform {

// A .bmp file: BITMAPFILEHEADER then a BITMAPINFOHEADER (or a later, larger version) or a
// BITMAPCOREHEADER; 1, 4, 8, 16, 24 and 32 bits per pixel; uncompressed, BI_BITFIELDS, RLE8 and
// RLE4; bottom-up and top-down.
bool DecodeBmp(std::span<const uint8_t> fileBytes, Image& out);

// A DIB without a file header: header, palette, then the bits right after the palette. With
// andMask null it is a plain bitmap. With andMask set it is an icon or cursor image: the header
// holds the doubled height, the XOR bits are followed by the 1-bit AND mask, and *andMask
// receives width * height entries (1 = transparent). A 32-bit image with alpha also counts a
// pixel of zero alpha as transparent.
bool DecodeDib(std::span<const uint8_t> dib, Image& out, std::vector<uint8_t>* andMask);

// One picture of an icon or cursor directory, as a chooser sees it. Width and height 0 stand
// for 256, as the directories store them.
struct IconEntryInfo {
  int width = 0;
  int height = 0;
  int bitCount = 0;  // 0 when unknown
};

// The entry that best serves a picture of wantW x wantH: the exact size at the deepest colour,
// else the nearest larger size (to be scaled down), else the largest smaller one. Ties go to
// the deeper colour, then to the earlier entry. -1 for an empty list. wantW or wantH 0 takes
// the largest entry.
int ChooseIconEntry(std::span<const IconEntryInfo> entries, int wantW, int wantH);

// An icon or cursor image from its DIB (header with doubled height, XOR bits, AND mask), scaled
// to wantW x wantH when it has another size (0 keeps its own size). A PNG-compressed image is
// refused.
bool DecodeIconDib(std::span<const uint8_t> dib, int wantW, int wantH, IconImage& out);

// The icon resized to w x h: each target pixel averages the source pixels it covers (a box
// filter, which is nearest-neighbour when growing). A target pixel is transparent when most of
// its source pixels are; the hot spot moves with the picture.
IconImage ScaleIcon(const IconImage& icon, int w, int h);

// An .ico or .cur file: the entry chosen as ChooseIconEntry does among the entries it can decode
// (PNG-compressed ones are skipped), scaled to wantW x wantH when no entry has that size. A .cur
// entry's hot spot is kept (and scaled).
bool DecodeIcon(std::span<const uint8_t> icoFileBytes, int wantW, int wantH, IconImage& out);

}  // namespace platform
