// Find first and find next. A search keeps the directory's listing (the DOS names with their
// aliases, computed once per directory) and an open descriptor of the directory, so each
// entry costs one stat and, when the entry's change time moved, one read of its attribute.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/dos/attributes.h"
#include "platform/dos/beneath.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_reset.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/dos_time.h"
#include "platform/dos/paths.h"
#include "platform/dos/scan_threads.h"

using platform::dos::DosState;
using platform::dos::PrefetchedStat;
using platform::dos::Search;
using platform::dos::SetError;
using platform::dos::State;

namespace {

// The search position, as kept in find_t.reserved: id, next position, and a check word.
constexpr uint32_t kCheck = 0x4B444F53;
enum : uint32_t { kPosLabel = 0, kPosDot = 1, kPosDotDot = 2, kPosEntries = 3 };

void Store(find_t* f, uint32_t id, uint32_t position) {
  uint32_t words[3] = {id, position, id ^ kCheck};
  std::memset(f->reserved, 0, sizeof f->reserved);
  std::memcpy(f->reserved, words, sizeof words);
}

Search* Lookup(const find_t* f, uint32_t& position) {
  uint32_t words[3];
  std::memcpy(words, f->reserved, sizeof words);
  if ((words[0] ^ kCheck) != words[2] || words[0] == 0) return nullptr;
  position = words[1];
  for (Search& s : State().searches) {
    if (s.id == words[0]) return &s;
  }
  return nullptr;
}

void Forget(uint32_t id) {
  auto& searches = State().searches;
  searches.erase(std::remove_if(searches.begin(), searches.end(),
                                [id](const Search& s) { return s.id == id; }),
                 searches.end());
}

void Fill(Search& s, find_t* f, const std::string& name, uint8_t attrib, const struct stat* st) {
  f->attrib = static_cast<char>(attrib);
  if (st) {
    if (st->st_mtim.tv_sec != s.lastWritten || s.lastWritten == -1) {
      s.lastWrittenDos = platform::dos::ToDosDateTime(st->st_mtim.tv_sec);
      s.lastWritten = st->st_mtim.tv_sec;
    }
    platform::dos::DosDateTime dt = s.lastWrittenDos;
    f->wr_date = dt.date;
    f->wr_time = dt.time;
    uint64_t size = S_ISDIR(st->st_mode) ? 0 : static_cast<uint64_t>(st->st_size);
    f->size = static_cast<DWORD>(size > 0xFFFFFFFFu ? 0xFFFFFFFFu : size);
  } else {
    f->wr_date = 0x21;
    f->wr_time = 0;
    f->size = 0;
  }
  std::memset(f->name, 0, sizeof f->name);
  std::memcpy(f->name, name.data(), std::min(name.size(), sizeof f->name - 1));
}

// The identity of the entry a step found, for _dos_findfileid.
void Remember(Search& s, const struct stat& st) {
  s.foundDevice = st.st_dev;
  s.foundInode = st.st_ino;
  s.foundWritten = S_ISDIR(st.st_mode) ? 0 : platform::dos::WrittenStamp(st);
}

// Whether an entry with these attributes is found with the mask: directories, hidden and
// system entries only when the mask asks for them.
bool MaskAllows(uint8_t attrib, uint8_t mask) {
  return (attrib & (_A_SUBDIR | _A_HIDDEN | _A_SYSTEM) & ~mask) == 0;
}

// Remembers for the rest of the run that the file system on `device` keeps no attribute bits.
void NoteNoXattrs(dev_t device) {
  std::vector<dev_t>& known = State().devicesWithoutXattrs;
  if (std::find(known.begin(), known.end(), device) == known.end()) known.push_back(device);
}

bool KnownWithoutXattrs(dev_t device) {
  const std::vector<dev_t>& known = State().devicesWithoutXattrs;
  return std::find(known.begin(), known.end(), device) != known.end();
}

// A search of a directory with this many entries still to go reads their status and attribute
// bits with a few threads at its first find-next: on a large directory those two system calls per
// entry are most of the time a window waits for, and they are independent of each other. The
// caller sees the same entries in the same order, one thread calling as before.
constexpr size_t kParallelFrom = 512;
constexpr size_t kPrefetchChunk = 256;

// Reads ahead the entries from `from` on.
void Prefetch(Search& s, size_t from) {
  std::vector<platform::dos::ListingEntry>& entries = s.listing->entries;
  const size_t n = entries.size();
  if (!platform::dos::ScanThreadsOn() || n < from + kParallelFrom) return;
  const bool dirs = (s.attrib & _A_SUBDIR) != 0;
  s.prefetched.assign(n, PrefetchedStat{});
  std::atomic<bool> noXattrs{s.noXattrs};
  // Each chunk writes only its own entries; the listing's other fields and the stats taken
  // while it was read are only looked at.
  platform::dos::ForEachChunk(n - from, kPrefetchChunk, [&](size_t begin, size_t end) {
    for (size_t i = from + begin; i < from + end; ++i) {
      platform::dos::ListingEntry& e = entries[i];
      if (e.dosName.empty() || !platform::dos::Matches(s.pattern, e.fcb)) continue;
      if (!dirs && e.IsDirectory()) continue;
      // Entries stat'ed while the listing was read keep that status; their bits are read here.
      const struct stat* st = nullptr;
      if (s.firstOfListing) {
        auto fresh = s.listing->freshStats.find(static_cast<uint32_t>(i));
        if (fresh != s.listing->freshStats.end()) st = &fresh->second;
      }
      if (st == nullptr) {
        PrefetchedStat& p = s.prefetched[i];
        if (fstatat(s.dirFd.Get(), e.hostName.c_str(), &p.st, AT_SYMLINK_NOFOLLOW) != 0) {
          p.state = PrefetchedStat::kFailed;
          continue;
        }
        p.state = PrefetchedStat::kRead;
        st = &p.st;
      }
      if (!S_ISREG(st->st_mode) && !S_ISDIR(st->st_mode)) continue;  // links: by the step
      if (!e.attrKnown || e.attrCtime.tv_sec != st->st_ctim.tv_sec ||
          e.attrCtime.tv_nsec != st->st_ctim.tv_nsec) {
        const bool onDirDevice = st->st_dev == s.listing->device;
        bool unsupported = false;
        e.attrBits = onDirDevice && noXattrs
                         ? 0
                         : platform::dos::ReadXattrBitsNoFollowAt(s.dirFd.Get(), e.hostName,
                                                                  s.dirHost, unsupported);
        if (unsupported && onDirDevice) noXattrs = true;
        e.attrCtime = st->st_ctim;
        e.attrKnown = true;
      }
    }
  });
  s.noXattrs = noXattrs;
  if (s.noXattrs) NoteNoXattrs(s.listing->device);
}

// Finds the next entry from `position` on; 0 or 18.
UINT Step(Search& s, uint32_t position, find_t* f) {
  bool labelOnly = s.attrib == _A_VOLID;
  if (position == kPosLabel) {
    position = kPosDot;
    if ((s.attrib & _A_VOLID) && !s.label.empty() &&
        platform::dos::Matches(s.pattern, platform::dos::ToFcb(s.label))) {
      struct stat st {};
      bool dated = fstat(s.dirFd.Get(), &st) == 0;
      Fill(s, f, s.label, _A_VOLID, dated ? &st : nullptr);
      if (dated) f->size = 0;
      Store(f, s.id, position);
      return DOSERR_NONE;
    }
  }
  if (labelOnly) return DOSERR_NO_MORE_FILES;
  bool dirs = (s.attrib & _A_SUBDIR) != 0;
  for (; position < kPosEntries; ++position) {
    const char* name = position == kPosDot ? "." : "..";
    if (s.atRoot || !dirs || !platform::dos::Matches(s.pattern, platform::dos::ToFcb(name))) {
      continue;
    }
    struct stat st {};
    if (fstatat(s.dirFd.Get(), position == kPosDot ? "." : "..", &st, 0) != 0) continue;
    Fill(s, f, name, _A_SUBDIR, &st);
    Remember(s, st);
    Store(f, s.id, position + 1);
    return DOSERR_NONE;
  }
  std::vector<platform::dos::ListingEntry>& entries = s.listing->entries;
  for (size_t i = position - kPosEntries; i < entries.size(); ++i) {
    platform::dos::ListingEntry& e = entries[i];
    if (e.dosName.empty() || !platform::dos::Matches(s.pattern, e.fcb)) continue;
    if (!dirs && e.IsDirectory()) continue;  // before any system call
    struct stat st {};
    auto fresh = s.firstOfListing ? s.listing->freshStats.find(static_cast<uint32_t>(i))
                                  : s.listing->freshStats.end();
    PrefetchedStat* ahead = i < s.prefetched.size() ? &s.prefetched[i] : nullptr;
    if (fresh != s.listing->freshStats.end()) {
      st = fresh->second;  // stat'ed a moment ago, while the listing was read for this search
      s.listing->freshStats.erase(fresh);
    } else if (ahead != nullptr && ahead->state != PrefetchedStat::kNone) {
      bool read = ahead->state == PrefetchedStat::kRead;  // read ahead by this search
      st = ahead->st;
      ahead->state = PrefetchedStat::kNone;
      if (!read) continue;
    } else if (fstatat(s.dirFd.Get(), e.hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      continue;
    }
    // A link shows what it leads to now, and only while that lies inside the drive.
    platform::dos::HostSpot spot;
    if (S_ISLNK(st.st_mode)) {
      platform::dos::BeneathRoot root(s.root);
      if (root.FollowLink(s.dirFd.Get(), s.dirHost, e.hostName, spot) != 0 || !spot.exists) {
        continue;
      }
      st = spot.st;
    }
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
    // The bits are read by path, which costs a third of a lookup through the descriptor: they
    // only show in the listing, and nothing is opened or changed through that path.
    if (!e.attrKnown || e.attrCtime.tv_sec != st.st_ctim.tv_sec ||
        e.attrCtime.tv_nsec != st.st_ctim.tv_nsec) {
      bool unsupported = false;
      if (spot.dir.Valid()) {
        e.attrBits = platform::dos::ReadXattrBitsAt(spot.dir.Get(), spot.name);
      } else if (s.noXattrs && st.st_dev == s.listing->device) {
        e.attrBits = 0;
      } else {
        e.attrBits = platform::dos::ReadXattrBitsNoFollowAt(s.dirFd.Get(), e.hostName, s.dirHost,
                                                            unsupported);
        if (unsupported && st.st_dev == s.listing->device) {
          s.noXattrs = true;
          NoteNoXattrs(s.listing->device);
        }
      }
      e.attrCtime = st.st_ctim;
      e.attrKnown = true;
    }
    uint8_t attrib = platform::dos::DosAttributes(st, e.attrBits, e.hostName);
    if (!MaskAllows(attrib, s.attrib)) continue;
    Fill(s, f, e.dosName, attrib, &st);
    Remember(s, st);
    Store(f, s.id, static_cast<uint32_t>(i + 1 + kPosEntries));
    return DOSERR_NONE;
  }
  return DOSERR_NO_MORE_FILES;
}

}  // namespace

UINT _dos_findfirst(LPCSTR path, UINT attrib, find_t* fileinfo) {
  if (!path || !fileinfo) return SetError(DOSERR_INVALID_PARAMETER);
  std::string_view text(path);
  size_t cut = text.find_last_of("\\/:");
  std::string_view dirPart =
      cut == std::string_view::npos ? std::string_view() : text.substr(0, cut + 1);
  std::string_view patternPart = cut == std::string_view::npos ? text : text.substr(cut + 1);
  if (text.size() > 255) return SetError(DOSERR_PATH_NOT_FOUND);

  platform::dos::Resolved dir;
  if (UINT err = platform::dos::Resolve(dirPart, dir)) return SetError(err);
  if (!dir.exists || !dir.isDirectory) return SetError(DOSERR_PATH_NOT_FOUND);
  platform::dos::DosPattern pattern;
  if (!platform::dos::ParsePattern(patternPart, pattern)) return SetError(DOSERR_FILE_NOT_FOUND);

  DosState& state = State();
  Search s;
  s.dirFd = platform::dos::UniqueFd(openat(dir.ObjectDirFd(), dir.objectName.c_str(),
                                           O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!s.dirFd.Valid()) return SetError(DOSERR_PATH_NOT_FOUND);
  // A search for the volume label alone reads no entry, so it needs no listing: the label is
  // the drive's. The directory must still be one that could be listed.
  const bool labelOnly = static_cast<uint8_t>(attrib) == _A_VOLID;
  int listed = 0;
  if (labelOnly) {
    platform::dos::UniqueFd readable(
        openat(s.dirFd.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!readable.Valid()) listed = errno;
  } else {
    listed = state.listings.Get(dir.hostPath, s.dirFd.Get(), s.listing, &s.firstOfListing);
  }
  if (listed != 0) {
    return SetError(listed == EACCES || listed == EPERM ? DOSERR_ACCESS_DENIED
                                                        : DOSERR_PATH_NOT_FOUND);
  }
  s.id = state.nextSearchId++;
  if (state.nextSearchId == 0) state.nextSearchId = 1;
  s.dirHost = dir.hostPath;
  s.atRoot = dir.components.empty();
  if (s.atRoot) s.label = dir.drive->label;
  s.root = dir.drive->root;
  s.pattern = pattern;
  s.attrib = static_cast<uint8_t>(attrib);
  s.noXattrs = s.listing != nullptr && KnownWithoutXattrs(s.listing->device);

  while (state.searches.size() >= DosState::kMaxSearches) state.searches.pop_front();
  state.searches.push_back(std::move(s));
  Search& live = state.searches.back();
  uint32_t id = live.id;
  UINT err = Step(live, kPosLabel, fileinfo);
  if (err) {
    Forget(id);
    std::memset(fileinfo->reserved, 0, sizeof fileinfo->reserved);
    return SetError(pattern.wildcards ? DOSERR_NO_MORE_FILES : DOSERR_FILE_NOT_FOUND);
  }
  return SetError(DOSERR_NONE);
}

UINT _dos_findnext(find_t* fileinfo) {
  if (!fileinfo) return SetError(DOSERR_INVALID_PARAMETER);
  uint32_t position = 0;
  Search* s = Lookup(fileinfo, position);
  if (!s) return SetError(DOSERR_NO_MORE_FILES);
  uint32_t id = s->id;
  // A caller that goes on past the first entry lists the directory: the rest is read ahead.
  if (!s->readAhead) {
    s->readAhead = true;
    if (s->attrib != _A_VOLID) Prefetch(*s, position > kPosEntries ? position - kPosEntries : 0);
  }
  UINT err = Step(*s, position, fileinfo);
  if (err) Forget(id);
  return SetError(err);
}

UINT _dos_findclose(find_t* fileinfo) {
  uint32_t position = 0;
  if (fileinfo) {
    if (Search* s = Lookup(fileinfo, position)) Forget(s->id);
  }
  return SetError(DOSERR_NONE);
}

UINT _dos_findfileid(const find_t* fileinfo, FILEID* id) {
  uint32_t position = 0;
  const Search* s = fileinfo != nullptr && id != nullptr ? Lookup(fileinfo, position) : nullptr;
  if (s == nullptr || s->foundInode == 0) return SetError(DOSERR_INVALID_HANDLE);
  id->volumeHigh = static_cast<DWORD>(static_cast<uint64_t>(s->foundDevice) >> 32);
  id->volumeLow = static_cast<DWORD>(s->foundDevice);
  id->indexHigh = static_cast<DWORD>(static_cast<uint64_t>(s->foundInode) >> 32);
  id->indexLow = static_cast<DWORD>(s->foundInode);
  id->writtenHigh = static_cast<DWORD>(s->foundWritten >> 32);
  id->writtenLow = static_cast<DWORD>(s->foundWritten);
  return SetError(DOSERR_NONE);
}
