// Reading and replacing host files.
#include "platform/shellapi/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform::shell {
namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool ReadHostFile(const std::string& path, size_t cap, std::vector<uint8_t>& out) {
  out.clear();
  // The path is resolved already; a link in its place is one the drive does not show.
  Fd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW));
  if (fd.get() < 0) return false;
  return ReadMoreOfFile(fd.get(), cap, out);
}

bool ReadMoreOfFile(int fd, size_t cap, std::vector<uint8_t>& out, const struct stat* known) {
  struct stat info;
  if (known != nullptr) {
    info = *known;
  } else if (fstat(fd, &info) != 0) {
    return false;
  }
  if (!S_ISREG(info.st_mode)) return false;
  size_t size = static_cast<uint64_t>(info.st_size) < cap ? static_cast<size_t>(info.st_size) : cap;
  size_t got = out.size();
  if (size <= got) return true;
  out.resize(size);
  while (got < size) {
    ssize_t n = read(fd, out.data() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;  // the file shrank while it was read
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return true;
}

bool ReplaceHostFile(const std::string& path, std::string_view contents) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
  std::string temp = path + ".tmp" + std::to_string(getpid());
  int created = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (created < 0 && errno == EEXIST && unlink(temp.c_str()) == 0) {
    // A temporary file left by a crash of a process with this same id: take its place.
    created = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  }
  if (created < 0) return false;
  Fd fd(created);
  // Keep the old file's permissions when there is one.
  struct stat old;
  if (stat(path.c_str(), &old) == 0) fchmod(fd.get(), old.st_mode & 07777);
  bool ok = WriteAll(fd.get(), contents) && fsync(fd.get()) == 0;
  ok = close(fd.release()) == 0 && ok;
  if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  Fd dirFd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() >= 0) fsync(dirFd.get());
  return true;
}

}  // namespace platform::shell
