// IsolatedHome: every test process gets a home of its own.
//
// The program writes its system drive, settings and sockets under HOME and the XDG base
// directories. A test must never touch the home of the person running it, and two tests run
// in parallel must not meet in a shared one, so each test process (ctest runs every case as
// its own process) points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME,
// XDG_STATE_HOME and XDG_RUNTIME_DIR into a fresh temporary directory before any test runs,
// and removes it at exit. Child processes the tests start inherit it.
#pragma once

#include <string>

namespace platform::testing {

// Makes the temporary home and points the variables at it; returns its path ("" and a line
// on stderr when no temporary directory could be made, in which case nothing is changed).
std::string IsolateHome();

}  // namespace platform::testing
