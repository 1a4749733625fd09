// Where a private profile file named by a DOS path lives on the host, for reading and for
// writing (the profile API of kernel.h asks here, then the store of profile_store.h).
//
// - A file in the Windows directory is the file of that name, as every DOS call sees it.
// - A file in any other directory is that directory's settings file. Following the drive's
//   folder-settings (drives.ini), it is kept as a hidden host file (".kadu.ini" for KADU.INI,
//   the default), under its plain name (as on a DOS disk), or in the per-user store. A file
//   found under the other name (a visible file from before) is read, and moved to the
//   drive's name at the next write, whole. A directory that cannot be written keeps its file
//   in the store; the store is read whenever the directory has no file of its own.
// - The store: one file per directory in $XDG_STATE_HOME/kadu/folders, named by a hash of the
//   directory's host path and starting with a comment line that holds the path, so that a
//   person can tell what it belongs to; a file whose first line names another directory (or
//   garbage) is never read for this one. The store keeps the kMaxStoreFiles most recently
//   written.
// - No write follows a symbolic link out of the file's drive: a link whose target lies in the
//   same drive is written at its target, any other link is replaced by the new file. The
//   store never follows a link.
#pragma once

#include <memory>
#include <string>

#include "platform/dos/host_paths.h"
#include "platform/kernel/profile_store.h"

namespace platform {

constexpr size_t kMaxStoreFiles = 2000;

// The host file to read, or empty when there is none.
std::string ProfileReadPath(const dos::HostFile& file);

// The parsed file ProfileReadPath names, read through ProfileDirectoryFd; nullptr when there is
// none. A file of the Windows directory is looked at once: only a link in its place is followed
// (within its drive) before it is read.
std::shared_ptr<const ProfileDocument> ProfileRead(const dos::HostFile& file);

// The descriptor to reach `path` by: the directory the walk from the drive's root found when
// `path` lies in it, else -1 (a path outside it, the store).
int ProfileDirectoryFd(const dos::HostFile& file, const std::string& path);

// Writes the edit to the file's place; false when it cannot be stored anywhere.
bool ProfileWrite(const dos::HostFile& file, const ProfileStore::Edit& edit);

// The store directory ($XDG_STATE_HOME/kadu/folders).
std::string FolderStoreDirectory();

// At start: removes the temporary files that killed writers left in the Windows directory and
// in the store.
void CleanProfileLeftovers();

}  // namespace platform
