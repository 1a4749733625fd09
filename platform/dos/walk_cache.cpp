/*
 * Keeps directory descriptors in two small vectors, searched from the front and evicted oldest
 * first. Root has to run before Keep under a hold: it opens and polls the mount table, empties
 * both vectors when that changed, and records the device that Keep requires a directory to lie on.
 * Child answers from what Keep stored and drops an entry whose parent has changed. Callers share
 * ownership of what they get, so dropping an entry never closes a descriptor still in use.
 */
#include "platform/dos/walk_cache.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>

namespace platform::dos {

namespace {

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Whether a file system is mounted on the directory; `device` gets the one it lies on.
bool MountedOn(int fd, dev_t& device) {
  struct statx sx {};
  if (statx(fd, "", AT_EMPTY_PATH, STATX_INO, &sx) != 0) return true;  // unknown: not kept
  device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  if ((sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
    return (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  }
  // Without that attribute, a parent on another device marks a mount; a failed look at ".." counts
  // as one too.
  struct stat up {};
  return fstatat(fd, "..", &up, 0) != 0 || up.st_dev != device;
}

}  // namespace

// Leaves this object empty either way. A kept descriptor is duplicated because others may share
// it; if that fails, the result is invalid.
UniqueFd DirFd::Take() {
  if (!kept_) return std::move(own_);
  UniqueFd copy(fcntl(kept_->Get(), F_DUPFD_CLOEXEC, 0));
  kept_.reset();
  return copy;
}

timespec CoarseNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

void WalkCache::Release() {
  if (holds_ > 0 && --holds_ == 0) Clear();
}

KeptFd WalkCache::Root(const std::string& root) {
  if (holds_ == 0) {
    UniqueFd fd(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return fd.Valid() ? std::make_shared<const UniqueFd>(std::move(fd)) : nullptr;
  }
  struct stat now {};
  if (stat(root.c_str(), &now) != 0) return nullptr;
  if (!S_ISDIR(now.st_mode)) {
    errno = ENOTDIR;
    return nullptr;
  }
  if (MountsChanged()) Clear();
  auto kept =
      std::find_if(roots_.begin(), roots_.end(), [&](const KeptRoot& r) { return r.path == root; });
  if (kept != roots_.end()) {
    // The open descriptor pins its inode, so a replacement directory cannot bear the same number.
    if (kept->device == now.st_dev && kept->inode == now.st_ino) return kept->fd;
    roots_.erase(kept);
  }
  UniqueFd fd(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  // Identity comes from the opened descriptor, as the path may have been swapped since the stat
  // above.
  struct stat opened {};
  if (!fd.Valid() || fstat(fd.Get(), &opened) != 0) return nullptr;
  dev_t device = 0;
  if (MountedOn(fd.Get(), device) && root != "/") {
    return std::make_shared<const UniqueFd>(std::move(fd));
  }
  if (roots_.size() >= kMaxRoots) roots_.erase(roots_.begin());
  roots_.push_back(KeptRoot{root, std::make_shared<const UniqueFd>(std::move(fd)), opened.st_dev,
                            opened.st_ino});
  return roots_.back().fd;
}

KeptFd WalkCache::Child(const struct stat& parent, const std::string& name) {
  auto kept = std::find_if(directories_.begin(), directories_.end(), [&](const KeptDirectory& d) {
    return d.parentDevice == parent.st_dev && d.parentInode == parent.st_ino && d.name == name;
  });
  if (kept == directories_.end()) return nullptr;
  // Setting the modification time back still moves the change time, so both must match.
  if (SameTime(kept->parentModified, parent.st_mtim) &&
      SameTime(kept->parentChanged, parent.st_ctim)) {
    return kept->fd;
  }
  directories_.erase(kept);
  return nullptr;
}

KeptFd WalkCache::Keep(const struct stat& parent, const timespec& seenAt, bool fineTimes,
                       const std::string& name, UniqueFd& child) {
  // Changed within the tick it was seen in: a second change in that tick would not show.
  if (holds_ == 0 || !fineTimes || !Before(parent.st_mtim, seenAt) ||
      !Before(parent.st_ctim, seenAt)) {
    return nullptr;
  }
  dev_t device = 0;
  // MountedOn must run before the root search, which compares the device it fills in.
  if (!mounts_.Valid() || MountedOn(child.Get(), device) ||
      std::none_of(roots_.begin(), roots_.end(),
                   [&](const KeptRoot& r) { return r.device == device; })) {
    return nullptr;
  }
  std::erase_if(directories_, [&](const KeptDirectory& d) {
    return d.parentDevice == parent.st_dev && d.parentInode == parent.st_ino && d.name == name;
  });
  if (directories_.size() >= kMaxDirectories) directories_.erase(directories_.begin());
  KeptDirectory kept;
  kept.parentDevice = parent.st_dev;
  kept.parentInode = parent.st_ino;
  kept.parentModified = parent.st_mtim;
  kept.parentChanged = parent.st_ctim;
  kept.name = name;
  // Moved only after every refusal, so a nullptr result leaves the caller's descriptor untouched.
  kept.fd = std::make_shared<const UniqueFd>(std::move(child));
  directories_.push_back(std::move(kept));
  return directories_.back().fd;
}

// The table is opened once and outlives Clear, so changes between holds are noticed too. If
// opening fails it is not retried: Root then clears on every call under a hold.
bool WalkCache::MountsChanged() {
  if (!mountsOpened_) {
    mountsOpened_ = true;
    mounts_ = UniqueFd(open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
  }
  if (!mounts_.Valid()) return true;
  // The table's reader is told of each change once, as an exceptional condition.
  pollfd watch{mounts_.Get(), POLLPRI, 0};
  return poll(&watch, 1, 0) > 0 && (watch.revents & (POLLPRI | POLLERR)) != 0;
}

void WalkCache::Clear() {
  roots_.clear();
  directories_.clear();
}

}  // namespace platform::dos
