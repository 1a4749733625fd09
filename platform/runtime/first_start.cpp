/*
 * Turns two host tables into one INI section and saves it as a new file. WriteFirstWinIni drives
 * the whole path: both tables are read as text, parsed into a single ExtensionList that shortens,
 * filters and deduplicates, formatted line by line, and written through the DOS file calls. The
 * parsing and formatting functions take and return plain values, so they work without touching the
 * disk.
 */
#include "platform/runtime/first_start.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/dos/dos.h"
#include "platform/dos/host_paths.h"

namespace platform::runtime {

namespace {

constexpr const char* kHostMimeTypes = "/etc/mime.types";
constexpr const char* kHostMimeGlobs = "/usr/share/mime/globs2";
constexpr const char* kOpener = "xdg-open";
constexpr size_t kDosExtensionLength = 3;

// A table that is missing or cannot be read gives "", which parses to no extensions. With both
// missing, WIN.INI still gets its section heading.
std::string ReadHostText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Expects the output of DosForm: an upper-case or uncut extension would not match.
bool IsProgramExtension(const std::string& ext) {
  return ext == "exe" || ext == "com" || ext == "bat" || ext == "pif";
}

// The DOS form of a host extension: its first three characters in lower case, when every
// character of the extension is a letter or a digit; "" when it has no DOS form.
std::string DosForm(std::string_view ext) {
  // Characters past the third are still checked, though not kept: "JPEG" becomes "jpe", while
  // "tar.gz" is refused because of its dot.
  std::string out;
  for (char c : ext) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9')) return "";
    if (out.size() < kDosExtensionLength) out += static_cast<char>(letter ? (c | 0x20) : c);
  }
  return out;
}

class ExtensionList {
 public:
  void Add(std::string_view hostExtension) {
    std::string ext = DosForm(hostExtension);
    // Duplicates are judged after shortening, so "jpeg" following "jpe" is dropped. The set
    // answers that question, while the vector keeps the order of arrival.
    if (ext.empty() || IsProgramExtension(ext) || !seen_.insert(ext).second) return;
    list_.push_back(std::move(ext));
  }
  // Empties the list but not the set, so it is meant as the last call on the object.
  std::vector<std::string> Take() { return std::move(list_); }

 private:
  std::set<std::string> seen_;
  std::vector<std::string> list_;
};

}  // namespace

std::vector<std::string> DosExtensionsOfMimeTables(std::string_view mimeTypes,
                                                   std::string_view globs2) {
  ExtensionList list;
  std::istringstream types{std::string(mimeTypes)};
  for (std::string line; std::getline(types, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string type, ext;
    words >> type;
    // A line whose first word has no slash is not a type entry. A type listed without extensions
    // passes this test and adds nothing.
    if (type.find('/') == std::string::npos) continue;
    while (words >> ext) list.Add(ext);
  }
  std::istringstream globs{std::string(globs2)};
  for (std::string line; std::getline(globs, line);) {
    if (line.empty() || line[0] == '#') continue;
    // weight:type:pattern[:flags]; only plain "*.ext" patterns name an extension.
    size_t first = line.find(':');
    // A missing first colon is carried on as npos; adding 1 to npos would wrap to 0 and start the
    // search again at the beginning.
    size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    std::string pattern = line.substr(second + 1);
    // For "50:text/x-csrc:*.c:cs" the pattern starts as "*.c:cs" and is cut to "*.c", which yields
    // "c".
    if (size_t flags = pattern.find(':'); flags != std::string::npos) pattern.resize(flags);
    // Three characters are the least that leave something after "*.".
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) continue;
    list.Add(std::string_view(pattern).substr(2));
  }
  return list.Take();
}

std::string FirstWinIniText(const std::vector<std::string>& extensions) {
  std::string text = "[Extensions]\r\n";
  for (const std::string& ext : extensions) {
    text += ext + "=" + kOpener + " ^." + ext + "\r\n";
  }
  return text;
}

bool WriteFirstWinIni() {
  std::string path = dos::WindowsDirectory() + "\\WIN.INI";
  std::string text = FirstWinIniText(
      DosExtensionsOfMimeTables(ReadHostText(kHostMimeTypes), ReadHostText(kHostMimeGlobs)));
  HFILE file = HFILE_ERROR;
  // Made only when it does not exist, in one step: a WIN.INI that appears meanwhile stays.
  if (_dos_creatnew(path.c_str(), 0, &file) != 0) return false;
  UINT written = _lwrite(file, text.data(), static_cast<UINT>(text.size()));
  _lclose(file);
  if (written != text.size()) {
    std::fprintf(stderr, "%s could not be written whole (disk full?); it is left out\n",
                 path.c_str());
    // A partial file must go, because its mere existence would make every later start leave it
    // alone.
    _unlink(path.c_str());
    return false;
  }
  return true;
}

}  // namespace platform::runtime
