// DOS names: what an 8.3 name is, how a host name becomes one, and DOS wildcard matching.
//
// The rules, in one place:
// - A DOS name is 1 to 8 characters, optionally a dot and 1 to 3 more, in upper case
//   Windows-1252. Allowed: letters and digits, ! # $ % & ' ( ) - @ ^ _ ` { } ~ and the
//   characters from 0x80 up (except the five 1252 leaves undefined and the no-break space).
//   Not allowed: blanks, control characters and " * + , . / : ; < = > ? [ \ ] |.
// - A host name (UTF-8) keeps its own name when it is valid UTF-8, every character has a
//   Windows-1252 form and its upper-case form is a valid DOS name: "readme.txt" shows as
//   README.TXT, "Café.txt" as CAFÉ.TXT. When several host names of a directory upper-case to
//   the same DOS name, the first in byte order keeps it (so "README.TXT" before "ReadMe.txt"
//   before "readme.txt") and the others get aliases.
// - Every other host name gets an alias that depends on the long name alone, so that a file
//   keeps its alias whatever else comes and goes in its directory, and the same long name has
//   the same alias in every directory: blanks and leading dots dropped, the part before the
//   last dot (its dots dropped) cut to 5 characters, '~' and two characters (digits and
//   letters) of a hash of the whole host name, then the first 3 characters after the last dot.
//   Characters that are not allowed become '_'; letters that Windows-1252 has stay as they are.
//   "Long name alpha.bat" -> LONGN~FX.BAT, ".bashrc" -> BASHR~G6.
// - Two long names that meet on one alias: the file that had it keeps it (the alias it was
//   given at the directory's last reading in this run, else the older file by birth time, else
//   the first in byte order); the other takes its alias of the next level, with one more hash
//   character and one less of the prefix (LONG~FX and one more), up to six, then salted hashes.
//   Real 8.3 names are placed before any alias and never move.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::dos {

// A name in the 11-character form of a directory entry: 8 name and 3 extension characters,
// blank padded. "." and ".." keep their dots in the name part.
using FcbName = std::array<char, 11>;

bool IsDosNameChar(unsigned char c);

// A path component as the program wrote it (any case) in its canonical upper-case form.
// A trailing dot without extension is dropped ("FOO." is FOO). False for anything that is not
// a valid DOS name, wildcards included; "." and ".." are not names either.
bool CanonicalDosName(std::string_view component, std::string& out);

// The host name's own DOS name when it has one (see above), without regard to collisions.
bool DirectDosName(std::string_view hostName, std::string& out);

// The alias stem of a host name: prefix (up to 6 characters, never empty) and extension.
void AliasStem(std::string_view hostName, std::string& prefix, std::string& extension);

// What a directory's reading knows besides its names, for aliases that stay with their files.
struct AliasHints {
  // host name -> alias at the last reading of the same directory.
  const std::unordered_map<std::string, std::string>* previous = nullptr;
  // The age of the name at a position, smaller for older files (birth time); asked only for
  // names that meet another on an alias.
  std::function<int64_t(uint32_t)> age;
  // The ages of many names at once (out[k] for positions[k]), asked instead of `age` where given.
  std::function<void(const std::vector<uint32_t>& positions, int64_t* out)> ages;
  // Receives the positions of the names that needed an alias.
  std::vector<uint32_t>* aliased = nullptr;
};

// The DOS names of one directory's host names, which must be sorted in byte order and unique.
// An empty string where no name could be given. When `index` is given it receives every DOS
// name with its position; `collided` tells whether a name lost its own DOS name to another
// spelling of it.
std::vector<std::string> AssignDosNames(const std::vector<std::string_view>& sortedHostNames,
                                        std::unordered_map<std::string, uint32_t>* index,
                                        bool* collided = nullptr,
                                        const AliasHints* hints = nullptr);

FcbName ToFcb(std::string_view dosName);

// A DOS search pattern: "*.*", "*", "A?C.*", "*.TXT", "README.TXT", "." or "..".
struct DosPattern {
  FcbName fcb{};
  bool wildcards = false;
};
bool ParsePattern(std::string_view text, DosPattern& out);
bool Matches(const DosPattern& pattern, const FcbName& name);

// A volume label (up to 11 characters) as find-first reports it: longer than 8 characters,
// it gets a dot after the eighth ("PROGRAMSABC" -> "PROGRAMS.ABC"). Labels written in the
// 8.3 form ("DATA.001") stay as they are. False for a label that cannot be one.
bool LabelAsDosName(std::string_view label, std::string& out);

}  // namespace platform::dos
