/*
 * Turns DOS path text into open host directories and names, and host paths back into DOS paths.
 * ParseDosPath works on the text and the current directories in State(); ResolveComponents then
 * walks down from the drive's root, asking the listing cache which host name stands behind each
 * DOS name. The host-facing calls go through ResolveForHost, which refines one error, and take
 * what they need out of the Resolved. The repeated lookups keep a list of earlier results in front
 * of that walk and drop one whose directory, drive or Windows directory has changed. HostToDosPath
 * goes the other way through the same listings.
 */
#include "platform/dos/paths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/dos/beneath.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/host_paths.h"
#include "platform/dos/walk_cache.h"
#include "platform/kernel/ansi.h"
#include "platform/kernel/product.h"

namespace platform::dos {

namespace {

constexpr size_t kMaxDosPath = 255;

// The length DosPath() would give, without building the text. For WINDOWS and WIN.INI: 3 + 8 + 8 =
// 19, less one because the last name has no '\' after it, so 18. The root alone is 3.
size_t DosLength(const std::vector<std::string>& components) {
  size_t length = 3;  // "C:\"
  for (const std::string& c : components) length += c.size() + 1;
  return components.empty() ? length : length - 1;
}

}  // namespace

std::string Resolved::DosPath() const {
  std::string out = std::string(1, static_cast<char>('A' + driveIndex)) + ":\\";
  for (size_t i = 0; i < components.size(); ++i) {
    if (i) out += '\\';
    out += components[i];
  }
  return out;
}

// The test of the last character keeps a root of "/" from giving "//name".
std::string JoinHost(const std::string& dir, std::string_view name) {
  std::string out = dir;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string NewHostName(std::string_view dosName) {
  std::string lower(dosName);
  // Lower case is made while a character is still one byte; in UTF-8 a letter may take several.
  for (char& c : lower) c = AnsiToLowerChar(c);
  return AnsiToUtf8(lower);
}

// Reads no directory, so success says nothing about whether the path exists. With C: currently in
// \WINDOWS, "C:..\TEMP\.\A.TXT" starts from {WINDOWS}, loses it to "..", skips "." and ends as
// {TEMP, A.TXT}. On an error the outputs may already be partly changed.
UINT ParseDosPath(std::string_view path, int& driveIndex, std::vector<std::string>& components) {
  DosState& s = State();
  if (path.size() > kMaxDosPath) return DOSERR_PATH_NOT_FOUND;
  driveIndex = s.currentDrive;
  if (path.size() >= 2 && path[1] == ':') {
    char letter = AnsiToUpperChar(path[0]);
    if (letter < 'A' || letter > 'Z') return DOSERR_INVALID_DRIVE;
    driveIndex = letter - 'A';
    path.remove_prefix(2);
  }
  // Checked before currentDirs is indexed, and for the current drive as well as for a named one.
  if (!s.drives.Find(static_cast<char>('A' + driveIndex))) return DOSERR_INVALID_DRIVE;
  components.clear();
  bool absolute = !path.empty() && (path.front() == '\\' || path.front() == '/');
  if (!absolute) components = s.currentDirs[driveIndex];
  size_t i = 0;
  while (i < path.size()) {
    size_t start = i;
    while (i < path.size() && path[i] != '\\' && path[i] != '/') ++i;
    std::string_view part = path.substr(start, i - start);
    ++i;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!components.empty()) components.pop_back();  // never above the root
      continue;
    }
    std::string name;
    if (!CanonicalDosName(part, name)) return DOSERR_PATH_NOT_FOUND;
    components.push_back(std::move(name));
  }
  // The text passed the same limit above, but a short relative path can still grow past it once
  // the current directory stands in front.
  if (DosLength(components) > kMaxDosPath) return DOSERR_PATH_NOT_FOUND;
  return DOSERR_NONE;
}

namespace {

// Only a refusal by the host's permissions is reported as access denied; other failures, such as a
// directory that vanished or became a file during the walk, read as a missing path.
UINT WalkError(int err) {
  return err == EACCES || err == EPERM ? DOSERR_ACCESS_DENIED : DOSERR_PATH_NOT_FOUND;
}

// The last component, missing or hidden (a link that leads out of the drive or nowhere): a
// name to create, in lower case, in `dir`.
UINT Missing(Resolved& out, DirFd dir, const std::string& dirPath,
             const std::string* hostName = nullptr) {
  // Success with `exists` still false is how the caller learns that the name is free to create.
  // objectDir stays invalid, so ObjectDirFd() falls back to this same parent directory.
  out.parentFd = std::move(dir);
  out.parentHost = dirPath;
  out.hostName = hostName ? *hostName : NewHostName(out.components.back());
  out.objectName = out.hostName;
  out.hostPath = JoinHost(dirPath, out.hostName);
  return DOSERR_NONE;
}

}  // namespace

// `path` and `dir` describe the same directory throughout the walk and must change together. `out`
// is reset before `lastHostName` is read, so that pointer must not point into `out`; the
// components come by value and may be a copy of its own.
UINT ResolveComponents(int driveIndex, std::vector<std::string> components, Resolved& out,
                       const std::string* lastHostName) {
  DosState& s = State();
  out = Resolved{};
  out.driveIndex = driveIndex;
  out.drive = s.drives.Find(static_cast<char>('A' + driveIndex));
  if (!out.drive) return DOSERR_INVALID_DRIVE;
  out.components = std::move(components);
  KeptFd rootFd = s.walks.Root(out.drive->root);
  if (!rootFd) return DOSERR_PATH_NOT_FOUND;
  BeneathRoot root(out.drive->root, rootFd->Get());
  std::string path = out.drive->root;
  if (out.components.empty()) {
    out.hostPath = path;
    out.parentFd = DirFd(rootFd);
    out.objectName = ".";
    out.exists = true;
    out.isDirectory = true;
    return DOSERR_NONE;
  }
  // The directory the walk is in: kept by the walk cache (held in `kept`), or `owned` when it
  // could not be kept.
  KeptFd kept = rootFd;
  UniqueFd owned;
  int dir = kept->Get();
  // The walk's directory as the result's.
  auto own = [&]() -> DirFd { return kept ? DirFd(std::move(kept)) : DirFd(std::move(owned)); };
  struct stat st {};
  for (size_t i = 0; i < out.components.size(); ++i) {
    bool last = i + 1 == out.components.size();
    std::shared_ptr<Listing> listing;
    struct stat seen {};
    // Taken before the listing is read, so the time later handed to Keep is not later than the
    // state of the directory it goes with.
    const timespec seenAt = CoarseNow();
    if (int err = s.listings.Get(path, dir, listing, nullptr, &seen)) return WalkError(err);
    if (last && lastHostName) {
      // The entry of that host name, under whatever DOS name it has here.
      if (ListingEntry* named = listing->FindHost(*lastHostName);
          named && !named->dosName.empty()) {
        out.components.back() = named->dosName;
      }
    }
    // With a host name given, `entry` stays null on purpose: the fstatat below decides whether
    // that name exists, and the DOS name in the path is not looked up.
    ListingEntry* entry = last && lastHostName ? nullptr : listing->FindDos(out.components[i]);
    if (!entry && !(last && lastHostName)) {
      // For C:\A\B\F.TXT a missing F.TXT is success with `exists` false, while a missing B is
      // "path not found".
      return last ? Missing(out, own(), path) : DOSERR_PATH_NOT_FOUND;
    }
    if (!last) {
      if (entry->type == EntryType::Link) out.throughLink = true;
      // A plain directory opened before, while nothing changed in this one since.
      const bool keepable = entry->type == EntryType::Directory && seen.st_ino != 0;
      std::string direct = JoinHost(path, entry->hostName);
      if (KeptFd child = keepable ? s.walks.Child(seen, entry->hostName) : nullptr) {
        kept = std::move(child);
        owned.Reset();
        dir = kept->Get();
        path = std::move(direct);
        continue;
      }
      // Opened relative to the current directory, so `kept` and `owned` must not be replaced until
      // OpenDirectory has returned; either of them may be what holds `dir` open.
      UniqueFd next;
      std::string nextPath;
      if (int err = root.OpenDirectory(dir, path, entry->hostName, next, nextPath)) {
        return WalkError(err);
      }
      // A path other than the plain join means that the name led through a link after all,
      // whatever the listing said, and such a directory is not kept.
      kept = keepable && nextPath == direct
                 ? s.walks.Keep(seen, seenAt, listing->fineTimes, entry->hostName, next)
                 : nullptr;
      owned = std::move(next);  // nothing when the cache kept it
      dir = kept ? kept->Get() : owned.Get();
      path = std::move(nextPath);
      continue;
    }
    // What the name is now, whatever the listing saw.
    std::string hostName = entry ? entry->hostName : *lastHostName;
    // AT_SYMLINK_NOFOLLOW shows a link as a link, so that following it is left to FollowLink,
    // which keeps to the drive's root. ENOENT here means the entry went away after it was listed,
    // which makes it a name to create.
    if (fstatat(dir, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      return errno == ENOENT ? Missing(out, own(), path, lastHostName) : WalkError(errno);
    }
    if (S_ISLNK(st.st_mode)) {
      HostSpot spot;
      if (root.FollowLink(dir, path, hostName, spot) != 0 || !spot.exists ||
          (!S_ISREG(spot.st.st_mode) && !S_ISDIR(spot.st.st_mode))) {
        return Missing(out, own(), path, lastHostName);
      }
      out.isLink = true;
      out.st = spot.st;
      out.isDirectory = S_ISDIR(spot.st.st_mode);
      // The path is asked for before the name and directory are moved out of `spot`.
      out.hostPath = spot.Path();
      out.objectName = std::move(spot.name);
      out.objectDir = std::move(spot.dir);
    } else if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) {
      out.st = st;
      out.isDirectory = S_ISDIR(st.st_mode);
      out.hostPath = JoinHost(path, hostName);
      out.objectName = hostName;
    } else {
      // A device or pipe put there meanwhile.
      return Missing(out, own(), path, lastHostName);
    }
    out.exists = true;
    // For a link this is the directory of the link itself, while objectDir and objectName, set
    // above, lead to its target.
    out.parentFd = own();
    out.parentHost = path;
    out.hostName = std::move(hostName);
  }
  return DOSERR_NONE;
}

UINT Resolve(std::string_view path, Resolved& out) {
  int drive = 0;
  std::vector<std::string> components;
  if (UINT err = ParseDosPath(path, drive, components)) return err;
  return ResolveComponents(drive, std::move(components), out);
}

namespace {

// Resolve for the host-path border: a last name that cannot be a DOS name is "file not found"
// when its directory exists.
int ResolveForHost(std::string_view dosPath, Resolved& r) {
  int drive = 0;
  std::vector<std::string> components;
  UINT err = ParseDosPath(dosPath, drive, components);
  // For "C:\WINDOWS\toolongname.txt" the head is "C:\WINDOWS\" and the last name is no DOS name,
  // so the head is resolved by itself and, being a directory, turns the error into "file not
  // found". Cutting at ':' too lets "C:toolongname.txt" ask the current directory of C:. A bad
  // name further up leaves "path not found", as does a text over the limit.
  if (err == DOSERR_PATH_NOT_FOUND && dosPath.size() <= kMaxDosPath) {
    size_t cut = dosPath.find_last_of("\\/:");
    std::string_view head =
        cut == std::string_view::npos ? std::string_view() : dosPath.substr(0, cut + 1);
    std::string_view last = dosPath.substr(head.size());
    std::string name;
    Resolved dir;
    if (!last.empty() && last != "." && last != ".." && !CanonicalDosName(last, name) &&
        Resolve(head, dir) == DOSERR_NONE && dir.exists && dir.isDirectory) {
      return DOSERR_FILE_NOT_FOUND;
    }
  }
  if (!err) err = ResolveComponents(drive, std::move(components), r);
  return static_cast<int>(err);
}

}  // namespace

// Also succeeds for a missing last name; the host path is then where the new file would go.
int ResolveHostPath(std::string_view dosPath, std::string& hostPath) {
  Resolved r;
  if (int err = ResolveForHost(dosPath, r)) return err;
  hostPath = r.hostPath;
  return 0;
}

int ResolveHostPath(std::string_view dosPath, std::string& hostPath, std::string& canonicalDos,
                    struct stat* found) {
  Resolved r;
  // Emptied first, so an empty canonicalDos is the sign, on success too, that the caller has to
  // ask HostToDosPath.
  canonicalDos.clear();
  if (int err = ResolveForHost(dosPath, r)) return err;
  hostPath = r.hostPath;
  if (found) {
    if (!r.exists) return DOSERR_FILE_NOT_FOUND;
    *found = r.st;
  }
  // Without a link on the way the walk went by the very entries HostToDosPath would find, so
  // their DOS names are its answer, unless the host path lies in a drive nested in this one.
  if (r.exists && !r.isLink && !r.throughLink &&
      State().drives.ForHostPath(r.hostPath) == r.drive) {
    canonicalDos = r.DosPath();
  }
  return 0;
}

int ResolveHostPlace(std::string_view dosPath, HostPlace& out) {
  Resolved r;
  out = HostPlace{};
  if (int err = ResolveForHost(dosPath, r)) return err;
  // The root has no entry in a parent directory, so there is no place to describe; `out` is left
  // empty, as on the other errors.
  if (r.components.empty()) return DOSERR_PATH_NOT_FOUND;
  out.dir = r.parentFd.Take();
  out.dirPath = std::move(r.parentHost);
  out.name = std::move(r.hostName);
  out.objectDir = std::move(r.objectDir);
  out.objectName = std::move(r.objectName);
  out.hostPath = std::move(r.hostPath);
  out.exists = r.exists;
  out.isLink = r.isLink;
  out.isDirectory = r.isDirectory;
  return 0;
}

int OpenHostFileForReading(std::string_view dosPath, UniqueFd& out) {
  HostPlace place;
  if (int err = ResolveHostPlace(dosPath, place)) return err;
  if (!place.exists) return DOSERR_FILE_NOT_FOUND;
  if (place.isDirectory) return DOSERR_ACCESS_DENIED;
  // The link, if there was one, is already followed, so O_NOFOLLOW refuses one put at the target's
  // name since. O_NONBLOCK keeps a pipe put there from blocking the open until a writer comes; the
  // fstat below then turns away what is not a regular file.
  UniqueFd fd(openat(place.ObjectDirFd(), place.objectName.c_str(),
                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.Valid()) return static_cast<int>(DosErrorFromErrno(errno));
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return DOSERR_ACCESS_DENIED;
  // Non-blocking mode was needed for the open alone; the other status flags are kept as they are.
  fcntl(fd.Get(), F_SETFL, fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  out = std::move(fd);
  return 0;
}

namespace {

// Whether the walk's directory is the Windows directory. The same DOS directory walks to the
// same place, so only another spelling of it (through a link) needs a walk of its own.
bool InWindowsDirectory(const Resolved& r) {
  const std::string& windowsDir = State().windowsDir;
  int drive = 0;
  std::vector<std::string> components;
  if (ParseDosPath(windowsDir, drive, components) == DOSERR_NONE && drive == r.driveIndex &&
      components.size() + 1 == r.components.size() &&
      std::equal(components.begin(), components.end(), r.components.begin())) {
    return true;
  }
  Resolved windows;
  return Resolve(windowsDir, windows) == DOSERR_NONE && windows.hostPath == r.parentHost;
}

// Takes the parent descriptor out of `r` but leaves its paths, which InWindowsDirectory and
// WalkAndKeep still read.
int ResolveHostFile(std::string_view dosPath, HostFile& out, Resolved& r) {
  if (int err = ResolveForHost(dosPath, r)) return err;
  if (r.components.empty()) return DOSERR_PATH_NOT_FOUND;
  out = HostFile{};
  out.path = JoinHost(r.parentHost, r.hostName);  // a link's own name
  out.directory = r.parentHost;
  out.dosName = r.components.back();
  out.directoryFd = r.parentFd.Take();
  out.driveRoot = r.drive->root;
  out.folderSettings = r.drive->folderSettings;
  out.inWindowsDirectory = InWindowsDirectory(r);
  return 0;
}

HostFile CopyHostFile(const HostFile& file) {
  HostFile copy;
  copy.path = file.path;
  copy.directory = file.directory;
  copy.dosName = file.dosName;
  copy.driveRoot = file.driveRoot;
  copy.folderSettings = file.folderSettings;
  copy.inWindowsDirectory = file.inWindowsDirectory;
  // Each copy owns and closes a descriptor of its own. Duplicating can fail, for instance at the
  // limit of open files, so users of a copy check that directoryFd is valid.
  copy.directoryFd = DupFd(file.directoryFd.Get());
  return copy;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A directory changed within a tick of the file system's clock could change again without its
// times showing it; its walk is trusted only once the tick is surely over.
bool SettledDirectory(const struct stat& st) {
  const timespec& latest =
      st.st_mtim.tv_sec > st.st_ctim.tv_sec ||
              (st.st_mtim.tv_sec == st.st_ctim.tv_sec && st.st_mtim.tv_nsec > st.st_ctim.tv_nsec)
          ? st.st_mtim
          : st.st_ctim;
  // Times with no nanoseconds at all suggest a file system that counts whole seconds and get the
  // longer wait. Changed at 100.0 and asked at 101.5, the age of 1.5 s is under 2 s: not settled.
  // Changed at 100.20 and asked at 100.26, 60 ms is over 50 ms: settled. A time in the future
  // gives a negative age and is not settled.
  bool fine = st.st_mtim.tv_nsec != 0 || st.st_ctim.tv_nsec != 0;
  long long trust = fine ? 50'000'000ll : 2'000'000'000ll;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  long long age = (static_cast<long long>(now.tv_sec) - latest.tv_sec) * 1'000'000'000ll +
                  (now.tv_nsec - latest.tv_nsec);
  return age >= trust;
}

}  // namespace

int ResolveHostFile(std::string_view dosPath, HostFile& out) {
  Resolved r;
  return ResolveHostFile(dosPath, out, r);
}

namespace {

// The kept walk of an absolute path while nothing it depended on can have changed (see
// ResolveRepeatedHostFile); a kept walk that is stale is dropped.
RepeatedPlace* KeptPlace(std::string_view dosPath, const Drive* drive) {
  DosState& s = State();
  auto& places = s.repeatedPlaces;
  auto memo = std::find_if(places.begin(), places.end(),
                           [&](const RepeatedPlace& p) { return p.dosPath == dosPath; });
  if (memo == places.end()) return nullptr;
  struct stat st {};
  // Creating, deleting or renaming an entry changes its directory's times, so equal times mean
  // that the name still leads to the same entry; device and inode catch another directory put at
  // the same path. Writing into the file itself changes neither and keeps the result.
  if (drive && memo->driveRoot == drive->root && memo->folderSettings == drive->folderSettings &&
      memo->windowsDir == s.windowsDir && memo->file.directoryFd.Valid() &&
      stat(memo->file.directory.c_str(), &st) == 0 && st.st_dev == memo->device &&
      st.st_ino == memo->inode && SameTime(st.st_mtim, memo->modified) &&
      SameTime(st.st_ctim, memo->changed)) {
    return &*memo;
  }
  places.erase(memo);
  return nullptr;
}

void ForgetPlace(const RepeatedPlace* place) {
  auto& places = State().repeatedPlaces;
  // `place` must point into the vector, as its distance from the start is the index to erase; the
  // pointer is dead afterwards.
  places.erase(places.begin() + (place - places.data()));
}

// Null for a relative path, whose meaning moves with the current drive and directory, and also for
// one with '/' after the colon. Such paths are walked on every call and not kept.
const Drive* DriveOfAbsolute(std::string_view dosPath) {
  bool absolute = dosPath.size() >= 3 && dosPath[1] == ':' && dosPath[2] == '\\';
  return absolute ? State().drives.Find(AnsiToUpperChar(dosPath[0])) : nullptr;
}

// A fresh walk, kept for the next call when its directory is settled.
int WalkAndKeep(std::string_view dosPath, const Drive* drive, HostFile& out, std::string* target) {
  DosState& s = State();
  auto& places = s.repeatedPlaces;
  Resolved r;
  if (int err = ResolveHostFile(dosPath, out, r)) return err;
  if (target) *target = r.hostPath;
  struct stat st {};
  // The status is read after the walk, so a change made during the walk leaves fresh times and
  // fails the settled test. A link is not kept because its target can change without touching this
  // directory. Not keeping is no error: `out` is complete either way.
  if (!drive || r.isLink || fstat(out.directoryFd.Get(), &st) != 0 || !SettledDirectory(st)) {
    return 0;
  }
  // The walk's directory must still be the one at its host path, as the next check asks.
  struct stat atPath {};
  if (stat(out.directory.c_str(), &atPath) != 0 || atPath.st_dev != st.st_dev ||
      atPath.st_ino != st.st_ino) {
    return 0;
  }
  // New places go to the end, so the first is the oldest; being used again does not move a place
  // back.
  if (places.size() >= DosState::kMaxRepeatedPlaces) places.erase(places.begin());
  RepeatedPlace place;
  place.dosPath = std::string(dosPath);
  place.driveRoot = drive->root;
  place.folderSettings = drive->folderSettings;
  place.windowsDir = s.windowsDir;
  place.file = CopyHostFile(out);
  place.target = r.hostPath;
  place.device = st.st_dev;
  place.inode = st.st_ino;
  place.modified = st.st_mtim;
  place.changed = st.st_ctim;
  places.push_back(std::move(place));
  return 0;
}

}  // namespace

int ResolveRepeatedHostFile(std::string_view dosPath, HostFile& out, std::string* target) {
  const Drive* drive = DriveOfAbsolute(dosPath);
  if (RepeatedPlace* kept = KeptPlace(dosPath, drive)) {
    out = CopyHostFile(kept->file);
    if (target) *target = kept->target;
    // If the duplicate descriptor could not be made, the place is dropped and the path walked
    // afresh.
    if (out.directoryFd.Valid()) return 0;
    ForgetPlace(kept);
  }
  return WalkAndKeep(dosPath, drive, out, target);
}

// Spares the duplicate descriptor by lending the kept entry itself. The caller must use the
// returned pointer, since `scratch` is filled only when a walk was needed, and must be done with
// it before another repeated lookup changes the list.
const HostFile* ResolveRepeatedHostFileInPlace(std::string_view dosPath, HostFile& scratch,
                                               int& error, std::string* target) {
  const Drive* drive = DriveOfAbsolute(dosPath);
  if (RepeatedPlace* kept = KeptPlace(dosPath, drive)) {
    if (target) *target = kept->target;
    error = 0;
    return &kept->file;
  }
  error = WalkAndKeep(dosPath, drive, scratch, target);
  return error == 0 ? &scratch : nullptr;
}

std::string StateDirectory() {
  return HostDirs::FromEnvironment().stateHome + "/" + std::string(ProductName());
}

int HostToDosPath(std::string_view hostPath, std::string& dosPath) {
  if (hostPath.empty() || hostPath.front() != '/') return DOSERR_PATH_NOT_FOUND;
  DosState& s = State();
  std::string norm = NormalizeHostPath(hostPath);
  const Drive* drive = s.drives.ForHostPath(norm);
  if (!drive) {
    // Tried only when the path as written lies in no drive: it may reach one through a link.
    // realpath needs an existing path and returns memory that has to be freed.
    char* real = realpath(norm.c_str(), nullptr);
    if (real) {
      norm = real;
      std::free(real);
      drive = s.drives.ForHostPath(norm);
    }
  }
  if (!drive) return DOSERR_PATH_NOT_FOUND;

  std::string rest = drive->root == "/" ? norm : norm.substr(drive->root.size());
  std::vector<std::string> components;
  std::string dir = drive->root;
  for (size_t i = 0; i < rest.size();) {
    while (i < rest.size() && rest[i] == '/') ++i;
    size_t start = i;
    while (i < rest.size() && rest[i] != '/') ++i;
    if (i == start) break;
    std::string part = rest.substr(start, i - start);
    // Trailing slashes do not count, so "windows/" still ends at "windows".
    bool last = rest.find_first_not_of('/', i) == std::string::npos;
    std::shared_ptr<Listing> listing;
    if (s.listings.Get(dir, listing) != 0) return DOSERR_PATH_NOT_FOUND;
    ListingEntry* entry = listing->FindHost(part);
    if (entry && entry->VisibleIn(drive->root) && (last || entry->IsDirectory())) {
      components.push_back(entry->dosName);
    } else if (!entry && last) {
      std::string direct;
      // A last name that does not exist yet gets a DOS name only if it is one by itself and no
      // other entry here goes by it; otherwise the new file's DOS name could not be told in
      // advance.
      if (!DirectDosName(part, direct) || listing->FindDos(direct)) return DOSERR_FILE_NOT_FOUND;
      components.push_back(direct);
    } else {
      return DOSERR_PATH_NOT_FOUND;
    }
    dir = JoinHost(dir, part);
  }
  if (DosLength(components) > kMaxDosPath) return DOSERR_PATH_NOT_FOUND;
  Resolved r;
  r.driveIndex = drive->letter - 'A';
  r.components = std::move(components);
  dosPath = r.DosPath();
  return 0;
}

std::vector<std::pair<char, std::string>> DriveRoots() {
  std::vector<std::pair<char, std::string>> roots;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // Letters without a drive are left out, so the result is in letter order but may have gaps.
    if (const Drive* drive = State().drives.Find(letter)) roots.emplace_back(letter, drive->root);
  }
  return roots;
}

std::string WindowsDirectory() {
  return State().windowsDir;
}

}  // namespace platform::dos
