// Host paths walked from a drive's root without ever leaving it.
//
// Every step opens one name relative to the directory before it and never follows a link by
// itself. A link is read and its target walked the same way from the root, and only when that
// target lies inside the drive; ".." in a target goes up from the link's real directory, and a
// target that climbs above the root, leads elsewhere or loops is refused. Each walk reads the
// disk at the moment of the call: nothing is taken from a listing or an earlier walk, so a link
// swapped for one that leads out between two calls is refused at the second.
//
// The descriptors are O_PATH descriptors: they serve the *at calls (openat, fstatat, mkdirat,
// unlinkat, renameat2) and name one directory for as long as they are open, whatever is
// renamed around it.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/dos/unique_fd.h"

namespace platform::dos {

// Where a walk ended: the directory holding the final name and what that name is now.
struct HostSpot {
  UniqueFd dir;         // the directory holding `name`
  std::string dirPath;  // its host path, without links on the way
  std::string name;     // "." when the spot is the root itself
  bool exists = false;
  struct stat st {};  // of the entry when it exists; of the target when a link was followed

  std::string Path() const;
};

class BeneathRoot {
 public:
  // Opens the root directory (a canonical host path, as the drive table keeps it).
  explicit BeneathRoot(std::string root);
  // Walks from `rootFd`, a descriptor of that root which stays the caller's and open meanwhile.
  BeneathRoot(std::string root, int rootFd);

  bool Valid() const { return Fd() >= 0; }
  int Fd() const { return fd_.Valid() ? fd_.Get() : borrowed_; }
  const std::string& Root() const { return root_; }

  // A new descriptor of the root.
  UniqueFd DupRoot() const;

  // Walks host names below the root ("a/b/c"; "" is the root). Every directory on the way must
  // exist; the last name may be missing (exists false). With `followLast` a final link is
  // followed like the others, else it stays the spot. 0 or errno: ENOENT or ENOTDIR for a
  // missing directory on the way, EXDEV for a link that leads out of the drive, ELOOP for too
  // many links.
  int Walk(std::string_view relative, bool followLast, HostSpot& out) const;

  // The spot that the link `name` in `dirFd` leads to, walked from the root.
  int FollowLink(int dirFd, const std::string& dirPath, const std::string& name,
                 HostSpot& out) const;

  // Opens the directory `name` of `dirFd`, following a link that stays inside the drive.
  int OpenDirectory(int dirFd, const std::string& dirPath, const std::string& name, UniqueFd& out,
                    std::string& outPath) const;

  // Looks at `name` of `dirFd` now: what it is, following a final link that stays inside.
  int Look(UniqueFd dir, std::string dirPath, std::string name, bool follow, HostSpot& out) const;

 private:
  static constexpr int kMaxLinks = 40;

  int Walk(std::string_view relative, bool followLast, HostSpot& out, int depth) const;
  int FollowLink(int dirFd, const std::string& dirPath, const std::string& name, HostSpot& out,
                 int depth) const;
  int OpenDirectory(int dirFd, const std::string& dirPath, const std::string& name, UniqueFd& out,
                    std::string& outPath, int depth) const;
  int Look(UniqueFd dir, std::string dirPath, std::string name, bool follow, HostSpot& out,
           int depth) const;

  std::string root_;
  UniqueFd fd_;
  int borrowed_ = -1;
};

// A new descriptor for the same open directory or file (close-on-exec); invalid on failure.
UniqueFd DupFd(int fd);

// A path naming `name` inside the directory `dirFd` through /proc, for the few calls that have
// no *at form (the l*xattr calls): "/proc/self/fd/7/name".
std::string PathAt(int dirFd, const std::string& name);

}  // namespace platform::dos
