// Icons from programs and icon files.
#include "platform/shellapi/exe_icon.h"

#include <unordered_map>
#include <vector>

#include "platform/image/byte_reader.h"
#include "platform/image/decode.h"
#include "platform/shellapi/exe_file.h"

namespace platform::exe {
namespace {

// Checks just the six-byte directory header: a zero word, type 1 and a nonzero count, as in 00 00
// 01 00 02 00 for two pictures. The pictures themselves may still fail to decode.
bool IsIconFile(std::span<const uint8_t> file) {
  ByteReader r(file);
  return r.U16(0) == 0 && r.U16(2) == 1 && r.U16(4) > 0 && r.ok();
}

// Keeps table order, so an icon index is a position here and not a resource id. The pointers need
// `resources` to stay unchanged.
std::vector<const Resource*> Groups(const std::vector<Resource>& resources) {
  std::vector<const Resource*> groups;
  for (const Resource& r : resources) {
    if (r.typeId == kRtGroupIcon) groups.push_back(&r);
  }
  return groups;
}

// One icon group: a directory like an .ico file's, whose 14-byte entries end in the number of
// the RT_ICON resource instead of a file offset.
bool DecodeGroup(const std::vector<Resource>& resources, const Resource& group, int size,
                 IconImage& out) {
  ByteReader r(group.data);
  uint16_t count = r.U16(4);
  // Three entries, for instance, need 6 + 3 * 14 = 48 bytes.
  if (!r.ok() || r.U16(2) != 1 || !r.Has(6, uint64_t{count} * 14)) return false;
  std::unordered_map<uint16_t, const Resource*> icons;
  for (const Resource& res : resources) {
    // Id 0 marks a named resource, which no entry can refer to by number. With duplicate ids,
    // emplace keeps the first.
    if (res.typeId == kRtIcon && res.id != 0) icons.emplace(res.id, &res);
  }
  std::vector<IconEntryInfo> infos;
  std::vector<std::span<const uint8_t>> images;
  for (uint16_t i = 0; i < count; ++i) {
    uint64_t at = 6 + uint64_t{i} * 14;
    auto found = icons.find(r.U16(at + 12));
    if (found == icons.end()) continue;
    const Resource* icon = found->second;
    IconEntryInfo info{r.U8(at), r.U8(at + 1), r.U16(at + 6)};
    // The image header knows the real size and depth; old groups often leave the depth 0.
    ByteReader header(icon->data);
    if (header.U32(0) >= 40) {
      // The DIB height covers the colour rows and the mask rows, so a 32 x 32 icon says 64. A PNG
      // picture passes the size test above, but its signature read as a width is far over 1024, so
      // the group's own values stay.
      int32_t w = header.I32(4), h = header.I32(8) / 2;
      if (header.ok() && w > 0 && h > 0 && w <= 1024 && h <= 1024) {
        info.width = w, info.height = h, info.bitCount = header.U16(14);
      }
    }
    infos.push_back(info);
    images.push_back(icon->data);
  }
  // A picture that fails to decode is removed from both lists, which must stay in step because
  // `pick` indexes both, and the next best is tried. Eight tries bound the work on a damaged
  // group.
  for (int tries = 0; tries < 8 && !infos.empty(); ++tries) {
    int pick = ChooseIconEntry(infos, size, size);
    if (DecodeIconDib(images[pick], size, size, out)) return true;
    infos.erase(infos.begin() + pick);
    images.erase(images.begin() + pick);
  }
  return false;
}

}  // namespace

int CountIcons(std::span<const uint8_t> file) {
  if (Classify(file) == Format::kNotExecutable) return IsIconFile(file) ? 1 : -1;
  std::vector<Resource> resources;
  // A program without a readable resource table has no icons, which differs from the -1 of a file
  // that is neither.
  if (!ReadResources(file, resources)) return 0;
  return static_cast<int>(Groups(resources).size());
}

IconResult ExtractIconImage(std::span<const uint8_t> file, int index, int size, IconImage& out) {
  if (Classify(file) == Format::kNotExecutable) {
    if (!IsIconFile(file)) return IconResult::kNotProgram;
    // The pictures of an .ico file are sizes of one icon, so only index 0 exists.
    if (index != 0) return IconResult::kNoIcon;
    return DecodeIcon(file, size, size, out) ? IconResult::kIcon : IconResult::kNoIcon;
  }
  std::vector<Resource> resources;
  if (!ReadResources(file, resources)) return IconResult::kNoIcon;
  std::vector<const Resource*> groups = Groups(resources);
  if (index < 0 || static_cast<size_t>(index) >= groups.size()) return IconResult::kNoIcon;
  return DecodeGroup(resources, *groups[index], size, out) ? IconResult::kIcon
                                                           : IconResult::kNoIcon;
}

}  // namespace platform::exe
