// Command lines as a 16-bit program writes them: words separated by blanks (or tabs), a word in
// double quotes keeping its blanks. Backslashes are path separators, never escapes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::shell {

std::vector<std::string> SplitCommandLine(std::string_view line);

// The extension of the last component of a DOS path, without its dot ("" when none).
std::string_view DosExtension(std::string_view path);

// True for the extensions of programs a user starts: EXE, COM, BAT, PIF (any case).
bool IsProgramExtension(std::string_view extension);

// The path joined to a DOS directory, unless it has a drive or starts at a root already.
std::string JoinDosPath(std::string_view directory, std::string_view path);

// True when the word names a DOS path by its form: a backslash or a drive ("C:").
bool LooksLikeDosPath(std::string_view word);

}  // namespace platform::shell
