/*
 * Splits the bytes of a profile into lines, then into sections and entries, and answers lookups
 * from that index. The constructor runs the parse once; after it nothing in the object changes, so
 * views and indexes into the bytes stay valid for the object's life. Lookups go through hash maps
 * keyed by case-folded names that hold the first occurrence. The edit methods leave the document
 * as it is and return new file contents, built by copying whole line ranges around the changed
 * part. To see an edit, a caller parses the returned string as a new document.
 */
#include "platform/kernel/profile_document.h"

#include "platform/kernel/ansi.h"

namespace platform {

namespace {

// LF is absent because lines are already cut at it. CR is here because a last line ending in a
// lone CR keeps that CR in its content.
constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

// Takes off a single pair: ""a"" becomes "a", and a lone quote character stays because of the size
// test.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

ProfileDocument::ProfileDocument(std::string bytes) : bytes_(std::move(bytes)) {
  Parse();
}

void ProfileDocument::Parse() {
  bool newlineKnown = false;
  for (size_t pos = 0; pos < bytes_.size();) {
    size_t lf = bytes_.find('\n', pos);
    Line line;
    line.begin = pos;
    if (lf == std::string::npos) {
      line.contentEnd = line.end = bytes_.size();
    } else {
      line.end = lf + 1;
      // The test against pos keeps an empty line from looking at the byte before its own start.
      line.contentEnd = lf > pos && bytes_[lf - 1] == '\r' ? lf - 1 : lf;
      // The first line end found decides for the whole file, even when later ones differ; a file
      // without any keeps the CR LF default.
      if (!newlineKnown) {
        newline_ = line.contentEnd < lf ? "\r\n" : "\n";
        newlineKnown = true;
      }
    }
    lines_.push_back(line);
    pos = line.end;
  }

  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view text = LineText(i);
    size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) continue;
    text.remove_prefix(start);
    if (text.front() == '[') {
      if (!sections_.empty()) sections_.back().end = i;
      Section section;
      size_t close = text.find(']');
      section.name =
          Trim(close == std::string_view::npos ? text.substr(1) : text.substr(1, close - 1));
      section.header = i;
      section.end = lines_.size();
      // emplace leaves an existing index alone, so the map keeps the first section and the
      // returned flag says whether this is it. The size is taken before the push_back below, which
      // makes it this section's index.
      section.first = firstSection_.emplace(AnsiFoldCase(section.name), sections_.size()).second;
      sections_.push_back(std::move(section));
      continue;
    }
    if (sections_.empty() || text.front() == ';') continue;
    size_t eq = text.find('=');
    if (eq == std::string_view::npos) continue;
    Entry entry;
    entry.key = Trim(text.substr(0, eq));
    if (entry.key.empty()) continue;
    // Trimming comes before unquoting, so blanks inside the quotes survive: k = " x " reads as x
    // with a blank on each side.
    entry.value = Unquote(Trim(text.substr(eq + 1)));
    entry.line = i;
    Section& section = sections_.back();
    entry.first =
        section.firstEntry.emplace(AnsiFoldCase(entry.key), section.entries.size()).second;
    section.entries.push_back(entry);
  }
}

std::string_view ProfileDocument::LineText(size_t line) const {
  return std::string_view(bytes_).substr(lines_[line].begin,
                                         lines_[line].contentEnd - lines_[line].begin);
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view name) const {
  auto it = firstSection_.find(AnsiFoldCase(Trim(name)));
  return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

const ProfileDocument::Entry* ProfileDocument::FindEntry(const Section& section,
                                                         std::string_view key) const {
  auto it = section.firstEntry.find(AnsiFoldCase(Trim(key)));
  return it == section.firstEntry.end() ? nullptr : &section.entries[it->second];
}

// A line "key=" gives an empty view, which differs from nullopt for a missing key.
std::optional<std::string_view> ProfileDocument::Value(std::string_view section,
                                                       std::string_view key) const {
  const Section* s = FindSection(section);
  const Entry* e = s ? FindEntry(*s, key) : nullptr;
  if (e == nullptr) return std::nullopt;
  return e->value;
}

bool ProfileDocument::HasSection(std::string_view section) const {
  return FindSection(section) != nullptr;
}

std::vector<std::string_view> ProfileDocument::KeyNames(std::string_view section) const {
  std::vector<std::string_view> names;
  if (const Section* s = FindSection(section)) {
    for (const Entry& e : s->entries) {
      if (e.first) names.push_back(e.key);
    }
  }
  return names;
}

std::vector<std::string_view> ProfileDocument::SectionNames() const {
  std::vector<std::string_view> names;
  for (const Section& s : sections_) {
    if (s.first) names.push_back(s.name);
  }
  return names;
}

bool ProfileDocument::IsWritableSection(std::string_view section) {
  return !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

// Checks the trimmed key because that is what the edits write: a ';' after leading blanks would
// still turn the line into a comment. The empty test must come before front().
bool ProfileDocument::IsWritableKey(std::string_view key) {
  key = Trim(key);
  return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
         key.front() != ';' && key.front() != '[';
}

bool ProfileDocument::IsWritableValue(std::string_view value) {
  return !HasLineBreak(value);
}

std::string ProfileDocument::WithValue(std::string_view section, std::string_view key,
                                       std::string_view value) const {
  std::string_view bytes(bytes_);
  std::string out;
  out.reserve(bytes_.size() + section.size() + key.size() + value.size() + 8);
  const Section* s = FindSection(section);
  if (s != nullptr) {
    if (const Entry* e = FindEntry(*s, key)) {
      // Keep everything up to the '=' as written (indentation, the key's spelling).
      const Line& line = lines_[e->line];
      // Parse made an entry only of a line holding '=', so the search ends within this line.
      // Blanks and quotes around the old value go with it: Key = "old" set to new becomes Key
      // =new.
      size_t eq = bytes_.find('=', line.begin);
      out.append(bytes.substr(0, eq + 1));
      out.append(value);
      out.append(bytes.substr(line.contentEnd));
      return out;
    }
    // Adding right after the last entry, or the header when there is none, leaves trailing blank
    // lines and comments below the new key.
    size_t after = s->entries.empty() ? s->header : s->entries.back().line;
    out.append(bytes.substr(0, lines_[after].end));
    if (!LineEnded(after)) out.append(newline_);
    out.append(Trim(key)).append("=").append(value).append(newline_);
    out.append(bytes.substr(lines_[after].end));
    return out;
  }
  out.append(bytes);
  // The first append ends an open last line, the second makes the blank separator. A file ending
  // in "a=1" gets both, one ending in "a=1\r\n" only the second, and one already ending in a blank
  // line neither.
  if (!lines_.empty()) {
    if (!LineEnded(lines_.size() - 1)) out.append(newline_);
    if (!Trim(LineText(lines_.size() - 1)).empty()) out.append(newline_);
  }
  out.append("[").append(Trim(section)).append("]").append(newline_);
  out.append(Trim(key)).append("=").append(value).append(newline_);
  return out;
}

// Needs one flag in drop for each line.
std::string ProfileDocument::Without(const std::vector<bool>& drop) const {
  std::string out;
  out.reserve(bytes_.size());
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!drop[i]) out.append(bytes_, lines_[i].begin, lines_[i].end - lines_[i].begin);
  }
  return out;
}

// Duplicates must go too, or the next one would become the value that is read. When nothing
// matches, the bytes come back unchanged.
std::string ProfileDocument::WithoutKey(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (s == nullptr || FindEntry(*s, key) == nullptr) return bytes_;
  std::vector<bool> drop(lines_.size(), false);
  for (const Entry& e : s->entries) {
    if (AnsiEqualsIgnoreCase(e.key, Trim(key))) drop[e.line] = true;
  }
  return Without(drop);
}

std::string ProfileDocument::WithoutSection(std::string_view section) const {
  if (FindSection(section) == nullptr) return bytes_;
  std::vector<bool> drop(lines_.size(), false);
  for (const Section& s : sections_) {
    if (!AnsiEqualsIgnoreCase(s.name, Trim(section))) continue;
    // The header, its entries and what lies between them go; comments and text after the last
    // entry most often belong to what follows, so they stay (blank lines go with the section).
    size_t last = s.entries.empty() ? s.header : s.entries.back().line;
    while (last + 1 < s.end && Trim(LineText(last + 1)).empty()) ++last;
    for (size_t i = s.header; i <= last; ++i) drop[i] = true;
  }
  return Without(drop);
}

std::string ProfileDocument::WithSection(std::string_view section, const Entries& entries) const {
  std::string body;
  for (const auto& [key, value] : entries) {
    body.append(Trim(key)).append("=").append(value).append(newline_);
  }
  const Section* first = FindSection(section);
  if (first == nullptr) {
    std::string out = bytes_;
    if (!lines_.empty()) {
      if (!LineEnded(lines_.size() - 1)) out.append(newline_);
      if (!Trim(LineText(lines_.size() - 1)).empty()) out.append(newline_);
    }
    return out.append("[").append(Trim(section)).append("]").append(newline_).append(body);
  }
  // The first section keeps its header and what follows its last entry; the later ones go
  // as WithoutSection removes them.
  std::vector<bool> drop(lines_.size(), false);
  for (const Section& s : sections_) {
    if (!AnsiEqualsIgnoreCase(s.name, Trim(section))) continue;
    size_t last = s.entries.empty() ? s.header : s.entries.back().line;
    if (&s == first) {
      // Without entries last equals the header, so nothing is dropped here.
      for (size_t i = s.header + 1; i <= last; ++i) drop[i] = true;
      continue;
    }
    while (last + 1 < s.end && Trim(LineText(last + 1)).empty()) ++last;
    for (size_t i = s.header; i <= last; ++i) drop[i] = true;
  }
  std::string out;
  out.reserve(bytes_.size() + body.size());
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!drop[i]) out.append(bytes_, lines_[i].begin, lines_[i].end - lines_[i].begin);
    // The first header is never marked in drop, so it has just been copied and the body lands
    // directly under it. An empty entry list leaves the bare header.
    if (i == first->header) {
      if (!LineEnded(i)) out.append(newline_);
      out.append(body);
    }
  }
  return out;
}

}  // namespace platform
