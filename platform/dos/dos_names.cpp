#include "platform/dos/dos_names.h"

#include <algorithm>

#include "platform/kernel/ansi.h"

namespace platform::dos {

namespace {

using Byte = unsigned char;

std::string UpperAnsi(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AnsiToUpperChar(c);
  return out;
}

bool AllNameChars(std::string_view part) {
  return std::all_of(part.begin(), part.end(),
                     [](char c) { return IsDosNameChar(static_cast<Byte>(c)); });
}

// Upper-case text in NAME or NAME.EXT form with valid characters.
bool IsValidUpperName(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  if (base.empty() || base.size() > 8 || !AllNameChars(base)) return false;
  if (dot == std::string_view::npos) return true;
  std::string_view ext = name.substr(dot + 1);
  return !ext.empty() && ext.size() <= 3 && AllNameChars(ext);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    Byte c = static_cast<Byte>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (len == 0 || c > 0xF4 || i + len > s.size()) return false;
    uint32_t cp = c & (0x3F >> (len - 1));
    for (size_t k = 1; k < len; ++k) {
      Byte d = static_cast<Byte>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += len;
  }
  return true;
}

// The candidate alias for a stem and a number: prefix shortened so that the name part is at
// most 8 characters.
std::string AliasName(const std::string& prefix, const std::string& ext, uint32_t n) {
  std::string digits = std::to_string(n);
  size_t room = 8 - 1 - digits.size();
  std::string out = prefix.substr(0, std::min(prefix.size(), room));
  out += '~';
  out += digits;
  if (!ext.empty()) {
    out += '.';
    out += ext;
  }
  return out;
}

}  // namespace

bool IsDosNameChar(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  if (c >= 0x80) return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D && c != 0xA0;
  static constexpr std::string_view kPunctuation = "!#$%&'()-@^_`{}~";
  return kPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

bool CanonicalDosName(std::string_view component, std::string& out) {
  if (component.size() > 1 && component.back() == '.' &&
      component.find('.') == component.size() - 1) {
    component.remove_suffix(1);
  }
  std::string upper = UpperAnsi(component);
  if (!IsValidUpperName(upper)) return false;
  out = std::move(upper);
  return true;
}

bool DirectDosName(std::string_view hostName, std::string& out) {
  if (hostName.empty() || hostName.size() > 12 * 4 || !IsValidUtf8(hostName)) return false;
  bool lossy = false;
  std::string ansi = Utf8ToAnsi(hostName, '?', &lossy);
  if (lossy) return false;
  std::string upper = UpperAnsi(ansi);
  if (!IsValidUpperName(upper)) return false;
  out = std::move(upper);
  return true;
}

void AliasStem(std::string_view hostName, std::string& prefix, std::string& extension) {
  std::string ansi = IsValidUtf8(hostName) ? Utf8ToAnsi(hostName, '_', nullptr)
                                           : std::string(hostName);  // bytes as Latin-1
  std::string cleaned;
  for (char c : UpperAnsi(ansi)) {
    if (c == ' ') continue;
    if (c == '.' && cleaned.empty()) continue;  // leading dots
    cleaned += (c == '.' || IsDosNameChar(static_cast<Byte>(c))) ? c : '_';
  }
  size_t lastDot = cleaned.rfind('.');
  std::string base = cleaned.substr(0, lastDot);
  extension.clear();
  if (lastDot != std::string::npos) extension = cleaned.substr(lastDot + 1, 3);
  base.erase(std::remove(base.begin(), base.end(), '.'), base.end());
  prefix = base.substr(0, 6);
  if (prefix.empty()) prefix = "_";
}

std::vector<std::string> AssignDosNames(const std::vector<std::string_view>& sortedHostNames,
                                        std::unordered_map<std::string, uint32_t>* index,
                                        bool* collided) {
  size_t count = sortedHostNames.size();
  std::vector<std::string> names(count);
  std::unordered_map<std::string, uint32_t> localIndex;
  auto& taken = index ? *index : localIndex;
  taken.clear();
  taken.reserve(count);

  // Real 8.3 names first, so that no alias can take the name of a file that has it.
  std::vector<uint32_t> needAlias;
  if (collided) *collided = false;
  for (uint32_t i = 0; i < count; ++i) {
    std::string direct;
    if (!DirectDosName(sortedHostNames[i], direct)) {
      needAlias.push_back(i);
    } else if (taken.emplace(direct, i).second) {
      names[i] = std::move(direct);
    } else {
      needAlias.push_back(i);
      if (collided) *collided = true;
    }
  }

  // The next number to try per prefix as cut for a number width, so that a directory of many
  // similar long names costs one probe per alias instead of one per earlier alias.
  std::unordered_map<std::string, uint32_t> nextNumber;
  for (uint32_t i : needAlias) {
    std::string prefix, ext;
    AliasStem(sortedHostNames[i], prefix, ext);
    uint32_t low = 1;
    for (int width = 1; width <= 6 && names[i].empty(); ++width, low *= 10) {
      uint32_t high = low * 10;
      std::string cut = prefix.substr(0, std::min<size_t>(prefix.size(), 7 - width));
      std::string key = cut + '.' + ext;
      uint32_t& next = nextNumber.try_emplace(key, low).first->second;
      for (uint32_t n = std::max(next, low); n < high; ++n) {
        std::string candidate = AliasName(cut, ext, n);
        if (taken.emplace(candidate, i).second) {
          names[i] = std::move(candidate);
          next = n + 1;
          break;
        }
      }
      if (names[i].empty()) next = high;
    }
  }
  return names;
}

FcbName ToFcb(std::string_view dosName) {
  FcbName fcb;
  fcb.fill(' ');
  if (dosName == "." || dosName == "..") {
    std::copy(dosName.begin(), dosName.end(), fcb.begin());
    return fcb;
  }
  size_t dot = dosName.find('.');
  std::string_view base = dosName.substr(0, std::min<size_t>(dot, 8));
  std::copy(base.begin(), base.end(), fcb.begin());
  if (dot != std::string_view::npos) {
    std::string_view ext = dosName.substr(dot + 1, 3);
    std::copy(ext.begin(), ext.end(), fcb.begin() + 8);
  }
  return fcb;
}

bool ParsePattern(std::string_view text, DosPattern& out) {
  out = DosPattern{};
  out.fcb.fill(' ');
  if (text == "." || text == "..") {
    out.fcb = ToFcb(text);
    return true;
  }
  std::string upper = UpperAnsi(text);
  size_t dot = upper.find('.');
  if (dot != std::string::npos && upper.find('.', dot + 1) != std::string::npos) return false;
  std::string_view base = std::string_view(upper).substr(0, dot);
  std::string_view ext =
      dot == std::string::npos ? std::string_view() : std::string_view(upper).substr(dot + 1);
  if (base.empty()) return false;

  // Fills one part; a '*' turns the rest of the part into '?' and ends it.
  auto fill = [&out](std::string_view part, size_t offset, size_t width) {
    size_t pos = 0;
    for (char c : part) {
      if (c == '*') {
        for (; pos < width; ++pos) out.fcb[offset + pos] = '?';
        out.wildcards = true;
        return true;
      }
      if (pos == width) return false;
      if (c == '?') {
        out.wildcards = true;
      } else if (!IsDosNameChar(static_cast<Byte>(c))) {
        return false;
      }
      out.fcb[offset + pos++] = c;
    }
    return true;
  };
  return fill(base, 0, 8) && fill(ext, 8, 3);
}

bool Matches(const DosPattern& pattern, const FcbName& name) {
  for (size_t i = 0; i < name.size(); ++i) {
    if (pattern.fcb[i] != '?' && pattern.fcb[i] != name[i]) return false;
  }
  return true;
}

bool LabelAsDosName(std::string_view label, std::string& out) {
  std::string upper = UpperAnsi(label);
  while (!upper.empty() && upper.back() == ' ') upper.pop_back();
  if (upper.empty() || upper.front() == ' ') return false;
  auto labelChars = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(),
                       [](char c) { return c == ' ' || IsDosNameChar(static_cast<Byte>(c)); });
  };
  size_t dot = upper.find('.');
  if (dot != std::string::npos) {
    std::string_view base = std::string_view(upper).substr(0, dot);
    std::string_view ext = std::string_view(upper).substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.empty() || ext.size() > 3 || !labelChars(base) ||
        !labelChars(ext)) {
      return false;
    }
    out = upper;
    return true;
  }
  if (upper.size() > 11 || !labelChars(upper)) return false;
  out = upper.size() > 8 ? upper.substr(0, 8) + "." + upper.substr(8) : upper;
  return true;
}

}  // namespace platform::dos
