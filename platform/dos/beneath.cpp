/*
 * Resolves paths below a root directory one name at a time, holding a descriptor for each
 * directory reached. Walk opens the leading names with OpenDirectory and gives the last to Look;
 * both pass links to FollowLink, which checks the target against the root and starts a new Walk
 * from there. The outcome is a HostSpot: an open directory, a name in it, and whether that name
 * exists. Functions return 0 or an errno value, and `depth` runs through the whole recursion to
 * stop link loops.
 */
#include "platform/dos/beneath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/dos/drive_table.h"
#include "platform/dos/paths.h"

namespace platform::dos {

namespace {

// O_NOFOLLOW keeps the kernel from following a link by itself, so each link comes to FollowLink.
// O_PATH opens a directory without needing read permission on it.
constexpr int kPathFlags = O_PATH | O_CLOEXEC | O_NOFOLLOW;

// Drops empty parts and "." but keeps ".." for Walk to refuse: "/a//./b/" gives a and b. The parts
// point into `path`, which must outlive them.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  for (size_t i = 0; i < path.size();) {
    size_t end = path.find('/', i);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(i, end - i);
    if (!part.empty() && part != ".") parts.push_back(part);
    i = end + 1;
  }
  return parts;
}

}  // namespace

std::string HostSpot::Path() const {
  return name == "." ? dirPath : JoinHost(dirPath, name);
}

// Plain dup would clear close-on-exec on the copy. When it fails the result is invalid and errno
// tells why.
UniqueFd DupFd(int fd) {
  return UniqueFd(fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

std::string PathAt(int dirFd, const std::string& name) {
  // For calls that take only a path. The text is good only in this process and while dirFd stays
  // open.
  return "/proc/self/fd/" + std::to_string(dirFd) + "/" + name;
}

BeneathRoot::BeneathRoot(std::string root)
    : root_(std::move(root)), fd_(open(root_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

BeneathRoot::BeneathRoot(std::string root, int rootFd)
    : root_(std::move(root)), borrowed_(rootFd) {}

UniqueFd BeneathRoot::DupRoot() const {
  return DupFd(Fd());
}

int BeneathRoot::Walk(std::string_view relative, bool followLast, HostSpot& out) const {
  return Walk(relative, followLast, out, 0);
}

int BeneathRoot::FollowLink(int dirFd, const std::string& dirPath, const std::string& name,
                            HostSpot& out) const {
  return FollowLink(dirFd, dirPath, name, out, 0);
}

int BeneathRoot::OpenDirectory(int dirFd, const std::string& dirPath, const std::string& name,
                               UniqueFd& out, std::string& outPath) const {
  return OpenDirectory(dirFd, dirPath, name, out, outPath, 0);
}

int BeneathRoot::Look(UniqueFd dir, std::string dirPath, std::string name, bool follow,
                      HostSpot& out) const {
  return Look(std::move(dir), std::move(dirPath), std::move(name), follow, out, 0);
}

int BeneathRoot::Walk(std::string_view relative, bool followLast, HostSpot& out, int depth) const {
  if (!Valid()) return ENOENT;
  UniqueFd dir = DupRoot();
  if (!dir.Valid()) return errno;
  std::string path = root_;
  std::vector<std::string_view> parts = Split(relative);
  // An empty path means the root itself, given as the name "." in it; HostSpot::Path turns that
  // back into the directory's own path.
  if (parts.empty()) return Look(std::move(dir), path, ".", false, out, depth);
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    if (parts[i] == "..") return EXDEV;  // targets come normalised; nothing climbs here
    UniqueFd next;
    std::string nextPath;
    // The results go into separate variables because `dir` and `path` are still being read during
    // the call.
    if (int err = OpenDirectory(dir.Get(), path, std::string(parts[i]), next, nextPath, depth)) {
      return err;
    }
    dir = std::move(next);
    path = std::move(nextPath);
  }
  if (parts.back() == "..") return EXDEV;
  return Look(std::move(dir), std::move(path), std::string(parts.back()), followLast, out, depth);
}

int BeneathRoot::Look(UniqueFd dir, std::string dirPath, std::string name, bool follow,
                      HostSpot& out, int depth) const {
  struct stat st {};
  if (fstatat(dir.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    // A missing last name is a success with `exists` false, so the caller has the directory and
    // name for creating it. Other errors are returned.
    if (errno != ENOENT) return errno;
    out = HostSpot{std::move(dir), std::move(dirPath), std::move(name), false, {}};
    return 0;
  }
  if (S_ISLNK(st.st_mode) && follow) {
    return FollowLink(dir.Get(), dirPath, name, out, depth + 1);
  }
  out = HostSpot{std::move(dir), std::move(dirPath), std::move(name), true, st};
  return 0;
}

int BeneathRoot::FollowLink(int dirFd, const std::string& dirPath, const std::string& name,
                            HostSpot& out, int depth) const {
  // Each nested link adds 2 to depth, one on the way in here and one for the new Walk, so links
  // that point at each other end in ELOOP.
  if (depth > kMaxLinks) return ELOOP;
  char buffer[4096];
  ssize_t n = readlinkat(dirFd, name.c_str(), buffer, sizeof buffer);
  if (n < 0) return errno;
  // readlinkat does not report a cut-off target, so a completely filled buffer counts as possibly
  // cut and is refused.
  if (n == 0 || static_cast<size_t>(n) == sizeof buffer) return ENOENT;
  std::string target(buffer, static_cast<size_t>(n));
  bool absolute = target.front() == '/';
  // dirPath has no link on it, so ".." in a relative target is its real parent.
  std::string full = NormalizeHostPath(absolute ? target : JoinHost(dirPath, target));
  if (!HostPathInside(root_, full)) {
    // The root is kept as its real path; an absolute target may spell it through a link
    // (/home/user for /var/home/user). Only the spelling is taken from realpath: the walk
    // below goes through every name again.
    if (!absolute) return EXDEV;
    char* real = realpath(full.c_str(), nullptr);
    if (!real) return EXDEV;
    full = real;
    std::free(real);
    if (!HostPathInside(root_, full)) return EXDEV;
  }
  // What remains may begin with a slash, which Split ignores: root "/srv/c" and "/srv/c/a/b" leave
  // "/a/b". For the root "/" only that one character is removed.
  std::string_view rest = std::string_view(full).substr(root_ == "/" ? 1 : root_.size());
  return Walk(rest, true, out, depth + 1);
}

int BeneathRoot::OpenDirectory(int dirFd, const std::string& dirPath, const std::string& name,
                               UniqueFd& out, std::string& outPath, int depth) const {
  UniqueFd fd(openat(dirFd, name.c_str(), kPathFlags | O_DIRECTORY));
  if (fd.Valid()) {
    out = std::move(fd);
    outPath = JoinHost(dirPath, name);
    return 0;
  }
  int err = errno;
  struct stat st {};
  // A link and a plain file can both fail with ENOTDIR here, so fstatat has to tell them apart.
  // For anything but a link the first error stands.
  if ((err != ENOTDIR && err != ELOOP) ||
      fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) {
    return err;
  }
  HostSpot spot;
  if (int e = FollowLink(dirFd, dirPath, name, spot, depth + 1)) return e;
  if (!spot.exists) return ENOENT;
  if (!S_ISDIR(spot.st.st_mode)) return ENOTDIR;
  // Still opened with O_NOFOLLOW: if the name has become a link since it was looked up, the open
  // fails and the link is not followed.
  fd = UniqueFd(openat(spot.dir.Get(), spot.name.c_str(), kPathFlags | O_DIRECTORY));
  if (!fd.Valid()) return errno;
  out = std::move(fd);
  // Takes the place the link led to, not the link's own path. FollowLink relies on this when it
  // resolves ".." in a relative target against dirPath.
  outPath = spot.Path();
  return 0;
}

}  // namespace platform::dos
