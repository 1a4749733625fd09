// ByteReader: little-endian reads from a span of untrusted bytes (files, resources, drop
// blocks). A read that would pass the end of the span returns 0 and marks the reader failed,
// so a parser can read a group of fields and check once; nothing ever reads outside the span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t size() const { return bytes_.size(); }
  std::span<const uint8_t> bytes() const { return bytes_; }
  bool ok() const { return ok_; }

  // True when [offset, offset + count) lies inside the span; offsets come from files and may be
  // anything, so the test is written so that it cannot overflow.
  bool Has(uint64_t offset, uint64_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }

  uint8_t U8(uint64_t offset) {
    if (!Has(offset, 1)) return Fail();
    return bytes_[offset];
  }
  uint16_t U16(uint64_t offset) {
    if (!Has(offset, 2)) return Fail();
    return static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }
  uint32_t U32(uint64_t offset) {
    if (!Has(offset, 4)) return Fail();
    return static_cast<uint32_t>(bytes_[offset]) |
           (static_cast<uint32_t>(bytes_[offset + 1]) << 8) |
           (static_cast<uint32_t>(bytes_[offset + 2]) << 16) |
           (static_cast<uint32_t>(bytes_[offset + 3]) << 24);
  }
  uint64_t U64(uint64_t offset) {
    uint64_t low = U32(offset);
    uint64_t high = U32(offset + 4);
    return low | (high << 32);
  }
  int16_t I16(uint64_t offset) { return static_cast<int16_t>(U16(offset)); }
  int32_t I32(uint64_t offset) { return static_cast<int32_t>(U32(offset)); }

  // The bytes [offset, offset + count), or an empty span (and failure) when they do not fit.
  std::span<const uint8_t> Sub(uint64_t offset, uint64_t count) {
    if (!Has(offset, count)) {
      Fail();
      return {};
    }
    return bytes_.subspan(offset, count);
  }
  // From offset to the end, or empty (and failure) when offset lies past the end.
  std::span<const uint8_t> From(uint64_t offset) {
    if (offset > bytes_.size()) {
      Fail();
      return {};
    }
    return bytes_.subspan(offset);
  }

 private:
  uint8_t Fail() {
    ok_ = false;
    return 0;
  }

  std::span<const uint8_t> bytes_;
  bool ok_ = true;
};

}  // namespace platform
