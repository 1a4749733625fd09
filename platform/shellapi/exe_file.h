// Reading executable files from a span of their bytes: the DOS (MZ) header, the new-style (NE)
// header of 16-bit Windows programs and the portable (PE) header of 32- and 64-bit ones, their
// resource tables, and the NE module description. Used by icon extraction, the version reader
// and whoever describes a program. The bytes are untrusted: every offset and count read from the
// file is checked against the span, and a bad file gives false or an empty result.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::exe {

enum class Format {
  kNotExecutable,  // no "MZ" at the start
  kDos,            // an MZ program without a readable NE or PE header
  kNe,
  kPe,
};

// The file's format; newHeader receives the file offset of the NE or PE header.
Format Classify(std::span<const uint8_t> file, uint32_t* newHeader = nullptr);

// Resource types, by number.
constexpr uint16_t kRtCursor = 1;
constexpr uint16_t kRtIcon = 3;
constexpr uint16_t kRtGroupCursor = 12;
constexpr uint16_t kRtGroupIcon = 14;
constexpr uint16_t kRtVersion = 16;

struct Resource {
  uint16_t typeId = 0;  // 0 when the type has a name
  std::string typeName;
  uint16_t id = 0;  // 0 when the resource has a name
  std::string name;
  std::span<const uint8_t> data;  // inside the file's span
};

// Every resource of an NE or PE file whose data lies inside the file, in the order of the
// resource table (for PE the first language of each). False when the file has no readable
// resource table; resources with broken data are left out.
bool ReadResources(std::span<const uint8_t> file, std::vector<Resource>& out);

// The first resource of the type with the id, or nullptr.
const Resource* FindResource(const std::vector<Resource>& resources, uint16_t typeId, uint16_t id);

// The NE module description: the first entry of the non-resident names table, as raw bytes.
// False for anything but a readable NE file.
bool ModuleDescription(std::span<const uint8_t> file, std::string& out);

}  // namespace platform::exe
