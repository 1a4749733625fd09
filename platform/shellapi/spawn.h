// Starting a host process that is not watched: posix_spawn of the program itself (never a
// shell), in its own session, with standard input from /dev/null, no descriptor of ours beyond
// standard output and error, default signal handling, and a reaper so it leaves no zombie.
#pragma once

#include <string>
#include <vector>

namespace platform::shell {

// 0, or the errno of the failure (the program missing, not executable, no memory...).
int SpawnDetached(const std::vector<std::string>& argv, const std::string& workingDirectory);

// The launch error code (2, 3, 5, 8, 11) for an errno of SpawnDetached.
unsigned SpawnErrorCode(int error);

// A dry run (the runtime's --dry-launch): every launch is decided and traced as usual, but no
// process starts and the program is told it started. For scripts and tests that check what
// would be launched without running it.
void SetDryLaunch(bool dry);
bool DryLaunch();

}  // namespace platform::shell
