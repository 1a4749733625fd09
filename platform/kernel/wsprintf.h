// wsprintf: the Windows formatter, type-safe. Conversions %d %i %u %x %X %s %c and %%, each
// with the flags '-' (left-justify), '0' (pad with zeros), '#' (0x before hexadecimal), a width
// and a precision (minimum digits for numbers, maximum characters for strings); the size
// letters l and h are accepted and change nothing, because every number is taken as a 32-bit
// int as the Win32 formatter takes it. An argument of the wrong kind, or a missing one, writes
// nothing for its conversion; a NULL string writes "(null)".
//
// At most 1024 bytes are written, the zero included, as Windows limits it; when the buffer is
// a char array the array's size limits it too, so a 256-character buffer never overflows.
// Returns the number of characters stored, without the zero.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace platform {

struct FormatArg {
  enum class Kind { kInteger, kString };
  Kind kind = Kind::kInteger;
  int64_t integer = 0;
  const char* string = nullptr;
};

constexpr size_t kWsprintfLimit = 1024;

// The formatter behind wsprintf: writes at most size - 1 characters and the zero (nothing when
// size is 0).
int FormatWin16(char* buffer, size_t size, const char* format, std::span<const FormatArg> args);

template <class T>
FormatArg ToFormatArg(const T& value) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, std::nullptr_t>) {
    return FormatArg{FormatArg::Kind::kString, 0, nullptr};
  } else if constexpr (std::is_same_v<D, char*> || std::is_same_v<D, const char*>) {
    return FormatArg{FormatArg::Kind::kString, 0, value};
  } else if constexpr (std::is_enum_v<D>) {
    return FormatArg{FormatArg::Kind::kInteger,
                     static_cast<int64_t>(static_cast<std::underlying_type_t<D>>(value)), nullptr};
  } else {
    static_assert(std::is_integral_v<D>, "wsprintf takes integers, enums and char strings");
    return FormatArg{FormatArg::Kind::kInteger, static_cast<int64_t>(value), nullptr};
  }
}

}  // namespace platform

template <class Buffer, class... Args>
int wsprintf(Buffer&& buffer, const char* format, const Args&... args) {
  const std::array<platform::FormatArg, sizeof...(Args)> list{platform::ToFormatArg(args)...};
  using B = std::remove_reference_t<Buffer>;
  if constexpr (std::is_array_v<B>) {
    static_assert(std::is_same_v<std::remove_extent_t<B>, char>, "wsprintf writes into char");
    constexpr size_t n = std::extent_v<B>;
    return platform::FormatWin16(
        buffer, n < platform::kWsprintfLimit ? n : platform::kWsprintfLimit, format, list);
  } else {
    char* out = buffer;
    return platform::FormatWin16(out, platform::kWsprintfLimit, format, list);
  }
}
