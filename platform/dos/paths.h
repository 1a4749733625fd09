// DOS paths to host paths and back (host_paths.h is the face other modules see).
//
// A DOS path is parsed into a drive and canonical component names: '/' counts as '\', empty
// components are skipped, "." stays, ".." goes up and stops at the root, relative paths start
// at the drive's current directory. Each component must be a valid 8.3 name (no wildcards); a
// longer one is refused, not cut. Then each component is looked up, case-blind, among the DOS
// names (own names and aliases) of the directory's listing on the host, and the host name it
// gives is opened at once, from the directory before it, without following any link out of
// the drive (beneath.h). The descriptors the walk ends on are what the calls act on: a path is
// resolved anew by every call, never taken from an earlier resolution; only the descriptors of
// the root and of plain directories on the way are kept between walks, while the directories
// holding them show no change (walk_cache.h).
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/drive_table.h"
#include "platform/dos/unique_fd.h"
#include "platform/dos/walk_cache.h"
#include "platform/types.h"

namespace platform::dos {

struct Resolved {
  const Drive* drive = nullptr;
  int driveIndex = 0;                   // 0 is A:
  std::vector<std::string> components;  // canonical DOS names below the root
  std::string hostPath;                 // where it is on the host, without links (a link's target)
  std::string parentHost;               // host directory holding the entry; empty for the root
  std::string hostName;                 // the last component's host name (new names in lower case)
  bool exists = false;                  // false: only the last component is missing
  bool isDirectory = false;
  bool isLink = false;       // the entry is a link inside the drive; `object` is its target
  bool throughLink = false;  // a directory on the way was reached through a link
  struct stat st {};         // what the walk found of an existing entry (a link's target)

  // The directory holding the entry (the root itself for the root): the link's own directory
  // for a link, so that deleting or renaming acts on the link. Take() it to keep it.
  DirFd parentFd;
  // Where the file or directory itself is: its directory and name there. For the root the
  // root and ".". Open, stat and change it through these, never through hostPath.
  UniqueFd objectDir;  // invalid: the same as parentFd
  std::string objectName;

  int ObjectDirFd() const { return objectDir.Valid() ? objectDir.Get() : parentFd.Get(); }
  std::string DosPath() const;  // "C:\\WINDOWS\\WIN.INI", "C:\\" for the root
};

// Drive and components of a DOS path: 0, 3 (too long, malformed) or 15 (no such drive).
UINT ParseDosPath(std::string_view path, int& driveIndex, std::vector<std::string>& components);

// Finds the host path. 0 also when only the last component is missing (exists false); 3 when
// a directory on the way is missing, 5 when one cannot be read, 15 for a bad drive.
UINT Resolve(std::string_view path, Resolved& out);
// The same for a drive and components already parsed. With `lastHostName` the last component
// is the entry of that host name in its directory (a copy or move that keeps its source's long
// name), whatever DOS name the path gave; components.back() becomes its DOS name there.
UINT ResolveComponents(int driveIndex, std::vector<std::string> components, Resolved& out,
                       const std::string* lastHostName = nullptr);

struct OpenFileRecord;
// The destination of a file made from the open file `source` at a DOS path: when the path's last
// name is the source's DOS name, the entry of the source's host name (a long name is found by
// itself, whatever alias another file holds here; an own 8.3 name as DOS finds it), and a new
// file is to take that host name. Without a source, or under another name, Resolve.
UINT ResolveDestination(const OpenFileRecord* source, const char* path, Resolved& out);

std::string JoinHost(const std::string& dir, std::string_view name);

// A DOS name as a new host name: lower case, UTF-8.
std::string NewHostName(std::string_view dosName);

}  // namespace platform::dos
