// What the kernel offers the other platform modules beyond the program's API: the hook behind
// Yield, the error mode in force, and the reset that tests use between cases.
#pragma once

#include <functional>

#include "platform/types.h"

namespace platform {

// Yield calls this (USER sets it to pump host events); an empty function restores the default,
// which does nothing. A hook that calls Yield itself is not entered again.
void SetYieldHook(std::function<void()> hook);

// The mode last given to SetErrorMode (SEM_FAILCRITICALERRORS and the like).
UINT CurrentErrorMode();

// Frees every global block and module, forgets the error mode and the yield hook. Handles
// given out before are invalid afterwards.
void ResetKernelForTests();

}  // namespace platform
