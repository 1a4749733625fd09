// Device-independent bitmaps: the header forms (core, info and its later versions), palettes,
// the uncompressed, bit-field and run-length encoded bits, and the AND mask of icon images.
// .bmp files are a file header in front of the same thing.
#include <algorithm>
#include <optional>

#include "platform/image/byte_reader.h"
#include "platform/image/decode.h"

namespace platform {
namespace {

// Bigger pictures than this are refused rather than allocated: run-length data can claim a huge
// picture in a few bytes.
constexpr uint64_t kMaxPixels = uint64_t{1} << 25;
constexpr int kMaxSide = 32767;

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;

struct DibInfo {
  int width = 0;
  int storedHeight = 0;  // as the header says, without its sign
  bool topDown = false;
  int bpp = 0;
  uint32_t compression = kBiRgb;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue for bit-field and 16/32-bit pictures
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  uint64_t defaultBits = 0;       // where the bits start when nothing says otherwise
};

bool ParseHeader(ByteReader& r, DibInfo& info) {
  uint32_t headerSize = r.U32(0);
  if (!r.ok()) return false;
  uint64_t paletteOffset = headerSize;
  size_t entrySize = 4;
  uint32_t colorsUsed = 0;
  if (headerSize == 12) {
    info.width = r.U16(4);
    info.storedHeight = r.U16(6);
    info.bpp = r.U16(10);
    entrySize = 3;
  } else if (headerSize >= 40 && headerSize <= 4096) {
    int32_t width = r.I32(4);
    int32_t height = r.I32(8);
    info.bpp = r.U16(14);
    info.compression = r.U32(16);
    colorsUsed = r.U32(32);
    if (!r.ok() || width <= 0 || width > kMaxSide) return false;
    if (height == 0 || height < -kMaxSide || height > kMaxSide) return false;
    info.width = width;
    info.topDown = height < 0;
    info.storedHeight = height < 0 ? -height : height;
    if (info.compression == kBiBitfields) {
      // The masks sit inside the later header versions and right after the plain one.
      for (int i = 0; i < 3; ++i) info.masks[i] = r.U32(40 + 4 * i);
      if (headerSize == 40) paletteOffset += 12;
    }
  } else {
    return false;
  }
  if (!r.ok() || info.width <= 0 || info.storedHeight <= 0) return false;

  switch (info.bpp) {
    case 1:
    case 4:
    case 8:
    case 24: break;
    case 16:
    case 32: break;
    default: return false;
  }
  switch (info.compression) {
    case kBiRgb: break;
    case kBiRle8:
      if (info.bpp != 8 || info.topDown) return false;
      break;
    case kBiRle4:
      if (info.bpp != 4 || info.topDown) return false;
      break;
    case kBiBitfields:
      if (info.bpp != 16 && info.bpp != 32) return false;
      break;
    default: return false;
  }
  if (info.compression != kBiBitfields) {
    if (info.bpp == 16) {
      info.masks[0] = 0x7C00, info.masks[1] = 0x03E0, info.masks[2] = 0x001F;
    } else if (info.bpp == 32) {
      info.masks[0] = 0xFF0000, info.masks[1] = 0xFF00, info.masks[2] = 0xFF;
    }
  }

  uint32_t paletteCount = 0;
  if (info.bpp <= 8) {
    uint32_t full = 1u << info.bpp;
    paletteCount = colorsUsed == 0 || colorsUsed > full ? full : colorsUsed;
  } else if (colorsUsed <= 256) {
    paletteCount = colorsUsed;  // an optional table the bits do not use; skipped
  } else {
    return false;
  }
  if (!r.Has(paletteOffset, uint64_t{paletteCount} * entrySize)) return false;
  if (info.bpp <= 8) {
    info.palette.resize(paletteCount);
    for (uint32_t i = 0; i < paletteCount; ++i) {
      uint64_t at = paletteOffset + uint64_t{i} * entrySize;
      info.palette[i] = (uint32_t{r.U8(at + 2)} << 16) | (uint32_t{r.U8(at + 1)} << 8) | r.U8(at);
    }
  }
  info.defaultBits = paletteOffset + uint64_t{paletteCount} * entrySize;
  return r.ok();
}

uint64_t RowBytes(int width, int bpp) {
  return ((uint64_t(width) * bpp + 31) / 32) * 4;
}

// The value of one colour channel under a mask, widened to 8 bits.
uint32_t Channel(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask & (1u << shift))) ++shift;
  uint32_t bits = mask >> shift;
  uint32_t v = (value & mask) >> shift;
  return bits == 0 ? 0 : static_cast<uint32_t>(uint64_t{v} * 255 / bits);
}

uint32_t PaletteColor(const DibInfo& info, uint32_t index) {
  return index < info.palette.size() ? info.palette[index] : 0;
}

// Uncompressed and bit-field bits. alpha, when set, receives the top byte of 32-bit pixels.
bool DecodeRows(ByteReader& r, const DibInfo& info, uint64_t bitsOffset, int rows, Image& out,
                std::vector<uint8_t>* alpha) {
  uint64_t rowBytes = RowBytes(info.width, info.bpp);
  if (!r.Has(bitsOffset, rowBytes * rows)) return false;
  const uint8_t* base = r.bytes().data() + bitsOffset;
  if (alpha) alpha->assign(size_t(info.width) * rows, 0);
  for (int row = 0; row < rows; ++row) {
    const uint8_t* src = base + rowBytes * row;
    int y = info.topDown ? row : rows - 1 - row;
    uint32_t* dst = out.pixels.data() + size_t(y) * info.width;
    for (int x = 0; x < info.width; ++x) {
      uint32_t c = 0;
      switch (info.bpp) {
        case 1: c = PaletteColor(info, (src[x >> 3] >> (7 - (x & 7))) & 1); break;
        case 4: c = PaletteColor(info, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF); break;
        case 8: c = PaletteColor(info, src[x]); break;
        case 24: {
          const uint8_t* p = src + 3 * x;
          c = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
          break;
        }
        case 16:
        case 32: {
          uint32_t v;
          if (info.bpp == 16) {
            v = uint32_t{src[2 * x]} | (uint32_t{src[2 * x + 1]} << 8);
          } else {
            const uint8_t* p = src + 4 * x;
            v = uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                (uint32_t{p[3]} << 24);
            if (alpha) (*alpha)[size_t(y) * info.width + x] = p[3];
          }
          c = (Channel(v, info.masks[0]) << 16) | (Channel(v, info.masks[1]) << 8) |
              Channel(v, info.masks[2]);
          break;
        }
      }
      dst[x] = c;
    }
  }
  return true;
}

// RLE8 and RLE4: runs and absolute stretches of palette indexes, rows bottom-up, with escapes
// for end of line, end of picture and a jump. Pixels the data never sets keep index 0; writes
// past the picture's edges are dropped. Data that stops early leaves the rest unset.
bool DecodeRle(ByteReader& r, const DibInfo& info, uint64_t bitsOffset, Image& out) {
  const bool four = info.compression == kBiRle4;
  std::span<const uint8_t> data = r.From(bitsOffset);
  if (!r.ok()) return false;
  std::fill(out.pixels.begin(), out.pixels.end(), PaletteColor(info, 0));
  const int64_t w = info.width, h = info.storedHeight;
  int64_t x = 0, y = 0;  // y counts from the bottom row
  auto put = [&](uint32_t index) {
    if (x >= 0 && x < w && y >= 0 && y < h) {
      out.pixels[size_t(h - 1 - y) * size_t(w) + size_t(x)] = PaletteColor(info, index);
    }
    ++x;
  };
  size_t i = 0;
  while (i + 1 < data.size() && y < h) {
    uint8_t count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      for (int k = 0; k < count && x < w; ++k) {
        put(four ? ((k & 1) ? value & 0xF : value >> 4) : value);
      }
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of picture
      break;
    } else if (value == 2) {  // jump right and up
      if (i + 1 >= data.size()) break;
      x += data[i];
      y += data[i + 1];
      i += 2;
    } else {  // an absolute stretch of `value` pixels, padded to a 16-bit boundary
      size_t bytes = four ? (value + 1) / 2 : value;
      if (i + bytes > data.size()) break;
      for (int k = 0; k < value; ++k) {
        uint8_t b = data[i + (four ? k / 2 : k)];
        put(four ? ((k & 1) ? b & 0xF : b >> 4) : b);
      }
      i += bytes + (bytes & 1);
    }
  }
  return true;
}

bool AllocatePicture(int width, int height, Image& out) {
  if (uint64_t(width) * uint64_t(height) > kMaxPixels) return false;
  out.width = width;
  out.height = height;
  out.pixels.assign(size_t(width) * height, 0);
  return true;
}

bool DecodeDibAt(std::span<const uint8_t> dib, std::optional<uint64_t> bitsOffset, Image& out,
                 std::vector<uint8_t>* andMask) {
  ByteReader r(dib);
  DibInfo info;
  if (!ParseHeader(r, info)) return false;
  uint64_t bits = bitsOffset.value_or(info.defaultBits);
  Image picture;
  if (!andMask) {
    if (!AllocatePicture(info.width, info.storedHeight, picture)) return false;
    bool ok = info.compression == kBiRle8 || info.compression == kBiRle4
                  ? DecodeRle(r, info, bits, picture)
                  : DecodeRows(r, info, bits, info.storedHeight, picture, nullptr);
    if (!ok) return false;
    out = std::move(picture);
    return true;
  }

  // Icon images: twice the height in the header, XOR rows then AND rows, bottom-up, no RLE.
  if (info.topDown || info.storedHeight % 2 != 0) return false;
  if (info.compression != kBiRgb && info.compression != kBiBitfields) return false;
  const int height = info.storedHeight / 2;
  if (!AllocatePicture(info.width, height, picture)) return false;
  std::vector<uint8_t> alpha;
  bool wantAlpha = info.bpp == 32;
  if (!DecodeRows(r, info, bits, height, picture, wantAlpha ? &alpha : nullptr)) return false;

  std::vector<uint8_t> mask(size_t(info.width) * height, 0);
  bool hasAlpha = wantAlpha && std::any_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a; });
  uint64_t maskOffset = bits + RowBytes(info.width, info.bpp) * height;
  uint64_t maskRow = RowBytes(info.width, 1);
  if (hasAlpha) {
    // The alpha channel is the better mask; an AND mask after it may be absent or blank.
    for (size_t p = 0; p < mask.size(); ++p) {
      if (alpha[p] < 128) {
        mask[p] = 1;
        picture.pixels[p] = 0;
      }
    }
  } else {
    if (!r.Has(maskOffset, maskRow * height)) return false;
    const uint8_t* base = dib.data() + maskOffset;
    for (int row = 0; row < height; ++row) {
      const uint8_t* src = base + maskRow * row;
      int y = height - 1 - row;
      for (int x = 0; x < info.width; ++x) {
        mask[size_t(y) * info.width + x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
      }
    }
  }
  out = std::move(picture);
  *andMask = std::move(mask);
  return true;
}

}  // namespace

bool DecodeDib(std::span<const uint8_t> dib, Image& out, std::vector<uint8_t>* andMask) {
  return DecodeDibAt(dib, std::nullopt, out, andMask);
}

bool DecodeBmp(std::span<const uint8_t> fileBytes, Image& out) {
  ByteReader r(fileBytes);
  if (r.U8(0) != 'B' || r.U8(1) != 'M') return false;
  uint32_t bitsOffset = r.U32(10);
  if (!r.ok() || bitsOffset < 14) return false;
  std::span<const uint8_t> dib = r.From(14);
  if (!r.ok()) return false;
  // The file header names where the bits start; some writers leave a gap after the palette.
  return DecodeDibAt(dib, uint64_t{bitsOffset} - 14, out, nullptr);
}

}  // namespace platform
