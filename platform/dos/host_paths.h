// The border between DOS paths and host paths, for the platform modules that must touch host
// files on the program's behalf (profiles, the registration database, launching, drops).
// Only the drive table decides what is reachable: a host path outside every drive has no DOS
// name, and a DOS path never resolves outside its drive's directory.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/drives_ini.h"
#include "platform/dos/unique_fd.h"

namespace platform::dos {

// Resolves a DOS path (absolute, drive-relative or relative to the current directory) to a host
// path. The last component may be missing (a file about to be created); earlier ones must exist.
// Returns 0, or a DOS error: 2 file not found, 3 path not found, 15 invalid drive.
// When only the last component is missing the result is 0 and hostPath is the path it would
// have (the name in lower case), ready for creating it; callers that need the file check it.
// 2 comes back when the last component cannot be a DOS name at all (too long, wildcards).
// The current directory is ResolveHostPath(".").
int ResolveHostPath(std::string_view dosPath, std::string& hostPath);
// The same, with the DOS path HostToDosPath would give for the host path found, when the walk
// itself tells it (an existing entry reached without links); else canonicalDos is empty. With
// `found`, the entry must exist (else 2) and gets the status the walk found it with: a regular
// file or a directory, for a link inside the drive its target's.
int ResolveHostPath(std::string_view dosPath, std::string& hostPath, std::string& canonicalDos,
                    struct stat* found = nullptr);

// A DOS path's place on the host, reached from its drive's root at the moment of the call
// without following any link out of the drive, for modules that read or replace host files
// themselves (profiles): act through the descriptors with the *at calls and O_NOFOLLOW, never
// through hostPath, which a link swapped in meanwhile could send elsewhere.
struct HostPlace {
  // The directory holding the last component and its host name there. For a link inside the
  // drive this is the link's own name, so that a file renamed over dir/name replaces the link
  // and never touches its target. A link that leads out of the drive or nowhere counts as
  // missing (exists false): a file renamed over it replaces the link.
  UniqueFd dir;
  std::string dirPath;
  std::string name;
  // Where the file itself is: the same as dir/name, or for a link inside the drive its target.
  UniqueFd objectDir;  // invalid: the same as dir
  std::string objectName;
  std::string hostPath;  // the file's host path, for messages and keys only
  bool exists = false;
  bool isLink = false;
  bool isDirectory = false;

  int ObjectDirFd() const { return objectDir.Valid() ? objectDir.Get() : dir.Get(); }
};
// 0 or a DOS error as for ResolveHostPath. The root of a drive has no place (3).
int ResolveHostPlace(std::string_view dosPath, HostPlace& out);

// Opens an existing regular file for reading, following only links that stay inside its
// drive and never blocking on a device or pipe: 0 or a DOS error (2 when it is missing).
int OpenHostFileForReading(std::string_view dosPath, UniqueFd& out);
// A file about to be read or written on the program's behalf, with what decides how: the
// drive it lies on and whether its directory is the Windows directory.
struct HostFile {
  std::string path;       // as ResolveHostPath gives it
  std::string directory;  // the host directory holding it
  std::string dosName;    // its DOS name ("KADU.INI")
  std::string driveRoot;  // the host directory of its drive
  FolderSettings folderSettings = FolderSettings::Hidden;
  bool inWindowsDirectory = false;
  // `directory` as the walk from the drive's root found it: writes of a file in it act
  // through this descriptor.
  UniqueFd directoryFd;
};
// 0 or the DOS error of ResolveHostPath; a drive's root itself is no file (3).
int ResolveHostFile(std::string_view dosPath, HostFile& out);

// ResolveHostFile, and ResolveHostPath's answer in `target`, for a file the process reaches again
// and again by the same absolute DOS path (WIN.INI, the registration database). The last walk
// is taken again while nothing it depended on can have changed, told by one stat of the file's
// host directory: the same directory (device and inode) whose entries are unchanged (change and
// modification times, old enough to be trusted), on the same drive, with the same Windows
// directory. Anything else is walked as ResolveHostFile walks it: a path whose last name is a
// link, a directory changed a moment ago, a relative path.
int ResolveRepeatedHostFile(std::string_view dosPath, HostFile& out, std::string* target = nullptr);
// The same for a caller that only reads at once: the kept walk itself, without a descriptor of
// its own, valid only until the next call of either (never closed, never kept), or else
// `scratch` filled as ResolveRepeatedHostFile fills it; nullptr with the DOS error in `error`.
const HostFile* ResolveRepeatedHostFileInPlace(std::string_view dosPath, HostFile& scratch,
                                               int& error, std::string* target = nullptr);

// The per-user directory for what the program keeps of its own outside the drives:
// $XDG_STATE_HOME/<product>, by default ~/.local/state/kadu. Not made here.
std::string StateDirectory();

// The DOS path of a host path inside one of the drives (upper case, 8.3 aliases), or a DOS
// error (3) when the host path lies outside every drive.
int HostToDosPath(std::string_view hostPath, std::string& dosPath);

// The drives' letters and host roots, from A: on ("C: /home/u/.local/share/kadu/c").
std::vector<std::pair<char, std::string>> DriveRoots();

// The Windows directory as a DOS path ("C:\\WINDOWS" with the default drive table), made on the
// system drive at start when it is missing.
std::string WindowsDirectory();

}  // namespace platform::dos
