// Version blocks: finding them in NE, PE and ELF files, and their fixed file information.
#include "platform/ver/version_resource.h"

#include <cstring>
#include <string_view>

#include "platform/image/byte_reader.h"
#include "platform/shellapi/exe_file.h"
#include "platform/ver/version_note.h"

namespace platform::ver {
namespace {

// Gets the version information of an executable as one block of bytes. ReadVersionBlock tries the
// ELF note first and wraps its fixed information with MakeVersionBlock; otherwise it walks the
// resources and keeps the first version resource that FindFixedInfo accepts. Both ways a caller
// receives a block in which FindFixedInfo can locate the VS_FIXEDFILEINFO.
constexpr std::string_view kKey = "VS_VERSION_INFO";
constexpr size_t kFixedSize = sizeof(VS_FIXEDFILEINFO);
static_assert(kFixedSize == 52);

// Rounds up to a multiple of 4: 38 becomes 40, 20 stays 20.
uint64_t Align4(uint64_t v) {
  return (v + 3) & ~uint64_t{3};
}

void PutWord(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

// Reads stay within the length the block states, not the span's size. offset is written only on
// success.
bool FindFixedInfo(std::span<const uint8_t> block, size_t& offset) {
  ByteReader whole(block);
  uint16_t length = whole.U16(0);
  uint16_t valueLength = whole.U16(2);
  if (!whole.ok() || length > block.size()) return false;
  ByteReader r(block.first(length));
  uint64_t value = 0;
  std::span<const uint8_t> key8 = r.Sub(4, kKey.size() + 1);
  // The 16-bit key starts at 4, where the 32-bit form has its type word, so the single-byte test
  // can come first.
  if (r.ok() && std::memcmp(key8.data(), kKey.data(), kKey.size()) == 0 && key8.back() == 0) {
    value = Align4(4 + kKey.size() + 1);  // the 16-bit form
  } else {
    ByteReader w(block.first(length));
    bool wide = true;
    // i runs one past the key so that its terminating zero is compared too.
    for (size_t i = 0; i <= kKey.size() && wide; ++i) {
      uint16_t c = w.U16(6 + 2 * i);
      wide = w.ok() && c == (i < kKey.size() ? static_cast<uint8_t>(kKey[i]) : 0);
    }
    if (!wide) return false;
    value = Align4(6 + 2 * (kKey.size() + 1));  // the 32-bit form
  }
  ByteReader v(block.first(length));
  if (valueLength < kFixedSize || v.U32(value) != VS_FFI_SIGNATURE || !v.Has(value, kFixedSize)) {
    return false;
  }
  offset = value;
  return true;
}

// The value starts at 4 + 15 + 1 = 20, so the block is 72 bytes; the zero fill also ends the key.
std::vector<uint8_t> MakeVersionBlock(const VS_FIXEDFILEINFO& info) {
  const size_t value = Align4(4 + kKey.size() + 1);
  std::vector<uint8_t> block(value + kFixedSize, 0);
  PutWord(block, 0, static_cast<uint32_t>(block.size()));
  PutWord(block, 2, kFixedSize);
  std::memcpy(block.data() + 4, kKey.data(), kKey.size());
  // Takes the structure as 13 consecutive DWORDs and stores each low byte first, whatever the
  // host's byte order.
  const DWORD* words = &info.dwSignature;
  for (size_t i = 0; i < kFixedSize / 4; ++i) {
    for (int k = 0; k < 4; ++k)
      block[value + 4 * i + k] = static_cast<uint8_t>(words[i] >> (8 * k));
  }
  return block;
}

// On false the block is left empty.
bool ReadVersionBlock(std::span<const uint8_t> file, std::vector<uint8_t>& block) {
  block.clear();
  VS_FIXEDFILEINFO info;
  if (ReadElfVersion(file, info)) {
    block = MakeVersionBlock(info);
    return true;
  }
  std::vector<exe::Resource> resources;
  if (!exe::ReadResources(file, resources)) return false;
  for (const exe::Resource& res : resources) {
    if (res.typeId != exe::kRtVersion) continue;
    // The block's own length; an NE resource is rounded up to its alignment.
    ByteReader r(res.data);
    uint16_t length = r.U16(0);
    if (!r.ok() || length > res.data.size()) continue;
    std::span<const uint8_t> data = res.data.first(length);
    size_t offset;
    // A malformed version resource is passed over, so a later one can still be used.
    if (!FindFixedInfo(data, offset)) continue;
    block.assign(data.begin(), data.end());
    return true;
  }
  return false;
}

}  // namespace platform::ver
