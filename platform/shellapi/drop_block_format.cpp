// The bytes of drop blocks: reading a block whatever it holds, and writing one.
#include <cstring>

#include "platform/image/byte_reader.h"
#include "platform/shellapi/drop_block.h"

namespace platform::shell {
namespace {

constexpr size_t kHeaderSize = 8;

void PutWord(std::vector<uint8_t>& b, size_t at, int value) {
  b[at] = static_cast<uint8_t>(value & 0xFF);
  b[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

bool ParseDropBlock(std::span<const uint8_t> block, DropContents& out) {
  out = DropContents{};
  ByteReader r(block);
  uint16_t listOffset = r.U16(0);
  int16_t x = r.I16(2), y = r.I16(4);
  uint16_t nonClient = r.U16(6);
  if (!r.ok() || listOffset < kHeaderSize || listOffset >= block.size()) return false;
  DropContents contents;
  contents.point = {x, y};
  contents.nonClient = nonClient != 0;
  size_t at = listOffset;
  for (;;) {
    const void* end = std::memchr(block.data() + at, 0, block.size() - at);
    if (!end) return false;  // no zero before the end of the block
    size_t length = static_cast<const uint8_t*>(end) - (block.data() + at);
    if (length == 0) break;
    contents.paths.emplace_back(reinterpret_cast<const char*>(block.data() + at), length);
    at += length + 1;
    if (at >= block.size()) return false;  // the list's final zero is missing
  }
  out = std::move(contents);
  return true;
}

std::vector<uint8_t> EncodeDropBlock(std::span<const std::string> dosPaths, POINT point,
                                     bool nonClient) {
  std::vector<uint8_t> b(kHeaderSize, 0);
  PutWord(b, 0, kHeaderSize);
  PutWord(b, 2, point.x);
  PutWord(b, 4, point.y);
  PutWord(b, 6, nonClient ? 1 : 0);
  for (const std::string& path : dosPaths) {
    // A path holding a zero would end early and shift every later path; it is cut there.
    std::string_view text(path.c_str());
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
  }
  b.push_back(0);
  return b;
}

}  // namespace platform::shell
