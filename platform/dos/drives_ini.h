// The parser of the drive table's host settings file (drives.ini). The format is described at
// the top of dos.h; in short:
//
//   [C]                  a drive: letter, optionally with a colon
//   root = ~/dos/c       its host directory (absolute, or "~/" for the home directory)
//   type = fixed         removable, fixed, remote (cdrom reads as removable); optional
//   label = SYSTEM       volume label of up to 11 characters, or the 8.3 form "DATA.001"
//   folder-settings = hidden   where directories keep their settings files: hidden (a hidden
//                        host file, the default), visible (the plain name, as on a DOS disk)
//                        or store (the per-user store, nothing written into the drive)
//   [settings]
//   windows = C:\WINDOWS the Windows directory
//   path = C:\WINDOWS;C:\BIN
//
// Blank lines and lines starting with ';' or '#' are comments; keys are case-blind; values may
// be quoted with '"' to keep blanks at their ends. The file is UTF-8; labels and DOS paths
// must have a Windows-1252 form. Nothing here touches the file system: the parser takes the
// text and gives back the table and one message per line it skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::dos {

enum class DriveKind { Unknown = 0, Removable = 2, Fixed = 3, Remote = 4 };

// Where a directory's private settings file lives on the host.
enum class FolderSettings { Hidden, Visible, Store };

struct DriveSpec {
  char letter = 0;                      // 'A'..'Z'
  std::string root;                     // host path, "~" already expanded
  DriveKind kind = DriveKind::Unknown;  // Unknown: the file system decides
  std::string label;                    // as find-first reports it ("PROGRAMS.ABC"), empty for none
  FolderSettings folderSettings = FolderSettings::Hidden;
};

struct DrivesIni {
  std::vector<DriveSpec> drives;  // in letter order
  std::string windows;            // upper-case DOS path, empty when not given
  std::string path;               // DOS PATH as written, empty when not given
  bool pathGiven = false;
  std::vector<std::string> messages;  // "drives.ini:7: ...", one per skipped line
};

// `home` expands "~"; `fileName` starts each message.
DrivesIni ParseDrivesIni(std::string_view text, std::string_view home, std::string_view fileName);

}  // namespace platform::dos
