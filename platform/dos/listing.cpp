#include "platform/dos/listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/dos/drive_table.h"
#include "platform/dos/scan_threads.h"
#include "platform/dos/settings_names.h"
#include "platform/dos/unique_fd.h"

namespace platform::dos {

namespace {

int64_t Nanos(const timespec& t) {
  return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether the directory's status is still the one a listing was read or last kept at.
bool SameDirectory(const struct stat& st, const Listing& listing) {
  return st.st_dev == listing.device && st.st_ino == listing.inode &&
         SameTime(st.st_mtim, listing.mtime) && SameTime(st.st_ctim, listing.ctime);
}

// The later of the directory's two times: a change of either in the tick of a reading would
// leave it as it was.
const timespec& LastChange(const Listing& listing) {
  return Nanos(listing.ctime) > Nanos(listing.mtime) ? listing.ctime : listing.mtime;
}

// The clock the kernel stamps changes with: its last tick, never ahead of a stamp given later.
timespec StampClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

// Whether the file system stamps a directory's changes with the kernel's clock to the
// nanosecond, so that every change made after a moment bears a time not before it.
bool StampsFineTimes(int dirFd) {
  struct statfs fs {};
  if (fstatfs(dirFd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC: return true;
    default: return false;
  }
}

// Whether a listing can be trusted while the directory's time stays as it was. Where the file
// system stamps fine times, a change after the reading began bears a time at or after the
// stamp clock's reading then, so a directory time before that one settles it at once. Other
// file systems round their times: those with whole-second times (the nanoseconds are 0) need
// two seconds, the others a few milliseconds.
bool Settled(const Listing& listing) {
  const timespec& changed = LastChange(listing);
  if (changed.tv_nsec == 0) {
    return Nanos(listing.readAt) - Nanos(changed) >= 2000000000;
  }
  if (listing.fineTimes) return Nanos(changed) < Nanos(listing.readAt);
  return Nanos(listing.readAt) - Nanos(changed) >= 50000000;
}

// Birth times of this many names that meet on aliases are read with a few threads.
constexpr size_t kAgesInThreadsFrom = 512;
constexpr size_t kAgeChunk = 256;

struct RawEntry {
  std::string name;
  unsigned char type;
};

}  // namespace

bool ListingEntry::VisibleIn(std::string_view root) const {
  if (dosName.empty()) return false;
  if (type != EntryType::Link) return true;
  return !linkTarget.empty() && HostPathInside(root, linkTarget);
}

ListingEntry* Listing::FindDos(const std::string& upperName) {
  auto it = byDosName.find(upperName);
  return it == byDosName.end() ? nullptr : &entries[it->second];
}

ListingEntry* Listing::FindHost(std::string_view hostName) {
  auto end = entries.begin() + static_cast<std::ptrdiff_t>(sortedCount);
  auto it =
      std::lower_bound(entries.begin(), end, hostName,
                       [](const ListingEntry& e, std::string_view n) { return e.hostName < n; });
  if (it != end && it->hostName == hostName && !it->removed) return &*it;
  for (auto tail = end; tail != entries.end(); ++tail) {
    if (tail->hostName == hostName && !tail->removed) return &*tail;
  }
  return nullptr;
}

namespace {

EntryType TypeOf(unsigned char type) {
  return type == DT_DIR ? EntryType::Directory : type == DT_LNK ? EntryType::Link : EntryType::File;
}

// Calls visit(name, type) for each file, directory and link of the open directory, in the
// order the host gives them, while visit returns true. 0 or errno.
template <typename Visit>
int ForEachHostEntry(int dirFd, Visit&& visit) {
  int dupFd = dup(dirFd);
  if (dupFd < 0) return errno;
  DIR* d = fdopendir(dupFd);
  if (!d) {
    int err = errno;
    close(dupFd);
    return err;
  }
  while (dirent* e = readdir(d)) {
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    if (n[0] == '.' && IsHiddenSettingsName(n)) continue;  // the profile calls' own
    unsigned char type = e->d_type;
    if (type != DT_REG && type != DT_DIR && type != DT_LNK) {
      if (type != DT_UNKNOWN) continue;  // devices, pipes, sockets: never shown
      struct stat est {};
      if (fstatat(dirFd, n, &est, AT_SYMLINK_NOFOLLOW) != 0) continue;
      type = S_ISREG(est.st_mode)   ? DT_REG
             : S_ISDIR(est.st_mode) ? DT_DIR
             : S_ISLNK(est.st_mode) ? DT_LNK
                                    : DT_UNKNOWN;
      if (type == DT_UNKNOWN) continue;
    }
    if (!visit(n, type)) break;
  }
  closedir(d);
  return 0;
}

// Whether the directory, unchanged in time, still holds exactly the names and kinds of a
// listing read too soon after a change to be trusted by its time alone. The listing then is
// what a new reading would give and counts as read now; the attributes it remembered are
// dropped as a new reading would drop them. Listings with links are always read anew, since
// their targets are resolved at reading.
bool StillCurrent(Listing& listing, int dirFd) {
  if (listing.keptUpToDate || listing.sortedCount != listing.entries.size() ||
      listing.hostOrder.size() != listing.entries.size()) {
    return false;
  }
  UniqueFd fd(openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) return false;
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0 || !SameDirectory(st, listing)) return false;
  timespec readAt = StampClock();
  size_t seen = 0;
  bool same = true;
  int err = ForEachHostEntry(fd.Get(), [&](const char* name, unsigned char type) {
    if (seen == listing.hostOrder.size()) return same = false;
    const ListingEntry& e = listing.entries[listing.hostOrder[seen++]];
    same = e.type == TypeOf(type) && e.type != EntryType::Link && e.hostName == name;
    return same;
  });
  if (err != 0 || !same || seen != listing.hostOrder.size()) return false;
  for (ListingEntry& e : listing.entries) e.attrKnown = false;
  listing.readAt = readAt;
  return true;
}

}  // namespace

int ReadListing(const std::string& dir, int dirFd, Listing& out, const AliasMemory* memory) {
  UniqueFd fd(openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) return errno;
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0) return errno;
  out.fineTimes = StampsFineTimes(fd.Get());
  out.readAt = StampClock();
  std::vector<RawEntry> raw;
  if (int err = ForEachHostEntry(fd.Get(), [&](const char* name, unsigned char type) {
        raw.push_back({name, type});
        return true;
      })) {
    return err;
  }
  // Names in a directory are distinct, so the order of the indices is the names' byte order.
  std::vector<uint32_t> order(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) order[i] = static_cast<uint32_t>(i);
  std::sort(order.begin(), order.end(),
            [&raw](uint32_t a, uint32_t b) { return raw[a].name < raw[b].name; });

  std::vector<std::string_view> names;
  names.reserve(raw.size());
  for (uint32_t i : order) names.push_back(raw[i].name);
  AliasHints hints;
  if (memory && memory->device == st.st_dev && memory->inode == st.st_ino) {
    hints.previous = &memory->aliases;
  }
  // Birth time where the file system keeps it: the older of two files that meet on an alias
  // is the one that had it.
  out.freshStats.clear();
  // What was stat'ed is kept for the first search; the age is INT64_MAX where unknown.
  auto statAge = [&](uint32_t i, struct stat& st) -> int64_t {
    struct statx sx {};
    if (statx(fd.Get(), raw[order[i]].name.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC,
              STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
      st.st_nlink = 0;
      return INT64_MAX;
    }
    st.st_dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    st.st_mode = sx.stx_mode;
    st.st_size = static_cast<off_t>(sx.stx_size);
    st.st_nlink = sx.stx_nlink;
    st.st_ino = sx.stx_ino;
    st.st_mtim = {sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec};
    st.st_ctim = {sx.stx_ctime.tv_sec, sx.stx_ctime.tv_nsec};
    st.st_atim = {sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec};
    if (!(sx.stx_mask & STATX_BTIME)) return INT64_MAX;
    return int64_t{sx.stx_btime.tv_sec} * 1000000000 + sx.stx_btime.tv_nsec;
  };
  hints.age = [&](uint32_t i) -> int64_t {
    struct stat st {};
    int64_t age = statAge(i, st);
    if (st.st_nlink != 0) out.freshStats[i] = st;
    return age;
  };
  hints.ages = [&](const std::vector<uint32_t>& positions, int64_t* ages) {
    std::vector<struct stat> stats(positions.size());
    auto run = [&](size_t begin, size_t end) {
      for (size_t k = begin; k < end; ++k) ages[k] = statAge(positions[k], stats[k]);
    };
    if (ScanThreadsOn() && positions.size() >= kAgesInThreadsFrom) {
      ForEachChunk(positions.size(), kAgeChunk, run);
    } else {
      run(0, positions.size());
    }
    for (size_t k = 0; k < positions.size(); ++k) {
      if (stats[k].st_nlink != 0) out.freshStats[positions[k]] = stats[k];
    }
  };
  std::vector<uint32_t> aliased;
  hints.aliased = &aliased;
  std::vector<std::string> dosNames =
      AssignDosNames(names, &out.byDosName, &out.anyCollided, &hints);

  out.dir = dir;
  out.device = st.st_dev;
  out.inode = st.st_ino;
  out.mtime = st.st_mtim;
  out.ctime = st.st_ctim;
  out.entries.clear();
  out.entries.resize(raw.size());
  out.hostOrder.assign(raw.size(), 0);
  out.sortedCount = raw.size();
  for (size_t i = 0; i < raw.size(); ++i) {
    ListingEntry& e = out.entries[i];
    RawEntry& r = raw[order[i]];
    out.hostOrder[order[i]] = static_cast<uint32_t>(i);
    e.hostName = std::move(r.name);
    e.dosName = std::move(dosNames[i]);
    if (!e.dosName.empty()) e.fcb = ToFcb(e.dosName);
    e.type = TypeOf(r.type);
    if (e.type == EntryType::Link) {
      std::string full = dir == "/" ? "/" + e.hostName : dir + "/" + e.hostName;
      if (char* real = realpath(full.c_str(), nullptr)) {
        struct stat target {};
        if (stat(real, &target) == 0 && (S_ISREG(target.st_mode) || S_ISDIR(target.st_mode))) {
          e.linkTarget = real;
          e.targetIsDirectory = S_ISDIR(target.st_mode);
        }
        std::free(real);
      }
    }
  }
  for (uint32_t i : aliased) out.entries[i].aliased = true;
  return 0;
}

int ListingCache::Get(const std::string& dir, std::shared_ptr<Listing>& out) {
  UniqueFd fd(open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) return errno;
  return Get(dir, fd.Get(), out);
}

int ListingCache::Get(const std::string& dir, int dirFd, std::shared_ptr<Listing>& out, bool* read,
                      struct stat* seen) {
  if (read) *read = false;
  if (seen) seen->st_ino = 0;
  auto found = byDir_.find(dir);
  if (found != byDir_.end()) {
    std::shared_ptr<Listing> cached = *found->second;
    struct stat st {};
    if (fstat(dirFd, &st) == 0 && SameDirectory(st, *cached) &&
        (cached->keptUpToDate || Settled(*cached) || StillCurrent(*cached, dirFd))) {
      lru_.splice(lru_.begin(), lru_, found->second);
      out = std::move(cached);
      if (seen) *seen = st;
      return 0;
    }
    Forget(dir);
  }
  auto fresh = std::make_shared<Listing>();
  auto memory = memories_.find(dir);
  int err = ReadListing(dir, dirFd, *fresh, memory == memories_.end() ? nullptr : &memory->second);
  if (memory != memories_.end()) memories_.erase(memory);
  if (err) return err;
  if (read) *read = true;
  entries_ += fresh->entries.size();
  lru_.push_front(fresh);
  byDir_[dir] = lru_.begin();
  Evict();
  out = std::move(fresh);
  return 0;
}

Listing* ListingCache::Adopt(const std::string& dir) {
  auto found = byDir_.find(dir);
  if (found == byDir_.end()) return nullptr;
  Listing* listing = found->second->get();
  struct stat st {};
  // Whole-second times could hide a change made by someone else in the same second.
  if (stat(dir.c_str(), &st) != 0 || st.st_dev != listing->device || st.st_ino != listing->inode ||
      st.st_mtim.tv_nsec == 0 || listing->mtime.tv_nsec == 0) {
    Forget(dir);
    return nullptr;
  }
  listing->mtime = st.st_mtim;
  listing->ctime = st.st_ctim;
  listing->keptUpToDate = true;
  return listing;
}

void ListingCache::Added(const std::string& dir, const std::string& hostName, bool isDirectory) {
  Listing* listing = Adopt(dir);
  if (!listing) return;
  std::string dosName;
  if (listing->FindHost(hostName) || !DirectDosName(hostName, dosName) ||
      listing->byDosName.count(dosName)) {
    Forget(dir);
    return;
  }
  ListingEntry e;
  e.hostName = hostName;
  e.dosName = dosName;
  e.fcb = ToFcb(dosName);
  e.type = isDirectory ? EntryType::Directory : EntryType::File;
  listing->byDosName.emplace(dosName, static_cast<uint32_t>(listing->entries.size()));
  listing->entries.push_back(std::move(e));
  ++entries_;
}

void ListingCache::Removed(const std::string& dir, const std::string& hostName) {
  auto found = byDir_.find(dir);
  if (found == byDir_.end()) return;
  Listing* listing = found->second->get();
  ListingEntry* e = listing->FindHost(hostName);
  std::string direct;
  bool ownName = e && DirectDosName(hostName, direct) && direct == e->dosName;
  // Another spelling of the same name (holding an alias) would take a freed own name.
  if (!e || (ownName && listing->anyCollided) || !Adopt(dir)) {
    Forget(dir);
    return;
  }
  // The entry stays as a hole without a DOS name, so positions of open searches hold.
  listing->byDosName.erase(e->dosName);
  e->dosName.clear();
  e->removed = true;
}

void ListingCache::Remember(const Listing& listing) {
  if (memories_.size() >= kMaxMemories) memories_.clear();
  AliasMemory memory;
  memory.device = listing.device;
  memory.inode = listing.inode;
  for (const ListingEntry& e : listing.entries) {
    if (e.aliased && !e.dosName.empty()) memory.aliases.emplace(e.hostName, e.dosName);
  }
  if (memory.aliases.empty()) return;
  memories_[listing.dir] = std::move(memory);
}

void ListingCache::Forget(const std::string& dir) {
  auto found = byDir_.find(dir);
  if (found == byDir_.end()) return;
  Remember(**found->second);
  entries_ -= (*found->second)->entries.size();
  lru_.erase(found->second);
  byDir_.erase(found);
}

void ListingCache::Clear() {
  for (const auto& listing : lru_) Remember(*listing);
  lru_.clear();
  byDir_.clear();
  entries_ = 0;
}

void ListingCache::Evict() {
  while (lru_.size() > 1 && (lru_.size() > kMaxListings || entries_ > kMaxEntries)) {
    Remember(*lru_.back());
    entries_ -= lru_.back()->entries.size();
    byDir_.erase(lru_.back()->dir);
    lru_.pop_back();
  }
}

}  // namespace platform::dos
