// The open-file dialog's text work apart from its window: the filter pairs of OPENFILENAME,
// what a typed name means (a pattern, a drive, a directory or a file, relative to the current
// directory), and the pieces of a full DOS path. Nothing here touches the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::commdlg {

struct FilterPair {
  std::string description;  // "Executable Files(*.exe)"
  std::string pattern;      // "*.exe", or several joined by ';'
};

// Reads the pairs up to the double zero; a pair without its pattern ends the list. At most
// `limit` bytes are looked at, so a filter without its ending cannot run away.
std::vector<FilterPair> ParseFilter(const char* filter, size_t limit = 32768);

// The patterns of a filter entry, split at ';' and trimmed; "*.*" when there is none.
std::vector<std::string> SplitPatterns(std::string_view pattern);

bool HasWildcards(std::string_view name);

// "C:\\" for a root, else "C:\\DIR\\SUB" (no trailing backslash).
std::string JoinPath(std::string_view directory, std::string_view name);

// A typed name made absolute against the current directory ("C:\\WINDOWS"): "d:" names drive
// D's root, "..\\x", "\\x", "d:x" and "x" resolve as DOS resolves them. ".." stops at the root.
// std::nullopt for a malformed name (a bad drive letter, a colon out of place, "*" in a
// directory part, more than 255 characters).
std::optional<std::string> AbsolutePath(std::string_view currentDir, std::string_view typed);

// The directory part ("C:\\" for a file in the root) and the name of a full path.
std::string DirectoryOf(std::string_view fullPath);
std::string NameOf(std::string_view fullPath);

// Lower case (Windows-1252), as the dialog shows names and returns paths.
std::string ToLower(std::string_view text);

}  // namespace platform::commdlg
