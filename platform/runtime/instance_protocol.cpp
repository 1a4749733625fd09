/*
 * Turns instance requests into bytes and back. The parser gets everything received so far and
 * starts over on each call, so it keeps no state between calls; the kind byte picks one of three
 * body parsers, and each insists that the request ends exactly where the bytes do. The encoder
 * applies the same limits to names, windows and messages, and returns no bytes for a request the
 * parser would refuse.
 */
#include "platform/runtime/instance_protocol.h"

namespace platform::runtime {

namespace {

constexpr uint8_t kMagic[4] = {'K', 'D', 'U', 1};
constexpr uint8_t kHasClass = 1, kHasWindowName = 2;
constexpr size_t kPostSize = 4 + 1 + 2 + 2 + 2 + 4;

// Does not check bounds: the caller must know that at + 1 lies inside b, as ParsePost does by
// testing the size first. Bytes 0x34 0x12 read as 0x1234.
WORD ReadWord(std::span<const uint8_t> b, size_t at) {
  return static_cast<WORD>(b[at] | (b[at + 1] << 8));
}

void PutWord(std::vector<uint8_t>& out, WORD v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// Reads one length-prefixed name at `at`; false while it is not all there.
bool ReadName(std::span<const uint8_t> b, size_t& at, std::optional<std::string>& name, bool& bad) {
  // Even the length byte may still be on its way. Both early returns leave `at` and `name`
  // untouched.
  if (at >= b.size()) return false;
  size_t length = b[at];
  if (at + 1 + length > b.size()) return false;
  std::string text(reinterpret_cast<const char*>(b.data() + at + 1), length);
  // A zero byte sets bad yet still returns true, because the name is all there: more bytes would
  // not mend it, so the caller must not answer kIncomplete.
  if (text.find('\0') != std::string::npos) bad = true;
  name = std::move(text);
  at += 1 + length;
  return true;
}

ParseState ParseFind(std::span<const uint8_t> b, InstanceRequest& out) {
  if (b.size() < 6) return ParseState::kIncomplete;
  uint8_t flags = b[5];
  if (flags & ~(kHasClass | kHasWindowName)) return ParseState::kBad;
  size_t at = 6;
  bool bad = false;
  if ((flags & kHasClass) && !ReadName(b, at, out.className, bad)) return ParseState::kIncomplete;
  if ((flags & kHasWindowName) && !ReadName(b, at, out.windowName, bad))
    return ParseState::kIncomplete;
  // With flags 1 and the name "abc", `at` ends at 6 + 1 + 3 = 10: ten bytes are complete, an
  // eleventh makes the request bad.
  if (bad || at != b.size()) return ParseState::kBad;
  return ParseState::kComplete;
}

ParseState ParsePost(std::span<const uint8_t> b, InstanceRequest& out) {
  if (b.size() < kPostSize) return ParseState::kIncomplete;
  if (b.size() > kPostSize) return ParseState::kBad;
  out.hwnd = ReadWord(b, 5);
  out.message = ReadWord(b, 7);
  out.wParam = ReadWord(b, 9);
  // Joined as unsigned, so a high word of 0x8000 or more shifts cleanly into the top bit; two
  // words of 0xFFFF become -1.
  uint32_t lp =
      static_cast<uint32_t>(ReadWord(b, 11)) | (static_cast<uint32_t>(ReadWord(b, 13)) << 16);
  out.lParam = static_cast<int32_t>(lp);
  if (out.hwnd == 0 || !MayPostAcrossInstances(out.message)) return ParseState::kBad;
  return ParseState::kComplete;
}

ParseState ParseAtom(std::span<const uint8_t> b, InstanceRequest& out) {
  std::optional<std::string> name;
  size_t at = 5;
  bool bad = false;
  if (!ReadName(b, at, name, bad)) return ParseState::kIncomplete;
  if (bad || name->empty() || at != b.size()) return ParseState::kBad;
  out.atomName = std::move(*name);
  return ParseState::kComplete;
}

}  // namespace

bool MayPostAcrossInstances(UINT message) {
  // UINT is 16 bits wide, as in the 16-bit API: registered messages run to its end.
  return (message >= 0x0400 && message <= 0x7FFF) || message >= 0xC000;
}

ParseState ParseInstanceRequest(std::span<const uint8_t> bytes, InstanceRequest& out) {
  // Nothing from an earlier attempt survives. The body parsers fill fields as they go, so out
  // counts only after kComplete.
  out = InstanceRequest{};
  if (bytes.size() > kMaxInstanceRequest) return ParseState::kBad;
  // Compares as many bytes as have come, so a wrong first byte is refused at once while "KD" alone
  // is still incomplete.
  for (size_t i = 0; i < sizeof kMagic && i < bytes.size(); ++i) {
    if (bytes[i] != kMagic[i]) return ParseState::kBad;
  }
  if (bytes.size() < 5) return ParseState::kIncomplete;
  switch (bytes[4]) {
    case static_cast<uint8_t>(InstanceOp::kFind):
      out.op = InstanceOp::kFind;
      return ParseFind(bytes, out);
    case static_cast<uint8_t>(InstanceOp::kPost):
      out.op = InstanceOp::kPost;
      return ParsePost(bytes, out);
    case static_cast<uint8_t>(InstanceOp::kAddAtom):
      out.op = InstanceOp::kAddAtom;
      return ParseAtom(bytes, out);
    default: return ParseState::kBad;
  }
}

std::vector<uint8_t> EncodeInstanceRequest(const InstanceRequest& request) {
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  out.push_back(static_cast<uint8_t>(request.op));
  if (request.op == InstanceOp::kPost) {
    if (request.hwnd == 0 || !MayPostAcrossInstances(request.message)) return {};
    PutWord(out, request.hwnd);
    PutWord(out, request.message);
    PutWord(out, request.wParam);
    uint32_t lp = static_cast<uint32_t>(request.lParam);
    PutWord(out, static_cast<WORD>(lp & 0xFFFF));
    PutWord(out, static_cast<WORD>(lp >> 16));
    return out;
  }
  if (request.op == InstanceOp::kAddAtom) {
    const std::string& name = request.atomName;
    if (name.empty() || name.size() > 255 || name.find('\0') != std::string::npos) return {};
    out.push_back(static_cast<uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    return out;
  }
  // A name that is given but empty still sets its flag and is sent as length 0, which the parser
  // keeps apart from a name not given.
  uint8_t flags = (request.className ? kHasClass : 0) | (request.windowName ? kHasWindowName : 0);
  out.push_back(flags);
  // Class before window name, the order in which ParseFind reads them.
  for (const std::optional<std::string>* name : {&request.className, &request.windowName}) {
    if (!*name) continue;
    const std::string& text = **name;
    if (text.size() > 255 || text.find('\0') != std::string::npos) return {};
    out.push_back(static_cast<uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
  }
  return out;
}

}  // namespace platform::runtime
