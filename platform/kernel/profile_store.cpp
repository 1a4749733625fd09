#include "platform/kernel/profile_store.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace platform {

namespace {

// Caching a huge file would keep it in memory for nothing; such files are read every time.
constexpr size_t kMaxCachedSize = 4u << 20;
constexpr size_t kMaxCachedFiles = 64;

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

// Writes `bytes` to a new file beside `target` and renames it over `target`. `old` is the
// file being replaced, whose permissions, owner and user attributes carry over.
bool ReplaceFile(const std::string& target, std::string_view bytes, const struct stat* old) {
  static unsigned counter = 0;
  std::string directory = DirectoryOf(target);
  std::string temp;
  int fd = -1;
  // Hidden, beside the target, and short enough for any name the target may have.
  std::string prefix = directory + "/." + NameOf(target).substr(0, 200) + ".~";
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = prefix + std::to_string(getpid()) + "." + std::to_string(counter++);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
              old ? (old->st_mode & 0777) : 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  if (ok && old != nullptr) {
    if (fchown(fd, old->st_uid, old->st_gid) != 0) {
      // Not the owner: the new file is ours, as a new file would be.
    }
    fchmod(fd, old->st_mode & 07777);
    CopyUserAttributes(target, fd);
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  // The rename itself must reach the disk for the new contents to survive a crash.
  int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return true;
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
  time_t latest =
      info.st_mtim.tv_sec > info.st_ctim.tv_sec ? info.st_mtim.tv_sec : info.st_ctim.tv_sec;
  return now.tv_sec - latest < trustAfterSeconds_;
}

bool ProfileStore::Identity::operator==(const Identity& o) const {
  return device == o.device && inode == o.inode && size == o.size &&
         modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
         changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
}

ProfileStore::Load ProfileStore::LoadFile(const std::string& hostPath,
                                          std::shared_ptr<const ProfileDocument>& document,
                                          struct stat& info) {
  auto identityOf = [](const struct stat& s) {
    Identity id;
    id.device = s.st_dev;
    id.inode = s.st_ino;
    id.size = s.st_size;
    id.modified = s.st_mtim;
    id.changed = s.st_ctim;
    return id;
  };
  if (stat(hostPath.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? Load::kMissing : Load::kFailed;
  }
  if (!S_ISREG(info.st_mode)) return Load::kFailed;
  auto cached = cache_.find(hostPath);
  if (cached != cache_.end() && !(cached->second.identity == identityOf(info))) {
    cache_.erase(cached);
    cached = cache_.end();
  }
  if (cached != cache_.end() && !RecentlyChanged(info)) {
    document = cached->second.document;
    return Load::kRead;
  }
  // Non-blocking, so a FIFO put in the file's place cannot hang the reader.
  int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? Load::kMissing : Load::kFailed;
  std::string bytes;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<size_t>(info.st_size) <= kMaxFileSize && ReadAll(fd, kMaxFileSize, bytes);
  struct stat after {};
  bool unchanged = ok && fstat(fd, &after) == 0 && identityOf(after) == identityOf(info);
  close(fd);
  if (!ok) return Load::kFailed;
  // A fresh file is read every time, but parsed again only when its bytes changed.
  if (cached != cache_.end() && cached->second.document->Bytes() == bytes) {
    document = cached->second.document;
    return Load::kRead;
  }
  try {
    document = std::make_shared<const ProfileDocument>(std::move(bytes));
  } catch (const std::bad_alloc&) {
    return Load::kFailed;
  }
  cache_.erase(hostPath);
  if (unchanged && document->Bytes().size() <= kMaxCachedSize) {
    if (cache_.size() >= kMaxCachedFiles) cache_.clear();
    cache_[hostPath] = Cached{identityOf(info), document};
  }
  return Load::kRead;
}

std::shared_ptr<const ProfileDocument> ProfileStore::Read(const std::string& hostPath) {
  std::shared_ptr<const ProfileDocument> document;
  struct stat info {};
  if (LoadFile(hostPath, document, info) != Load::kRead) {
    static const auto empty = std::make_shared<const ProfileDocument>();
    return empty;
  }
  return document;
}

bool ProfileStore::Write(const std::string& hostPath, std::string_view section,
                         std::optional<std::string_view> key,
                         std::optional<std::string_view> value) {
  if (hostPath.empty() || !ProfileDocument::IsWritableSection(section)) return false;
  if (key && !ProfileDocument::IsWritableKey(*key)) return false;
  if (key && value && !ProfileDocument::IsWritableValue(*value)) return false;

  // A settings file reached through a symbolic link is rewritten where it really lies, so the
  // link stays a link.
  std::string target = hostPath;
  struct stat link {};
  if (lstat(hostPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(hostPath.c_str(), resolved) == nullptr) return false;
    target = resolved;
  }

  std::shared_ptr<const ProfileDocument> document;
  struct stat info {};
  Load load = LoadFile(target, document, info);
  if (load == Load::kFailed) return false;
  if (load == Load::kRead && (IsReadOnly(info) || access(target.c_str(), W_OK) != 0)) {
    return false;
  }
  if (load == Load::kMissing) {
    if (!key || !value) return true;  // nothing to delete, and no file to make for it
    document = std::make_shared<const ProfileDocument>();
  }

  std::string bytes;
  try {
    bytes = !key     ? document->WithoutSection(section)
            : !value ? document->WithoutKey(section, *key)
                     : document->WithValue(section, *key, *value);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (load == Load::kRead && bytes == document->Bytes()) return true;

  struct stat directory {};
  if (stat(DirectoryOf(target).c_str(), &directory) != 0 || !S_ISDIR(directory.st_mode) ||
      IsReadOnly(directory)) {
    return false;
  }
  cache_.erase(hostPath);
  cache_.erase(target);
  return ReplaceFile(target, bytes, load == Load::kRead ? &info : nullptr);
}

ProfileStore& Profiles() {
  return *StorePointer();
}

void ResetProfilesForTests() {
  StorePointer() = std::make_unique<ProfileStore>();
}

}  // namespace platform
