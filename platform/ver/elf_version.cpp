// The version note of an ELF file: the section headers, their name table, and the notes of
// the section ".note.fileversion". Little-endian files of either class; every offset and
// count is checked against the file.
#include <cstring>
#include <string_view>

#include "platform/image/byte_reader.h"
#include "platform/ver/version_note.h"
#include "platform/ver/version_resource.h"

namespace platform::ver {
namespace {

struct ElfLayout {
  bool wide;  // ELF64
  uint64_t sectionTable;
  uint16_t entrySize, count, namesIndex;
};

// Section tables and name tables beyond this are not real programs' and are not read.
constexpr uint64_t kMaxTable = 16u << 20;
constexpr uint64_t kMaxNotes = 64u << 10;

// Takes from the ELF header just what is needed to find the section table; the two classes keep
// these fields at different offsets. The reads are made first and the reader's ok() is asked
// afterwards, so the values count only if this returns true.
bool ReadLayout(ByteReader& r, ElfLayout& out) {
  if (r.U8(0) != 0x7F || r.U8(1) != 'E' || r.U8(2) != 'L' || r.U8(3) != 'F') return false;
  uint8_t elfClass = r.U8(4), data = r.U8(5);
  if (!r.ok() || data != 1 || (elfClass != 1 && elfClass != 2)) return false;
  out.wide = elfClass == 2;
  if (out.wide) {
    out.sectionTable = r.U64(0x28);
    out.entrySize = r.U16(0x3A), out.count = r.U16(0x3C), out.namesIndex = r.U16(0x3E);
  } else {
    out.sectionTable = r.U32(0x20);
    out.entrySize = r.U16(0x2E), out.count = r.U16(0x30), out.namesIndex = r.U16(0x32);
  }
  // 64 and 40 bytes are the section header sizes of the two classes. Larger entries are accepted
  // and stepped over by their stated size. The index test also turns away a table with no entries.
  uint16_t minimum = out.wide ? 64 : 40;
  return r.ok() && out.entrySize >= minimum && out.namesIndex < out.count;
}

struct SectionSpan {
  uint32_t name;
  uint64_t offset, size;
};

SectionSpan Section(ByteReader& r, const ElfLayout& layout, uint16_t index) {
  // Computed in 64 bits, so index times entry size cannot overflow. The caller must ask the
  // reader's ok() before using the result.
  uint64_t at = layout.sectionTable + uint64_t{index} * layout.entrySize;
  if (layout.wide) return {r.U32(at), r.U64(at + 0x18), r.U64(at + 0x20)};
  return {r.U32(at), r.U32(at + 0x10), r.U32(at + 0x14)};
}

// Each note is a 12-byte head, a name and a description, the last two padded to 4 bytes. A name of
// 5 bytes at 12 takes 8, so the description starts at 20; 52 bytes there put the next note at 72.
// Each step moves on by at least 12, so the loop ends.
bool ParseNotes(std::span<const uint8_t> notes, VS_FIXEDFILEINFO& out) {
  ByteReader r(notes);
  uint64_t at = 0;
  while (r.Has(at, 12)) {
    uint32_t nameSize = r.U32(at), descSize = r.U32(at + 4), type = r.U32(at + 8);
    uint64_t name = at + 12;
    uint64_t desc = name + ((uint64_t{nameSize} + 3) & ~uint64_t{3});
    uint64_t next = desc + ((uint64_t{descSize} + 3) & ~uint64_t{3});
    if (!r.Has(name, nameSize) || !r.Has(desc, descSize)) return false;
    if (type == kNoteType && nameSize == sizeof kNoteName && descSize >= sizeof out &&
        std::memcmp(notes.data() + name, kNoteName, sizeof kNoteName) == 0) {
      DWORD* words = &out.dwSignature;
      // Reads 13 little-endian words into the 13 fields in order. A matching note with a wrong
      // signature ends the search with false, though out has been written.
      for (size_t i = 0; i < sizeof out / 4; ++i) words[i] = r.U32(desc + 4 * i);
      return out.dwSignature == VS_FFI_SIGNATURE;
    }
    at = next;
  }
  return false;
}

}  // namespace

// Reads four pieces, each located by the one before: header, section table, section names, notes.
// The size limits are checked before the reads, so a damaged count cannot ask for a huge buffer.
bool ReadElfVersion(const ReadRange& read, VS_FIXEDFILEINFO& out) {
  std::vector<uint8_t> header, table, names, notes;
  if (!read(0, 64, header)) return false;
  ByteReader h(header);
  ElfLayout layout;
  if (!ReadLayout(h, layout)) return false;
  uint64_t tableSize = uint64_t{layout.count} * layout.entrySize;
  if (tableSize > kMaxTable || !read(layout.sectionTable, tableSize, table)) return false;
  ByteReader t(table);
  ElfLayout local = layout;
  local.sectionTable = 0;  // the table now starts the buffer
  SectionSpan namesSection = Section(t, local, layout.namesIndex);
  if (!t.ok() || namesSection.size > kMaxTable ||
      !read(namesSection.offset, namesSection.size, names)) {
    return false;
  }
  // With the zero included, a longer section name that merely begins the same way does not match.
  const std::string_view wanted(kNoteSection, sizeof kNoteSection);  // with its zero
  for (uint16_t i = 0; i < layout.count; ++i) {
    SectionSpan s = Section(t, local, i);
    if (!t.ok()) return false;
    // The first test keeps the subtraction from wrapping below zero; the second leaves room for
    // the whole comparison.
    if (s.name >= names.size() || names.size() - s.name < wanted.size()) continue;
    if (std::memcmp(names.data() + s.name, wanted.data(), wanted.size()) != 0) continue;
    // The first section with this name decides the result; later ones are not tried.
    return s.size <= kMaxNotes && read(s.offset, s.size, notes) && ParseNotes(notes, out);
  }
  return false;
}

bool ReadElfVersion(std::span<const uint8_t> file, VS_FIXEDFILEINFO& out) {
  return ReadElfVersion(
      [file](uint64_t offset, uint64_t size, std::vector<uint8_t>& bytes) {
        ByteReader r(file);
        // Only a read from the start is shortened, so a file under 64 bytes still reaches the
        // header checks. Any other range past the end fails.
        if (offset == 0 && size > file.size()) size = file.size();  // a header read may be short
        std::span<const uint8_t> part = r.Sub(offset, size);
        if (!r.ok()) return false;
        bytes.assign(part.begin(), part.end());
        return true;
      },
      out);
}

}  // namespace platform::ver
