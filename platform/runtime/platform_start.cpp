// The platform's start before WinMain. The order matters: the drive table comes first, as the
// profiles and the Windows directory live on the drives; the desktop takes the backend's size.
#include "platform/dialogs/dialogs.h"
#include "platform/dos/host_paths.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel/profile_places.h"
#include "platform/menus/menus_internal.h"
#include "platform/runtime/run.h"
#include "platform/shellapi/host_drops.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

namespace platform::runtime {

void LoadDriveTable() {
  // The first DOS call reads the drive table (and reports its bad lines on stderr); this one
  // also makes the Windows directory when it is missing.
  dos::WindowsDirectory();
  // A settings write killed halfway leaves its temporary file; the settings file is whole.
  CleanProfileLeftovers();
}

void StartDesktop(int width, int height) {
  Surface& screen = gdi::Screen();
  if (screen.Width() != width || screen.Height() != height) screen.Resize(width, height);
  RedrawWindow(GetDesktopWindow(), nullptr, HRGN{0}, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void HookPlatformModules() {
  // Menus and the dialog classes hook into USER before any window exists, so the program's
  // first window already has its system menu and its first dialog finds its controls.
  menus::InstallMenus();
  RegisterDialogClasses();
  shell::InstallHostDrops();
  InstallSessionEnd();
  user::InstallDesktopDump();
}

InstanceRole ClaimWindowsDirectory() {
  std::string hostDir;
  if (dos::ResolveHostPath(dos::WindowsDirectory(), hostDir) != 0) return InstanceRole::kUnguarded;
  return ClaimInstance(hostDir);
}

void StartPlatform(int width, int height) {
  LoadDriveTable();
  HookPlatformModules();
  StartDesktop(width, height);
}

}  // namespace platform::runtime
