/*
 * Builds the table that maps drive letters to host directories and answers lookups in both
 * directions. Load works out the host directories, reads the settings file and either turns its
 * parsed entries into drives or falls back to a default set with mounted media. Both ways put
 * drives in through Add, which files them by letter in 26 optional slots. Roots are made canonical
 * or normalised before they are stored, because HostPathInside compares plain text. Drives from a
 * settings file are checked for an existing root only afterwards, so that a missing one can be
 * reported by letter and path.
 */
#include "platform/dos/drive_table.h"
#include "platform/kernel/product.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform::dos {

namespace {

// Only an absolute value counts; an unset, empty or relative one gives the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && v[0] == '/' ? std::string(v) : fallback;
}

// The real path when the directory exists, so that links in the configured path do not make
// its own files look as if they were outside it.
std::string CanonicalRoot(const std::string& root) {
  char* real = realpath(root.c_str(), nullptr);
  // realpath fails for a directory that does not exist. The tidied text is kept so that
  // DropMissingRoots can still name it.
  if (!real) return NormalizeHostPath(root);
  std::string out = real;
  std::free(real);
  return out;
}

// Makes each parent in turn: "/a/b" gives "/a", then "/a/b". Starting at 1 steps over the leading
// '/', which would otherwise yield an empty name.
void MakeDirectories(const std::string& path) {
  std::string partial;
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      partial = path.substr(0, i);
      // EEXIST is the normal result for the upper levels; another error ends the walk, since the
      // deeper levels need this one.
      if (mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "cannot make the system drive directory %s: %s\n", partial.c_str(),
                     std::strerror(errno));
        return;
      }
    }
  }
}

bool ReadFile(const std::string& path, std::string& text, int& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // A failed stream open need not leave errno set, so ENOENT stands in for zero.
    err = errno ? errno : ENOENT;
    return false;
  }
  std::ostringstream buffer;
  // Reads until the stream ends without asking for a size first, which suits /proc files, as those
  // report a size of 0.
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// The drive table is a few lines; anything this large is not one.
constexpr off_t kMaxDriveTableSize = 1 << 20;

// A drive table file: a regular file of at most kMaxDriveTableSize bytes. A FIFO, a device or a
// directory in its place is refused without blocking. False with a reason.
bool ReadDriveTableFile(const std::string& path, std::string& text, int& err, std::string& why) {
  // O_NONBLOCK keeps the open from waiting for a FIFO's writer. The type is then checked on the
  // open descriptor, so the file checked is the file read.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    err = errno;
    why = std::strerror(err);
    return false;
  }
  struct stat info {};
  bool ok = fstat(fd, &info) == 0;
  if (ok && !S_ISREG(info.st_mode)) {
    err = EINVAL;
    why = "not a regular file";
    ok = false;
  } else if (ok && info.st_size > kMaxDriveTableSize) {
    err = EFBIG;
    why = "larger than 1 MB";
    ok = false;
  }
  char chunk[65536];
  // Reads to the end of the file and not to the size fstat gave, so the limit is tested again for
  // each chunk. Exactly 1048576 bytes still pass.
  while (ok) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      why = std::strerror(err);
      ok = false;
    } else if (n == 0) {
      break;
    } else if (text.size() + static_cast<size_t>(n) > static_cast<size_t>(kMaxDriveTableSize)) {
      err = EFBIG;  // grew while being read
      why = "larger than 1 MB";
      ok = false;
    } else {
      text.append(chunk, static_cast<size_t>(n));
    }
  }
  close(fd);
  if (!ok) text.clear();
  return ok;
}

}  // namespace

// The home directory is settled first, from HOME, the password entry or "/", because the three
// other defaults are built on it.
HostDirs HostDirs::FromEnvironment() {
  HostDirs dirs;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') {
    dirs.home = home;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    dirs.home = pw->pw_dir;
  } else {
    dirs.home = "/";
  }
  dirs.home = NormalizeHostPath(dirs.home);
  dirs.configHome = EnvOr("XDG_CONFIG_HOME", dirs.home + "/.config");
  dirs.dataHome = EnvOr("XDG_DATA_HOME", dirs.home + "/.local/share");
  dirs.stateHome = EnvOr("XDG_STATE_HOME", dirs.home + "/.local/state");
  return dirs;
}

DriveTable DriveTable::Load() {
  HostDirs dirs = HostDirs::FromEnvironment();
  const char* named = ProductSetting("DRIVES");
  std::string file = named && named[0]
                         ? named
                         : dirs.configHome + "/" + std::string(ProductName()) + "/drives.ini";
  std::string text;
  int err = 0;
  std::string why;
  if (!ReadDriveTableFile(file, text, err, why)) {
    if (named && named[0]) {
      std::fprintf(stderr, "%s: cannot read the drive table (%s); no drives\n", file.c_str(),
                   why.c_str());
      return DriveTable();
    }
    // Having no settings file at all is the ordinary case and gives the defaults silently; other
    // failures are reported first.
    if (err != ENOENT) {
      std::fprintf(stderr, "%s: cannot read the drive table (%s); using the default drives\n",
                   file.c_str(), why.c_str());
    }
    std::string mountinfo;
    int ignored = 0;
    // If this cannot be read the text stays empty and the parser is simply given nothing.
    ReadFile("/proc/self/mountinfo", mountinfo, ignored);
    return Defaults(dirs, FindMediaMounts(ParseMountInfo(mountinfo), BlockDeviceIsRemovable));
  }
  DrivesIni ini = ParseDrivesIni(text, dirs.home, file);
  for (const std::string& message : ini.messages) std::fprintf(stderr, "%s\n", message.c_str());
  DriveTable table = FromIni(ini);
  table.DropMissingRoots(stderr);
  return table;
}

// Empties the slot but keeps the other letters, the Windows directory and PATH as they are. stat
// follows links, so a link to a directory passes.
void DriveTable::DropMissingRoots(FILE* report) {
  for (std::optional<Drive>& d : drives_) {
    struct stat st {};
    if (!d) continue;
    bool found = ::stat(d->root.c_str(), &st) == 0;
    if (found && S_ISDIR(st.st_mode)) continue;
    std::fprintf(report, "drive %c: left out: its directory %s %s\n", d->letter, d->root.c_str(),
                 found ? "is not a directory" : "does not exist");
    d.reset();
  }
}

DriveTable DriveTable::FromIni(const DrivesIni& ini) {
  DriveTable table;
  for (const DriveSpec& entry : ini.drives) {
    Drive drive;
    drive.letter = entry.letter;
    drive.root = CanonicalRoot(entry.root);
    // A type given in the file wins; only Unknown has the root itself examined.
    drive.kind = entry.kind == DriveKind::Unknown ? DetectDriveKind(drive.root) : entry.kind;
    drive.label = entry.label;
    drive.folderSettings = entry.folderSettings;
    table.Add(std::move(drive));
  }
  if (!ini.windows.empty()) table.windows_ = ini.windows;
  // pathGiven tells an empty "path =" line, which means an empty PATH, from no line at all, which
  // means the Windows directory.
  table.path_ = ini.pathGiven ? ini.path : table.windows_;
  return table;
}

DriveTable DriveTable::Defaults(const HostDirs& dirs, const std::vector<MediaMount>& media) {
  DriveTable table;
  std::string system = NormalizeHostPath(dirs.dataHome + "/" + std::string(ProductName()) + "/c");
  // Must come before CanonicalRoot, which can only resolve links in a directory that exists.
  MakeDirectories(system);
  table.Add({'C', CanonicalRoot(system), DriveKind::Fixed, ""});
  table.Add({'D', CanonicalRoot(dirs.home), DetectDriveKind(dirs.home), ""});
  table.Add({'E', "/", DriveKind::Fixed, ""});
  char letter = 'F';
  for (const MediaMount& m : media) {
    // F to Z leaves room for 21 mounts; further ones get no letter.
    if (letter > 'Z') break;
    table.Add({letter++, NormalizeHostPath(m.dir), m.kind, m.label});
  }
  table.path_ = table.windows_;
  return table;
}

// A letter outside 'A' to 'Z' is dropped without a message, and a second drive with the same
// letter replaces the first.
void DriveTable::Add(Drive drive) {
  int i = drive.letter - 'A';
  if (i >= 0 && i < 26) drives_[i] = std::move(drive);
}

// The result points into the table, so it must not outlive the table or a DropMissingRoots that
// empties the slot.
const Drive* DriveTable::Find(char letter) const {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return nullptr;
  const std::optional<Drive>& d = drives_[letter - 'A'];
  return d ? &*d : nullptr;
}

// Roots that hold the same path are prefixes of it, so the longest is the deepest. With D: at
// /home/u and E: at "/", /home/u/x belongs to D:. On a tie the earlier letter stays.
const Drive* DriveTable::ForHostPath(std::string_view hostPath) const {
  const Drive* best = nullptr;
  for (const std::optional<Drive>& d : drives_) {
    if (d && HostPathInside(d->root, hostPath) && (!best || d->root.size() > best->root.size())) {
      best = &*d;
    }
  }
  return best;
}

char DriveTable::FirstLetter() const {
  for (const std::optional<Drive>& d : drives_) {
    if (d) return d->letter;
  }
  return 0;
}

// Works on the text alone and does not look at links. The parts are views into the argument and
// are copied only when joined.
std::string NormalizeHostPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && path[i] == '/') ++i;
    size_t start = i;
    while (i < path.size() && path[i] != '/') ++i;
    std::string_view part = path.substr(start, i - start);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // With nothing left to remove, ".." is ignored: "/a/../../b" becomes "/b".
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  if (parts.empty()) return "/";
  std::string out;
  for (std::string_view part : parts) {
    out += '/';
    out += part;
  }
  return out;
}

bool HostPathInside(std::string_view root, std::string_view path) {
  // The root needs its own case: it already ends in '/', so the boundary test below would look one
  // character too far.
  if (root == "/") return !path.empty() && path.front() == '/';
  // The character after the root must be '/' or the end, so "/home/u" does not hold "/home/user".
  return path.substr(0, root.size()) == root &&
         (path.size() == root.size() || path[root.size()] == '/');
}

}  // namespace platform::dos
