/*
 * Reads drives, directories and files through the DOS find and attribute calls and hands the
 * results on as sorted lists or a path kind. The two directory listings share one search loop,
 * which treats an empty result as success, and each filters the attributes itself because a DOS
 * search also returns entries beyond the kind asked for. Nothing is kept between calls, so each
 * answer reflects the disk at that moment.
 */
#include "platform/commdlg/dos_listing.h"

#include <algorithm>
#include <cstring>

#include "platform/commdlg/file_paths.h"
#include "platform/dos/dos.h"

namespace platform::commdlg {
namespace {

constexpr UINT kHiddenOrSystem = _A_HIDDEN | _A_SYSTEM;

// A volume label is stored as an 8.3 name, so a label longer than eight characters comes back with
// a dot inside; dropping it turns "DATADISK.ONE" into "DATADISKONE". A drive without a label, or
// one that cannot be read, gives an empty string.
std::string LabelOf(char letter) {
  std::string pattern = std::string(1, letter) + ":\\*.*";
  find_t found{};
  if (_dos_findfirst(pattern.c_str(), _A_VOLID, &found) != 0) return {};
  _dos_findclose(&found);
  std::string label;
  for (const char* p = found.name; *p && p < found.name + sizeof found.name; ++p) {
    if (*p != '.') label += *p;
  }
  return label;
}

// Every entry the search finds, by name, with its attributes.
template <class Visit>
bool Search(std::string_view directory, std::string_view pattern, UINT attrib, Visit visit) {
  std::string path = JoinPath(directory, pattern);
  find_t found{};
  UINT error = _dos_findfirst(path.c_str(), attrib, &found);
  if (error == DOSERR_NO_MORE_FILES || error == DOSERR_FILE_NOT_FOUND) return true;
  if (error != 0) return false;
  do {
    size_t length = strnlen(found.name, sizeof found.name);
    // Going through BYTE first stops a set top bit from being sign-extended into the wider UINT.
    visit(std::string(found.name, length), static_cast<UINT>(static_cast<BYTE>(found.attrib)));
  } while (_dos_findnext(&found) == 0);
  _dos_findclose(&found);
  return true;
}

}  // namespace

std::vector<DriveEntry> ListDrives() {
  std::vector<DriveEntry> drives;
  for (int n = 0; n < 26; ++n) {
    UINT type = GetDriveType(n);
    if (type == 0) continue;
    DriveEntry entry;
    entry.letter = static_cast<char>('A' + n);
    entry.type = type;
    entry.label = LabelOf(entry.letter);
    drives.push_back(entry);
  }
  return drives;
}

bool ListSubdirectories(std::string_view directory, std::vector<std::string>& names) {
  names.clear();
  // Asking for _A_SUBDIR adds directories to the ordinary files rather than selecting them, so the
  // files have to be dropped here.
  bool ok = Search(directory, "*.*", _A_SUBDIR, [&](std::string name, UINT attrib) {
    if ((attrib & _A_SUBDIR) == 0 || (attrib & kHiddenOrSystem) != 0) return;
    if (name == "." || name == "..") return;
    names.push_back(std::move(name));
  });
  std::sort(names.begin(), names.end());
  return ok;
}

bool ListFiles(std::string_view directory, const std::vector<std::string>& patterns,
               std::vector<std::string>& names) {
  names.clear();
  for (const std::string& pattern : patterns) {
    bool ok = Search(directory, pattern, _A_NORMAL, [&](std::string name, UINT attrib) {
      if (attrib & (_A_SUBDIR | _A_VOLID | kHiddenOrSystem)) return;
      names.push_back(std::move(name));
    });
    if (!ok) return false;
  }
  // A file can match several patterns, as A.TXT does with "*.txt;*.*"; sorting puts the copies
  // side by side, which unique needs to remove them.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return true;
}

PathKind Probe(std::string_view fullPath) {
  if (fullPath.size() < 2) return PathKind::kMissing;
  char letter = fullPath[0];
  // Characters between 'Z' and 'a' give 26 or more, as '[' does, and fail the range check below.
  int drive = (letter >= 'a' ? letter - 'a' : letter - 'A');
  if (drive < 0 || drive >= 26 || GetDriveType(drive) == 0) return PathKind::kBadDrive;
  if (fullPath.size() <= 3) {
    // A root has no attributes of its own: it exists when it can be searched.
    std::string pattern = std::string(fullPath.substr(0, 2)) + "\\*.*";
    find_t found{};
    UINT error = _dos_findfirst(pattern.c_str(), _A_SUBDIR | kHiddenOrSystem, &found);
    if (error == 0) _dos_findclose(&found);
    return (error == 0 || error == DOSERR_NO_MORE_FILES || error == DOSERR_FILE_NOT_FOUND)
               ? PathKind::kDirectory
               : PathKind::kMissing;
  }
  std::string path(fullPath);
  UINT attrib = 0;
  if (_dos_getfileattr(path.c_str(), &attrib) != 0) return PathKind::kMissing;
  return (attrib & _A_SUBDIR) ? PathKind::kDirectory : PathKind::kFile;
}

std::string DriveDirectory(char letter) {
  char buffer[260] = {};
  // _getdcwd counts drives from 1 for A, while GetDriveType above counts from 0.
  int drive = (letter >= 'a' ? letter - 'a' : letter - 'A') + 1;
  if (_getdcwd(drive, buffer, sizeof buffer) != nullptr && buffer[0] != '\0') return buffer;
  return std::string(1, letter) + ":\\";
}

std::string CurrentDirectory() {
  char buffer[260] = {};
  if (_getcwd(buffer, sizeof buffer) != nullptr && buffer[0] != '\0') return buffer;
  return "C:\\";
}

}  // namespace platform::commdlg
