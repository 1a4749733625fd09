// Arbitrary bytes as a drop block that another program posted. What DragQueryFile reports must
// agree with the parser, every path must fit where it was copied, and a block that parses must
// survive being written again and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"
#include "platform/shellapi/drop_block.h"
#include "platform/shellapi/shellapi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  platform::shell::DropContents contents;
  bool parsed = platform::shell::ParseDropBlock(bytes, contents);

  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, static_cast<DWORD>(size));
  if (h == HGLOBAL{0}) return 0;
  if (size > 0) {
    std::memcpy(GlobalLock(h), data, size);
    GlobalUnlock(h);
  }
  UINT count = DragQueryFile(h, 0xFFFF, nullptr, 0);
  if (count != (parsed ? contents.paths.size() : 0)) std::abort();
  char buffer[64];
  for (UINT i = 0; i < count && i < 8; ++i) {
    UINT needed = DragQueryFile(h, i, nullptr, 0);
    UINT copied = DragQueryFile(h, i, buffer, sizeof buffer);
    if (needed != contents.paths[i].size()) std::abort();
    if (copied >= sizeof buffer || buffer[copied] != '\0') std::abort();
    if (std::memcmp(buffer, contents.paths[i].data(), copied) != 0) std::abort();
  }
  POINT pt;
  DragQueryPoint(h, &pt);
  DragFinish(h);

  if (parsed) {
    std::vector<std::string> paths(contents.paths.begin(), contents.paths.end());
    std::vector<uint8_t> again =
        platform::shell::EncodeDropBlock(paths, contents.point, contents.nonClient);
    platform::shell::DropContents back;
    if (!platform::shell::ParseDropBlock(again, back) || back.paths != contents.paths ||
        back.point.x != contents.point.x || back.point.y != contents.point.y) {
      std::abort();
    }
  }
  return 0;
}
