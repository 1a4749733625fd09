// The drop block: what a drag hands to the window it drops on, in the global memory block the
// sender fills and the receiver frees with DragFinish. Its layout is the 16-bit shell's:
//
//   offset 0  WORD  offset of the first path (8)
//   offset 2  WORD  drop point x, signed, client coordinates of the target
//   offset 4  WORD  drop point y
//   offset 6  WORD  1 when the point lies outside the target's client area, else 0
//   offset 8        each path (DOS, Windows-1252) followed by a zero byte; one more zero ends
//                   the list
//
// The block is outside input (any program may post one): it is read only within its size, and
// a block whose list starts past its end or lacks the final zero reads as holding no files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::shell {

struct DropContents {
  POINT point;
  bool nonClient = false;
  std::vector<std::string_view> paths;  // into the parsed bytes
};

// False for a malformed block; out is then empty.
bool ParseDropBlock(std::span<const uint8_t> block, DropContents& out);

// The bytes of a drop block.
std::vector<uint8_t> EncodeDropBlock(std::span<const std::string> dosPaths, POINT point,
                                     bool nonClient);

// A drop block in a new moveable, shared, zero-filled global block; 0 when memory fails.
HDROP BuildDropBlock(std::span<const std::string> dosPaths, POINT point, bool nonClient);

// The DOS paths of host paths (UTF-8) dropped from the host desktop. A host path outside every
// drive is left out, and so is one whose DOS path passes 255 characters (a receiver's buffer
// would cut it into the name of another file). The host paths left out are added to
// *lpLeftOut when it is given.
std::vector<std::string> DropPathsFromHost(std::span<const std::string> hostPaths,
                                           std::vector<std::string>* lpLeftOut = nullptr);

// The drop block of a host drop, or 0 when none of its paths has a DOS name (no drop then).
HDROP BuildHostDrop(std::span<const std::string> hostPaths, POINT point, bool nonClient,
                    std::vector<std::string>* lpLeftOut = nullptr);

}  // namespace platform::shell
