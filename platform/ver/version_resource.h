// The version information of a file from its bytes, for GetFileVersionInfo and the fuzzer:
// the RT_VERSION resource of an NE program (16-bit block: WORD length, WORD value length,
// key "VS_VERSION_INFO" in single bytes) or a PE program (32-bit block: the same with a type
// word and the key in UTF-16), or the version note of an ELF program, given as a 16-bit block.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/ver/ver.h"

namespace platform::ver {

// The version block of the file; false when it has none.
bool ReadVersionBlock(std::span<const uint8_t> file, std::vector<uint8_t>& block);

// The fixed file information of a version block (either form), checked by its signature.
// offset receives where it lies in the block.
bool FindFixedInfo(std::span<const uint8_t> block, size_t& offset);

// The version note of an ELF file (see version_note.h); false when it has none. The reader
// form asks for the parts it needs, so a large program file is not read whole: read(offset,
// size, out) gives exactly those bytes or false.
using ReadRange = std::function<bool(uint64_t offset, uint64_t size, std::vector<uint8_t>& out)>;
bool ReadElfVersion(const ReadRange& read, VS_FIXEDFILEINFO& out);
bool ReadElfVersion(std::span<const uint8_t> file, VS_FIXEDFILEINFO& out);

// A 16-bit version block holding only the fixed information.
std::vector<uint8_t> MakeVersionBlock(const VS_FIXEDFILEINFO& info);

}  // namespace platform::ver
