// The drive table: which letters exist, the host directory behind each, its kind and label,
// and the Windows directory and PATH settings that come with the table.
//
// Loading (see dos.h for the file format): the file named by KADU_DRIVES, else
// $XDG_CONFIG_HOME/kadu/drives.ini (default ~/.config/kadu/drives.ini), else the default
// table. A KADU_DRIVES file that cannot be read gives an empty table and a message rather
// than the default, so a test pointed at a wrong file never reaches the real home.
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/drives_ini.h"
#include "platform/dos/mounts.h"

namespace platform::dos {

struct Drive {
  char letter = 0;
  std::string root;  // absolute host directory without a trailing '/', "/" for the root
  DriveKind kind = DriveKind::Fixed;
  std::string label;  // as find-first reports it, empty for none
  FolderSettings folderSettings = FolderSettings::Hidden;
};

// Where the default table and settings file live on the host.
struct HostDirs {
  std::string home;
  std::string configHome;  // $XDG_CONFIG_HOME or ~/.config
  std::string dataHome;    // $XDG_DATA_HOME or ~/.local/share
  std::string stateHome;   // $XDG_STATE_HOME or ~/.local/state
  static HostDirs FromEnvironment();
};

class DriveTable {
 public:
  // Reads the table as described above; messages go to standard error. A drive of drives.ini
  // whose root is not an existing directory is left out, with one line naming the drive and the
  // directory: an icon that could only beep when opened helps nobody.
  static DriveTable Load();
  static DriveTable FromIni(const DrivesIni& ini);
  // C: the system drive (made when missing), D: home, E: the root, then media and network
  // mounts from F: on.
  static DriveTable Defaults(const HostDirs& dirs, const std::vector<MediaMount>& media);

  const Drive* Find(char letter) const;  // any case; nullptr when the drive does not exist
  // The drive whose root holds the (normalised, absolute) host path most closely.
  const Drive* ForHostPath(std::string_view hostPath) const;
  char FirstLetter() const;  // 0 when the table is empty
  // Leaves out every drive whose root is not an existing directory; one line on `report` for each.
  void DropMissingRoots(FILE* report);

  const std::string& WindowsPath() const { return windows_; }  // "C:\\WINDOWS"
  const std::string& DosPath() const { return path_; }

 private:
  void Add(Drive drive);

  std::array<std::optional<Drive>, 26> drives_;
  std::string windows_ = "C:\\WINDOWS";
  std::string path_;
};

// "/a/./b//c/../d/" -> "/a/b/d"; ".." above "/" stays at "/". Input must be absolute.
std::string NormalizeHostPath(std::string_view path);

// Whether `path` (normalised) lies in `root` or is it.
bool HostPathInside(std::string_view root, std::string_view path);

}  // namespace platform::dos
