// The new-style (NE) executable of 16-bit Windows: its resource table (an alignment shift, then
// per type a header and 12-byte entries whose offsets and lengths are in units of 1 << shift)
// and the non-resident names table whose first entry is the module description.
#include "platform/image/byte_reader.h"
#include "platform/shellapi/exe_file.h"

namespace platform::exe {
namespace {

constexpr uint32_t kResourceTable = 0x24;  // offsets inside the NE header
constexpr uint32_t kNonResidentTable = 0x2C;
constexpr uint16_t kShiftLimit = 24;  // real files use 0 to about 10

// A resource name: a number when the high bit is set, else the offset of a length-prefixed
// string from the start of the resource table.
void ReadName(ByteReader& r, uint64_t table, uint16_t value, uint16_t& id, std::string& name) {
  if (value & 0x8000) {
    id = value & 0x7FFF;
    return;
  }
  ByteReader probe(r.bytes());
  uint8_t length = probe.U8(table + value);
  std::span<const uint8_t> text = probe.Sub(table + value + 1, length);
  if (probe.ok()) name.assign(text.begin(), text.end());
}

}  // namespace

bool ReadNeResources(std::span<const uint8_t> file, uint32_t ne, std::vector<Resource>& out) {
  ByteReader r(file);
  uint16_t relative = r.U16(uint64_t{ne} + kResourceTable);
  if (!r.ok() || relative == 0) return false;
  const uint64_t table = uint64_t{ne} + relative;
  uint16_t shift = r.U16(table);
  if (!r.ok() || shift > kShiftLimit) return false;
  uint64_t at = table + 2;
  for (;;) {
    uint16_t type = r.U16(at);
    if (!r.ok()) return false;  // the table runs off the end of the file
    if (type == 0) break;
    uint16_t count = r.U16(at + 2);
    at += 8;
    if (!r.Has(at, uint64_t{count} * 12)) return false;
    uint16_t typeId = 0;
    std::string typeName;
    ReadName(r, table, type, typeId, typeName);
    for (uint16_t i = 0; i < count; ++i, at += 12) {
      uint64_t offset = uint64_t{r.U16(at)} << shift;
      uint64_t length = uint64_t{r.U16(at + 2)} << shift;
      Resource res;
      res.typeId = typeId;
      res.typeName = typeName;
      ReadName(r, table, r.U16(at + 6), res.id, res.name);
      // The length is rounded up to the alignment; a last resource may end before that.
      if (offset >= file.size()) continue;
      if (length > file.size() - offset) length = file.size() - offset;
      res.data = file.subspan(offset, length);
      out.push_back(std::move(res));
    }
  }
  return true;
}

bool ModuleDescription(std::span<const uint8_t> file, std::string& out) {
  uint32_t ne = 0;
  if (Classify(file, &ne) != Format::kNe) return false;
  ByteReader r(file);
  uint32_t table = r.U32(uint64_t{ne} + kNonResidentTable);
  uint8_t length = r.U8(table);
  std::span<const uint8_t> text = r.Sub(uint64_t{table} + 1, length);
  if (!r.ok()) return false;
  out.assign(text.begin(), text.end());
  return true;
}

}  // namespace platform::exe
