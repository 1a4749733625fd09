#include "platform/kernel/profile_store.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unordered_set>
#include <vector>

namespace platform {

namespace {

// The parsed files kept: a window open reads a handful of files, a start with many windows one
// file per directory; the least recently used go first once either bound is passed.
constexpr size_t kMaxCachedFiles = 256;
constexpr size_t kMaxCachedBytes = 256u << 20;

// A file system with times finer than a second changes a file's time at every clock tick; one
// with whole seconds (or two, as FAT) may keep it for that long.
constexpr long kFineTrustNanoseconds = 50'000'000;

// The temporary file of a replacement: ".<name>.~<pid>.<counter>" beside the file.
constexpr std::string_view kTempMark = ".~";

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool ReadAll(int fd, size_t limit, std::string& out) {
  char chunk[65536];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (out.size() + static_cast<size_t>(n) > limit) return false;
    out.append(chunk, static_cast<size_t>(n));
  }
}

// The user attributes of the old file (DOS hidden, system and archive bits among them) go to
// the new one, so rewriting a settings file does not change how the file lists.
void CopyUserAttributes(const std::string& from, int toFd) {
  ssize_t size = listxattr(from.c_str(), nullptr, 0);
  if (size <= 0) return;
  std::vector<char> names(static_cast<size_t>(size));
  size = listxattr(from.c_str(), names.data(), names.size());
  if (size <= 0) return;
  for (size_t i = 0; i < static_cast<size_t>(size);) {
    const char* name = names.data() + i;
    size_t remaining = static_cast<size_t>(size) - i;
    size_t length = strnlen(name, remaining);
    if (length == remaining) break;  // a name without its zero: the list is damaged
    i += length + 1;
    if (std::string_view(name, length).substr(0, 5) != "user.") continue;
    ssize_t len = getxattr(from.c_str(), name, nullptr, 0);
    if (len < 0) continue;
    std::vector<char> value(static_cast<size_t>(len));
    len = getxattr(from.c_str(), name, value.data(), value.size());
    if (len >= 0) fsetxattr(toFd, name, value.data(), static_cast<size_t>(len), 0);
  }
}

// Writes `bytes` to a new file beside `target` and renames it over `target` (over a link
// there too, never through it). `old` describes `attributesFrom`, the file whose contents are
// being replaced, whose permissions, owner and user attributes carry over. With `directoryFd`
// (the directory as a walk from a drive's root found it) every step acts in that very
// directory, whatever its path names by now.
bool ReplaceFile(const std::string& target, std::string_view bytes, const struct stat* old,
                 const std::string& attributesFrom, int directoryFd) {
  static unsigned counter = 0;
  int dirFd = directoryFd;
  if (dirFd < 0) {
    dirFd = open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return false;
  }
  auto done = [&](bool ok) {
    if (dirFd != directoryFd) close(dirFd);
    return ok;
  };
  const std::string name = NameOf(target);
  const mode_t mode = old ? (old->st_mode & 0777) : 0666;
  // Hidden, beside the target, and short enough for any name the target may have.
  std::string prefix = "." + name.substr(0, 200) + std::string(kTempMark);
  std::string temp;
  // Where the file system allows it, the new contents are written to a file without a name,
  // which gets its temporary name only once it is complete: a writer killed while writing
  // leaves nothing behind.
  static bool unnamedWorks = access("/proc/self/fd", X_OK) == 0;  // where they get a name
  int fd = unnamedWorks ? openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode) : -1;
  bool unnamed = fd >= 0;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = prefix + std::to_string(getpid()) + "." + std::to_string(counter++);
    fd = openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0 && errno != EEXIST) return done(false);
  }
  if (fd < 0) return done(false);
  bool ok = WriteAll(fd, bytes);
  if (ok && old != nullptr) {
    if (fchown(fd, old->st_uid, old->st_gid) != 0) {
      // Not the owner: the new file is ours, as a new file would be.
    }
    fchmod(fd, old->st_mode & 07777);
    CopyUserAttributes(attributesFrom, fd);
  }
  ok = ok && fsync(fd) == 0;
  if (ok && unnamed) {
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    ok = false;
    for (int attempt = 0; attempt < 100 && !ok; ++attempt) {
      temp = prefix + std::to_string(getpid()) + "." + std::to_string(counter++);
      ok = linkat(AT_FDCWD, self.c_str(), dirFd, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
      if (!ok && errno != EEXIST) break;
    }
    if (!ok) {
      // The file cannot be named here: written again the ordinary way.
      close(fd);
      unnamedWorks = false;
      bool written = ReplaceFile(target, bytes, old, attributesFrom, dirFd);
      return done(written);
    }
  }
  ok = close(fd) == 0 && ok;
  ok = ok && renameat(dirFd, temp.c_str(), dirFd, name.c_str()) == 0;
  if (!ok) {
    if (!temp.empty()) unlinkat(dirFd, temp.c_str(), 0);
    return done(false);
  }
  // The rename itself must reach the disk for the new contents to survive a crash. A directory
  // a walk found is held by a path descriptor, which cannot be synced: it is opened for that.
  if (fsync(dirFd) != 0 && errno == EBADF) {
    int syncFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (syncFd >= 0) {
      fsync(syncFd);
      close(syncFd);
    }
  }
  return done(true);
}

// The writer's process id in a temporary file's name, or 0 when the name is not one of ours.
pid_t TempOwner(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return 0;
  std::string_view rest = name.substr(mark + kTempMark.size());
  size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size()) return 0;
  long long pid = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i == dot) continue;
    if (rest[i] < '0' || rest[i] > '9') return 0;
    if (i < dot && pid < (1ll << 40)) pid = pid * 10 + (rest[i] - '0');
  }
  return pid > 0 && pid < (1ll << 31) ? static_cast<pid_t>(pid) : 0;
}

bool IsReadOnly(const struct stat& info) {
  return (info.st_mode & 0222) == 0;
}

std::unique_ptr<ProfileStore>& StorePointer() {
  static std::unique_ptr<ProfileStore> store = std::make_unique<ProfileStore>();
  return store;
}

}  // namespace

// File times advance in clock ticks, so a file changed within a tick of our read could change
// again without its identity showing it. Such a fresh file is read again (but parsed again only
// when its bytes differ) until it is old enough for its identity to be trusted.
bool ProfileStore::RecentlyChanged(const struct stat& info) const {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  const struct timespec& latest =
      info.st_mtim.tv_sec > info.st_ctim.tv_sec || (info.st_mtim.tv_sec == info.st_ctim.tv_sec &&
                                                    info.st_mtim.tv_nsec > info.st_ctim.tv_nsec)
          ? info.st_mtim
          : info.st_ctim;
  long long age = (static_cast<long long>(now.tv_sec) - latest.tv_sec) * 1'000'000'000ll +
                  (now.tv_nsec - latest.tv_nsec);
  long long trust = static_cast<long long>(trustAfterSeconds_) * 1'000'000'000ll;
  bool fine = info.st_mtim.tv_nsec != 0 || info.st_ctim.tv_nsec != 0;
  if (fine && trust > kFineTrustNanoseconds) trust = kFineTrustNanoseconds;
  return age < trust;
}

void ProfileStore::Keep(const std::string& hostPath, Cached cached) {
  size_t size = cached.document->Bytes().size();
  if (size > kMaxCachedBytes) return;
  while (!cache_.empty() &&
         (cache_.size() >= kMaxCachedFiles || cachedBytes_ + size > kMaxCachedBytes)) {
    auto oldest = cache_.begin();
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    cachedBytes_ -= oldest->second.document->Bytes().size();
    cache_.erase(oldest);
  }
  cached.lastUse = ++uses_;
  cachedBytes_ += size;
  cache_[hostPath] = std::move(cached);
}

bool ProfileStore::Identity::operator==(const Identity& o) const {
  return device == o.device && inode == o.inode && size == o.size &&
         modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
         changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
}

ProfileStore::Load ProfileStore::LoadFile(const std::string& hostPath,
                                          std::shared_ptr<const ProfileDocument>& document,
                                          struct stat& info, int directoryFd, bool* isLink) {
  if (isLink) *isLink = false;
  const std::string name = directoryFd >= 0 ? NameOf(hostPath) : hostPath;
  const int at = directoryFd >= 0 ? directoryFd : AT_FDCWD;
  auto identityOf = [](const struct stat& s) {
    Identity id;
    id.device = s.st_dev;
    id.inode = s.st_ino;
    id.size = s.st_size;
    id.modified = s.st_mtim;
    id.changed = s.st_ctim;
    return id;
  };
  auto forget = [this](std::unordered_map<std::string, Cached>::iterator it) {
    cachedBytes_ -= it->second.document->Bytes().size();
    cache_.erase(it);
  };
  if (fstatat(at, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? Load::kMissing : Load::kFailed;
  }
  if (S_ISLNK(info.st_mode)) {
    if (isLink) *isLink = true;
    return Load::kMissing;  // never read through a link
  }
  if (!S_ISREG(info.st_mode)) return Load::kFailed;
  if (static_cast<size_t>(info.st_size) > kMaxFileSize) {
    static std::unordered_set<std::string> told;
    if (told.insert(hostPath).second) {
      std::fprintf(stderr,
                   "%s is larger than %zu MB, too large for a settings file: it is not read and "
                   "not written\n",
                   hostPath.c_str(), kMaxFileSize >> 20);
    }
    return Load::kFailed;
  }
  auto cached = cache_.find(hostPath);
  if (cached != cache_.end() && !(cached->second.identity == identityOf(info))) {
    forget(cached);
    cached = cache_.end();
  }
  if (cached != cache_.end() && !RecentlyChanged(info)) {
    cached->second.lastUse = ++uses_;
    document = cached->second.document;
    return Load::kRead;
  }
  // Non-blocking, so a FIFO put in the file's place cannot hang the reader; never through a
  // link put in its place since.
  int fd = openat(at, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT || errno == ELOOP ? Load::kMissing : Load::kFailed;
  std::string bytes;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<size_t>(info.st_size) <= kMaxFileSize && ReadAll(fd, kMaxFileSize, bytes);
  struct stat after {};
  bool unchanged = ok && fstat(fd, &after) == 0 && identityOf(after) == identityOf(info);
  close(fd);
  if (!ok) return Load::kFailed;
  // A fresh file is read every time, but parsed again only when its bytes changed.
  if (cached != cache_.end() && cached->second.document->Bytes() == bytes) {
    cached->second.lastUse = ++uses_;
    document = cached->second.document;
    return Load::kRead;
  }
  try {
    document = std::make_shared<const ProfileDocument>(std::move(bytes));
  } catch (const std::bad_alloc&) {
    return Load::kFailed;
  }
  if (auto stale = cache_.find(hostPath); stale != cache_.end()) forget(stale);
  if (unchanged) Keep(hostPath, Cached{identityOf(info), document});
  return Load::kRead;
}

std::shared_ptr<const ProfileDocument> ProfileStore::Read(const std::string& hostPath,
                                                          int directoryFd, bool* isLink) {
  std::shared_ptr<const ProfileDocument> document;
  struct stat info {};
  if (LoadFile(hostPath, document, info, directoryFd, isLink) != Load::kRead) {
    static const auto empty = std::make_shared<const ProfileDocument>();
    return empty;
  }
  return document;
}

bool ProfileStore::Exists(const std::string& hostPath) {
  struct stat info {};
  return lstat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ProfileStore::Edit::Writable() const {
  if (!ProfileDocument::IsWritableSection(section)) return false;
  if (entries != nullptr) {
    for (const auto& [k, v] : *entries) {
      if (!ProfileDocument::IsWritableKey(k) || !ProfileDocument::IsWritableValue(v)) return false;
    }
    return true;
  }
  if (key && !ProfileDocument::IsWritableKey(*key)) return false;
  return !(key && value && !ProfileDocument::IsWritableValue(*value));
}

bool ProfileStore::Write(const std::string& target, const std::string& source, const Edit& edit,
                         std::string_view firstLine, int directoryFd) {
  if (target.empty() || !edit.Writable()) return false;

  std::shared_ptr<const ProfileDocument> document;
  struct stat info {};
  int sourceFd = directoryFd >= 0 && DirectoryOf(source) == DirectoryOf(target) ? directoryFd : -1;
  Load load = source.empty() ? Load::kMissing : LoadFile(source, document, info, sourceFd);
  if (load == Load::kFailed) return false;
  bool inPlace = target == source;
  if (load == Load::kRead && inPlace && (IsReadOnly(info) || access(target.c_str(), W_OK) != 0)) {
    return false;
  }
  if (!inPlace) {
    // The file being replaced must be one the store may replace: missing, a link, or a
    // regular file that may be written.
    struct stat old {};
    if (lstat(target.c_str(), &old) == 0 && !S_ISLNK(old.st_mode) &&
        (!S_ISREG(old.st_mode) || IsReadOnly(old))) {
      return false;
    }
  }
  if (load == Load::kMissing) {
    if (edit.Deletes() && inPlace) return true;  // nothing to delete, and no file to make for it
    try {
      document = std::make_shared<const ProfileDocument>();
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  std::string bytes;
  try {
    bytes = edit.entries  ? document->WithSection(edit.section, *edit.entries)
            : !edit.key   ? document->WithoutSection(edit.section)
            : !edit.value ? document->WithoutKey(edit.section, *edit.key)
                          : document->WithValue(edit.section, *edit.key, *edit.value);
    if (!firstLine.empty() && bytes.compare(0, bytes.find('\n'), firstLine) != 0 &&
        bytes.compare(0, bytes.find('\n'), std::string(firstLine) + "\r") != 0) {
      bytes.insert(0, std::string(firstLine) + "\r\n");
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (load == Load::kRead && inPlace && bytes == document->Bytes()) return true;

  struct stat directory {};
  int found = directoryFd >= 0 ? fstat(directoryFd, &directory)
                               : stat(DirectoryOf(target).c_str(), &directory);
  if (found != 0 || !S_ISDIR(directory.st_mode) || IsReadOnly(directory)) return false;
  if (auto it = cache_.find(target); it != cache_.end()) {
    cachedBytes_ -= it->second.document->Bytes().size();
    cache_.erase(it);
  }
  return ReplaceFile(target, bytes, load == Load::kRead ? &info : nullptr,
                     load == Load::kRead ? source : target, directoryFd);
}

void ProfileStore::CleanLeftovers(const std::string& directory) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  int dirFd = dirfd(dir);
  while (struct dirent* entry = readdir(dir)) {
    pid_t owner = TempOwner(entry->d_name);
    if (owner == 0) continue;
    // A writer still running is busy with it; our own process has written nothing yet when
    // this runs, so one of its ids is from an earlier run.
    if (owner != getpid() && (kill(owner, 0) == 0 || errno != ESRCH)) continue;
    struct stat info {};
    if (fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
      unlinkat(dirFd, entry->d_name, 0);
    }
  }
  closedir(dir);
}

ProfileStore& Profiles() {
  return *StorePointer();
}

void ResetProfilesForTests() {
  StorePointer() = std::make_unique<ProfileStore>();
}

}  // namespace platform
