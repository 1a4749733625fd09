// The KERNEL file calls (_lopen, _lcreat, _lread, _lwrite, _hread, _hwrite, _llseek,
// _lclose, OpenFile) and the DOS calls on open files (_dos_creatnew, _dos_getftime,
// _dos_setftime). HFILE values are handles of the state's file table.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/dos_time.h"
#include "platform/dos/paths.h"

using platform::dos::DosErrorFromErrno;
using platform::dos::FileHandle;
using platform::dos::OpenFileRecord;
using platform::dos::Resolved;
using platform::dos::SetError;
using platform::dos::State;
using platform::dos::UniqueFd;

namespace {

// Lets a call record its DOS error and return in one step. The value also serves as the -1 of the
// calls that return LONG or long long.
HFILE Fail(UINT error) {
  SetError(error);
  return HFILE_ERROR;
}

// Handle 0 is never valid, as the table uses it for "no room". Larger values are refused before
// the cast, since 0x10005 would otherwise become handle 5.
OpenFileRecord* Find(HFILE h) {
  if (h <= 0 || h > 0xFFFF) return nullptr;
  return State().files.Find(static_cast<FileHandle>(static_cast<uint16_t>(h)));
}

// Opens `name` in `dirFd` without following a link and without blocking on anything that is
// not a regular file, then checks it is one; `st` gets its status.
UINT OpenRegular(int dirFd, const std::string& name, int flags, mode_t mode, UniqueFd& out,
                 struct stat& st) {
  // O_NONBLOCK keeps a FIFO from stalling the open, and O_NOFOLLOW makes the open fail if the last
  // name is a link.
  UniqueFd fd(
      openat(dirFd, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode));
  if (!fd.Valid()) {
    // Both mean that something is in the way at the name: an entry that appeared before an
    // exclusive create, or a directory.
    return errno == EEXIST || errno == EISDIR ? DOSERR_ACCESS_DENIED : DosErrorFromErrno(errno);
  }
  // Checked on the descriptor, not by name, so the file tested is the one that was opened.
  if (fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return DOSERR_ACCESS_DENIED;
  // The status flags are those of the open but for the one cleared: no O_APPEND is ever asked.
  fcntl(fd.Get(), F_SETFL, flags & O_APPEND);
  out = std::move(fd);
  return DOSERR_NONE;
}

UINT OpenRegular(int dirFd, const std::string& name, int flags, mode_t mode, UniqueFd& out) {
  struct stat st {};
  return OpenRegular(dirFd, name, flags, mode, out, st);
}

// Only _lopen passes `name`. The names kept in the record let ResolveDestination later give a copy
// the host name of its source.
HFILE AddHandle(UniqueFd fd, int access, bool archiveMarked, const Resolved* name = nullptr) {
  OpenFileRecord record;
  record.fd = std::move(fd);
  record.access = access;
  record.archiveMarked = archiveMarked;
  if (name && !name->components.empty()) {
    record.hostName = name->hostName;
    record.dosName = name->components.back();
    std::string direct;
    // Set when the host name has no direct DOS form or the file is known by a different one.
    record.aliased =
        !platform::dos::DirectDosName(name->hostName, direct) || direct != record.dosName;
  }
  FileHandle h = State().files.Add(std::move(record));
  if (h == FileHandle{0}) return Fail(DOSERR_TOO_MANY_OPEN_FILES);
  SetError(DOSERR_NONE);
  return static_cast<HFILE>(static_cast<uint16_t>(h));
}

// The host mode has no read-only flag, so a missing owner write bit stands for it. A failing fstat
// counts as writable.
uint8_t ModeBits(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && !(st.st_mode & S_IWUSR) ? _A_RDONLY : 0;
}

// Marks the archive bit as DOS does for a written file; where the file system keeps no
// extended attributes the file simply has none.
void MarkArchive(OpenFileRecord& f) {
  if (f.archiveMarked) return;
  // Set before the attempt, so each handle tries once, even where the attribute cannot be stored.
  f.archiveMarked = true;
  uint8_t bits = platform::dos::ReadXattrBits(f.fd.Get());
  if (!(bits & _A_ARCH)) {
    // The call stores the whole set of bits, so the ones read and the read-only state are put back
    // in with the archive bit.
    platform::dos::WriteXattrAttributes(
        f.fd.Get(), static_cast<uint8_t>(bits | _A_ARCH | ModeBits(f.fd.Get())));
  }
}

}  // namespace

namespace platform::dos {

// Finds where a copy of `source` should go. If the path ends in the source's DOS name, the copy
// takes its host name too, so a long name is not reduced to its short form. A null source, or one
// without recorded names, makes this an ordinary resolve.
UINT ResolveDestination(const OpenFileRecord* source, LPCSTR path, Resolved& r) {
  if (!path) return DOSERR_PATH_NOT_FOUND;
  int drive = 0;
  std::vector<std::string> components;
  if (UINT err = ParseDosPath(path, drive, components)) return err;
  // Worked out before the components are moved away below.
  bool named = source && !source->hostName.empty() && !components.empty() &&
               components.back() == source->dosName;
  // A long name is found by itself; an own 8.3 name as DOS finds it (any spelling of it).
  const std::string* hostName = named && source->aliased ? &source->hostName : nullptr;
  if (UINT err = ResolveComponents(drive, std::move(components), r, hostName)) return err;
  // Only for a new file; an existing one keeps the host name it was found under.
  if (named && !r.exists) r.hostName = r.objectName = source->hostName;
  return DOSERR_NONE;
}

}  // namespace platform::dos

namespace {

// _lcreat, _dos_creatnew and _dos_creatfrom. `replace` empties an existing file, else one gives
// 80. A file made from `source` takes its host name when the path names it by its DOS name,
// and its permission bits other than write.
HFILE Create(LPCSTR path, UINT attrib, bool replace, const OpenFileRecord* source = nullptr) {
  Resolved r;
  if (!path) return Fail(DOSERR_PATH_NOT_FOUND);
  if (UINT err = platform::dos::ResolveDestination(source, path, r)) return Fail(err);
  // No components means the root of a drive, which cannot be created as a file.
  if (r.components.empty()) return Fail(DOSERR_ACCESS_DENIED);
  bool readOnly = (attrib & _A_RDONLY) != 0;
  uint8_t xattrBits = static_cast<uint8_t>((attrib & (_A_HIDDEN | _A_SYSTEM)) | _A_ARCH);
  uint8_t stored = static_cast<uint8_t>(xattrBits | (readOnly ? _A_RDONLY : 0));
  // Hidden and system are kept in extended attributes alone, so failing to store them fails the
  // call. Read-only is also in the file mode, and a lost archive bit is tolerated.
  bool mustStore = (attrib & (_A_HIDDEN | _A_SYSTEM)) != 0;
  UniqueFd fd;
  if (r.exists) {
    if (!replace) return Fail(DOSERR_FILE_EXISTS);
    struct stat st {};
    // The owner write bit is tested explicitly because a privileged process could open a read-only
    // file for writing all the same.
    if (r.isDirectory ||
        fstatat(r.ObjectDirFd(), r.objectName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !(st.st_mode & S_IWUSR)) {
      return Fail(DOSERR_ACCESS_DENIED);
    }
    // Opened before it is emptied, so that the attributes go to the very file emptied; they
    // go first: when they cannot be kept, the old contents are still there.
    if (UINT e = OpenRegular(r.ObjectDirFd(), r.objectName, O_RDWR, 0, fd)) return Fail(e);
    UINT err = platform::dos::WriteXattrAttributes(fd.Get(), stored);
    if (err && mustStore) return Fail(err);
    if (ftruncate(fd.Get(), 0) != 0) return Fail(DosErrorFromErrno(errno));
    // Takes away the write bits, 0644 becoming 0444. The descriptor is already open for writing
    // and stays so.
    if (readOnly) fchmod(fd.Get(), st.st_mode & 07555);
  } else {
    mode_t mode = readOnly ? 0444 : 0666;
    // O_EXCL refuses a file that appeared after the path was resolved, so it is not taken over by
    // mistake.
    if (UINT e = OpenRegular(r.parentFd.Get(), r.hostName, O_RDWR | O_CREAT | O_EXCL, mode, fd)) {
      return Fail(e);
    }
    UINT err = platform::dos::WriteXattrAttributes(fd.Get(), stored);
    if (err && mustStore) {
      // Takes the new file away again, so that a failed create leaves nothing behind.
      fd.Reset();
      unlinkat(r.parentFd.Get(), r.hostName.c_str(), 0);
      return Fail(err);
    }
    struct stat from {};
    if (source && fstat(source->fd.Get(), &from) == 0) {
      // Read and run bits as the source has them; write bits as a new file gets them.
      mode_t write = readOnly ? 0 : 0222 & ~State().umask;
      fchmod(fd.Get(), (from.st_mode & 0555) | write);
    }
    // Only a new name changes the directory; emptying an existing file does not.
    State().listings.Added(r.parentHost, r.hostName, false);
  }
  // The archive bit was dealt with above, so `true` spares the first write from doing it again.
  return AddHandle(std::move(fd), O_RDWR, true);
}

// The read and write loops behind the 16-bit and the long calls: -1 on failure.
long long ReadAll(HFILE h, void* buffer, long long count) {
  OpenFileRecord* f = Find(h);
  if (!f) return Fail(DOSERR_INVALID_HANDLE);
  if (count < 0 || (!buffer && count > 0)) return Fail(DOSERR_INVALID_PARAMETER);
  long long done = 0;
  char* p = static_cast<char*>(buffer);
  // A read may return less than asked, so it repeats until the count is met or the file ends. A
  // short count with no error therefore means end of file.
  while (done < count) {
    ssize_t n = read(f->fd.Get(), p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    // The handle was found in the table, so EBADF tells that it was opened for writing only.
    if (n < 0) return Fail(errno == EBADF ? DOSERR_ACCESS_DENIED : DosErrorFromErrno(errno));
    if (n == 0) break;
    done += n;
  }
  SetError(DOSERR_NONE);
  return done;
}

long long WriteAll(HFILE h, const void* buffer, long long count) {
  OpenFileRecord* f = Find(h);
  if (!f) return Fail(DOSERR_INVALID_HANDLE);
  if (count < 0 || (!buffer && count > 0)) return Fail(DOSERR_INVALID_PARAMETER);
  int fd = f->fd.Get();
  // A negative access in the record means it is not known, so the descriptor is asked.
  int access = f->access >= 0 ? f->access : fcntl(fd, F_GETFL) & O_ACCMODE;
  // Refused before the zero-count case, so a read-only handle cannot cut the file either.
  if (access == O_RDONLY) return Fail(DOSERR_ACCESS_DENIED);
  if (count == 0) {  // DOS cuts the file at the current position
    off_t pos = lseek(fd, 0, SEEK_CUR);
    if (pos < 0 || ftruncate(fd, pos) != 0) return Fail(DosErrorFromErrno(errno));
    MarkArchive(*f);
    SetError(DOSERR_NONE);
    return 0;
  }
  MarkArchive(*f);
  // The write moves the modification time, so _lclose has to know that a time set earlier must be
  // put back.
  if (f->timeSet) f->writtenSinceTimeSet = true;
  long long done = 0;
  const char* p = static_cast<const char*>(buffer);
  while (done < count) {
    ssize_t n = write(fd, p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    // A full disk is told by the count and not by an error: if 600 of 1000 bytes fit, the result
    // is 600 with DOSERR_NONE.
    if (n < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) break;  // a full disk
    // Bytes already written are in the file, so other errors count as failure only when nothing
    // was written.
    if (n < 0) return done > 0 ? done : Fail(DosErrorFromErrno(errno));
    done += n;
  }
  SetError(DOSERR_NONE);
  return done;
}

}  // namespace

HFILE _lopen(LPCSTR path, int mode) {
  // The low two bits choose read, write or both, and 3 is no valid choice. The higher bits of
  // `mode` are ignored.
  int access = mode & 3;
  if (access == 3) return Fail(DOSERR_INVALID_PARAMETER);
  Resolved r;
  if (!path) return Fail(DOSERR_PATH_NOT_FOUND);
  if (UINT err = platform::dos::Resolve(path, r)) return Fail(err);
  // Resolve reports a missing last name through `exists`, not as an error.
  if (!r.exists) return Fail(DOSERR_FILE_NOT_FOUND);
  if (r.isDirectory) return Fail(DOSERR_ACCESS_DENIED);
  int flags = access == OF_READ ? O_RDONLY : access == OF_WRITE ? O_WRONLY : O_RDWR;
  UniqueFd fd;
  struct stat st {};
  if (UINT err = OpenRegular(r.ObjectDirFd(), r.objectName, flags, 0, fd, st)) return Fail(err);
  // Uses the status of the opened file, and like Create goes by the owner write bit even if the
  // host let the open through.
  if (access != OF_READ && !(st.st_mode & S_IWUSR)) return Fail(DOSERR_ACCESS_DENIED);
  // `false` leaves the archive bit to the first write, so opening alone does not mark the file.
  return AddHandle(std::move(fd), flags, false, &r);
}

HFILE _lcreat(LPCSTR path, int attribute) {
  // The mask keeps the read-only, hidden and system bits; Create adds the archive bit itself.
  // `true` empties an existing file.
  return Create(path, static_cast<UINT>(attribute) & 0x07, true);
}

// Never replaces: a name in use gives DOSERR_FILE_EXISTS. On failure the caller's handle becomes
// HFILE_ERROR, and the result is the error Create left behind.
UINT _dos_creatnew(LPCSTR path, UINT attrib, HFILE* handle) {
  HFILE h = Create(path, attrib & 0x07, false);
  if (handle) *handle = h;
  return GetLastDosError();
}

UINT _dos_creatfrom(HFILE source, LPCSTR path, UINT attrib, HFILE* handle) {
  // Set first, so that the early return below also leaves a definite value.
  if (handle) *handle = HFILE_ERROR;
  const OpenFileRecord* from = Find(source);
  if (!from) return SetError(DOSERR_INVALID_HANDLE);
  HFILE h = Create(path, attrib & 0x07, false, from);
  if (handle) *handle = h;
  return GetLastDosError();
}

// Tells under which DOS path a copy of `source` would meet an existing file. `existing` is an
// empty string after a failure, provided it has room for one.
UINT _dos_destination(HFILE source, LPCSTR path, LPSTR existing, UINT size) {
  if (existing && size) existing[0] = '\0';
  const OpenFileRecord* from = Find(source);
  if (!from) return SetError(DOSERR_INVALID_HANDLE);
  Resolved r;
  if (UINT err = platform::dos::ResolveDestination(from, path, r)) return SetError(err);
  if (!r.exists) return SetError(DOSERR_FILE_NOT_FOUND);
  std::string dos = r.DosPath();
  // Equal is already too small, as the zero byte needs a place: a path of 12 characters needs a
  // size of 13.
  if (!existing || dos.size() >= size) return SetError(DOSERR_INVALID_PARAMETER);
  std::memcpy(existing, dos.c_str(), dos.size() + 1);
  return SetError(DOSERR_NONE);
}

namespace {

// A hidden temporary name beside `name`, for file systems that hold no file without a name.
std::string TemporaryName(const std::string& name) {
  static unsigned counter = 0;
  // The cut at 200 leaves room for the additions within the usual 255-byte limit on names. For
  // "a.txt" in process 1234 the first result is ".a.txt.~copy.1234.0"; the counter keeps later
  // ones apart.
  return "." + name.substr(0, 200) + ".~copy." + std::to_string(getpid()) + "." +
         std::to_string(counter++);
}

// Whether the file system takes files without names; asked again after a start afresh.
bool UnnamedFilesWork(int err) {
  // These three errors mean O_TMPFILE is not supported here; others, such as a full disk, are real
  // failures.
  return !(err == EOPNOTSUPP || err == EISDIR || err == EINVAL);
}

}  // namespace

// Creates the file for a copy without giving it its final name, so a half-written copy never shows
// under it. The caller writes through the handle and then calls _dos_namefile. Nothing at the
// destination is changed at this stage.
UINT _dos_creatunnamed(HFILE source, LPCSTR path, HFILE* handle) {
  if (handle) *handle = HFILE_ERROR;
  const OpenFileRecord* from = Find(source);
  if (!from) return SetError(DOSERR_INVALID_HANDLE);
  Resolved r;
  if (UINT err = platform::dos::ResolveDestination(from, path, r)) return SetError(err);
  if (r.components.empty() || (r.exists && r.isDirectory)) return SetError(DOSERR_ACCESS_DENIED);
  struct stat st {};
  if (fstat(from->fd.Get(), &st) != 0) return SetError(DosErrorFromErrno(errno));
  // Read and run bits as the source has them; write bits as a new file gets them.
  const mode_t mode = (st.st_mode & 0555) | (0222 & ~State().umask);
  const int dirFd = r.parentFd.Get();
  // An unnamed file gets its name through /proc/self/fd, so without that directory one could not
  // be named at all. The answer is kept for later calls.
  static bool unnamedWorks = access("/proc/self/fd", X_OK) == 0;  // where they get a name
  UniqueFd fd(unnamedWorks ? openat(dirFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode) : -1);
  std::string temp;
  if (!fd.Valid()) {
    // errno is still that of the openat above; it is consulted only if that open was tried.
    if (unnamedWorks && !UnnamedFilesWork(errno)) unnamedWorks = false;
    if (unnamedWorks) return SetError(DosErrorFromErrno(errno));
    // EEXIST moves on to the next counter value, for up to 100 names; another error ends the
    // search.
    for (int attempt = 0; attempt < 100 && !fd.Valid(); ++attempt) {
      temp = TemporaryName(r.hostName);
      fd = UniqueFd(
          openat(dirFd, temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
      if (!fd.Valid() && errno != EEXIST) return SetError(DosErrorFromErrno(errno));
    }
    if (!fd.Valid()) return SetError(DOSERR_ACCESS_DENIED);
  }
  // openat cuts its mode by the process umask, so the wanted bits are set again exactly.
  fchmod(fd.Get(), mode);
  OpenFileRecord record;
  record.fd = std::move(fd);
  record.access = O_RDWR;
  record.archiveMarked = true;  // its attributes are written when it is named
  // Keeping the directory open means the name is later made in this very directory, even if it has
  // been renamed meanwhile.
  record.pending.dir = std::move(r.parentFd);
  record.pending.name = r.hostName;
  record.pending.parentHost = r.parentHost;
  record.pending.temp = std::move(temp);
  // Records whether the name was in use now; _dos_namefree answers from it.
  record.pending.taken = r.exists;
  FileHandle h = State().files.Add(std::move(record));
  if (h == FileHandle{0}) return SetError(DOSERR_TOO_MANY_OPEN_FILES);
  if (handle) *handle = static_cast<HFILE>(static_cast<uint16_t>(h));
  return SetError(DOSERR_NONE);
}

// Gives a file from _dos_creatunnamed its final name. A refusal over attributes or over the file
// in the way leaves it pending, so the caller can try again; success or a failed link or rename
// ends that state.
UINT _dos_namefile(HFILE handle, UINT attrib, BOOL replace) {
  OpenFileRecord* f = Find(handle);
  if (!f || !f->pending.Active()) return SetError(DOSERR_INVALID_HANDLE);
  platform::dos::PendingName& p = f->pending;
  const int dirFd = p.dir.Get();
  const bool readOnly = (attrib & _A_RDONLY) != 0;
  // Unlike Create, this stores the archive bit only when the caller passes it, so a copy can carry
  // over the attributes of its source.
  const auto stored = static_cast<uint8_t>(attrib & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH));
  UINT err = platform::dos::WriteXattrAttributes(f->fd.Get(), stored);
  if (err && (attrib & (_A_HIDDEN | _A_SYSTEM)) != 0) return SetError(err);
  f->archiveMarked = true;
  struct stat own {};
  if (readOnly && fstat(f->fd.Get(), &own) == 0) fchmod(f->fd.Get(), own.st_mode & 07555);

  // Without `replace` the link itself refuses a name that is taken.
  struct stat there {};
  const bool exists = replace && fstatat(dirFd, p.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
  // A rename needs write access to the directory, not to the file it replaces, so a read-only file
  // has to be refused here.
  if (exists &&
      (S_ISDIR(there.st_mode) || (S_ISREG(there.st_mode) && !(there.st_mode & S_IWUSR)))) {
    return SetError(DOSERR_ACCESS_DENIED);
  }
  int rc = 0;
  if (p.temp.empty()) {
    const std::string self = "/proc/self/fd/" + std::to_string(f->fd.Get());
    if (!replace) {
      // AT_SYMLINK_FOLLOW leads from the /proc entry to the open file itself. linkat fails with
      // EEXIST if the name is taken, which gives the no-replace rule in one step.
      rc = linkat(AT_FDCWD, self.c_str(), dirFd, p.name.c_str(), AT_SYMLINK_FOLLOW);
    } else {
      // Named beside it first, then renamed over it: the old file is there until the new is.
      rc = -1;
      errno = EEXIST;
      for (int attempt = 0; attempt < 100 && rc != 0 && errno == EEXIST; ++attempt) {
        p.temp = TemporaryName(p.name);
        rc = linkat(AT_FDCWD, self.c_str(), dirFd, p.temp.c_str(), AT_SYMLINK_FOLLOW);
        // The name belongs to something else or was not made, so it must not be kept as the
        // temporary name to be removed later.
        if (rc != 0) p.temp.clear();
      }
      if (rc == 0) rc = renameat(dirFd, p.temp.c_str(), dirFd, p.name.c_str());
    }
  } else if (replace) {
    rc = renameat(dirFd, p.temp.c_str(), dirFd, p.name.c_str());
  } else {
    // Refuses a taken name in the same step as the rename. Where the kernel or file system lacks
    // the flag, a hard link does the refusing and the temporary name is removed after it.
    rc = renameat2(dirFd, p.temp.c_str(), dirFd, p.name.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
      rc = linkat(dirFd, p.temp.c_str(), dirFd, p.name.c_str(), 0);
      if (rc == 0) unlinkat(dirFd, p.temp.c_str(), 0);
    }
  }
  if (rc != 0) {
    // Taken before Forget, whose own work could change errno.
    UINT error = errno == EEXIST ? DOSERR_FILE_EXISTS : DosErrorFromErrno(errno, false);
    p.Forget();  // the temporary name, if one was made, goes now
    p.dir = platform::dos::DirFd();
    return SetError(error);
  }
  p.temp.clear();  // it is the file's name now
  // A replaced name is reported as removed and then as added, which needs the parent and name, so
  // Forget comes after.
  if (exists) State().listings.Removed(p.parentHost, p.name);
  State().listings.Added(p.parentHost, p.name, false);
  p.Forget();
  return SetError(DOSERR_NONE);
}

// Answers from what was found when the file was created and does not look at the disk again. The
// name may have been taken since, so _dos_namefile without `replace` has the last word.
UINT _dos_namefree(HFILE handle) {
  const OpenFileRecord* f = Find(handle);
  if (!f || !f->pending.Active()) return SetError(DOSERR_INVALID_HANDLE);
  return SetError(f->pending.taken ? DOSERR_FILE_EXISTS : DOSERR_NONE);
}

void _dos_keepwalks(BOOL keep) {
  if (keep) {
    State().walks.Hold();
  } else {
    State().walks.Release();
  }
}

UINT _dos_commit(HFILE handle) {
  OpenFileRecord* f = Find(handle);
  if (!f) return SetError(DOSERR_INVALID_HANDLE);
  // Covers the file itself; on many file systems a new directory entry needs its own fsync.
  if (fsync(f->fd.Get()) != 0) return SetError(DosErrorFromErrno(errno));
  return SetError(DOSERR_NONE);
}

namespace {

// Splits 64-bit numbers into 32-bit halves: 0x100000002 gives high 1 and low 2.
void FillId(const struct stat& st, FILEID* id) {
  id->volumeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_dev) >> 32);
  id->volumeLow = static_cast<DWORD>(st.st_dev);
  id->indexHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_ino) >> 32);
  id->indexLow = static_cast<DWORD>(st.st_ino);
  // A directory gets 0, so adding or removing files in it does not change its identity.
  uint64_t written = S_ISDIR(st.st_mode) ? 0 : platform::dos::WrittenStamp(st);
  id->writtenHigh = static_cast<DWORD>(written >> 32);
  id->writtenLow = static_cast<DWORD>(written);
}

}  // namespace

UINT _dos_getfileid(HFILE handle, FILEID* id) {
  const OpenFileRecord* f = Find(handle);
  if (!f) return SetError(DOSERR_INVALID_HANDLE);
  struct stat st {};
  // The null test comes first, and both cases give the same error.
  if (!id || fstat(f->fd.Get(), &st) != 0) return SetError(DOSERR_INVALID_PARAMETER);
  FillId(st, id);
  return SetError(DOSERR_NONE);
}

UINT _dos_getpathid(LPCSTR path, FILEID* id) {
  Resolved r;
  if (!path || !id) return SetError(DOSERR_INVALID_PARAMETER);
  if (UINT err = platform::dos::Resolve(path, r)) return SetError(err);
  if (!r.exists) return SetError(DOSERR_FILE_NOT_FOUND);
  struct stat st {};
  // Takes the status of the resolved entry itself; a link is not followed.
  if (fstatat(r.ObjectDirFd(), r.objectName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return SetError(DosErrorFromErrno(errno));
  }
  FillId(st, id);
  return SetError(DOSERR_NONE);
}

UINT _lread(HFILE handle, void* buffer, UINT count) {
  long long n = ReadAll(handle, buffer, count);
  // The failure value is HFILE_ERROR as a UINT, so callers must compare with that and not test for
  // a negative number.
  return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

UINT _lwrite(HFILE handle, const void* buffer, UINT count) {
  long long n = WriteAll(handle, buffer, count);
  return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

LONG _hread(HFILE handle, void* buffer, LONG count) {
  // The count came in as a LONG and the result is never larger, so the cast loses nothing.
  return static_cast<LONG>(ReadAll(handle, buffer, count));
}

LONG _hwrite(HFILE handle, const void* buffer, LONG count) {
  return static_cast<LONG>(WriteAll(handle, buffer, count));
}

LONG _llseek(HFILE handle, LONG offset, int origin) {
  OpenFileRecord* f = Find(handle);
  if (!f) return Fail(DOSERR_INVALID_HANDLE);
  if (origin < 0 || origin > 2) return Fail(DOSERR_INVALID_PARAMETER);
  int fd = f->fd.Get();
  // Remembered because the new position is known only after the move, above all when counted from
  // the end of the file.
  off_t old = lseek(fd, 0, SEEK_CUR);
  off_t pos = lseek(fd, offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
  if (pos < 0) return Fail(DOSERR_INVALID_PARAMETER);
  // 0x7FFFFFFF is the largest position a LONG can return; beyond it the old position is put back,
  // so a failed call does not move the file.
  if (pos > 0x7FFFFFFF) {  // beyond what a LONG can tell
    lseek(fd, old, SEEK_SET);
    return Fail(DOSERR_INVALID_PARAMETER);
  }
  SetError(DOSERR_NONE);
  return static_cast<LONG>(pos);
}

HFILE _lclose(HFILE handle) {
  OpenFileRecord* f = Find(handle);
  if (!f) return Fail(DOSERR_INVALID_HANDLE);
  // Writes after _dos_setftime changed the time, so it is set once more. This has to come before
  // Close, as futimens needs the open descriptor.
  if (f->timeSet && f->writtenSinceTimeSet) {
    timespec times[2] = {{0, UTIME_OMIT}, f->setTime};
    futimens(f->fd.Get(), times);
  }
  bool clean = f->fd.Close();
  // Done whatever Close returned, so the handle is gone even after an error. `f` must not be used
  // past this line.
  State().files.Remove(static_cast<FileHandle>(static_cast<uint16_t>(handle)));
  if (!clean) return Fail(DOSERR_GENERAL_FAILURE);  // a write that failed late
  SetError(DOSERR_NONE);
  return 0;
}

UINT _dos_getftime(HFILE handle, UINT* date, UINT* time) {
  OpenFileRecord* f = Find(handle);
  if (!f) return SetError(DOSERR_INVALID_HANDLE);
  struct stat st {};
  if (fstat(f->fd.Get(), &st) != 0) return SetError(DosErrorFromErrno(errno));
  platform::dos::DosDateTime dt = platform::dos::ToDosDateTime(st.st_mtim.tv_sec);
  // Either pointer may be null when the caller wants only the other half.
  if (date) *date = dt.date;
  if (time) *time = dt.time;
  return SetError(DOSERR_NONE);
}

UINT _dos_setftime(HFILE handle, UINT date, UINT time) {
  OpenFileRecord* f = Find(handle);
  if (!f) return SetError(DOSERR_INVALID_HANDLE);
  time_t when = 0;
  if (!platform::dos::FromDosDateTime(date, time, when)) return SetError(DOSERR_INVALID_PARAMETER);
  // UTIME_OMIT in the first entry leaves the access time alone.
  timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  if (futimens(f->fd.Get(), times) != 0) return SetError(DosErrorFromErrno(errno));
  f->timeSet = true;
  // Starts afresh: only writes after this call make _lclose restore the time, which is kept in the
  // record for that.
  f->writtenSinceTimeSet = false;
  f->setTime = times[1];
  return SetError(DOSERR_NONE);
}

namespace {

// "README.TXT" is bare; "C:README.TXT" is not, as it already says where to look. An empty name
// counts as bare.
bool IsBareName(std::string_view name) {
  return name.find_first_of(":\\/") == std::string_view::npos;
}

// Where OpenFile finds a bare name: the current directory, the Windows directory, then PATH.
bool SearchBareName(std::string_view name, Resolved& found) {
  std::vector<std::string> dirs = {"."};
  dirs.push_back(State().windowsDir);
  std::string_view path = platform::dos::DosPath();
  // Splits at ';' and, by running while i <= size, also takes the last entry. Empty entries, as in
  // "A;;B", are left out, so dir.back() below has a character to look at.
  for (size_t i = 0; i <= path.size();) {
    size_t end = std::min(path.find(';', i), path.size());
    if (end > i) dirs.emplace_back(path.substr(i, end - i));
    i = end + 1;
  }
  for (const std::string& dir : dirs) {
    std::string candidate = dir;
    // No backslash goes after "C:", which means the current directory of that drive and not its
    // root.
    if (candidate.back() != '\\' && candidate.back() != ':') candidate += '\\';
    candidate += name;
    Resolved r;
    // An error in one directory only moves the search on, so a PATH entry for a missing drive does
    // no harm.
    if (platform::dos::Resolve(candidate, r) == DOSERR_NONE && r.exists && !r.isDirectory) {
      found = std::move(r);
      return true;
    }
  }
  return false;
}

}  // namespace

// Settles on a full path first, writes it into `of`, and then parses, deletes, creates or opens by
// that path. A later OF_REOPEN can therefore use the stored path whatever the current directory is
// by then.
HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT of, UINT style) {
  if (!of) return Fail(DOSERR_INVALID_PARAMETER);
  std::string name = (style & OF_REOPEN)
                         ? std::string(of->szPathName, strnlen(of->szPathName, OFS_MAXPATHNAME))
                     : fileName ? fileName
                                : "";
  of->cBytes = static_cast<BYTE>(sizeof(OFSTRUCT) > 255 ? 255 : sizeof(OFSTRUCT));
  of->nErrCode = 0;
  // Keeps the error in `of` and the last DOS error the same.
  auto failWith = [of](UINT error) {
    of->nErrCode = error;
    return Fail(error);
  };

  Resolved r;
  UINT err = DOSERR_NONE;
  // Creating and parsing do not search, so a bare name there means the current directory. A failed
  // search also ends up there, which still fills in a path before the open reports the missing
  // file.
  if (IsBareName(name) && !(style & (OF_CREATE | OF_PARSE)) && SearchBareName(name, r)) {
    err = DOSERR_NONE;
  } else {
    err = platform::dos::Resolve(name, r);
  }
  if (err) return failWith(err);
  std::string full = r.DosPath();
  std::memset(of->szPathName, 0, sizeof of->szPathName);
  // Copies at most one byte less than the buffer holds; the memset before it supplies the
  // terminator.
  std::memcpy(of->szPathName, full.data(), std::min(full.size(), sizeof of->szPathName - 1));
  // Only Removable counts as not fixed, so a Remote drive is reported as fixed.
  of->fFixedDisk = r.drive->kind == platform::dos::DriveKind::Removable ? 0 : 1;

  if (style & OF_PARSE) {
    SetError(DOSERR_NONE);
    return 0;
  }
  if (style & OF_DELETE) {
    if (_unlink(full.c_str()) != 0) return failWith(GetLastDosError());
    // Means success only; no file is open and there is nothing to close.
    return 1;
  }
  HFILE h = (style & OF_CREATE) ? _lcreat(full.c_str(), 0)
                                : _lopen(full.c_str(), static_cast<int>(style & 3));
  if (h == HFILE_ERROR) return failWith(GetLastDosError());
  // Opening was the test. The value returned is then a closed handle, good only for comparing with
  // HFILE_ERROR.
  if (style & OF_EXIST) _lclose(h);
  SetError(DOSERR_NONE);
  return h;
}
