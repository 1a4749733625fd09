/*
 * Keeps the DOS attribute byte of a host file in an extended attribute and merges it with what
 * stat tells. The readers differ in how they name the file, but all hand their result to
 * BitsFromValue; the writers format the byte with FormatDosAttrib and turn errno into a DOS error
 * through ResultOf. Two process-wide flags steer this: one makes the attribute appear missing, the
 * other remembers that getxattrat was refused.
 */
#include "platform/dos/attributes.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/dos/beneath.h"
#include "platform/dos/dos.h"
#include "platform/dos/paths.h"

namespace platform::dos {

namespace {

constexpr const char* kName = "user.DOSATTRIB";
bool gMissing = false;

// Takes the raw result of a getxattr call, so a missing attribute, a failed call and a value too
// long for the buffer all read as no bits. The mask drops the rest of the byte: "0x23" gives 0x22.
uint8_t BitsFromValue(const char* value, ssize_t size) {
  uint8_t bits = 0;
  if (size <= 0 || !ParseDosAttrib(std::string_view(value, static_cast<size_t>(size)), bits)) {
    return 0;
  }
  return bits & kXattrBits;
}

// getxattrat came with Linux 6.13, under the number new calls share on every architecture.
#ifndef SYS_getxattrat
#define SYS_getxattrat 464
#endif

// The argument block the kernel reads, so field order and sizes are fixed. The pointer travels as
// a 64-bit number whatever the size of a pointer here.
struct XattrArgs {
  uint64_t value;
  uint32_t size;
  uint32_t flags;
};

// Set once the kernel (or a sandbox's filter) refuses the call: the path is used from then on.
std::atomic<bool> gNoXattrAt{false};

// lgetxattr of `name` in `dirFd`, or -1 with ENOSYS where the call is not there.
ssize_t GetXattrAt(int dirFd, const char* name, char* value, size_t size) {
  if (gNoXattrAt) {
    errno = ENOSYS;
    return -1;
  }
  XattrArgs args{reinterpret_cast<uintptr_t>(value), static_cast<uint32_t>(size), 0};
  long rc = syscall(SYS_getxattrat, dirFd, name, AT_SYMLINK_NOFOLLOW, kName, &args, sizeof args);
  // Both refusals leave as ENOSYS, the one value ReadXattrBitsNoFollowAt checks before it falls
  // back to the path. Other errors, such as a missing attribute, pass unchanged and do not set the
  // flag.
  if (rc < 0 && (errno == ENOSYS || errno == EPERM)) {
    gNoXattrAt = true;
    errno = ENOSYS;
  }
  return rc;
}

// Reads errno, so it has to be applied directly to the result of the system call, before anything
// else can change errno.
unsigned ResultOf(int rc) {
  if (rc == 0) return DOSERR_NONE;
  return errno == ENOENT ? DOSERR_FILE_NOT_FOUND : DOSERR_ACCESS_DENIED;
}

}  // namespace

bool ParseDosAttrib(std::string_view value, uint8_t& bits) {
  while (!value.empty() && value.back() == '\0') value.remove_suffix(1);
  // Ten characters are "0x" and eight hex digits, so the number built below fits 32 bits. Trailing
  // zero bytes are already gone and do not count.
  if (value.size() < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X') ||
      value.size() > 10) {
    return false;
  }
  unsigned v = 0;
  for (char c : value.substr(2)) {
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return false;
    v = v * 16 + static_cast<unsigned>(d);
  }
  // Higher digits are accepted but dropped: "0x1234" gives 0x34.
  bits = static_cast<uint8_t>(v & 0xFF);
  return true;
}

std::string FormatDosAttrib(uint8_t attributes) {
  char text[8];
  int n = std::snprintf(text, sizeof text, "0x%x", attributes);
  // snprintf does not count the terminating zero, so one is added to store it too: "0x22" becomes
  // five bytes.
  return std::string(text, static_cast<size_t>(n) + 1);
}

uint8_t ReadXattrBits(const std::string& path) {
  if (gMissing) return 0;
  char value[64];
  return BitsFromValue(value, getxattr(path.c_str(), kName, value, sizeof value));
}

// fgetxattr needs a descriptor opened without O_PATH; on an O_PATH one it fails and the bits read
// as 0.
uint8_t ReadXattrBits(int fd) {
  if (gMissing) return 0;
  char value[64];
  return BitsFromValue(value, fgetxattr(fd, kName, value, sizeof value));
}

uint8_t ReadXattrBitsNoFollow(const std::string& path) {
  if (gMissing) return 0;
  char value[64];
  return BitsFromValue(value, lgetxattr(path.c_str(), kName, value, sizeof value));
}

uint8_t ReadXattrBitsNoFollow(const std::string& path, bool& unsupported) {
  if (gMissing) return 0;
  char value[64];
  ssize_t size = lgetxattr(path.c_str(), kName, value, sizeof value);
  // The flag is set but never cleared, so the caller starts it as false and can pass the same one
  // for a whole listing.
  if (size < 0 && errno == ENOTSUP) unsupported = true;
  return BitsFromValue(value, size);
}

uint8_t ReadXattrBitsNoFollowAt(int dirFd, const std::string& name, const std::string& dirHost,
                                bool& unsupported) {
  if (gMissing) return 0;
  char value[64];
  ssize_t size = GetXattrAt(dirFd, name.c_str(), value, sizeof value);
  if (size < 0 && errno == ENOSYS) {
    size = lgetxattr(JoinHost(dirHost, name).c_str(), kName, value, sizeof value);
  }
  if (size < 0 && errno == ENOTSUP) unsupported = true;
  return BitsFromValue(value, size);
}

uint8_t ReadXattrBitsAt(int dirFd, const std::string& name) {
  if (gMissing) return 0;
  char value[64];
  // lgetxattr takes no directory descriptor, so the name is reached through /proc. The link under
  // /proc is followed because it is not the last name; a link at `name` itself is not.
  return BitsFromValue(value, lgetxattr(PathAt(dirFd, name).c_str(), kName, value, sizeof value));
}

unsigned WriteXattrAttributesAt(int dirFd, const std::string& name, uint8_t attributes) {
  if (gMissing) return DOSERR_ACCESS_DENIED;
  std::string v = FormatDosAttrib(attributes);
  // Flags of 0 create the attribute or replace an existing one.
  return ResultOf(lsetxattr(PathAt(dirFd, name).c_str(), kName, v.data(), v.size(), 0));
}

unsigned WriteXattrAttributes(const std::string& path, uint8_t attributes) {
  if (gMissing) return DOSERR_ACCESS_DENIED;
  std::string v = FormatDosAttrib(attributes);
  return ResultOf(setxattr(path.c_str(), kName, v.data(), v.size(), 0));
}

unsigned WriteXattrAttributes(int fd, uint8_t attributes) {
  if (gMissing) return DOSERR_ACCESS_DENIED;
  std::string v = FormatDosAttrib(attributes);
  return ResultOf(fsetxattr(fd, kName, v.data(), v.size(), 0));
}

// Directory and read-only come from the mode alone, whatever was stored. A file ".rc" without
// owner write permission and with archive stored gives 0x20 | 0x01 | 0x02 = 0x23.
uint8_t DosAttributes(const struct stat& st, uint8_t xattrBits, std::string_view hostName) {
  uint8_t a = xattrBits & kXattrBits;
  if (S_ISDIR(st.st_mode)) a |= _A_SUBDIR;
  if (!(st.st_mode & S_IWUSR)) a |= _A_RDONLY;
  if (!hostName.empty() && hostName.front() == '.') a |= _A_HIDDEN;
  return a;
}

void SetExtendedAttributesMissingForTests(bool missing) {
  gMissing = missing;
}

}  // namespace platform::dos
