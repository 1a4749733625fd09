// The host window's size between runs: written when the program ends on a backend with a host
// window, read at the next start when no --size was given, so the desktop comes back as large
// as the user left it. It is the user's, not one Windows directory's: it lives in the per-user
// state directory (dos::StateDirectory, ~/.local/state/kadu by default) as host-window, one
// line "W H".
#pragma once

#include <optional>
#include <string>

namespace platform::runtime {

struct HostWindowSize {
  int width = 0, height = 0;
};

std::string HostWindowSizePath();
// The stored size; nothing when there is none or it is not two sides from 16 to 8192.
std::optional<HostWindowSize> LoadHostWindowSize();
// Stores the size (a damaged or missing file is replaced whole); false when it cannot be written.
bool SaveHostWindowSize(HostWindowSize size);

}  // namespace platform::runtime
