// What a second instance asks the first over the Windows directory's socket: find a top-level
// window, post a message to one, or add a global atom (the text a posted message names). One
// request per connection, a fixed-size answer back.
//
// A request (integers little-endian):
//   4 bytes  "KDU" and the version, 1
//   1 byte   the kind: 1 find, 2 post, 3 add a global atom
//   find:    1 byte of flags (1: a class name follows, 2: a window name follows), then each
//            name given: 1 byte of length (0..255), the name's bytes (Windows-1252, no zero)
//   post:    WORD window, WORD message, WORD wParam, 4 bytes lParam (a LONG: no pointer can
//            cross to another process)
//   atom:    1 byte of length (1..255), the name's bytes (Windows-1252, no zero)
// The answer: find, the WORD handle of the window (0 for none); post, 1 byte, 1 when posted;
// atom, the WORD atom (0 when the table is full).
//
// The socket is outside input: the parser reads only within the bytes it has, refuses any
// request that is longer than a request can be, and only application messages (WM_USER up
// to 0x7FFF, and registered messages) may be posted, since a system message may carry a pointer
// or change a window in ways no other process may ask for.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::runtime {

enum class InstanceOp : uint8_t { kFind = 1, kPost = 2, kAddAtom = 3 };

struct InstanceRequest {
  InstanceOp op = InstanceOp::kFind;
  std::optional<std::string> className;  // find
  std::optional<std::string> windowName;
  std::string atomName;  // add a global atom
  WORD hwnd = 0;         // post
  WORD message = 0;
  WORD wParam = 0;
  int32_t lParam = 0;
};

constexpr size_t kMaxInstanceRequest = 4 + 1 + 1 + 2 * (1 + 255);

enum class ParseState { kIncomplete, kBad, kComplete };

// Parses the bytes received so far. kComplete only when they are exactly one request.
ParseState ParseInstanceRequest(std::span<const uint8_t> bytes, InstanceRequest& out);

// The bytes of a request; empty when it cannot be sent (a name over 255 characters or holding
// a zero, an atom name empty or over 255 characters, a message no other process may be sent).
std::vector<uint8_t> EncodeInstanceRequest(const InstanceRequest& request);

// Whether a message may be posted across instances.
bool MayPostAcrossInstances(UINT message);

// The answer's size for a kind of request.
constexpr size_t InstanceReplySize(InstanceOp op) {
  return op == InstanceOp::kPost ? 1 : 2;
}

}  // namespace platform::runtime
