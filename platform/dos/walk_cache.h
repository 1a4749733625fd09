// The descriptors a path walk starts from and goes through, kept open between calls while a
// caller holds them (_dos_keepwalks: a file operation), so that a copy of many files in one
// directory does not open the drive's root and every directory on the way again for each file.
// When the last hold ends they are closed: nothing of a drive stays open between operations.
//
// A root is kept by its host path and used while a look at the path finds the same directory.
// A directory is kept by the directory holding it (device and inode) and its host name there,
// and handed out only while that directory's modification and change times are still the ones
// seen before it was opened: any entry made, removed or renamed there since, by this program or
// another, and any change of its permissions, moves one of them, and the directory is opened
// anew. Times are only trusted where the file system stamps them to the nanosecond and the
// kernel's clock had moved past them when they were seen, so that a later change cannot bear
// the same time. Links are never kept: what they lead to can change elsewhere.
//
// A file system mounted or unmounted anywhere changes what a name leads to without changing the
// directory holding it, so every kept descriptor is dropped when the mount table changes. And a
// kept descriptor would keep its file system busy, so that a medium could not be unmounted while
// the program runs: only directories on the file system of a kept root are kept, and no root or
// directory where a file system is mounted (but the host's own root, which stays).
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/unique_fd.h"

namespace platform::dos {

// A kept descriptor, shared by the cache and the walks that hold it: it stays open while any
// of them does, whatever the cache drops meanwhile.
using KeptFd = std::shared_ptr<const UniqueFd>;

// The directory descriptor a walk ends on: its own, or a kept one.
class DirFd {
 public:
  DirFd() = default;
  DirFd(UniqueFd own) : own_(std::move(own)) {}  // NOLINT: a descriptor of its own is one too
  explicit DirFd(KeptFd kept) : kept_(std::move(kept)) {}

  int Get() const { return kept_ ? kept_->Get() : own_.Get(); }
  bool Valid() const { return Get() >= 0; }
  // A descriptor of the caller's own, to keep beyond the walk's result (a copy of a kept one).
  UniqueFd Take();

 private:
  UniqueFd own_;
  KeptFd kept_;
};

class WalkCache {
 public:
  // Descriptors are kept only between Hold and the Release that ends the last hold; that
  // Release closes them. Without a hold every walk opens what it walks through.
  void Hold() { ++holds_; }
  void Release();

  // An O_PATH descriptor of the directory at `root`, kept by the cache unless a file system is
  // mounted there; nullptr (errno set) when the path names no directory now.
  KeptFd Root(const std::string& root);

  // The kept descriptor of the directory `name` in the directory whose status is `parent`
  // (taken just now), or nullptr when none is kept or the directory changed since.
  KeptFd Child(const struct stat& parent, const std::string& name);

  // Keeps `child`, the directory `name` just opened (not through a link) in the directory
  // whose status `parent` was taken at `seenAt` by the kernel's coarse clock, on a file system
  // with times to the nanosecond when `fineTimes`. The kept descriptor, or nullptr when it
  // cannot be kept and `child` stays the caller's.
  KeptFd Keep(const struct stat& parent, const timespec& seenAt, bool fineTimes,
              const std::string& name, UniqueFd& child);

  void Clear();

 private:
  // Whether the mount table changed since the last look; true when it cannot be watched.
  bool MountsChanged();

  static constexpr size_t kMaxRoots = 26;
  static constexpr size_t kMaxDirectories = 32;

  struct KeptRoot {
    std::string path;
    KeptFd fd;
    dev_t device = 0;
    ino_t inode = 0;
  };
  struct KeptDirectory {
    dev_t parentDevice = 0;
    ino_t parentInode = 0;
    timespec parentModified{};
    timespec parentChanged{};
    std::string name;
    KeptFd fd;
  };

  int holds_ = 0;
  std::vector<KeptRoot> roots_;
  std::vector<KeptDirectory> directories_;  // most recently kept last
  UniqueFd mounts_;                         // the mount table, polled for changes
  bool mountsOpened_ = false;
};

// The kernel's coarse clock, the one it stamps changes with.
timespec CoarseNow();

}  // namespace platform::dos
