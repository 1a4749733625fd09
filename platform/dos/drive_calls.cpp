// Drives, free space, the current drive and directory, the clock and the environment.
#include <sys/statvfs.h>

#include <cstring>
#include <ctime>

#include "platform/dos/disk_free.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/paths.h"
#include "platform/kernel/ansi.h"

using platform::dos::DosState;
using platform::dos::SetError;
using platform::dos::State;

namespace {

// Reported by _dos_setdrive as its drive count whatever the table holds; it matches the 26 slots
// that DriveExists tests against.
constexpr UINT kLastDrive = 26;

// Takes a zero-based index, 0 for A:. Callers subtract 1 from a DOS drive number without checking
// it first, so drive 0 arrives as -1 and is refused here before a letter is made of it.
bool DriveExists(int index) {
  return index >= 0 && index < 26 && State().drives.Find(static_cast<char>('A' + index));
}

// Copies all or nothing: the zero byte counts towards maxLen, so "C:\" needs a buffer of 4. The
// DOS error is set on both outcomes, which lets callers return the result directly.
LPSTR CopyOut(const std::string& text, LPSTR buffer, int maxLen) {
  if (!buffer || maxLen <= 0 || text.size() + 1 > static_cast<size_t>(maxLen)) {
    SetError(DOSERR_INVALID_PARAMETER);
    return nullptr;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  SetError(DOSERR_NONE);
  return buffer;
}

}  // namespace

namespace platform::dos {

// Finds a geometry whose cluster count fits in 16 bits. For 1 GiB, 512-byte sectors give 2097152
// clusters; doubling the cluster up to 32 sectors still leaves 65536, so it stops at 64 sectors
// with 32768 clusters.
void ScaleDiskFree(uint64_t totalBytes, uint64_t freeBytes, diskfree_t& out) {
  uint64_t sectorSize = 512;
  uint64_t sectorsPerCluster = 1;
  // Sectors per cluster grow first and the sector size only once they reach 32768. When both are
  // at that limit the loop gives up and the cap below takes over.
  while (totalBytes / (sectorSize * sectorsPerCluster) > 0xFFFF) {
    if (sectorsPerCluster < 32768) {
      sectorsPerCluster *= 2;
    } else if (sectorSize < 32768) {
      sectorSize *= 2;
    } else {
      break;
    }
  }
  uint64_t cluster = sectorSize * sectorsPerCluster;
  uint64_t total = totalBytes / cluster;
  uint64_t avail = freeBytes / cluster;
  out.total_clusters = static_cast<UINT>(total > 0xFFFF ? 0xFFFF : total);
  // Capped by the reported total, not by 0xFFFF alone, so free space cannot exceed the size of a
  // drive whose total was cut.
  out.avail_clusters = static_cast<UINT>(avail > out.total_clusters ? out.total_clusters : avail);
  out.sectors_per_cluster = static_cast<UINT>(sectorsPerCluster);
  out.bytes_per_sector = static_cast<UINT>(sectorSize);
}

}  // namespace platform::dos

// The number is zero-based here, 0 for A:, unlike the 1-based calls below. The result is the
// DriveKind value, such as 3 for Fixed, and an absent drive gives 0 without setting an error.
UINT GetDriveType(int nDrive) {
  SetError(DOSERR_NONE);
  if (nDrive < 0 || nDrive >= 26) return 0;
  const platform::dos::Drive* d = State().drives.Find(static_cast<char>('A' + nDrive));
  return d ? static_cast<UINT>(d->kind) : 0;
}

void _dos_getdrive(UINT* drive) {
  if (drive) *drive = static_cast<UINT>(State().currentDrive + 1);
  SetError(DOSERR_NONE);
}

// The drive count is stored even when the drive is refused; in that case the current drive stays
// as it was.
void _dos_setdrive(UINT drive, UINT* numDrives) {
  DosState& s = State();
  if (DriveExists(static_cast<int>(drive) - 1)) {
    s.currentDrive = static_cast<int>(drive) - 1;
    SetError(DOSERR_NONE);
  } else {
    SetError(DOSERR_INVALID_DRIVE);
  }
  if (numDrives) *numDrives = kLastDrive;
}

int _getdrive() {
  SetError(DOSERR_NONE);
  return State().currentDrive + 1;
}

int _chdrive(int drive) {
  if (!DriveExists(drive - 1)) {
    SetError(DOSERR_INVALID_DRIVE);
    return -1;
  }
  State().currentDrive = drive - 1;
  SetError(DOSERR_NONE);
  return 0;
}

UINT _dos_getdiskfree(UINT drive, diskfree_t* diskspace) {
  DosState& s = State();
  // Drive 0 means the current drive; other numbers count from 1 for A:.
  int index = drive == 0 ? s.currentDrive : static_cast<int>(drive) - 1;
  if (!diskspace) return SetError(DOSERR_INVALID_PARAMETER);
  if (!DriveExists(index)) return SetError(DOSERR_INVALID_DRIVE);
  struct statvfs fs {};
  const platform::dos::Drive* d = s.drives.Find(static_cast<char>('A' + index));
  if (statvfs(d->root.c_str(), &fs) != 0) return SetError(DOSERR_INVALID_DRIVE);
  // f_blocks and f_bavail are counted in f_frsize units; f_bsize serves only where the file system
  // reports no fragment size.
  uint64_t unit = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
  platform::dos::ScaleDiskFree(uint64_t{fs.f_blocks} * unit, uint64_t{fs.f_bavail} * unit,
                               *diskspace);
  return SetError(DOSERR_NONE);
}

int _chdir(LPCSTR path) {
  platform::dos::Resolved r;
  UINT err = path ? platform::dos::Resolve(path, r) : DOSERR_PATH_NOT_FOUND;
  // Resolve can succeed for a path that names nothing yet or names a file, so both flags are
  // tested before the path becomes a directory.
  if (err == DOSERR_NONE && (!r.exists || !r.isDirectory)) err = DOSERR_PATH_NOT_FOUND;
  if (err) {
    SetError(err);
    return -1;
  }
  // Changes the directory of the drive named in the path and leaves the current drive alone: a
  // path on D: given while C: is current only moves D:.
  State().currentDirs[r.driveIndex] = r.components;
  SetError(DOSERR_NONE);
  return 0;
}

LPSTR _getdcwd(int drive, LPSTR buffer, int maxLen) {
  DosState& s = State();
  int index = drive == 0 ? s.currentDrive : drive - 1;
  if (!DriveExists(index)) {
    SetError(DOSERR_INVALID_DRIVE);
    return nullptr;
  }
  // Filled by hand from the remembered components, only to have DosPath format them; the directory
  // is not looked up again.
  platform::dos::Resolved r;
  r.driveIndex = index;
  r.components = s.currentDirs[index];
  return CopyOut(r.DosPath(), buffer, maxLen);
}

LPSTR _getcwd(LPSTR buffer, int maxLen) {
  return _getdcwd(0, buffer, maxLen);
}

void _dos_getdate(dosdate_t* date) {
  time_t now = time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  if (date) {
    date->day = static_cast<BYTE>(local.tm_mday);
    // tm_mon counts from 0 and tm_year from 1900, hence the two offsets.
    date->month = static_cast<BYTE>(local.tm_mon + 1);
    date->year = static_cast<WORD>(local.tm_year + 1900);
    date->dayofweek = static_cast<BYTE>(local.tm_wday);
  }
  SetError(DOSERR_NONE);
}

void _dos_gettime(dostime_t* time) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  if (time) {
    time->hour = static_cast<BYTE>(local.tm_hour);
    time->minute = static_cast<BYTE>(local.tm_min);
    // A leap second may show as 60, which is reported as 59.
    time->second = static_cast<BYTE>(local.tm_sec > 59 ? 59 : local.tm_sec);
    // One hundredth is 10000000 ns, so 987654321 ns gives 98.
    time->hsecond = static_cast<BYTE>(now.tv_nsec / 10000000);
  }
  SetError(DOSERR_NONE);
}

// Points into the state's own string: the caller must not free it, and it holds only until that
// string changes.
LPSTR GetDOSEnvironment() {
  SetError(DOSERR_NONE);
  return State().environment.data();
}

// Walks "NAME=value" entries, each ended by a zero byte, up to an empty entry or the end of the
// block. The result points into the block, as with GetDOSEnvironment.
LPCSTR _dos_getenv(LPCSTR name) {
  SetError(DOSERR_NONE);
  if (!name) return nullptr;
  std::string_view wanted(name);
  const std::string& block = State().environment;
  for (size_t i = 0; i < block.size() && block[i] != '\0';) {
    // Each entry needs its zero byte within the counted size of the block, since find looks no
    // further.
    size_t end = block.find('\0', i);
    std::string_view entry(block.data() + i, end - i);
    size_t eq = entry.find('=');
    // An entry without '=' is passed over. For "PATH=C:\DOS" eq is 4, so "path" matches and the
    // result starts 5 characters in.
    if (eq != std::string_view::npos &&
        platform::AnsiEqualsIgnoreCase(entry.substr(0, eq), wanted)) {
      return block.data() + i + eq + 1;
    }
    i = end + 1;
  }
  return nullptr;
}
