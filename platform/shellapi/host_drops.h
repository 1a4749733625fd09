// Files dropped from the host desktop (the SDL window): SHELL's handler in USER turns the host
// paths into a drop block and posts WM_DROPFILES to the window that accepts them.
#pragma once

namespace platform::shell {

// Sets the handler; the platform's start and the test harness call it once USER is reset.
void InstallHostDrops();

}  // namespace platform::shell
