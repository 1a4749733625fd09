/*
 * Builds the DOS services' single state object on the first call to State() and hands out that
 * same object until a reset destroys it. Building loads the drive table, from which the current
 * drive, the Windows directory and the environment block are derived, so the table must come
 * first. ResetState() leaves the slot empty for the next State() to fill, while ResetForTests()
 * refills it at once.
 */
#include "platform/dos/dos_state.h"
#include "platform/dos/dos_reset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/dos/attributes.h"
#include "platform/dos/paths.h"

namespace platform::dos {

namespace {

std::unique_ptr<DosState>& Slot() {
  static std::unique_ptr<DosState> state;
  return state;
}

// Makes every missing directory of the Windows directory, in lower case like every name made
// through DOS.
void EnsureWindowsDirectory(DosState& s) {
  int drive = 0;
  std::vector<std::string> components;
  if (ParseDosPath(s.windowsDir, drive, components) != DOSERR_NONE) {
    std::fprintf(stderr, "the Windows directory %s is on no drive of the drive table\n",
                 s.windowsDir.c_str());
    return;
  }
  std::vector<std::string> partial;
  for (const std::string& name : components) {
    // Each longer prefix is resolved in turn, so a parent exists before its child is made.
    partial.push_back(name);
    Resolved r;
    if (ResolveComponents(drive, partial, r) != DOSERR_NONE) break;
    if (r.exists) continue;
    if (mkdirat(r.parentFd.Get(), r.hostName.c_str(), 0777) != 0) {
      std::perror(("cannot make the Windows directory " + r.hostPath).c_str());
      return;
    }
    // The parent's cached listing predates the new directory.
    s.listings.Forget(r.parentHost);
  }
}

}  // namespace

void PendingName::Forget() {
  // The unlink needs the directory's descriptor, so it precedes the release of `dir`.
  if (dir.Valid() && !temp.empty()) unlinkat(dir.Get(), temp.c_str(), 0);
  temp.clear();
  dir = DirFd();
}

DosState::DosState() {
  // umask() reads the mask only by replacing it, hence the second call to restore it.
  mode_t mask = ::umask(0);
  ::umask(mask);
  umask = mask;
}

DosState& State() {
  std::unique_ptr<DosState>& slot = Slot();
  if (!slot) {
    // The slot is filled before the setup below, so a nested State() call finds this object.
    slot = std::make_unique<DosState>();
    DosState& s = *slot;
    s.drives = DriveTable::Load();
    char first = s.drives.Find('C') ? 'C' : s.drives.FirstLetter();
    s.currentDrive = first ? first - 'A' : 2;
    s.windowsDir = s.drives.WindowsPath();
    EnsureWindowsDirectory(s);
    s.environment = "PATH=" + s.drives.DosPath() + '\0' + "windir=" + s.windowsDir + '\0' + '\0';
  }
  return *slot;
}

void ResetState() {
  Slot().reset();
  SetExtendedAttributesMissingForTests(false);
}

void ResetForTests() {
  ResetState();
  State();
}

std::string_view DosPath() {
  return State().drives.DosPath();
}

}  // namespace platform::dos

UINT GetLastDosError() {
  return platform::dos::State().lastError;
}
