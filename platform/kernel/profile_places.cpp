#include "platform/kernel/profile_places.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/dos/drive_table.h"
#include "platform/dos/settings_names.h"
#include "platform/kernel/ansi.h"

namespace platform {

namespace {

using dos::FolderSettings;

constexpr int kStoreSlots = 4;  // names tried for one directory when hashes meet

std::string Join(const std::string& dir, const std::string& name) {
  return dir.empty() || dir.back() != '/' ? dir + "/" + name : dir + name;
}

bool IsLink(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool IsRegular(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The file the store reads and writes for `path`: a link whose target lies in the drive is
// followed (to its target), anything else is taken as it stands, where the store neither reads
// nor writes through a link.
std::string WithinDrive(const std::string& path, const std::string& driveRoot) {
  if (!IsLink(path)) return path;
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string target = real;
  std::free(real);
  if (!dos::HostPathInside(driveRoot, dos::NormalizeHostPath(target))) return path;
  return target;
}

// ---- The store ---------------------------------------------------------------------------

// The comment line that opens a store file: the directory, with '\' and line ends escaped.
std::string StoreHeader(const std::string& directory) {
  std::string line = "; folder=";
  for (char c : directory) {
    if (c == '\\') {
      line += "\\\\";
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else {
      line += c;
    }
  }
  return line;
}

std::string FirstLine(const std::string& bytes) {
  std::string line = bytes.substr(0, bytes.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The store file names tried for a directory, in order: its hash, then the hash with "-1",
// "-2"... once hashes of two directories meet.
std::vector<std::string> SlotPaths(const std::string& directory) {
  char name[40];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(Fnv1a(directory)));
  const std::string base = Join(FolderStoreDirectory(), name);
  std::vector<std::string> paths;
  paths.reserve(kStoreSlots);
  for (int slot = 0; slot < kStoreSlots; ++slot) {
    paths.push_back(slot ? base + "-" + std::to_string(slot) + ".ini" : base + ".ini");
  }
  return paths;
}

// Which store file holds the directory: the slot whose first line names it. `free` gets the
// first slot a new file may take (missing, or not naming any directory), empty when none.
std::string FindStoreFile(const std::string& directory, std::string* free) {
  std::string header = StoreHeader(directory);
  if (free) free->clear();
  for (const std::string& path : SlotPaths(directory)) {
    if (!IsRegular(path)) {
      if (free && free->empty()) *free = path;
      continue;
    }
    std::string first = FirstLine(Profiles().Read(path)->Bytes());
    if (first == header) return path;
    if (free && free->empty() && first.rfind("; folder=", 0) != 0) *free = path;
  }
  return {};
}

bool MakeStoreDirectory() {
  std::string dir = FolderStoreDirectory();
  for (size_t i = 1; i <= dir.size(); ++i) {
    if (i != dir.size() && dir[i] != '/') continue;
    std::string partial = dir.substr(0, i);
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat info {};
  return lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Keeps the most recently written store files.
void TrimStore() {
  std::string dir = FolderStoreDirectory();
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  std::vector<std::pair<struct timespec, std::string>> files;
  while (struct dirent* entry = readdir(d)) {
    std::string name = entry->d_name;
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".ini") != 0 || name[0] == '.') {
      continue;
    }
    struct stat info {};
    if (fstatat(dirfd(d), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    files.emplace_back(info.st_mtim, name);
  }
  closedir(d);
  if (files.size() <= kMaxStoreFiles) return;
  auto newer = [](const auto& a, const auto& b) {
    return a.first.tv_sec != b.first.tv_sec ? a.first.tv_sec > b.first.tv_sec
                                            : a.first.tv_nsec > b.first.tv_nsec;
  };
  std::sort(files.begin(), files.end(), newer);
  for (size_t i = kMaxStoreFiles; i < files.size(); ++i) unlink(Join(dir, files[i].second).c_str());
}

bool WriteToStore(const std::string& directory, const std::string& source,
                  const ProfileStore::Edit& edit) {
  std::string free;
  std::string path = FindStoreFile(directory, &free);
  bool fresh = path.empty();
  if (fresh) {
    if (edit.Deletes() && source.empty()) return true;  // nothing to delete
    if (free.empty() || !MakeStoreDirectory()) return false;
    path = free;
  }
  // A new store file starts from the directory's own file, or from nothing (a file of garbage
  // in the slot is replaced, not edited).
  std::string from = fresh ? source : path;
  bool ok = Profiles().Write(path, from, edit, StoreHeader(directory));
  if (ok && fresh) TrimStore();
  return ok;
}

// ---- A directory's own file --------------------------------------------------------------

struct Places {
  std::string plain;   // the name as DOS sees it
  std::string hidden;  // "." and the name in lower case
};

Places PlacesOf(const dos::HostFile& file) {
  return Places{
      WithinDrive(file.path, file.driveRoot),
      WithinDrive(Join(file.directory, dos::HiddenSettingsName(file.dosName)), file.driveRoot)};
}

bool OwnFile(const dos::HostFile& file) {
  return !file.inWindowsDirectory;
}

bool DirectoryWritable(const std::string& directory) {
  return access(directory.c_str(), W_OK) == 0;
}

}  // namespace

std::string FolderStoreDirectory() {
  return dos::StateDirectory() + "/folders";
}

int ProfileDirectoryFd(const dos::HostFile& file, const std::string& path) {
  std::string prefix = Join(file.directory, "");
  bool inDirectory = !file.directory.empty() && path.size() > prefix.size() &&
                     path.compare(0, prefix.size(), prefix) == 0 &&
                     path.find('/', prefix.size()) == std::string::npos;
  return inDirectory ? file.directoryFd.Get() : -1;
}

std::string ProfileReadPath(const dos::HostFile& file) {
  if (!OwnFile(file)) return WithinDrive(file.path, file.driveRoot);
  Places places = PlacesOf(file);
  std::vector<std::string> order = {places.hidden, places.plain};
  if (file.folderSettings == FolderSettings::Visible) std::swap(order[0], order[1]);
  std::string stored = FindStoreFile(file.directory, nullptr);
  if (!stored.empty()) {
    order.insert(file.folderSettings == FolderSettings::Store ? order.begin() : order.end(),
                 stored);
  }
  // The file written last holds the settings: a store file written while the directory could
  // not be written wins over the directory's older file, and the other way round.
  std::string best;
  struct timespec bestTime {};
  for (const std::string& path : order) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    bool later = info.st_mtim.tv_sec != bestTime.tv_sec ? info.st_mtim.tv_sec > bestTime.tv_sec
                                                        : info.st_mtim.tv_nsec > bestTime.tv_nsec;
    if (best.empty() || later) {
      best = path;
      bestTime = info.st_mtim;
    }
  }
  return best;
}

std::shared_ptr<const ProfileDocument> ProfileRead(const dos::HostFile& file) {
  if (!OwnFile(file)) {
    bool isLink = false;
    auto document = Profiles().Read(file.path, ProfileDirectoryFd(file, file.path), &isLink);
    if (!isLink) return document;
    // A link in the file's place: its target when that lies in the drive, else nothing.
    std::string target = WithinDrive(file.path, file.driveRoot);
    if (target == file.path) return document;
    return Profiles().Read(target, ProfileDirectoryFd(file, target));
  }
  std::string path = ProfileReadPath(file);
  if (path.empty()) return nullptr;
  return Profiles().Read(path, ProfileDirectoryFd(file, path));
}

bool ProfileWrite(const dos::HostFile& file, const ProfileStore::Edit& edit) {
  // A file in the directory the walk found is written through that directory's descriptor;
  // a link's target elsewhere in the drive by its path.
  auto dirFd = [&](const std::string& path) { return ProfileDirectoryFd(file, path); };
  if (!OwnFile(file)) {
    std::string path = WithinDrive(file.path, file.driveRoot);
    return Profiles().Write(path, path, edit, {}, dirFd(path));
  }
  Places places = PlacesOf(file);
  std::string source = ProfileReadPath(file);
  if (file.folderSettings == FolderSettings::Store || !DirectoryWritable(file.directory)) {
    return WriteToStore(file.directory, source, edit);
  }
  // A plain file reached through a link within the drive stays where the link leads.
  bool linkedInDrive = places.plain != file.path;
  std::string target = file.folderSettings == FolderSettings::Visible || linkedInDrive
                           ? places.plain
                           : places.hidden;
  std::string stored = FindStoreFile(file.directory, nullptr);
  // A read-only settings file is kept as it is (someone froze these settings), not moved.
  struct stat info {};
  if (!source.empty() && source != stored && lstat(source.c_str(), &info) == 0 &&
      (info.st_mode & 0222) == 0) {
    return false;
  }
  if (!Profiles().Write(target, source.empty() ? target : source, edit, {}, dirFd(target))) {
    return false;
  }
  // The settings now live in the directory: the file they came from goes, so that the folder
  // looks as it did and the store forgets it (a link is left alone).
  if (!source.empty() && source != target && source != stored && IsRegular(source) &&
      (source == places.plain || source == places.hidden)) {
    unlink(source.c_str());
  }
  if (!stored.empty()) unlink(stored.c_str());
  return true;
}

void CleanProfileLeftovers() {
  std::string windows;
  if (dos::ResolveHostPath(dos::WindowsDirectory(), windows) == 0) {
    ProfileStore::CleanLeftovers(windows);
  }
  ProfileStore::CleanLeftovers(FolderStoreDirectory());
}

}  // namespace platform
