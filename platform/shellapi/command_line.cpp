// Splitting command lines and taking DOS paths apart.
#include "platform/shellapi/command_line.h"

#include "platform/kernel/ansi.h"

namespace platform::shell {

// Quotes only switch blanks between separator and text and are not copied: a "b c" "" gives a, b c
// and an empty word. An unclosed quote runs to the end of the line.
std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // Without this, trailing blanks would add an empty word.
    if (i == line.size()) break;
    std::string word;
    bool quoted = false;
    // A quote may open anywhere in a word ("C:\DOCS\"a b"") and runs to the next quote.
    for (; i < line.size(); ++i) {
      char c = line[i];
      if (c == '"') {
        quoted = !quoted;
      } else if (!quoted && (c == ' ' || c == '\t')) {
        break;
      } else {
        word += c;
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

// The result points into path and lives no longer than its characters. A dot before the last
// separator belongs to a directory: in C:\A.B\README the dot is at 4 and the name starts at 7, so
// there is no extension.
std::string_view DosExtension(std::string_view path) {
  size_t component = path.find_last_of("\\:");
  size_t start = component == std::string_view::npos ? 0 : component + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < start) return {};
  return path.substr(dot + 1);
}

bool IsProgramExtension(std::string_view extension) {
  for (std::string_view known : {"EXE", "COM", "BAT", "PIF"}) {
    if (AnsiEqualsIgnoreCase(extension, known)) return true;
  }
  return false;
}

std::string JoinDosPath(std::string_view directory, std::string_view path) {
  if (directory.empty() || (path.size() >= 2 && path[1] == ':') ||
      (!path.empty() && path[0] == '\\')) {
    return std::string(path);
  }
  std::string joined(directory);
  if (joined.back() != '\\') joined += '\\';
  joined += path;
  return joined;
}

bool LooksLikeDosPath(std::string_view word) {
  if (word.find('\\') != std::string_view::npos) return true;
  return word.size() >= 2 && word[1] == ':' && AnsiIsAlpha(word[0]);
}

}  // namespace platform::shell
