// Small executables written byte by byte for tests: an MZ-only DOS program, an NE program with
// resources and a module description, and a PE program with a resource section. Only the
// fields the readers look at are filled in.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/tests/picture_builder.h"

namespace platform::testing {

struct TestResource {
  uint16_t type;
  uint16_t id;
  std::vector<uint8_t> data;
};

// `size` leaves room, zeroed, for the header that follows.
inline std::vector<uint8_t> MzHeader(uint16_t relocationOffset, uint32_t newHeader,
                                     size_t size = 0x40) {
  std::vector<uint8_t> b(size, 0);
  b[0] = 'M', b[1] = 'Z';
  Set16(b, 0x18, relocationOffset);
  Set32(b, 0x3C, newHeader);
  return b;
}

inline std::vector<uint8_t> BuildDosProgram() {
  std::vector<uint8_t> b = MzHeader(0x1C, 0);
  for (uint8_t code : {0xB8, 0x00, 0x4C, 0xCD, 0x21}) b.push_back(code);  // mov ax,4C00h; int 21h
  return b;
}

// An icon group naming RT_ICON resources firstId, firstId + 1, ... for the given images.
inline std::vector<uint8_t> BuildIconGroup(const std::vector<std::vector<uint8_t>>& images,
                                           uint16_t firstId) {
  std::vector<uint8_t> b;
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, uint32_t(images.size()));
  for (size_t i = 0; i < images.size(); ++i) {
    const std::vector<uint8_t>& dib = images[i];
    uint32_t w = dib[4] | (dib[5] << 8), h = (dib[8] | (dib[9] << 8)) / 2;
    b.push_back(uint8_t(w));
    b.push_back(uint8_t(h));
    b.push_back(0);
    b.push_back(0);
    Put16(b, 1);
    Put16(b, 0);  // depth left 0, as old groups do: the reader takes it from the image
    Put32(b, uint32_t(dib.size()));
    Put16(b, uint32_t(firstId + i));
  }
  return b;
}

// The resources of an icon group (type 14, id groupId) and its pictures (type 3).
inline std::vector<TestResource> IconResources(const std::vector<std::vector<uint8_t>>& images,
                                               uint16_t groupId, uint16_t firstIconId) {
  std::vector<TestResource> r;
  r.push_back({14, groupId, BuildIconGroup(images, firstIconId)});
  for (size_t i = 0; i < images.size(); ++i) {
    r.push_back({3, uint16_t(firstIconId + i), images[i]});
  }
  return r;
}

inline std::vector<uint8_t> BuildNe(const std::vector<TestResource>& resources,
                                    const std::string& description, uint16_t shift = 4) {
  const size_t ne = 0x40;
  std::vector<uint8_t> b = MzHeader(0x40, ne, ne + 0x40);
  b[ne] = 'N', b[ne + 1] = 'E';
  // Resource table: shift, then per type (in order of first appearance) its entries.
  std::vector<uint16_t> types;
  for (const TestResource& r : resources) {
    bool seen = false;
    for (uint16_t t : types) seen = seen || t == r.type;
    if (!seen) types.push_back(r.type);
  }
  const size_t table = b.size();
  Set16(b, ne + 0x24, uint32_t(table - ne));
  Put16(b, shift);
  std::vector<std::pair<size_t, const TestResource*>> fixups;
  for (uint16_t t : types) {
    size_t count = 0;
    for (const TestResource& r : resources) count += r.type == t;
    Put16(b, 0x8000u | t);
    Put16(b, uint32_t(count));
    Put32(b, 0);
    for (const TestResource& r : resources) {
      if (r.type != t) continue;
      fixups.push_back({b.size(), &r});
      for (int i = 0; i < 6; ++i) Put16(b, 0);
    }
  }
  Put16(b, 0);
  Set16(b, ne + 0x26, uint32_t(b.size() - ne));  // resident names: empty
  b.push_back(0);
  Set32(b, ne + 0x2C, uint32_t(b.size()));  // non-resident names: the description first
  b.push_back(uint8_t(description.size()));
  b.insert(b.end(), description.begin(), description.end());
  Put16(b, 0);
  b.push_back(0);
  Set16(b, ne + 0x20, uint32_t(description.size() + 4));
  for (auto& [at, r] : fixups) {
    size_t unit = size_t{1} << shift;
    b.resize((b.size() + unit - 1) / unit * unit, 0);
    Set16(b, at, uint32_t(b.size() >> shift));
    Set16(b, at + 2, uint32_t((r->data.size() + unit - 1) >> shift));
    Set16(b, at + 4, 0x30);
    Set16(b, at + 6, 0x8000u | r->id);
    b.insert(b.end(), r->data.begin(), r->data.end());
  }
  return b;
}

// A PE32 program with one section, ".rsrc", at RVA 0x1000 and file offset 0x200, holding the
// resource directory: types, then names, then one language each.
inline std::vector<uint8_t> BuildPe(const std::vector<TestResource>& resources) {
  const size_t pe = 0x40;
  std::vector<uint8_t> b = MzHeader(0x40, pe, pe + 24 + 224 + 40);
  b[pe] = 'P', b[pe + 1] = 'E';
  Set16(b, pe + 4, 0x14C);
  Set16(b, pe + 6, 1);
  Set16(b, pe + 20, 224);
  const size_t opt = pe + 24;
  Set16(b, opt, 0x10B);
  Set32(b, opt + 92, 16);
  const size_t section = opt + 224;
  std::copy_n(".rsrc", 5, b.begin() + section);

  std::vector<uint16_t> types;
  for (const TestResource& r : resources) {
    bool seen = false;
    for (uint16_t t : types) seen = seen || t == r.type;
    if (!seen) types.push_back(r.type);
  }
  // Lay the directory out in a separate buffer, offsets from its start.
  std::vector<uint8_t> d;
  auto directory = [&](size_t entries) {
    size_t at = d.size();
    d.resize(at + 16 + 8 * entries, 0);
    Set16(d, at + 14, uint32_t(entries));
    return at;
  };
  const uint32_t rva = 0x1000;
  size_t root = directory(types.size());
  std::vector<std::pair<size_t, const TestResource*>> leaves;
  for (size_t t = 0; t < types.size(); ++t) {
    std::vector<const TestResource*> of;
    for (const TestResource& r : resources) {
      if (r.type == types[t]) of.push_back(&r);
    }
    size_t names = directory(of.size());
    Set32(d, root + 16 + 8 * t, types[t]);
    Set32(d, root + 16 + 8 * t + 4, 0x80000000u | uint32_t(names));
    for (size_t n = 0; n < of.size(); ++n) {
      size_t languages = directory(1);
      Set32(d, names + 16 + 8 * n, of[n]->id);
      Set32(d, names + 16 + 8 * n + 4, 0x80000000u | uint32_t(languages));
      Set32(d, languages + 16, 0x409);
      leaves.push_back({languages + 16 + 4, of[n]});
    }
  }
  for (auto& [entry, r] : leaves) {
    size_t data = d.size();
    d.resize(data + 16, 0);
    Set32(d, entry, uint32_t(data));
    d.resize((d.size() + 3) / 4 * 4, 0);
    Set32(d, data, rva + uint32_t(d.size()));
    Set32(d, data + 4, uint32_t(r->data.size()));
    d.insert(d.end(), r->data.begin(), r->data.end());
  }
  Set32(b, opt + 96 + 2 * 8, rva);
  Set32(b, opt + 96 + 2 * 8 + 4, uint32_t(d.size()));
  Set32(b, section + 8, uint32_t(d.size()));
  Set32(b, section + 12, rva);
  Set32(b, section + 16, uint32_t(d.size()));
  Set32(b, section + 20, 0x200);
  b.resize(0x200, 0);
  b.insert(b.end(), d.begin(), d.end());
  return b;
}

}  // namespace platform::testing
