// ProfileStore: profile files on the host, by host path. Reads are served from a cache of
// parsed files, checked against the file's identity (device, inode, size, modification and
// change times) on every call, so a file changed by anyone else is read again. A file changed
// in the last seconds is read again each time and compared with the cached bytes, because a
// second change within the same clock tick would not show in its times. Writes replace
// the file atomically: the new contents go to a temporary file in the same directory, which is
// synced and renamed over the old one, so a failed or interrupted write leaves the old file
// whole. Only the lines an edit concerns change; the rest stays byte for byte.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/kernel/profile_document.h"

namespace platform {

class ProfileStore {
 public:
  // Larger files are not profiles: reads give the defaults and writes fail, so nothing is lost.
  static constexpr size_t kMaxFileSize = 64u << 20;

  // A cached file's identity is trusted once its last change is this many seconds old.
  explicit ProfileStore(int trustAfterSeconds = 2) : trustAfterSeconds_(trustAfterSeconds) {}

  // The parsed file; an empty document when it is missing, unreadable or not a regular file.
  std::shared_ptr<const ProfileDocument> Read(const std::string& hostPath);

  // Sets a key (value given), deletes a key (no value) or a whole section (no key). Creates the
  // file when it is missing and there is something to write. False, with the file untouched,
  // when the names cannot be stored, the directory is missing or read-only, the file is
  // read-only, unreadable or not a regular file, or any step of the replacement fails.
  bool Write(const std::string& hostPath, std::string_view section,
             std::optional<std::string_view> key, std::optional<std::string_view> value);

  // Drops every cached file.
  void Forget() { cache_.clear(); }

 private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    struct timespec changed {};
    bool operator==(const Identity& o) const;
  };
  struct Cached {
    Identity identity;
    std::shared_ptr<const ProfileDocument> document;
  };
  enum class Load { kRead, kMissing, kFailed };

  Load LoadFile(const std::string& hostPath, std::shared_ptr<const ProfileDocument>& document,
                struct stat& info);

  bool RecentlyChanged(const struct stat& info) const;

  int trustAfterSeconds_;
  std::unordered_map<std::string, Cached> cache_;
};

// The process's store (the kernel's profile state), and its reset for tests.
ProfileStore& Profiles();
void ResetProfilesForTests();

}  // namespace platform
