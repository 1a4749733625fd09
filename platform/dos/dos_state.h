// The one object that holds the DOS services' state: the drive table, current drive and
// directories, cached listings, open searches and files, the environment block and the last
// error. Reached through State(); ResetForTests() in dos_reset.h replaces it.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_time.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/host_paths.h"
#include "platform/dos/listing.h"
#include "platform/dos/unique_fd.h"
#include "platform/dos/walk_cache.h"
#include "platform/kernel/handle_table.h"

namespace platform::dos {

// An entry's status, read ahead by the threads of a large first search.
struct PrefetchedStat {
  enum : uint8_t { kNone, kFailed, kRead } state = kNone;
  struct stat st {};
};

// One unfinished find-first search. The position lives in the caller's find_t.
struct Search {
  uint32_t id = 0;
  std::shared_ptr<Listing> listing;
  UniqueFd dirFd;  // the directory, as the search found it (O_PATH)
  std::string dirHost;
  bool atRoot = false;          // no "." and ".." at a drive's root
  bool firstOfListing = false;  // the listing was read for this search: its fresh stats serve
  std::string root;             // the drive's root, for links
  std::string label;            // the label to report first, empty for none
  DosPattern pattern;
  uint8_t attrib = 0;
  // By entry: the status read ahead for a large first search, taken once by the step that
  // reaches it (empty when nothing was read ahead).
  std::vector<PrefetchedStat> prefetched;
  bool readAhead = false;  // the first find-next has come (and read ahead, if worth it)
  // The directory's file system answered that it keeps no extended attributes: the entries on
  // its device are not asked (known from an earlier search of the same mount, or learnt here).
  bool noXattrs = false;
  // The device and inode of the entry the last step found (_dos_findfileid).
  dev_t foundDevice = 0;
  ino_t foundInode = 0;
  uint64_t foundWritten = 0;  // WrittenStamp, 0 for a folder
  // The last write time turned into DOS words, and its words: the files of a directory are
  // often written in the same second, and the local time costs a time-zone walk each.
  time_t lastWritten = -1;
  DosDateTime lastWrittenDos{};
};

enum class FileHandle : uint16_t {};

// Where a file made without a name is to be named: its directory, the host name it is to take
// there and the directory's host path (for the listings). Where the file system cannot hold a
// file without a name it has a hidden temporary name meanwhile, which goes with the record when
// the file is closed unnamed.
struct PendingName {
  DirFd dir;  // the directory a walk found (perhaps one the walk cache keeps)
  std::string name;
  std::string parentHost;
  std::string temp;
  bool taken = false;  // something held the name when the file was made

  PendingName() = default;
  PendingName(PendingName&& other) noexcept
      : dir(std::move(other.dir)),
        name(std::move(other.name)),
        parentHost(std::move(other.parentHost)),
        temp(std::exchange(other.temp, {})),
        taken(other.taken) {}
  PendingName& operator=(PendingName&& other) noexcept {
    if (this != &other) {
      Forget();
      dir = std::move(other.dir);
      name = std::move(other.name);
      parentHost = std::move(other.parentHost);
      temp = std::exchange(other.temp, {});
      taken = other.taken;
    }
    return *this;
  }
  ~PendingName() { Forget(); }
  bool Active() const { return dir.Valid(); }
  // Removes the temporary name, if any, and forgets the place.
  void Forget();
};

struct OpenFileRecord {
  UniqueFd fd;
  int access = -1;             // O_RDONLY, O_WRONLY or O_RDWR as opened; -1: ask the descriptor
  bool archiveMarked = false;  // the archive bit is set (at the first write)
  // A time set by _dos_setftime stays, as on DOS, even when writes follow before the close.
  bool timeSet = false;
  bool writtenSinceTimeSet = false;
  timespec setTime{};
  // The name the file was opened by, for copies that keep it: its host name in its directory
  // (a link's own name), its DOS name there, and whether that DOS name is an alias.
  std::string hostName;
  std::string dosName;
  bool aliased = false;
  // A file of _dos_creatunnamed until _dos_namefile names it.
  PendingName pending;
};

// The last walk of a file that is resolved again and again (see ResolveRepeatedHostFile), with
// what it depended on: the drive, the Windows directory and the state of the file's directory.
struct RepeatedPlace {
  std::string dosPath;
  std::string driveRoot;
  FolderSettings folderSettings = FolderSettings::Hidden;
  std::string windowsDir;
  HostFile file;       // its directoryFd kept open, handed out as copies
  std::string target;  // ResolveHostPath's answer
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};
};

class DosState {
 public:
  DosState();

  DriveTable drives;
  int currentDrive = 2;                                  // 0 is A:
  std::array<std::vector<std::string>, 26> currentDirs;  // DOS names below each root
  ListingCache listings;
  WalkCache walks;              // drive roots and directories walked through, open between calls
  std::deque<Search> searches;  // oldest first, at most kMaxSearches
  uint32_t nextSearchId = 1;
  HandleTable<FileHandle, OpenFileRecord> files{"DOS file"};
  std::string environment;  // "PATH=...\0windir=...\0\0"
  std::string windowsDir;
  mode_t umask = 022;
  // The mounted file systems (by device) that answered they keep no extended attributes: no
  // later search on them asks again for the attribute bits.
  std::vector<dev_t> devicesWithoutXattrs;
  UINT lastError = 0;
  std::vector<RepeatedPlace> repeatedPlaces;  // a few, most recent last

  static constexpr size_t kMaxSearches = 64;
  static constexpr size_t kMaxRepeatedPlaces = 8;
};

DosState& State();
void ResetState();

// Records the result of a call for GetLastDosError and returns it.
inline UINT SetError(UINT error) {
  State().lastError = error;
  return error;
}

}  // namespace platform::dos
