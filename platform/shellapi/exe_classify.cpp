// Telling executables apart by their headers: "MZ" first, then the offset at 0x3C of a
// new-style header that starts with "NE" or "PE\0\0".
#include "platform/image/byte_reader.h"
#include "platform/shellapi/exe_file.h"

namespace platform::exe {

// Writes newHeader only for kNe and kPe; for the other formats the caller's value stays as it was,
// so it must not be used as an offset then.
Format Classify(std::span<const uint8_t> file, uint32_t* newHeader) {
  ByteReader r(file);
  if (r.U8(0) != 'M' || r.U8(1) != 'Z' || !r.ok()) return Format::kNotExecutable;
  uint32_t offset = r.U32(0x3C);
  // The field at 0x3C ends at 0x3F, so an offset below 0x40 would point back into the DOS header.
  // Such a file, or one too short to hold the field, is still an MZ program.
  if (!r.ok() || offset < 0x40) return Format::kDos;
  uint8_t a = r.U8(offset), b = r.U8(offset + 1);
  if (!r.ok()) return Format::kDos;
  Format format = Format::kDos;
  if (a == 'N' && b == 'E') {
    format = Format::kNe;
  } else if (a == 'P' && b == 'E' && r.U8(offset + 2) == 0 && r.U8(offset + 3) == 0 && r.ok()) {
    format = Format::kPe;
  }
  if (format != Format::kDos && newHeader) *newHeader = offset;
  return format;
}

bool ReadNeResources(std::span<const uint8_t> file, uint32_t ne, std::vector<Resource>& out);
bool ReadPeResources(std::span<const uint8_t> file, uint32_t pe, std::vector<Resource>& out);

// The resources' data spans point into `file`, so its bytes must outlive `out`.
bool ReadResources(std::span<const uint8_t> file, std::vector<Resource>& out) {
  out.clear();
  uint32_t header = 0;
  switch (Classify(file, &header)) {
    case Format::kNe: return ReadNeResources(file, header, out);
    case Format::kPe: return ReadPeResources(file, header, out);
    default: return false;
  }
}

// The result points into the vector and dies when that changes. Named types share typeId 0, so
// asking for 0 cannot tell them apart.
const Resource* FindResource(const std::vector<Resource>& resources, uint16_t typeId, uint16_t id) {
  for (const Resource& r : resources) {
    if (r.typeId == typeId && r.id == id) return &r;
  }
  return nullptr;
}

}  // namespace platform::exe
