/*
 * Turns the text of a drive settings file into drive entries, Windows settings and messages,
 * without touching the file system. The parser goes line by line and keeps the current section as
 * its state: a header opens a section, and the keys after it go to the settings or to the drive
 * being collected. A drive is handed over only when the next header or the end of the text closes
 * its section. A bad line adds a message and parsing goes on, so one mistake does not lose the
 * rest.
 */
#include "platform/dos/drives_ini.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/dos/dos_names.h"
#include "platform/kernel/ansi.h"

namespace platform::dos {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The '\r' is stripped at the end only, which is what lets files with CRLF line ends parse.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// Changes ASCII letters only, so the bytes of UTF-8 characters pass through whole and the locale
// plays no part.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Text with a Windows-1252 form, converted; nullopt when some character has none.
std::optional<std::string> ToAnsi(std::string_view utf8) {
  bool lossy = false;
  std::string ansi = Utf8ToAnsi(utf8, '?', &lossy);
  if (lossy) return std::nullopt;
  return ansi;
}

// "X:\A\B" with every component a DOS name; upper case.
bool ValidWindowsPath(std::string_view path, std::string& out) {
  // A closing backslash is dropped, except from "C:\", where it is part of the root.
  if (path.size() > 3 && path.back() == '\\') path.remove_suffix(1);
  if (path.size() < 3 || path.size() > 255 || path[1] != ':' || path[2] != '\\') return false;
  char letter = AnsiToUpperChar(path[0]);
  if (letter < 'A' || letter > 'Z') return false;
  // Rebuilt piece by piece: "c:\windows\" becomes "C:", then "\WINDOWS" is added.
  out = std::string(1, letter) + ":";
  std::string_view rest = path.substr(3);
  if (rest.empty()) {
    out += '\\';
    return true;
  }
  while (!rest.empty()) {
    size_t slash = rest.find('\\');
    std::string name;
    // On failure `out` may hold the first part of the path, so a caller may use it only after
    // true.
    if (!CanonicalDosName(rest.substr(0, slash), name)) return false;
    out += '\\' + name;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return true;
}

// None holds before the first header and again once a drive is finished. Ignored swallows the keys
// of a refused section, so that one mistake gives one message.
enum class Section { None, Settings, Drive, Ignored };

// Good for one Run, which moves the result out. It keeps views of home and the file name, so both
// must outlive it.
class Parser {
 public:
  Parser(std::string_view home, std::string_view fileName) : home_(home), fileName_(fileName) {}

  DrivesIni Run(std::string_view text) {
    // A UTF-8 byte order mark would otherwise become part of the first line and spoil its header.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int number = 0;
    // Running while start <= size also takes a last line without '\n': for "a\nb" the lines end at
    // 1 and 3, and start becomes 4. A final '\n' only adds an empty line, which is skipped.
    for (size_t start = 0; start <= text.size();) {
      size_t end = std::min(text.find('\n', start), text.size());
      Line(++number, Trim(text.substr(start, end - start)));
      start = end + 1;
    }
    // The last drive has no header after it to close it.
    FinishDrive();
    // Letters cannot repeat, as Header refuses a second section for the same drive, so the order
    // is definite.
    std::sort(out_.drives.begin(), out_.drives.end(),
              [](const DriveSpec& a, const DriveSpec& b) { return a.letter < b.letter; });
    return std::move(out_);
  }

 private:
  void Skip(int line, std::string_view why) {
    out_.messages.push_back(std::string(fileName_) + ":" + std::to_string(line) + ": " +
                            std::string(why) + "; the line is skipped");
  }

  void Line(int number, std::string_view line) {
    if (line.empty() || line.front() == ';' || line.front() == '#') return;
    if (line.front() == '[') return Header(number, line);
    // Split at the first '=', so a value may itself contain one.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return Skip(number, "not a \"key = value\" line");
    std::string key = Lower(Trim(line.substr(0, eq)));
    std::string_view value = Trim(line.substr(eq + 1));
    if (value.size() >= 1 && value.front() == '"') {
      // The size test catches a lone quote, which would otherwise count as both opening and
      // closing. Blanks inside the quotes survive because trimming came before.
      if (value.size() < 2 || value.back() != '"') return Skip(number, "a quote is not closed");
      value = value.substr(1, value.size() - 2);
    }
    // Values later serve as C strings, which a zero byte would cut short.
    if (value.find('\0') != std::string_view::npos) return Skip(number, "a zero byte");
    switch (section_) {
      case Section::None: return Skip(number, "a key before any [section]");
      case Section::Ignored: return;  // reported once, at its header
      case Section::Settings: return Setting(number, key, value);
      case Section::Drive: return DriveKey(number, key, value);
    }
  }

  void Header(int number, std::string_view line) {
    // Comes before anything else, even for a malformed header, so that the drive collected so far
    // is kept and later keys do not reach it.
    FinishDrive();
    if (line.back() != ']') {
      section_ = Section::Ignored;
      return Skip(number, "a section header without ']'");
    }
    std::string name = Lower(Trim(line.substr(1, line.size() - 2)));
    if (name == "settings") {
      section_ = Section::Settings;
      return;
    }
    // Accepts "[c]" and "[c:]" in either case, as the name was lowered above.
    if ((name.size() == 1 || (name.size() == 2 && name[1] == ':')) && name[0] >= 'a' &&
        name[0] <= 'z') {
      char letter = static_cast<char>(name[0] - 'a' + 'A');
      // The mark is set at the header and stays even if that drive proves to have no root, so a
      // later section for the letter is still ignored.
      if (seen_[letter - 'A']) {
        section_ = Section::Ignored;
        return Skip(number, std::string("drive ") + letter +
                                ": is defined twice, this one is"
                                " ignored");
      }
      seen_[letter - 'A'] = true;
      section_ = Section::Drive;
      // A fresh entry, so nothing carries over from the drive before it.
      drive_ = DriveSpec{};
      drive_.letter = letter;
      driveLine_ = number;
      return;
    }
    section_ = Section::Ignored;
    Skip(number, "unknown section [" + std::string(Trim(line.substr(1, line.size() - 2))) +
                     "], its keys are ignored");
  }

  // A value that cannot be converted or is no valid path leaves the earlier setting in place; of
  // several good lines for one key the last wins.
  void Setting(int number, const std::string& key, std::string_view value) {
    std::optional<std::string> ansi = ToAnsi(value);
    if (!ansi) return Skip(number, "characters without a Windows-1252 form");
    if (key == "windows") {
      std::string path;
      if (!ValidWindowsPath(*ansi, path)) {
        return Skip(number, "the Windows directory must be a DOS path such as C:\\WINDOWS");
      }
      out_.windows = path;
    } else if (key == "path") {
      out_.path = *ansi;
      out_.pathGiven = true;
    } else {
      Skip(number, "unknown setting \"" + key + "\"");
    }
  }

  void DriveKey(int number, const std::string& key, std::string_view value) {
    if (key == "root") {
      std::string root(value);
      // Only "~" and "~/..." are expanded. "~name/x" stays as it is and is then refused for not
      // starting with '/'.
      if (root == "~" || root.substr(0, 2) == "~/") root = std::string(home_) + root.substr(1);
      if (root.empty() || root.front() != '/') {
        return Skip(number, "the root must be an absolute host directory");
      }
      drive_.root = root;
    } else if (key == "type") {
      // As with the other drive keys, a bad value is reported and the one set before it stays.
      std::string type = Lower(value);
      if (type == "removable" || type == "cdrom") {
        drive_.kind = DriveKind::Removable;
      } else if (type == "fixed") {
        drive_.kind = DriveKind::Fixed;
      } else if (type == "remote") {
        drive_.kind = DriveKind::Remote;
      } else {
        Skip(number, "the type must be removable, fixed or remote");
      }
    } else if (key == "label") {
      std::optional<std::string> ansi = ToAnsi(value);
      std::string label;
      // An empty label is allowed and clears an earlier one; it is tested first so that it never
      // reaches the name check.
      if (value.empty()) {
        drive_.label.clear();
      } else if (!ansi || !LabelAsDosName(*ansi, label)) {
        Skip(number, "a label is up to 11 letters, digits or DOS name characters");
      } else {
        drive_.label = label;
      }
    } else if (key == "folder-settings") {
      std::string where = Lower(value);
      if (where == "hidden") {
        drive_.folderSettings = FolderSettings::Hidden;
      } else if (where == "visible") {
        drive_.folderSettings = FolderSettings::Visible;
      } else if (where == "store") {
        drive_.folderSettings = FolderSettings::Store;
      } else {
        Skip(number, "folder-settings must be hidden, visible or store");
      }
    } else {
      Skip(number, "unknown drive key \"" + key + "\"");
    }
  }

  void FinishDrive() {
    if (section_ != Section::Drive) return;
    // Leaving the Drive state makes a second call do nothing, so the drive cannot be added twice.
    section_ = Section::None;
    if (drive_.root.empty()) {
      // Reported at the line of the drive's header, since no single later line is at fault.
      return Skip(driveLine_, std::string("drive ") + drive_.letter + ": has no root");
    }
    out_.drives.push_back(std::move(drive_));
  }

  std::string_view home_;
  std::string_view fileName_;
  DrivesIni out_;
  Section section_ = Section::None;
  DriveSpec drive_;
  int driveLine_ = 0;
  std::array<bool, 26> seen_{};
};

}  // namespace

DrivesIni ParseDrivesIni(std::string_view text, std::string_view home, std::string_view fileName) {
  return Parser(home, fileName).Run(text);
}

}  // namespace platform::dos
