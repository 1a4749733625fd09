// The registration database's file form, its key tree and its handles.
#include "platform/shellapi/registration_db.h"

#include <cerrno>
#include <ctime>

#include "platform/kernel/ansi.h"
#include "platform/shellapi/host_file.h"
#include "platform/shellapi/shellapi.h"

namespace platform::shell {
namespace {

constexpr std::string_view kRootName = "HKEY_CLASSES_ROOT";
constexpr std::string_view kSeparator = " = ";
constexpr size_t kMaxFileSize = 16u << 20;

// Only upper-case digits count, as Escape writes them; "%4a" in a file stays as those three
// characters.
bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}
// Valid only for a character that IsHex accepts.
int HexValue(char c) {
  return c <= '9' ? c - '0' : c - 'A' + 10;
}

// Escapes what would break a line or be misread by Unescape: control characters, and a '%' that
// two hex digits follow. Thus "50%" stays as it is, while "%41" becomes "%2541". In key names '='
// is escaped too ("a=b" becomes "a%3Db"), so the first " = " of a line always ends the key, and a
// trailing space becomes "%20".
void Escape(std::string& out, std::string_view text, bool keyName) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    bool escape = c < 0x20 || c == 0x7F ||
                  (c == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])) ||
                  (keyName && (c == '=' || (c == ' ' && i + 1 == text.size())));
    if (escape) {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
}

// One pass, and decoded characters are not looked at again: "%2541" gives "%41", not "A". That
// makes it the inverse of Escape.
std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// `path` is one buffer shared by the whole recursion: each call appends its own name, lets the
// children extend it, and cuts it back to `mark` before returning.
void FormatKey(std::string& out, const RegKey& key, std::string& path) {
  size_t mark = path.size();
  path += '\\';
  Escape(path, key.name, true);
  // A key with children but no value gets no line of its own, since reading a child's line creates
  // its parents. An empty key without children needs one, or it would be lost on the next read.
  if (!key.value.empty() || key.children.empty()) {
    out += path;
    if (!key.value.empty()) {
      out += kSeparator;
      Escape(out, key.value, false);
    }
    out += "\r\n";
  }
  for (const auto& [folded, child] : key.children) FormatKey(out, child, path);
  path.resize(mark);
}

// Adds the key (and its missing parents) under root; false when the path is unusable.
bool AddKey(RegKey& root, std::string_view path, std::string value) {
  std::vector<std::string> names;
  // The path is checked in full before the tree is touched, so a bad line leaves no half-made
  // parents.
  if (!SplitKeyPath(path, names)) return false;
  RegKey* key = &root;
  for (std::string& name : names) {
    std::string folded = AnsiFoldCase(name);
    // Children are indexed by the case-folded name, so ".TXT" and ".txt" are one key, which keeps
    // the spelling that came first.
    auto [it, inserted] = key->children.try_emplace(folded);
    if (inserted) it->second.name = std::move(name);
    key = &it->second;
  }
  // When a key appears on several lines the last one decides, and a last line without a value
  // empties it.
  key->value = std::move(value);
  return true;
}

}  // namespace

// An empty path is valid and names the starting key itself. A leading, trailing or doubled
// backslash yields an empty name and fails, as does a name that is too long or a path that is too
// deep. After a failure `out` may hold the names read so far.
bool SplitKeyPath(std::string_view path, std::vector<std::string>& out) {
  out.clear();
  if (path.empty()) return true;
  size_t start = 0;
  for (;;) {
    size_t end = path.find('\\', start);
    std::string_view name = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (name.empty() || name.size() > kMaxKeyName || out.size() == kMaxKeyDepth) return false;
    out.emplace_back(name);
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// Lines that are not usable keys are kept word for word, and FormatRegFile writes them back, so a
// change to one key does not drop them. Blank lines are not kept, and "REGEDIT" counts as the
// header only on the first line.
RegFile ParseRegFile(std::string_view text) {
  RegFile file;
  size_t at = 0;
  bool first = true;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool header = first && line == "REGEDIT";
    first = false;
    if (header || line.empty()) continue;
    // "HKEY_CLASSES_ROOT\name..." with an optional " = value".
    bool isKey = line.size() > kRootName.size() + 1 &&
                 line.substr(0, kRootName.size()) == kRootName && line[kRootName.size()] == '\\';
    if (isKey) {
      std::string_view rest = line.substr(kRootName.size() + 1);
      // The split comes before unescaping, so an escaped '=' in a key cannot end it. Only the
      // first separator counts: ".txt = a = b" gives the key ".txt" and the value "a = b".
      size_t split = rest.find(kSeparator);
      std::string path = Unescape(rest.substr(0, split));
      std::string value =
          split == std::string_view::npos ? std::string() : Unescape(rest.substr(split + 3));
      if (AddKey(file.root, path, std::move(value))) continue;
    }
    file.keptLines.emplace_back(line);
  }
  return file;
}

// Kept lines all move to the end, whatever their place was in the file that was read.
std::string FormatRegFile(const RegFile& file) {
  std::string out = "REGEDIT\r\n";
  std::string path(kRootName);
  for (const auto& [folded, child] : file.root.children) FormatKey(out, child, path);
  for (const std::string& line : file.keptLines) out += line + "\r\n";
  return out;
}

// Device and inode show a file that was replaced by renaming another over it, even when size and
// times happen to agree.
bool RegistrationDb::Stamp::operator==(const Stamp& o) const {
  return device == o.device && inode == o.inode && size == o.size &&
         modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
         changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
}

// Only marks the tree as stale; the new file is read at the next Refresh. Open handles are kept,
// as they hold paths.
void RegistrationDb::SetFile(std::string hostPath) {
  if (hostPath == file_) return;
  file_ = std::move(hostPath);
  loaded_ = false;
}

// Brings the tree in line with the file and must succeed before Find or Make is relied on.
// Reloading replaces the tree, so RegKey pointers from before the call may no longer be valid.
LONG RegistrationDb::Refresh() {
  if (file_.empty()) return ERROR_CANTOPEN;
  struct stat info;
  if (stat(file_.c_str(), &info) != 0) {
    // No file yet (or it was removed): an empty database, made on the first change.
    if (errno != ENOENT) return ERROR_CANTREAD;
    // A zero inode in the stamp stands for "no file", so a tree loaded in that state is not
    // cleared again.
    if (!loaded_ || stamp_.inode != 0) data_ = RegFile{};
    stamp_ = Stamp{};
    loaded_ = true;
    readable_ = true;
    return ERROR_SUCCESS;
  }
  Stamp now{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
  // A change within the same clock tick as the last one would not show in the times, so a file
  // changed in the last two seconds is always read again.
  bool recent = std::time(nullptr) - info.st_mtim.tv_sec < 2;
  // A file modified at second 100 is read again at 101 (a difference of 1), while at 102 the
  // loaded tree is used if the stamp matches.
  if (loaded_ && readable_ && now == stamp_ && !recent) return ERROR_SUCCESS;
  std::vector<uint8_t> bytes;
  if (!S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(kMaxFileSize) ||
      !ReadHostFile(file_, kMaxFileSize, bytes)) {
    // The old tree stays in memory, but with this flag down the next Refresh cannot take the
    // shortcut above and tries the file again.
    readable_ = false;
    return ERROR_CANTREAD;
  }
  data_ = ParseRegFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // This status was taken before the read, so a change made during the read shows up as a
  // difference next time.
  stamp_ = now;
  loaded_ = true;
  readable_ = true;
  return ERROR_SUCCESS;
}

// Names match without regard to case, and an empty path gives the root. The pointer leads into the
// live tree and does not outlast a reload or the key's removal.
RegKey* RegistrationDb::Find(const std::vector<std::string>& path) {
  RegKey* key = &data_.root;
  for (const std::string& name : path) {
    auto it = key->children.find(AnsiFoldCase(name));
    if (it == key->children.end()) return nullptr;
    key = &it->second;
  }
  return key;
}

// Creates the missing keys along the path and returns the last one. The depth is tested first, so
// null means that nothing was added. The change is in memory only until Commit.
RegKey* RegistrationDb::Make(const std::vector<std::string>& path) {
  if (path.size() > kMaxKeyDepth) return nullptr;
  RegKey* key = &data_.root;
  for (const std::string& name : path) {
    auto [it, inserted] = key->children.try_emplace(AnsiFoldCase(name));
    if (inserted) it->second.name = name;
    key = &it->second;
  }
  return key;
}

bool RegistrationDb::Remove(const std::vector<std::string>& path) {
  if (path.empty()) return false;
  std::vector<std::string> parentPath(path.begin(), path.end() - 1);
  RegKey* parent = Find(parentPath);
  return parent && parent->children.erase(AnsiFoldCase(path.back())) == 1;
}

// `before` is the Snapshot taken ahead of the change. If the file cannot be replaced, it goes back
// in, so the tree never keeps a change the file lacks.
bool RegistrationDb::Commit(RegFile before) {
  if (ReplaceHostFile(file_, FormatRegFile(data_))) {
    struct stat info;
    if (stat(file_.c_str(), &info) == 0) {
      // Taking the stamp of the file just written spares a reload of our own change once the file
      // is no longer recent.
      stamp_ = {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }
    return true;
  }
  data_ = std::move(before);
  return false;
}

HKEY RegistrationDb::AddHandle(std::vector<std::string> path) {
  // Handles count up from 0x100, skipping the predefined ones and any still open.
  for (;;) {
    uint32_t h = nextHandle_++;
    // After the counter wraps to 0 it starts over at 0x100, and numbers still in use are passed
    // over.
    if (nextHandle_ == 0) nextHandle_ = 0x100;
    if (h < 0x100 || handles_.count(h)) continue;
    handles_.emplace(h, std::move(path));
    return static_cast<HKEY>(h);
  }
}

// The root has no table entry and gets a shared empty path. For other handles the pointer is good
// only until the handle is closed; an unknown handle gives null.
const std::vector<std::string>* RegistrationDb::PathOf(HKEY h) const {
  static const std::vector<std::string> kRoot;
  if (h == HKEY_CLASSES_ROOT) return &kRoot;
  auto it = handles_.find(static_cast<uint32_t>(h));
  return it == handles_.end() ? nullptr : &it->second;
}

// Closing the root does nothing and succeeds. Closing any other handle a second time fails, unless
// its number has been given out again.
bool RegistrationDb::CloseHandle(HKEY h) {
  if (h == HKEY_CLASSES_ROOT) return true;
  return handles_.erase(static_cast<uint32_t>(h)) == 1;
}

// With asRead set the tree is used as it stands, so a caller with several lookups calls Refresh
// once itself, as FindAssociation does. A missing key gives nullopt, while a key without a value
// gives an empty string.
std::optional<std::string> RegistrationDb::Value(std::string_view path, bool asRead) {
  std::vector<std::string> names;
  if (!asRead && Refresh() != ERROR_SUCCESS) return std::nullopt;
  if (!SplitKeyPath(path, names)) return std::nullopt;
  const RegKey* key = Find(names);
  if (!key) return std::nullopt;
  return key->value;
}

}  // namespace platform::shell
