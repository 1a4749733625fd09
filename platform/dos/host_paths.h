// The border between DOS paths and host paths, for the platform modules that must touch host
// files on the program's behalf (profiles, the registration database, launching, drops).
// Only the drive table decides what is reachable: a host path outside every drive has no DOS
// name, and a DOS path never resolves outside its drive's directory.
#pragma once

#include <string>
#include <string_view>

namespace platform::dos {

// Resolves a DOS path (absolute, drive-relative or relative to the current directory) to a host
// path. The last component may be missing (a file about to be created); earlier ones must exist.
// Returns 0, or a DOS error: 2 file not found, 3 path not found, 15 invalid drive.
// When only the last component is missing the result is 0 and hostPath is the path it would
// have (the name in lower case), ready for creating it; callers that need the file check it.
// 2 comes back when the last component cannot be a DOS name at all (too long, wildcards).
// The current directory is ResolveHostPath(".").
int ResolveHostPath(std::string_view dosPath, std::string& hostPath);

// The DOS path of a host path inside one of the drives (upper case, 8.3 aliases), or a DOS
// error (3) when the host path lies outside every drive.
int HostToDosPath(std::string_view hostPath, std::string& dosPath);

// The Windows directory as a DOS path ("C:\\WINDOWS" with the default drive table), made on the
// system drive at start when it is missing.
std::string WindowsDirectory();

}  // namespace platform::dos
