// Arbitrary bytes as a request on the single-instance socket, as they arrive in pieces: every
// prefix parses as incomplete or bad (never complete before the end), a complete request is one
// that may be carried out, and it encodes back to the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/runtime/instance_protocol.h"

using platform::runtime::InstanceOp;
using platform::runtime::InstanceRequest;
using platform::runtime::ParseState;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  InstanceRequest request;
  ParseState state = platform::runtime::ParseInstanceRequest(bytes, request);
  if (state != ParseState::kComplete) return 0;
  for (size_t n = 0; n < size; ++n) {
    InstanceRequest part;
    if (platform::runtime::ParseInstanceRequest(bytes.first(n), part) == ParseState::kComplete)
      std::abort();
  }
  if (request.op == InstanceOp::kPost &&
      (request.hwnd == 0 || !platform::runtime::MayPostAcrossInstances(request.message)))
    std::abort();
  std::vector<uint8_t> again = platform::runtime::EncodeInstanceRequest(request);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  return 0;
}
