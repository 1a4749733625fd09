#include "platform/dos/paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/host_paths.h"
#include "platform/kernel/ansi.h"

namespace platform::dos {

namespace {

constexpr size_t kMaxDosPath = 255;

size_t DosLength(const std::vector<std::string>& components) {
  size_t length = 3;  // "C:\"
  for (const std::string& c : components) length += c.size() + 1;
  return components.empty() ? length : length - 1;
}

}  // namespace

std::string Resolved::DosPath() const {
  std::string out = std::string(1, static_cast<char>('A' + driveIndex)) + ":\\";
  for (size_t i = 0; i < components.size(); ++i) {
    if (i) out += '\\';
    out += components[i];
  }
  return out;
}

std::string JoinHost(const std::string& dir, std::string_view name) {
  std::string out = dir;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string NewHostName(std::string_view dosName) {
  std::string lower(dosName);
  for (char& c : lower) c = AnsiToLowerChar(c);
  return AnsiToUtf8(lower);
}

UINT ParseDosPath(std::string_view path, int& driveIndex, std::vector<std::string>& components) {
  DosState& s = State();
  if (path.size() > kMaxDosPath) return DOSERR_PATH_NOT_FOUND;
  driveIndex = s.currentDrive;
  if (path.size() >= 2 && path[1] == ':') {
    char letter = AnsiToUpperChar(path[0]);
    if (letter < 'A' || letter > 'Z') return DOSERR_INVALID_DRIVE;
    driveIndex = letter - 'A';
    path.remove_prefix(2);
  }
  if (!s.drives.Find(static_cast<char>('A' + driveIndex))) return DOSERR_INVALID_DRIVE;
  components.clear();
  bool absolute = !path.empty() && (path.front() == '\\' || path.front() == '/');
  if (!absolute) components = s.currentDirs[driveIndex];
  size_t i = 0;
  while (i < path.size()) {
    size_t start = i;
    while (i < path.size() && path[i] != '\\' && path[i] != '/') ++i;
    std::string_view part = path.substr(start, i - start);
    ++i;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!components.empty()) components.pop_back();  // never above the root
      continue;
    }
    std::string name;
    if (!CanonicalDosName(part, name)) return DOSERR_PATH_NOT_FOUND;
    components.push_back(std::move(name));
  }
  if (DosLength(components) > kMaxDosPath) return DOSERR_PATH_NOT_FOUND;
  return DOSERR_NONE;
}

UINT ResolveComponents(int driveIndex, std::vector<std::string> components, Resolved& out) {
  DosState& s = State();
  out = Resolved{};
  out.driveIndex = driveIndex;
  out.drive = s.drives.Find(static_cast<char>('A' + driveIndex));
  if (!out.drive) return DOSERR_INVALID_DRIVE;
  out.components = std::move(components);
  std::string host = out.drive->root;
  if (out.components.empty()) {
    struct stat st {};
    if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DOSERR_PATH_NOT_FOUND;
    out.hostPath = host;
    out.exists = true;
    out.isDirectory = true;
    return DOSERR_NONE;
  }
  for (size_t i = 0; i < out.components.size(); ++i) {
    bool last = i + 1 == out.components.size();
    std::shared_ptr<Listing> listing;
    if (int err = s.listings.Get(host, listing)) {
      return err == EACCES || err == EPERM ? DOSERR_ACCESS_DENIED : DOSERR_PATH_NOT_FOUND;
    }
    ListingEntry* entry = listing->FindDos(out.components[i]);
    if (entry && !entry->VisibleIn(out.drive->root)) entry = nullptr;
    if (!entry) {
      if (!last) return DOSERR_PATH_NOT_FOUND;
      out.parentHost = host;
      out.hostName = NewHostName(out.components[i]);
      out.hostPath = JoinHost(host, out.hostName);
      return DOSERR_NONE;
    }
    if (!last && !entry->IsDirectory()) return DOSERR_PATH_NOT_FOUND;
    if (last) {
      out.parentHost = host;
      out.hostName = entry->hostName;
      out.exists = true;
      out.isDirectory = entry->IsDirectory();
    }
    host = JoinHost(host, entry->hostName);
  }
  out.hostPath = host;
  return DOSERR_NONE;
}

UINT Resolve(std::string_view path, Resolved& out) {
  int drive = 0;
  std::vector<std::string> components;
  if (UINT err = ParseDosPath(path, drive, components)) return err;
  return ResolveComponents(drive, std::move(components), out);
}

int ResolveHostPath(std::string_view dosPath, std::string& hostPath) {
  Resolved r;
  int drive = 0;
  std::vector<std::string> components;
  UINT err = ParseDosPath(dosPath, drive, components);
  if (err == DOSERR_PATH_NOT_FOUND && dosPath.size() <= kMaxDosPath) {
    // A last name that cannot be a DOS name is "file not found" when its directory exists.
    size_t cut = dosPath.find_last_of("\\/:");
    std::string_view head =
        cut == std::string_view::npos ? std::string_view() : dosPath.substr(0, cut + 1);
    std::string_view last = dosPath.substr(head.size());
    std::string name;
    Resolved dir;
    if (!last.empty() && last != "." && last != ".." && !CanonicalDosName(last, name) &&
        Resolve(head, dir) == DOSERR_NONE && dir.exists && dir.isDirectory) {
      return DOSERR_FILE_NOT_FOUND;
    }
  }
  if (!err) err = ResolveComponents(drive, std::move(components), r);
  if (err) return static_cast<int>(err);
  hostPath = r.hostPath;
  return 0;
}

int HostToDosPath(std::string_view hostPath, std::string& dosPath) {
  if (hostPath.empty() || hostPath.front() != '/') return DOSERR_PATH_NOT_FOUND;
  DosState& s = State();
  std::string norm = NormalizeHostPath(hostPath);
  const Drive* drive = s.drives.ForHostPath(norm);
  if (!drive) {
    char* real = realpath(norm.c_str(), nullptr);
    if (real) {
      norm = real;
      std::free(real);
      drive = s.drives.ForHostPath(norm);
    }
  }
  if (!drive) return DOSERR_PATH_NOT_FOUND;

  std::string rest = drive->root == "/" ? norm : norm.substr(drive->root.size());
  std::vector<std::string> components;
  std::string dir = drive->root;
  for (size_t i = 0; i < rest.size();) {
    while (i < rest.size() && rest[i] == '/') ++i;
    size_t start = i;
    while (i < rest.size() && rest[i] != '/') ++i;
    if (i == start) break;
    std::string part = rest.substr(start, i - start);
    bool last = rest.find_first_not_of('/', i) == std::string::npos;
    std::shared_ptr<Listing> listing;
    if (s.listings.Get(dir, listing) != 0) return DOSERR_PATH_NOT_FOUND;
    ListingEntry* entry = listing->FindHost(part);
    if (entry && entry->VisibleIn(drive->root) && (last || entry->IsDirectory())) {
      components.push_back(entry->dosName);
    } else if (!entry && last) {
      std::string direct;
      if (!DirectDosName(part, direct) || listing->FindDos(direct)) return DOSERR_FILE_NOT_FOUND;
      components.push_back(direct);
    } else {
      return DOSERR_PATH_NOT_FOUND;
    }
    dir = JoinHost(dir, part);
  }
  if (DosLength(components) > kMaxDosPath) return DOSERR_PATH_NOT_FOUND;
  Resolved r;
  r.driveIndex = drive->letter - 'A';
  r.components = std::move(components);
  dosPath = r.DosPath();
  return 0;
}

std::string WindowsDirectory() {
  return State().windowsDir;
}

}  // namespace platform::dos
