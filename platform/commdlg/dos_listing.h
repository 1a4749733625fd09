// What the open-file dialog reads from the DOS layer: the drives of the drive table with their
// labels, the subdirectories and the matching files of a directory, and whether a path names a
// directory, a file or nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::commdlg {

struct DriveEntry {
  char letter = 'C';  // upper case
  unsigned type = 0;  // DRIVE_REMOVABLE, DRIVE_FIXED, DRIVE_REMOTE
  std::string label;  // "SYSTEM", without the dot of the 8.3 form; empty for none
};

std::vector<DriveEntry> ListDrives();

// The names (as DOS gives them, upper case) of the subdirectories, without "." and "..", and
// of the ordinary files matching any of the patterns; hidden and system entries are left out,
// as the dialog never shows them. false when the directory cannot be read.
bool ListSubdirectories(std::string_view directory, std::vector<std::string>& names);
bool ListFiles(std::string_view directory, const std::vector<std::string>& patterns,
               std::vector<std::string>& names);

enum class PathKind { kMissing, kFile, kDirectory, kBadDrive };
PathKind Probe(std::string_view fullPath);

// The drive's current directory ("D:\\" or "D:\\WORK"), its root when DOS has none.
std::string DriveDirectory(char letter);
// The current directory of the current drive.
std::string CurrentDirectory();

}  // namespace platform::commdlg
