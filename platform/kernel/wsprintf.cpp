/*
 * Turns a format string and a list of tagged arguments into text in a fixed buffer. FormatWin16
 * walks the format, ParseConversion splits up what follows a '%', and PutInteger or PutField lays
 * the value out. The text goes through one Output, which bounds it and needs a closing Finish to
 * get its terminating zero.
 */
#include "platform/kernel/wsprintf.h"

#include <cstring>
#include <utility>

namespace platform {

namespace {

// Appends to a fixed buffer and silently drops what does not fit.
class Output {
 public:
  // One byte is held back for the zero. A size of 0 would wrap around here, so FormatWin16 returns
  // before building an Output for it.
  Output(char* buffer, size_t size) : buffer_(buffer), limit_(size - 1) {}
  void Put(char c) {
    if (used_ < limit_) buffer_[used_++] = c;
  }
  void Put(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) Put(s[i]);
  }
  void Pad(char c, int n) {
    for (int i = 0; i < n; ++i) Put(c);
  }
  int Finish() {
    buffer_[used_] = '\0';
    return static_cast<int>(used_);
  }

 private:
  char* buffer_;
  size_t limit_;
  size_t used_ = 0;
};

struct Conversion {
  bool left = false;
  bool zero = false;
  bool alternate = false;
  int width = 0;
  // -1 means that no precision was given, which differs from 0: a zero value with precision 0
  // prints no digits.
  int precision = -1;
  char type = 0;
};

// Reads flags, width, precision and size letters after a '%'; returns the position of the type.
const char* ParseConversion(const char* p, Conversion& conv) {
  for (;; ++p) {
    if (*p == '-')
      conv.left = true;
    else if (*p == '0')
      conv.zero = true;
    else if (*p == '#')
      conv.alternate = true;
    else
      break;
  }
  auto number = [&p]() {
    int n = 0;
    while (*p >= '0' && *p <= '9') {
      // Further digits are still consumed, so they do not appear as text, but n stays below 100000
      // and cannot overflow.
      if (n < 10000) n = n * 10 + (*p - '0');  // widths beyond the output limit change nothing
      ++p;
    }
    return n;
  };
  conv.width = number();
  if (*p == '.') {
    ++p;
    conv.precision = number();
  }
  while (*p == 'l' || *p == 'h') ++p;
  conv.type = *p;
  return p;
}

// Zeros go between prefix and body: -42 with "%05d" has prefix "-", two zeros and body "42",
// giving "-0042".
void PutField(Output& out, const Conversion& conv, const char* prefix, size_t prefixLen,
              const char* body, size_t bodyLen, int zeros) {
  int len = static_cast<int>(prefixLen + bodyLen) + zeros;
  int pad = conv.width > len ? conv.width - len : 0;
  if (!conv.left) out.Pad(' ', pad);
  out.Put(prefix, prefixLen);
  out.Pad('0', zeros);
  out.Put(body, bodyLen);
  if (conv.left) out.Pad(' ', pad);
}

void PutInteger(Output& out, const Conversion& conv, int64_t raw) {
  char digits[16];
  size_t n = 0;
  char prefix[3];
  size_t prefixLen = 0;
  uint32_t magnitude;
  if (conv.type == 'd' || conv.type == 'i') {
    int32_t v = static_cast<int32_t>(raw);
    // Negating as unsigned also covers INT_MIN, whose magnitude does not fit in an int.
    magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    if (v < 0) prefix[prefixLen++] = '-';
  } else {
    magnitude = static_cast<uint32_t>(raw);
  }
  unsigned base = (conv.type == 'x' || conv.type == 'X') ? 16 : 10;
  const char* set = conv.type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  // Digits come out lowest first and are reversed below; a zero value yields none here.
  for (uint32_t m = magnitude; m != 0; m /= base) digits[n++] = set[m % base];
  if (n == 0 && conv.precision != 0) digits[n++] = '0';
  for (size_t i = 0; i < n / 2; ++i) std::swap(digits[i], digits[n - 1 - i]);
  if (base == 16 && conv.alternate && magnitude != 0) {
    prefix[prefixLen++] = '0';
    prefix[prefixLen++] = conv.type;
  }
  int zeros = 0;
  // A precision overrides the '0' flag: 3 with "%02.2d" has one digit, gets one zero and becomes
  // "03".
  if (conv.precision > static_cast<int>(n)) {
    zeros = conv.precision - static_cast<int>(n);
  } else if (conv.zero && !conv.left && conv.precision < 0) {
    int len = static_cast<int>(prefixLen + n);
    zeros = conv.width > len ? conv.width - len : 0;
  }
  PutField(out, conv, prefix, prefixLen, digits, n, zeros);
}

}  // namespace

int FormatWin16(char* buffer, size_t size, const char* format, std::span<const FormatArg> args) {
  if (buffer == nullptr || size == 0) return 0;
  Output out(buffer, size);
  if (format == nullptr) return out.Finish();
  size_t next = 0;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      out.Put(*p);
      continue;
    }
    Conversion conv;
    p = ParseConversion(p + 1, conv);
    // The format ended inside a conversion; going on would let ++p step past its terminating zero.
    if (conv.type == '\0') break;
    const FormatArg* arg = nullptr;
    switch (conv.type) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
      case 'c':
      case 's':
        if (next < args.size()) arg = &args[next];
        // The argument counts as used even if its kind is wrong, so later conversions keep their
        // own arguments.
        ++next;
        break;
      default:  // "%%" and unknown letters stand for themselves
        out.Put(conv.type);
        continue;
    }
    if (arg == nullptr) continue;
    if (conv.type == 's') {
      if (arg->kind != FormatArg::Kind::kString) continue;
      const char* s = arg->string ? arg->string : "(null)";
      // With a precision, strnlen reads no further than that many characters, so a longer string
      // need not be terminated within them.
      size_t len =
          conv.precision >= 0 ? strnlen(s, static_cast<size_t>(conv.precision)) : std::strlen(s);
      PutField(out, conv, "", 0, s, len, 0);
    } else if (arg->kind != FormatArg::Kind::kInteger) {
      continue;
    } else if (conv.type == 'c') {
      char c = static_cast<char>(arg->integer);
      PutField(out, conv, "", 0, &c, 1, 0);
    } else {
      PutInteger(out, conv, arg->integer);
    }
  }
  return out.Finish();
}

}  // namespace platform
