// One directory as DOS sees it: every host entry with its DOS name (own name or alias), read
// once and kept while the directory stays unchanged.
//
// Aliases are computed for the whole listing at once (names that meet on one alias are
// settled there) and cached by the directory's host path, checked against its device, inode,
// modification time and change time on every use (a change of the directory's own mode or
// owner, which can make it unreadable, moves only the change time). A listing read within the same
// tick of the file system's clock as the directory's last change is not trusted again (a second
// change in that tick would leave the time as it was); the next use reads the names anew, and keeps
// the listing when they are exactly the ones it holds, since its aliases follow from them. Where
// the file system rounds its times, "the same tick" is a margin of milliseconds or seconds.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/dos_names.h"

namespace platform::dos {

enum class EntryType : uint8_t { File, Directory, Link };

struct ListingEntry {
  std::string hostName;
  std::string dosName;  // empty: no DOS name could be given
  FcbName fcb{};
  EntryType type = EntryType::File;
  bool targetIsDirectory = false;  // for links
  std::string linkTarget;          // for links: the target's real path, empty when dangling
  bool removed = false;            // deleted by our own call since the listing was read
  bool aliased = false;            // dosName is an alias, not the host name's own

  // The hidden, system and archive bits last read, valid while the inode's change time stays.
  timespec attrCtime{};
  uint8_t attrBits = 0;
  bool attrKnown = false;

  bool IsDirectory() const {
    return type == EntryType::Directory || (type == EntryType::Link && targetIsDirectory);
  }
  // Whether DOS may see this entry on a drive rooted at `root`.
  bool VisibleIn(std::string_view root) const;
};

struct Listing {
  std::string dir;                    // host path
  std::vector<ListingEntry> entries;  // in byte order of the host names, then those we added
  size_t sortedCount = 0;             // entries [0, sortedCount) are in byte order
  std::unordered_map<std::string, uint32_t> byDosName;
  // hostOrder[k]: the entry the host gave k-th, for telling whether a new reading finds the
  // same names.
  std::vector<uint32_t> hostOrder;
  bool anyCollided = false;  // some name lost its own DOS name to another spelling

  dev_t device = 0;
  ino_t inode = 0;
  timespec mtime{};
  timespec ctime{};
  timespec readAt{};          // by the clock the kernel stamps changes with
  bool fineTimes = false;     // the file system stamps changes to the nanosecond
  bool keptUpToDate = false;  // changed in place by our own calls since it was read
  // What was stat'ed of some entries (names that met on an alias) while the listing was read,
  // by position: the first search of the listing takes them instead of asking again.
  std::unordered_map<uint32_t, struct stat> freshStats;

  ListingEntry* FindDos(const std::string& upperName);
  ListingEntry* FindHost(std::string_view hostName);
};

// The aliases of a directory's last reading (host name -> alias), so that a new reading gives
// every name that is still there the alias it had.
struct AliasMemory {
  dev_t device = 0;
  ino_t inode = 0;
  std::unordered_map<std::string, std::string> aliases;
};

class ListingCache {
 public:
  // 0, or the errno of reading the directory. `dirFd` is a descriptor of the directory (an
  // O_PATH one will do) that the listing is checked against and read from; without it the
  // directory is opened by its path.
  // `read` (when given) tells whether the listing was read by this call. `seen` (when given)
  // gets the directory's status that a kept listing was checked against, or an inode of 0
  // when the listing was read afresh.
  int Get(const std::string& dir, int dirFd, std::shared_ptr<Listing>& out, bool* read = nullptr,
          struct stat* seen = nullptr);
  int Get(const std::string& dir, std::shared_ptr<Listing>& out);
  // Our own changes. A listing that was current is changed in place, so that making or
  // deleting many files in one directory does not read it again for each; where the result
  // could differ from a fresh reading (a freed name another spelling would take, a file system
  // with coarse times), the listing is dropped instead. Aliases of the other names stay as
  // they were until the directory is read again.
  void Added(const std::string& dir, const std::string& hostName, bool isDirectory);
  void Removed(const std::string& dir, const std::string& hostName);
  void Forget(const std::string& dir);
  void Clear();

 private:
  static constexpr size_t kMaxListings = 64;
  static constexpr size_t kMaxEntries = 400000;

  void Evict();
  void Remember(const Listing& listing);
  // The cached listing of `dir` with its time moved to the directory's new time, or nullptr
  // (and forgotten) when it cannot be kept.
  Listing* Adopt(const std::string& dir);

  std::list<std::shared_ptr<Listing>> lru_;  // most recent first
  std::unordered_map<std::string, std::list<std::shared_ptr<Listing>>::iterator> byDir_;
  size_t entries_ = 0;
  static constexpr size_t kMaxMemories = 256;
  std::unordered_map<std::string, AliasMemory> memories_;  // by host path
};

// Reads a directory, given by a descriptor (an O_PATH one will do) and its host path: 0 or errno.
// `memory`, when it is of the same directory, keeps the aliases its names had.
int ReadListing(const std::string& dir, int dirFd, Listing& out,
                const AliasMemory* memory = nullptr);

}  // namespace platform::dos
