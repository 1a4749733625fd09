/*
 * Works on strings alone: it turns the filter buffer into pairs and patterns, and a typed name
 * into a full path. A full path here is a drive letter, a colon and a backslash, with no trailing
 * backslash except at a root, and the functions that take paths apart rely on that form.
 * AbsolutePath is what produces it from user input, so its result can go straight to DirectoryOf
 * and NameOf.
 */
#include "platform/commdlg/file_paths.h"

#include <cctype>

#include "platform/kernel/kernel.h"

namespace platform::commdlg {
namespace {

constexpr size_t kMaxPath = 255;

bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

// For "Text\0*.txt\0\0" this gives one pair, Text and *.txt. An empty description ends the list,
// and so does an empty pattern, whose description is then dropped.
std::vector<FilterPair> ParseFilter(const char* filter, size_t limit) {
  std::vector<FilterPair> pairs;
  if (filter == nullptr) return pairs;
  size_t i = 0;
  auto readString = [&](std::string& out) {
    out.clear();
    while (i < limit && filter[i] != '\0') out += filter[i++];
    if (i >= limit) return false;
    ++i;  // the zero
    return true;
  };
  while (i < limit && filter[i] != '\0') {
    FilterPair pair;
    if (!readString(pair.description)) break;
    if (i >= limit || filter[i] == '\0' || !readString(pair.pattern)) break;
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

std::vector<std::string> SplitPatterns(std::string_view pattern) {
  std::vector<std::string> out;
  size_t start = 0;
  // The bound includes size() so that the last piece is taken even when it is empty;
  // "*.txt;;*.doc" gives two patterns, as blank pieces are skipped.
  while (start <= pattern.size()) {
    size_t end = pattern.find(';', start);
    if (end == std::string_view::npos) end = pattern.size();
    std::string one = Trim(pattern.substr(start, end - start));
    if (!one.empty()) out.push_back(one);
    start = end + 1;
  }
  if (out.empty()) out.push_back("*.*");
  return out;
}

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  return path;
}

std::optional<std::string> AbsolutePath(std::string_view currentDir, std::string_view typedIn) {
  std::string typed = Trim(typedIn);
  for (char& c : typed) {
    if (c == '/') c = '\\';
  }
  if (typed.empty() || currentDir.size() < 2 || currentDir[1] != ':') return std::nullopt;
  char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(currentDir[0])));
  std::string rest = typed;
  bool driveGiven = false;
  if (typed.size() >= 2 && typed[1] == ':') {
    if (!IsDriveLetter(typed[0])) return std::nullopt;
    char given = static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
    // Set only for a drive other than the current one: with C:\WINDOWS current, "c:x" becomes
    // C:\WINDOWS\x, while "d:x" becomes D:\x.
    driveGiven = given != drive;
    drive = given;
    rest = typed.substr(2);
  }
  if (rest.find(':') != std::string::npos) return std::nullopt;

  std::vector<std::string> parts;
  bool fromRoot = !rest.empty() && rest[0] == '\\';
  if (!fromRoot && !driveGiven) {
    // Relative to the current directory of the current drive.
    std::string_view dir = currentDir.substr(2);
    size_t start = 0;
    while (start < dir.size()) {
      size_t end = dir.find('\\', start);
      if (end == std::string_view::npos) end = dir.size();
      if (end > start) parts.emplace_back(dir.substr(start, end - start));
      start = end + 1;
    }
  }
  // Another drive named without a root starts at that drive's root: the dialog keeps no
  // current directory for drives it has not visited.
  size_t start = 0;
  // Resolves the typed parts on top of those collected so far: "..\x" in C:\WINDOWS pops WINDOWS
  // and then adds x, giving C:\x.
  while (start <= rest.size()) {
    size_t end = rest.find('\\', start);
    if (end == std::string::npos) end = rest.size();
    std::string part = rest.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  // Only the last part may be a pattern, since the parts before it must name one directory each.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (HasWildcards(parts[i])) return std::nullopt;
  }
  std::string path;
  path += drive;
  path += ':';
  // Each part brings its own backslash below, so only a bare root needs one added here.
  if (parts.empty()) path += '\\';
  for (const std::string& part : parts) {
    path += '\\';
    path += part;
  }
  if (path.size() > kMaxPath) return std::nullopt;
  return path;
}

std::string DirectoryOf(std::string_view fullPath) {
  size_t slash = fullPath.rfind('\\');
  if (slash == std::string_view::npos) return std::string(fullPath.substr(0, 2)) + "\\";
  // The backslash at index 2 belongs to the root and is kept: C:\A.TXT gives C:\, but
  // C:\DOCS\A.TXT gives C:\DOCS.
  if (slash <= 2) return std::string(fullPath.substr(0, 3));
  return std::string(fullPath.substr(0, slash));
}

std::string NameOf(std::string_view fullPath) {
  size_t slash = fullPath.rfind('\\');
  return std::string(slash == std::string_view::npos ? fullPath.substr(2)
                                                     : fullPath.substr(slash + 1));
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AnsiLower(c);
  return out;
}

}  // namespace platform::commdlg
