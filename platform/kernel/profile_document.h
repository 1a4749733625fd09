// ProfileDocument: one .ini file in memory, parsed the way Windows reads profiles, and edited so
// that every line the edit does not concern stays byte for byte as it was.
//
// Reading rules:
// - A line whose first non-blank character is '[' starts a section; the name runs to the first
//   ']' (or the end of the line) and is trimmed.
// - Inside a section, a line holding '=' whose first non-blank character is not ';' is an
//   entry: the key is the trimmed text before the first '=', the value the trimmed text after
//   it, without one pair of matching surrounding quotes ("..." or '...'). Other lines
//   (comments, blank lines, stray text, entries before the first section) are kept, not read.
// - Names match without regard to case (Windows-1252). When a section or a key appears twice,
//   the first one is read and written.
// - Lines end in LF or CR LF; the last line may have no end. Any byte, NUL included, is text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class ProfileDocument {
 public:
  ProfileDocument() = default;
  explicit ProfileDocument(std::string bytes);
  // The parsed names and values point into the bytes, so a document stays where it was made.
  ProfileDocument(const ProfileDocument&) = delete;
  ProfileDocument& operator=(const ProfileDocument&) = delete;

  const std::string& Bytes() const { return bytes_; }

  // The value of a key, or nothing when the section or the key is missing.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;
  // Each name once, in file order, as first written.
  std::vector<std::string_view> KeyNames(std::string_view section) const;
  std::vector<std::string_view> SectionNames() const;

  // Names and values that a write cannot store without changing the meaning of the file
  // (a line break anywhere, '=' or a leading ';' or '[' in a key, ']' in a section name).
  static bool IsWritableSection(std::string_view section);
  static bool IsWritableKey(std::string_view key);
  static bool IsWritableValue(std::string_view value);

  // The file's new contents after an edit; callers check the names with IsWritable first.
  // A key that exists is rewritten in place, a new key goes after the last entry of its
  // section, a new section goes at the end of the file after a blank line.
  std::string WithValue(std::string_view section, std::string_view key,
                        std::string_view value) const;
  // Removes every entry of the key from the (first) section.
  std::string WithoutKey(std::string_view section, std::string_view key) const;
  // Removes every section of that name with all its lines.
  std::string WithoutSection(std::string_view section) const;
  // The section holding exactly these entries, in this order: the first section of the name
  // keeps its header and place, its entries and the lines between them are replaced, later
  // sections of the name go; a missing section goes at the end of the file.
  using Entries = std::vector<std::pair<std::string_view, std::string_view>>;
  std::string WithSection(std::string_view section, const Entries& entries) const;

 private:
  struct Line {
    size_t begin = 0;
    size_t contentEnd = 0;  // before CR LF or LF
    size_t end = 0;         // after them
  };
  struct Entry {
    std::string_view key;
    std::string_view value;
    size_t line = 0;
    bool first = false;  // the first entry of its key in the section
  };
  struct Section {
    std::string_view name;
    size_t header = 0;   // line index of "[name]"
    size_t end = 0;      // one past its last line
    bool first = false;  // the first section of its name
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> firstEntry;  // folded key -> entry index
  };

  void Parse();
  const Section* FindSection(std::string_view name) const;
  const Entry* FindEntry(const Section& section, std::string_view key) const;
  std::string_view LineText(size_t line) const;
  bool LineEnded(size_t line) const { return lines_[line].contentEnd != lines_[line].end; }
  // The file without the lines marked in `drop`.
  std::string Without(const std::vector<bool>& drop) const;

  std::string bytes_;
  std::string newline_ = "\r\n";  // the file's own line end, for the lines an edit adds
  std::vector<Line> lines_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> firstSection_;  // folded name -> section index
};

}  // namespace platform
