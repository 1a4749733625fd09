// ProfileStore: profile files on the host, by host path. Reads are served from a cache of
// parsed files, checked against the file's identity (device, inode, size, modification and
// change times) on every call, so a file changed by anyone else is read again. A file changed
// in the last seconds is read again each time and compared with the cached bytes, because a
// second change within the same clock tick would not show in its times. Writes replace
// the file atomically: the new contents go to a temporary file in the same directory, which is
// synced and renamed over the old one, so a failed or interrupted write leaves the old file
// whole; a temporary file left by a killed writer is removed by CleanLeftovers. Only the lines
// an edit concerns change; the rest stays byte for byte.
//
// The store never follows a symbolic link in the last component of a path: a link reads as a
// missing file, and a write replaces the link itself, never its target. Callers that allow a
// link (one that stays within a drive) pass the path of its target instead.
//
// Files larger than kMaxFileSize are refused, with one message on standard error; every other
// file is parsed once for as long as it stays unchanged, whatever its size.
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
  // With `directoryFd`, an open descriptor of the file's directory, the file is read in that
  // very directory. `isLink` is told whether a link stood in the file's place.
  std::shared_ptr<const ProfileDocument> Read(const std::string& hostPath, int directoryFd = -1,
                                              bool* isLink = nullptr);

  // One change to a file: sets a key (value given), deletes a key (no value), deletes a whole
  // section (no key), or, with `entries`, makes the section hold exactly those entries.
  struct Edit {
    std::string_view section;
    std::optional<std::string_view> key;
    std::optional<std::string_view> value;
    const ProfileDocument::Entries* entries = nullptr;
    bool Writable() const;
    bool Deletes() const { return entries == nullptr && !(key && value); }
  };

  // Applies the edit. Creates the file when it is missing and there is something to write.
  // False, with the file untouched, when the names cannot be stored, the directory is missing
  // or read-only, the file is read-only, unreadable or not a regular file, or any step of the
  // replacement fails.
  bool Write(const std::string& hostPath, const Edit& edit) {
    return Write(hostPath, hostPath, edit);
  }
  bool Write(const std::string& hostPath, std::string_view section,
             std::optional<std::string_view> key, std::optional<std::string_view> value) {
    return Write(hostPath, Edit{section, key, value});
  }
  // The edit applied to the contents of `source` (nothing when it is empty or missing),
  // written to `target`; with `source` another file, it moves that file's settings to
  // `target`. `source` itself is not changed. With `firstLine`, the new contents start with
  // that line (added when they do not). With `directoryFd`, an open descriptor of target's
  // directory, the new file is made and renamed in that directory itself, so that a link
  // swapped in for a directory on the way since it was found cannot send the write elsewhere.
  bool Write(const std::string& target, const std::string& source, const Edit& edit,
             std::string_view firstLine = {}, int directoryFd = -1);

  // Whether the file exists as a file the store would read (a regular file, not a link).
  bool Exists(const std::string& hostPath);

  // Removes the temporary files of writers that were killed, in one directory.
  static void CleanLeftovers(const std::string& directory);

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
    unsigned long long lastUse = 0;
  };
  enum class Load { kRead, kMissing, kFailed };

  Load LoadFile(const std::string& hostPath, std::shared_ptr<const ProfileDocument>& document,
                struct stat& info, int directoryFd = -1, bool* isLink = nullptr);

  bool RecentlyChanged(const struct stat& info) const;
  void Keep(const std::string& hostPath, Cached cached);

  int trustAfterSeconds_;
  std::unordered_map<std::string, Cached> cache_;
  size_t cachedBytes_ = 0;
  unsigned long long uses_ = 0;
};

// The process's store (the kernel's profile state), and its reset for tests.
ProfileStore& Profiles();
void ResetProfilesForTests();

}  // namespace platform
