// _fullpath: the one spelling of a DOS path, from the parser every DOS call uses.
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/paths.h"

LPSTR _fullpath(LPSTR absPath, LPCSTR relPath, size_t maxLength) {
  if (absPath == nullptr || relPath == nullptr || maxLength == 0) return nullptr;
  int drive = 0;
  std::vector<std::string> components;
  if (platform::dos::ParseDosPath(relPath, drive, components) != DOSERR_NONE) return nullptr;
  platform::dos::Resolved place;
  place.driveIndex = drive;
  place.components = std::move(components);
  std::string full = place.DosPath();
  if (full.size() + 1 > maxLength) return nullptr;
  std::memcpy(absPath, full.c_str(), full.size() + 1);
  return absPath;
}
