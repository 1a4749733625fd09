/*
 * Answers case, class and comparison questions by indexing two tables, built at compile time, with
 * the byte value of a character. The weight table is computed from the lower-case table, so the
 * case table has to be defined first. Comparison walks both strings once per weight level and
 * leaves what is still tied to the bytes. Conversion to and from UTF-8 uses neither table, just
 * the list of code points for 0x80..0x9F, read forwards one way and searched the other.
 */
#include "platform/kernel/ansi.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

using Byte = unsigned char;

// Unicode code points of 0x80..0x9F; the rest of Windows-1252 is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Both maps start as the identity, so a byte without a counterpart maps to itself. The sharp s
// (0xDF) and 0x83 stay that way, being letters without a capital here.
struct CaseTables {
  std::array<Byte, 256> upper{};
  std::array<Byte, 256> lower{};
  constexpr CaseTables() {
    for (int i = 0; i < 256; ++i) upper[i] = lower[i] = static_cast<Byte>(i);
    auto pair = [this](int small, int capital) {
      upper[small] = static_cast<Byte>(capital);
      lower[capital] = static_cast<Byte>(small);
    };
    for (int c = 'a'; c <= 'z'; ++c) pair(c, c - 32);
    for (int c = 0xE0; c <= 0xFE; ++c) {
      if (c != 0xF7) pair(c, c - 32);  // 0xF7 is the division sign, 0xD7 the multiplication sign
    }
    pair(0x9A, 0x8A);  // s caron
    pair(0x9C, 0x8C);  // oe ligature
    pair(0x9E, 0x8E);  // z caron
    // This pair breaks the minus-32 rule: 0xFF - 32 is 0xDF, the sharp s, which is why the loop
    // above stops at 0xFE.
    pair(0xFF, 0x9F);  // y diaeresis
  }
};
constexpr CaseTables kCase;

// Collation weights of one character, looked up on its lower-case form.
struct Weight {
  uint16_t primary = 0;  // 0: ignored at first
  uint8_t secondary = 0;
  uint8_t tertiary = 0;  // 1 for capitals
};

// Steps of 0x100 leave room for any byte as an offset: a symbol reaches 0x2FF at most, still below
// kDigit, so classes never overlap.
enum : uint16_t { kControl = 0x100, kSymbol = 0x200, kDigit = 0x300, kLetter = 0x400 };

// The accented letters and ligatures (lower case) by the letter they sort with; thorn sorts
// after z.
struct Accented {
  // A letter code, not an index; 'z' + 1 gives thorn the base 26, one past z.
  int base;
  const char* forms;
};
constexpr Accented kAccented[] = {
    {'a', "\xE0\xE1\xE2\xE3\xE4\xE5\xE6"},
    {'c', "\xE7"},
    {'d', "\xF0"},
    {'e', "\xE8\xE9\xEA\xEB"},
    {'f', "\x83"},
    {'i', "\xEC\xED\xEE\xEF"},
    {'n', "\xF1"},
    {'o', "\xF2\xF3\xF4\xF5\xF6\xF8\x9C"},
    {'s', "\x9A\xDF"},
    {'u', "\xF9\xFA\xFB\xFC"},
    {'y', "\xFD\xFF"},
    {'z', "\x9E"},
    {'z' + 1, "\xFE"},
};

// Expects a lower-cased byte and returns 0..26, or -1 for a non-letter. The cast matters where
// char is signed: the form 0xE0 would read as -32 and never match.
constexpr int LetterBase(Byte c) {
  if (c >= 'a' && c <= 'z') return c - 'a';
  for (const Accented& letter : kAccented) {
    for (const char* p = letter.forms; *p; ++p) {
      if (static_cast<Byte>(*p) == c) return letter.base - 'a';
    }
  }
  return -1;
}

// Example: 0xC4 is lowered to 0xE4, found under 'a', and gets primary 0x400, secondary 0xE4,
// tertiary 1. Plain 'a' gets 0x400, 0, 0.
constexpr Weight WeightOf(Byte original) {
  Byte c = kCase.lower[original];
  Weight w;
  w.tertiary = c != original ? 1 : 0;
  // A primary of 0 makes CompareLevel skip the character on every level, so only the final byte
  // comparison sees it.
  if (c == '-' || c == '\'' || c == 0xAD) return w;
  if (int base = LetterBase(c); base >= 0) {
    w.primary = static_cast<uint16_t>(kLetter + base);
    w.secondary = c < 0x80 ? 0 : c;
    return w;
  }
  if (c >= '0' && c <= '9') {
    w.primary = static_cast<uint16_t>(kDigit + (c - '0'));
    return w;
  }
  if (c == 0xB9 || c == 0xB2 || c == 0xB3) {  // superscript one, two, three
    w.primary = static_cast<uint16_t>(kDigit + (c == 0xB9 ? 1 : c - 0xB0));
    w.secondary = c;
    return w;
  }
  bool control =
      c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
  w.primary = static_cast<uint16_t>((control ? kControl : kSymbol) + c);
  return w;
}

struct WeightTable {
  std::array<Weight, 256> w{};
  constexpr WeightTable() {
    for (int i = 0; i < 256; ++i) w[i] = WeightOf(static_cast<Byte>(i));
  }
};
// Must follow kCase, which WeightOf reads during constant evaluation.
constexpr WeightTable kWeights;

int Sign(int v) {
  return (v > 0) - (v < 0);
}

// Compares one level of weights over the characters that are not ignored.
template <class Level>
int CompareLevel(std::string_view a, std::string_view b, Level level) {
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && kWeights.w[static_cast<Byte>(a[i])].primary == 0) ++i;
    while (j < b.size() && kWeights.w[static_cast<Byte>(b[j])].primary == 0) ++j;
    // The string with a counted character left over is the greater: "co" against "coop" gives 0 -
    // 1 = -1. Trailing ignored characters were skipped already, so they don't count as a
    // remainder.
    if (i == a.size() || j == b.size()) return Sign(int(i < a.size()) - int(j < b.size()));
    int d = int(level(kWeights.w[static_cast<Byte>(a[i])])) -
            int(level(kWeights.w[static_cast<Byte>(b[j])]));
    if (d != 0) return Sign(d);
    ++i;
    ++j;
  }
}

// Three bytes are enough, since the largest code point AnsiToUtf8 passes is 0x2122. Example:
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when malformed.
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t& cp) {
  Byte b0 = static_cast<Byte>(s[i]);
  size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  // The shift strips the length bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for
  // three, 0x07 for four.
  cp = len == 1 ? b0 : b0 & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    Byte b = static_cast<Byte>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest code point allowed per length, indexed by len. It rejects overlong forms: C0 80 would
  // decode to 0, below 0x80.
  static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

char AnsiToUpperChar(char c) {
  return static_cast<char>(kCase.upper[static_cast<Byte>(c)]);
}
char AnsiToLowerChar(char c) {
  return static_cast<char>(kCase.lower[static_cast<Byte>(c)]);
}
// Case is judged by whether the mapping changes the byte, so 0xDF is neither upper nor lower
// although AnsiIsAlpha accepts it.
bool AnsiIsUpper(char c) {
  return kCase.lower[static_cast<Byte>(c)] != static_cast<Byte>(c);
}
bool AnsiIsLower(char c) {
  return kCase.upper[static_cast<Byte>(c)] != static_cast<Byte>(c);
}
bool AnsiIsAlpha(char c) {
  // Every letter of the code page has a letter weight; 0xDF (sharp s) has no capital.
  return kWeights.w[static_cast<Byte>(c)].primary >= kLetter;
}

std::string AnsiFoldCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AnsiToUpperChar(c);
  return out;
}

bool AnsiEqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AnsiToUpperChar(a[i]) != AnsiToUpperChar(b[i])) return false;
  }
  return true;
}

// A level is finished over the whole strings before the next begins, so an early accent loses to a
// later letter difference. "ab" and "a-b" tie on the weights, and '-' (0x2D) below 'b' (0x62) then
// puts "a-b" first. With ignoreCase the result is 0 exactly when AnsiEqualsIgnoreCase holds.
int AnsiCompare(std::string_view a, std::string_view b, bool ignoreCase) {
  if (int d = CompareLevel(a, b, [](Weight w) { return w.primary; })) return d;
  if (int d = CompareLevel(a, b, [](Weight w) { return w.secondary; })) return d;
  if (!ignoreCase) {
    if (int d = CompareLevel(a, b, [](Weight w) { return w.tertiary; })) return d;
  }
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, so 0x80 and above sort after ASCII whatever the sign of char.
    Byte x = static_cast<Byte>(ignoreCase ? AnsiToUpperChar(a[i]) : a[i]);
    Byte y = static_cast<Byte>(ignoreCase ? AnsiToUpperChar(b[i]) : b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return Sign(int(a.size() > n) - int(b.size() > n));
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char ch : ansi) {
    Byte c = static_cast<Byte>(ch);
    AppendUtf8(out, c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : c);
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8, char replacement, bool* lossy) {
  std::string out;
  out.reserve(utf8.size());
  bool lost = false;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = 0;
    size_t len = DecodeUtf8(utf8, i, cp);
    if (len == 0) {  // a stray byte: keep it as the Latin-1 character of that number
      // The byte still passes through the mapping below: a stray 0xE9 is kept, while a stray 0x80
      // has no entry in the table and becomes the replacement.
      cp = static_cast<Byte>(utf8[i]);
      len = 1;
    }
    i += len;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    int found = -1;
    // The undefined codes are stored as their own number, so U+0081 is found at k = 1 and returns
    // to 0x81.
    for (int k = 0; k < 32; ++k) {
      if (kHighControls[k] == cp) found = k;
    }
    if (found >= 0) {
      out += static_cast<char>(0x80 + found);
    } else {
      out += replacement;
      lost = true;
    }
  }
  if (lossy) *lossy = lost;
  return out;
}

}  // namespace platform
