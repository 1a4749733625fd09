// The portable executable (PE) of 32- and 64-bit Windows: the section table that maps relative
// virtual addresses (RVAs) to file offsets, and the three-level resource directory (type, name,
// language) that the optional header's third data directory points to.
#include "platform/image/byte_reader.h"
#include "platform/shellapi/exe_file.h"

namespace platform::exe {
namespace {

// A directory may point back at itself or at a huge shared subdirectory; reading stops after
// this many entries, far more than any real program has.
constexpr size_t kEntryLimit = 1 << 16;

struct Section {
  uint32_t address, virtualSize, rawSize, rawOffset;
};

class PeImage {
 public:
  PeImage(std::span<const uint8_t> file) : r_(file) {}

  bool Open(uint32_t pe) {
    uint16_t sections = r_.U16(uint64_t{pe} + 6);
    uint16_t optionalSize = r_.U16(uint64_t{pe} + 20);
    const uint64_t opt = uint64_t{pe} + 24;
    uint16_t magic = r_.U16(opt);
    if (!r_.ok()) return false;
    uint64_t countAt, dirs;
    if (magic == 0x10B) {
      countAt = opt + 92, dirs = opt + 96;
    } else if (magic == 0x20B) {
      countAt = opt + 108, dirs = opt + 112;
    } else {
      return false;
    }
    uint32_t count = r_.U32(countAt);
    if (!r_.ok() || count < 3 || dirs + 3 * 8 > opt + optionalSize) return false;
    resourceRva_ = r_.U32(dirs + 2 * 8);
    if (!r_.ok() || resourceRva_ == 0) return false;
    const uint64_t table = opt + optionalSize;
    if (!r_.Has(table, uint64_t{sections} * 40)) return false;
    for (uint16_t i = 0; i < sections; ++i) {
      uint64_t s = table + uint64_t{i} * 40;
      sections_.push_back({r_.U32(s + 12), r_.U32(s + 8), r_.U32(s + 16), r_.U32(s + 20)});
    }
    return r_.ok();
  }

  // The file offset of an RVA inside a section's raw data, or false.
  bool Offset(uint64_t rva, uint64_t& offset) const {
    for (const Section& s : sections_) {
      uint64_t extent = s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize;
      if (rva >= s.address && rva < uint64_t{s.address} + extent) {
        uint64_t inside = rva - s.address;
        if (inside >= s.rawSize) return false;  // zero-filled at load, not in the file
        offset = uint64_t{s.rawOffset} + inside;
        return r_.Has(offset, 1);
      }
    }
    return false;
  }

  bool Read(std::vector<Resource>& out) {
    size_t budget = kEntryLimit;
    std::vector<Entry> types;
    if (!Directory(0, types, budget)) return false;
    for (const Entry& type : types) {
      if (!type.subdirectory) continue;
      std::vector<Entry> names;
      if (!Directory(type.offset, names, budget)) continue;
      for (const Entry& name : names) {
        // Resources in one language are what a 16-bit caller can ask for: take the first.
        std::vector<Entry> languages;
        const Entry* leaf = &name;
        if (name.subdirectory) {
          if (!Directory(name.offset, languages, budget) || languages.empty()) continue;
          leaf = &languages.front();
          if (leaf->subdirectory) continue;
        }
        Resource res;
        res.typeId = type.id;
        res.typeName = type.name;
        res.id = name.id;
        res.name = name.name;
        if (Data(leaf->offset, res.data)) out.push_back(std::move(res));
      }
    }
    return true;
  }

 private:
  struct Entry {
    uint16_t id = 0;
    std::string name;
    bool subdirectory = false;
    uint32_t offset = 0;  // from the start of the resource directory
  };

  bool Directory(uint32_t relative, std::vector<Entry>& out, size_t& budget) {
    uint64_t at;
    if (!Offset(uint64_t{resourceRva_} + relative, at)) return false;
    ByteReader r(r_.bytes());
    size_t count = size_t{r.U16(at + 12)} + r.U16(at + 14);
    if (!r.ok() || count > budget) return false;
    budget -= count;
    for (size_t i = 0; i < count; ++i) {
      uint64_t e;
      if (!Offset(uint64_t{resourceRva_} + relative + 16 + i * 8, e)) return false;
      uint32_t name = r.U32(e), data = r.U32(e + 4);
      if (!r.ok()) return false;
      Entry entry;
      if (name & 0x80000000u) {
        entry.name = Name(name & 0x7FFFFFFFu);
      } else {
        entry.id = static_cast<uint16_t>(name);
      }
      entry.subdirectory = (data & 0x80000000u) != 0;
      entry.offset = data & 0x7FFFFFFFu;
      out.push_back(std::move(entry));
    }
    return true;
  }

  // A counted UTF-16 name; characters beyond Latin-1 become '?'.
  std::string Name(uint32_t relative) {
    uint64_t at;
    std::string name;
    if (!Offset(uint64_t{resourceRva_} + relative, at)) return name;
    ByteReader r(r_.bytes());
    uint16_t length = r.U16(at);
    if (!r.Has(at + 2, uint64_t{length} * 2)) return name;
    for (uint16_t i = 0; i < length; ++i) {
      uint16_t c = r.U16(at + 2 + 2 * uint64_t{i});
      name.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    }
    return name;
  }

  bool Data(uint32_t relative, std::span<const uint8_t>& out) {
    uint64_t at;
    if (!Offset(uint64_t{resourceRva_} + relative, at)) return false;
    ByteReader r(r_.bytes());
    uint32_t rva = r.U32(at), size = r.U32(at + 4);
    uint64_t offset;
    if (!r.ok() || size == 0 || !Offset(rva, offset)) return false;
    out = r.Sub(offset, size);
    return r.ok();
  }

  ByteReader r_;
  uint32_t resourceRva_ = 0;
  std::vector<Section> sections_;
};

}  // namespace

bool ReadPeResources(std::span<const uint8_t> file, uint32_t pe, std::vector<Resource>& out) {
  PeImage image(file);
  return image.Open(pe) && image.Read(out);
}

}  // namespace platform::exe
