// Directories, delete, rename and file attributes.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/attributes.h"
#include "platform/dos/beneath.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/paths.h"
#include "platform/dos/settings_names.h"

using platform::dos::DosErrorFromErrno;
using platform::dos::Resolved;
using platform::dos::SetError;
using platform::dos::State;

namespace {

int Fail(UINT error) {
  SetError(error);
  return -1;
}

int Succeed() {
  SetError(DOSERR_NONE);
  return 0;
}

UINT ResolveExisting(LPCSTR path, Resolved& r, UINT missing) {
  if (!path) return DOSERR_PATH_NOT_FOUND;
  if (UINT err = platform::dos::Resolve(path, r)) return err;
  return r.exists ? DOSERR_NONE : missing;
}

bool IsCurrentDirectory(const Resolved& r) {
  return State().currentDirs[r.driveIndex] == r.components;
}

}  // namespace

int _mkdir(LPCSTR path) {
  Resolved r;
  if (!path) return Fail(DOSERR_PATH_NOT_FOUND);
  if (UINT err = platform::dos::Resolve(path, r)) return Fail(err);
  if (r.exists || r.components.empty()) return Fail(DOSERR_ACCESS_DENIED);
  if (mkdirat(r.parentFd.Get(), r.hostName.c_str(), 0777) != 0) {
    return Fail(errno == EEXIST ? DOSERR_ACCESS_DENIED : DosErrorFromErrno(errno, false));
  }
  State().listings.Added(r.parentHost, r.hostName, true);
  return Succeed();
}

int _rmdir(LPCSTR path) {
  Resolved r;
  if (UINT err = ResolveExisting(path, r, DOSERR_PATH_NOT_FOUND)) return Fail(err);
  if (!r.isDirectory) return Fail(DOSERR_PATH_NOT_FOUND);
  if (r.components.empty()) return Fail(DOSERR_ACCESS_DENIED);
  if (IsCurrentDirectory(r)) return Fail(DOSERR_CURRENT_DIRECTORY);
  // A link to a directory is removed as a link: the directory it leads to, and all it holds,
  // stay as they are.
  const int flags = r.isLink ? 0 : AT_REMOVEDIR;
  if (unlinkat(r.parentFd.Get(), r.hostName.c_str(), flags) != 0) {
    // Not empty (perhaps of entries DOS cannot see), a link, busy: none is removed.
    return Fail(errno == ENOENT ? DOSERR_PATH_NOT_FOUND : DOSERR_ACCESS_DENIED);
  }
  State().listings.Removed(r.parentHost, r.hostName);
  if (!r.isLink) State().listings.Forget(r.hostPath);
  return Succeed();
}

namespace {

// A directory's settings file (KADU.INI) that the profile calls keep as a hidden host file
// (".kadu.ini"): the listing never shows it, yet its DOS name names it, so that a program that
// deletes the file it wrote, as on a DOS disk, deletes it here too. Only a regular file, never
// a link.
bool UnlinkHiddenForm(const Resolved& r) {
  if (r.components.empty() || !r.parentFd.Valid()) return false;
  const std::string& dosName = r.components.back();
  if (dosName.size() < 5 || dosName.compare(dosName.size() - 4, 4, ".INI") != 0) return false;
  const std::string hidden = platform::dos::HiddenSettingsName(dosName);
  struct stat st {};
  if (fstatat(r.parentFd.Get(), hidden.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISREG(st.st_mode)) return false;
  return unlinkat(r.parentFd.Get(), hidden.c_str(), 0) == 0;
}

bool UnlinkHiddenSettingsFile(const Resolved& r) {
  return !r.exists && UnlinkHiddenForm(r);
}

}  // namespace

int _unlink(LPCSTR path) {
  Resolved r;
  if (path != nullptr && platform::dos::Resolve(path, r) == DOSERR_NONE &&
      UnlinkHiddenSettingsFile(r)) {
    return Succeed();
  }
  if (UINT err = ResolveExisting(path, r, DOSERR_FILE_NOT_FOUND)) return Fail(err);
  struct stat st {};
  if (fstatat(r.ObjectDirFd(), r.objectName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return Fail(DosErrorFromErrno(errno));
  }
  if (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) return Fail(DOSERR_ACCESS_DENIED);
  if (unlinkat(r.parentFd.Get(), r.hostName.c_str(), 0) != 0) {
    return Fail(DosErrorFromErrno(errno));
  }
  State().listings.Removed(r.parentHost, r.hostName);
  // A visible settings file from before may have its hidden form beside it, which the profile
  // calls would read from then on: the file deleted is both.
  UnlinkHiddenForm(r);
  return Succeed();
}

namespace {

// _rename and _renameover: with `replace` a file of the new name (neither read-only nor a
// directory) is replaced in the same step.
int Rename(LPCSTR oldName, LPCSTR newName, bool replace) {
  if (!oldName || !newName) return Fail(DOSERR_PATH_NOT_FOUND);
  int oldDrive = 0, newDrive = 0;
  std::vector<std::string> oldParts, newParts;
  if (UINT err = platform::dos::ParseDosPath(oldName, oldDrive, oldParts)) return Fail(err);
  if (UINT err = platform::dos::ParseDosPath(newName, newDrive, newParts)) return Fail(err);
  if (oldDrive != newDrive) return Fail(DOSERR_NOT_SAME_DEVICE);
  Resolved from, to;
  if (UINT err = platform::dos::ResolveComponents(oldDrive, oldParts, from)) return Fail(err);
  if (!from.exists) return Fail(DOSERR_FILE_NOT_FOUND);
  if (from.components.empty()) return Fail(DOSERR_ACCESS_DENIED);
  // Moved under its own DOS name, a file keeps its host name: its long name, or the spelling
  // of its 8.3 name.
  bool named =
      !from.components.empty() && !newParts.empty() && newParts.back() == from.components.back();
  std::string direct;
  bool aliased =
      !platform::dos::DirectDosName(from.hostName, direct) || direct != from.components.back();
  const std::string* keep = named && aliased ? &from.hostName : nullptr;
  if (UINT err = platform::dos::ResolveComponents(newDrive, newParts, to, keep)) return Fail(err);
  if (named && !to.exists) to.hostName = from.hostName;
  int fromDir = from.parentFd.Get(), toDir = to.parentFd.Get();
  if (to.exists) {
    // Another spelling of the same name renames nothing; any other existing name is kept,
    // unless it is a file that may be replaced.
    if (to.hostPath == from.hostPath) return Succeed();
    struct stat st {};
    if (!replace || from.isDirectory || to.components.empty() ||
        fstatat(toDir, to.hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode) ||
        (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))) {
      return Fail(DOSERR_ACCESS_DENIED);
    }
    if (renameat(fromDir, from.hostName.c_str(), toDir, to.hostName.c_str()) != 0) {
      return Fail(DosErrorFromErrno(errno));
    }
    State().listings.Removed(from.parentHost, from.hostName);
    State().listings.Removed(to.parentHost, to.hostName);
    State().listings.Added(to.parentHost, to.hostName, false);
    return Succeed();
  }
  if (to.components.empty()) return Fail(DOSERR_ACCESS_DENIED);
  int rc = renameat2(fromDir, from.hostName.c_str(), toDir, to.hostName.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // No RENAME_NOREPLACE on this file system: look first, then rename.
    struct stat st {};
    if (fstatat(toDir, to.hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      return Fail(DOSERR_ACCESS_DENIED);
    }
    rc = renameat(fromDir, from.hostName.c_str(), toDir, to.hostName.c_str());
  }
  if (rc != 0) {
    return Fail(errno == EEXIST || errno == EINVAL ? DOSERR_ACCESS_DENIED
                                                   : DosErrorFromErrno(errno));
  }
  if (from.isDirectory) {
    State().listings.Clear();  // every listing below it moved
  } else {
    State().listings.Removed(from.parentHost, from.hostName);
    State().listings.Added(to.parentHost, to.hostName, false);
  }
  return Succeed();
}

}  // namespace

int _rename(LPCSTR oldName, LPCSTR newName) {
  return Rename(oldName, newName, false);
}

int _renameover(LPCSTR oldName, LPCSTR newName) {
  return Rename(oldName, newName, true);
}

UINT _dos_getfileattr(LPCSTR path, UINT* attrib) {
  Resolved r;
  if (UINT err = ResolveExisting(path, r, DOSERR_FILE_NOT_FOUND)) return SetError(err);
  struct stat st {};
  if (fstatat(r.ObjectDirFd(), r.objectName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return SetError(DosErrorFromErrno(errno));
  }
  uint8_t bits = platform::dos::ReadXattrBitsAt(r.ObjectDirFd(), r.objectName);
  if (attrib) *attrib = platform::dos::DosAttributes(st, bits, r.hostName);
  return SetError(DOSERR_NONE);
}

UINT _dos_setfileattr(LPCSTR path, UINT attrib) {
  Resolved r;
  if (UINT err = ResolveExisting(path, r, DOSERR_FILE_NOT_FOUND)) return SetError(err);
  if (attrib & ~static_cast<UINT>(_A_RDONLY | platform::dos::kXattrBits)) {
    return SetError(DOSERR_ACCESS_DENIED);  // the directory and label bits cannot be set
  }
  if (r.components.empty()) return SetError(DOSERR_ACCESS_DENIED);
  // The file itself, held open while it changes, so that no link put in its place is followed.
  platform::dos::UniqueFd object(
      openat(r.ObjectDirFd(), r.objectName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!object.Valid() || fstat(object.Get(), &st) != 0) return SetError(DosErrorFromErrno(errno));
  if (S_ISLNK(st.st_mode)) return SetError(DOSERR_ACCESS_DENIED);
  std::string self = platform::dos::PathAt(object.Get(), "");
  self.pop_back();  // "/proc/self/fd/N": the open file itself
  uint8_t wanted = static_cast<uint8_t>(attrib & platform::dos::kXattrBits);
  uint8_t current = platform::dos::ReadXattrBits(self);
  bool readOnly = (attrib & _A_RDONLY) != 0;
  if (wanted != current) {
    uint8_t full = static_cast<uint8_t>(wanted | (readOnly ? _A_RDONLY : 0) |
                                        (S_ISDIR(st.st_mode) ? _A_SUBDIR : 0));
    if (UINT err = platform::dos::WriteXattrAttributes(self, full)) return SetError(err);
  }
  mode_t mode = st.st_mode & 07777;
  mode_t newMode = readOnly           ? mode & ~static_cast<mode_t>(0222)
                   : (mode & S_IWUSR) ? mode
                                      : mode | (0222 & ~State().umask) | S_IWUSR;
  if (newMode != mode && chmod(self.c_str(), newMode) != 0) {
    return SetError(DosErrorFromErrno(errno));
  }
  return SetError(DOSERR_NONE);
}
