// Icons and cursors: choosing a picture from a directory, decoding one icon image, scaling it to
// the size asked for, and .ico / .cur files.
#include <algorithm>
#include <tuple>

#include "platform/image/byte_reader.h"
#include "platform/image/decode.h"

namespace platform {
namespace {

constexpr int kMaxIconSide = 1024;

bool IsPng(std::span<const uint8_t> bytes) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

int Side(int stored) {
  return stored == 0 ? 256 : stored;
}

}  // namespace

int ChooseIconEntry(std::span<const IconEntryInfo> entries, int wantW, int wantH) {
  // Smaller keys are better: (class, distance in area, -depth, index).
  using Key = std::tuple<int, int64_t, int, size_t>;
  int best = -1;
  Key bestKey{};
  for (size_t i = 0; i < entries.size(); ++i) {
    int w = Side(entries[i].width), h = Side(entries[i].height);
    int64_t area = int64_t{w} * h;
    Key key;
    if (wantW <= 0 || wantH <= 0) {
      key = {0, -area, -entries[i].bitCount, i};
    } else if (w == wantW && h == wantH) {
      key = {0, 0, -entries[i].bitCount, i};
    } else if (w >= wantW && h >= wantH) {
      key = {1, area, -entries[i].bitCount, i};
    } else {
      key = {2, -area, -entries[i].bitCount, i};
    }
    if (best < 0 || key < bestKey) {
      best = static_cast<int>(i);
      bestKey = key;
    }
  }
  return best;
}

IconImage ScaleIcon(const IconImage& icon, int w, int h) {
  const int sw = icon.color.width, sh = icon.color.height;
  IconImage out;
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return out;
  out.color.width = w;
  out.color.height = h;
  out.color.pixels.assign(size_t(w) * h, 0);
  out.mask.assign(size_t(w) * h, 0);
  out.hotspotX = static_cast<int>(int64_t{icon.hotspotX} * w / sw);
  out.hotspotY = static_cast<int>(int64_t{icon.hotspotY} * h / sh);
  const bool hasMask = icon.mask.size() == icon.color.pixels.size();
  for (int y = 0; y < h; ++y) {
    int y0 = static_cast<int>(int64_t{y} * sh / h);
    int y1 = std::max(y0 + 1, static_cast<int>(int64_t{y + 1} * sh / h));
    for (int x = 0; x < w; ++x) {
      int x0 = static_cast<int>(int64_t{x} * sw / w);
      int x1 = std::max(x0 + 1, static_cast<int>(int64_t{x + 1} * sw / w));
      // Opaque and transparent pixels are averaged apart, so a shape's edge keeps its colour
      // instead of fading into the (usually black) colour under the mask.
      uint64_t sum[2][3] = {{0, 0, 0}, {0, 0, 0}};
      int count[2] = {0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          size_t p = size_t(sy) * sw + sx;
          int t = hasMask && icon.mask[p] ? 1 : 0;
          uint32_t c = icon.color.pixels[p];
          sum[t][0] += (c >> 16) & 0xFF;
          sum[t][1] += (c >> 8) & 0xFF;
          sum[t][2] += c & 0xFF;
          ++count[t];
        }
      }
      int t = count[1] > count[0] ? 1 : 0;
      uint32_t n = static_cast<uint32_t>(count[t]);
      uint32_t r = static_cast<uint32_t>(sum[t][0] / n), g = static_cast<uint32_t>(sum[t][1] / n),
               b = static_cast<uint32_t>(sum[t][2] / n);
      out.color.pixels[size_t(y) * w + x] = (r << 16) | (g << 8) | b;
      out.mask[size_t(y) * w + x] = static_cast<uint8_t>(t);
    }
  }
  return out;
}

bool DecodeIconDib(std::span<const uint8_t> dib, int wantW, int wantH, IconImage& out) {
  if (IsPng(dib)) return false;
  IconImage icon;
  if (!DecodeDib(dib, icon.color, &icon.mask)) return false;
  if (icon.color.width > kMaxIconSide || icon.color.height > kMaxIconSide) return false;
  if (wantW > 0 && wantH > 0 && (icon.color.width != wantW || icon.color.height != wantH)) {
    icon = ScaleIcon(icon, wantW, wantH);
  }
  out = std::move(icon);
  return true;
}

bool DecodeIcon(std::span<const uint8_t> icoFileBytes, int wantW, int wantH, IconImage& out) {
  ByteReader r(icoFileBytes);
  uint16_t reserved = r.U16(0), type = r.U16(2), count = r.U16(4);
  if (!r.ok() || reserved != 0 || (type != 1 && type != 2) || count == 0) return false;
  if (!r.Has(6, uint64_t{count} * 16)) return false;

  struct Entry {
    std::span<const uint8_t> data;
    int hotspotX, hotspotY;
  };
  std::vector<Entry> usable;
  std::vector<IconEntryInfo> infos;
  for (uint16_t i = 0; i < count; ++i) {
    uint64_t at = 6 + uint64_t{i} * 16;
    IconEntryInfo info{r.U8(at), r.U8(at + 1), 0};
    uint16_t field4 = r.U16(at + 4), field6 = r.U16(at + 6);
    uint32_t size = r.U32(at + 8), offset = r.U32(at + 12);
    ByteReader probe(icoFileBytes);
    std::span<const uint8_t> data = probe.Sub(offset, size);
    if (!probe.ok() || data.size() < 12 || IsPng(data)) continue;
    // The directory's own depth is often 0 in old files, and a cursor keeps its hot spot there;
    // the image header knows the real depth.
    ByteReader header(data);
    if (header.U32(0) == 12) {
      info.bitCount = header.U16(10);
    } else {
      info.bitCount = header.U16(14);
      int32_t w = header.I32(4), h = header.I32(8) / 2;
      if (w > 0 && h > 0 && w <= kMaxIconSide && h <= kMaxIconSide) info.width = w, info.height = h;
    }
    if (type == 2) {
      usable.push_back({data, field4, field6});
    } else {
      usable.push_back({data, 0, 0});
    }
    infos.push_back(info);
  }
  // Entries that fail to decode are dropped and the choice is made again among the rest, a few
  // times: a hostile directory may list thousands of broken entries.
  for (int tries = 0; tries < 8 && !infos.empty(); ++tries) {
    int pick = ChooseIconEntry(infos, wantW, wantH);
    IconImage icon;
    if (DecodeIconDib(usable[pick].data, 0, 0, icon)) {
      icon.hotspotX = std::clamp(usable[pick].hotspotX, 0, icon.color.width - 1);
      icon.hotspotY = std::clamp(usable[pick].hotspotY, 0, icon.color.height - 1);
      if (wantW > 0 && wantH > 0 && (icon.color.width != wantW || icon.color.height != wantH)) {
        icon = ScaleIcon(icon, wantW, wantH);
      }
      out = std::move(icon);
      return true;
    }
    usable.erase(usable.begin() + pick);
    infos.erase(infos.begin() + pick);
  }
  return false;
}

}  // namespace platform
