#include "platform/dos/dos_names.h"

#include <algorithm>
#include <climits>

#include "platform/dos/scan_threads.h"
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

// FNV-1a over the host name's bytes, and a salt for the rare names that every level denies.
uint64_t NameHash(std::string_view name, uint32_t salt) {
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](unsigned char c) {
    h ^= c;
    h *= 0x100000001b3ull;
  };
  for (char c : name) mix(static_cast<unsigned char>(c));
  for (; salt != 0; salt >>= 8) mix(static_cast<unsigned char>(salt & 0xFF));
  return h;
}

constexpr int kHashLevels = 5;          // 2 to 6 hash characters after the '~'
constexpr uint32_t kSaltedLevels = 64;  // then 6 characters of salted hashes

// The alias of a level: the prefix cut so that the name part stays within 8, '~', and as many
// characters of the hash (digits and letters) as the level has. Aliases of different levels
// differ in the number of characters after their last '~', so they can never be the same.
std::string AliasName(const std::string& prefix, const std::string& ext, uint64_t hash, int width) {
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string out = prefix.substr(0, std::min<size_t>(prefix.size(), 7 - width));
  out += '~';
  for (int i = 0; i < width; ++i, hash /= 36) out += kDigits[hash % 36];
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
  // A name of plain ASCII is its own ANSI form, so one longer than NAME.EXT has none; most
  // long names are such, and end here.
  bool ascii = std::all_of(hostName.begin(), hostName.end(),
                           [](char c) { return static_cast<Byte>(c) < 0x80; });
  if (ascii && hostName.size() > 12) return false;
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

namespace {

// Work on every name alone (no name's result depends on another's), with a few threads for a
// large directory.
constexpr size_t kNamesInThreadsFrom = 1024;
constexpr size_t kNameChunk = 512;

void InChunks(size_t n, const std::function<void(size_t, size_t)>& work) {
  if (n >= kNamesInThreadsFrom && ScanThreadsOn()) {
    ForEachChunk(n, kNameChunk, work);
  } else {
    work(0, n);
  }
}

}  // namespace

std::vector<std::string> AssignDosNames(const std::vector<std::string_view>& sortedHostNames,
                                        std::unordered_map<std::string, uint32_t>* index,
                                        bool* collided, const AliasHints* hints) {
  size_t count = sortedHostNames.size();
  std::vector<std::string> names(count);
  std::unordered_map<std::string, uint32_t> localIndex;
  auto& taken = index ? *index : localIndex;
  taken.clear();
  taken.reserve(count);

  // Real 8.3 names first, so that no alias can take the name of a file that has it.
  std::vector<uint32_t> needAlias;
  if (collided) *collided = false;
  std::vector<std::string> directs(count);
  std::vector<uint8_t> hasDirect(count, 0);
  InChunks(count, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i)
      hasDirect[i] = DirectDosName(sortedHostNames[i], directs[i]);
  });
  for (uint32_t i = 0; i < count; ++i) {
    if (!hasDirect[i]) {
      needAlias.push_back(i);
    } else if (taken.emplace(directs[i], i).second) {
      names[i] = std::move(directs[i]);
    } else {
      needAlias.push_back(i);
      if (collided) *collided = true;
    }
  }
  if (hints && hints->aliased) hints->aliased->assign(needAlias.begin(), needAlias.end());

  // The aliases the names had at the last reading stay theirs.
  std::vector<uint32_t> pending;
  for (uint32_t i : needAlias) {
    if (hints && hints->previous) {
      auto it = hints->previous->find(std::string(sortedHostNames[i]));
      if (it != hints->previous->end() && taken.emplace(it->second, i).second) {
        names[i] = it->second;
        continue;
      }
    }
    pending.push_back(i);
  }

  struct Want {
    std::string prefix, ext;
    uint64_t hash = 0;
  };
  std::vector<Want> wants(pending.size());
  InChunks(pending.size(), [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
      AliasStem(sortedHostNames[pending[k]], wants[k].prefix, wants[k].ext);
      wants[k].hash = NameHash(sortedHostNames[pending[k]], 0);
    }
  });
  // Ages of names, asked only for names that meet another on one alias.
  constexpr int64_t kUnasked = INT64_MIN;
  std::vector<int64_t> ages(hints && (hints->age || hints->ages) ? count : 0, kUnasked);
  auto ageOf = [&](uint32_t i) {
    if (ages.empty()) return int64_t{0};
    if (ages[i] == kUnasked) ages[i] = hints->age ? hints->age(i) : INT64_MAX;
    return ages[i];
  };
  auto older = [&](uint32_t a, uint32_t b) {
    int64_t ageA = ageOf(a), ageB = ageOf(b);
    return ageA != ageB ? ageA < ageB : a < b;
  };

  // Level by level, every name still without an alias asks for its alias of that level. One
  // name alone gets it; of several, the oldest file (the one that had it), then the first in
  // byte order; the others go on to the next level.
  std::vector<size_t> asking(pending.size());
  for (size_t k = 0; k < asking.size(); ++k) asking[k] = k;
  std::unordered_map<std::string, size_t> firstAsker;  // alias -> position in `asking`
  for (uint32_t level = 0; !asking.empty() && level < kHashLevels + kSaltedLevels; ++level) {
    int width = level < kHashLevels ? 2 + static_cast<int>(level) : 6;
    uint32_t salt = level < kHashLevels ? 0 : level - kHashLevels + 1;
    std::vector<std::string> candidates(asking.size());
    std::vector<size_t> winner(asking.size());  // per asker: the asker that gets its candidate
    firstAsker.clear();
    std::vector<size_t> firstOf(asking.size());
    std::vector<uint32_t> sharers(asking.size(), 0);  // per first asker: how many ask the same
    for (size_t a = 0; a < asking.size(); ++a) {
      Want& w = wants[asking[a]];
      uint64_t hash = salt ? NameHash(sortedHostNames[pending[asking[a]]], salt) : w.hash;
      candidates[a] = AliasName(w.prefix, w.ext, hash, width);
      firstOf[a] = firstAsker.emplace(candidates[a], a).first->second;
      ++sharers[firstOf[a]];
    }
    // Every name that shares its candidate is compared by age below: ask them all at once.
    if (!ages.empty() && hints->ages) {
      std::vector<uint32_t> unasked;
      for (size_t a = 0; a < asking.size(); ++a) {
        uint32_t i = pending[asking[a]];
        if (sharers[firstOf[a]] > 1 && ages[i] == kUnasked) unasked.push_back(i);
      }
      std::vector<int64_t> got(unasked.size());
      if (!unasked.empty()) hints->ages(unasked, got.data());
      for (size_t k = 0; k < unasked.size(); ++k) ages[unasked[k]] = got[k];
    }
    for (size_t a = 0; a < asking.size(); ++a) {
      winner[a] = a;
      size_t first = firstOf[a];
      if (first != a && older(pending[asking[a]], pending[asking[winner[first]]])) {
        winner[first] = a;
      }
    }
    std::vector<size_t> next;
    for (size_t a = 0; a < asking.size(); ++a) {
      size_t first = firstAsker[candidates[a]];
      uint32_t i = pending[asking[a]];
      if (winner[first] == a && taken.emplace(candidates[a], i).second) {
        names[i] = std::move(candidates[a]);
      } else {
        next.push_back(asking[a]);
      }
    }
    asking = std::move(next);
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
