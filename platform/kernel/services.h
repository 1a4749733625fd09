// What the kernel offers the other platform modules beyond the program's API: the hook behind
// Yield, the error mode in force, and the reset that tests use between cases.
#pragma once

#include <functional>
#include <string>

#include "platform/types.h"

namespace platform {

// Yield calls this (USER sets it to pump host events); an empty function restores the default,
// which does nothing. A hook that calls Yield itself is not entered again.
void SetYieldHook(std::function<void()> hook);

// The mode last given to SetErrorMode (SEM_FAILCRITICALERRORS and the like).
UINT CurrentErrorMode();

// The global atom table's own add, which the running instance answers a second one's
// GlobalAddAtom with; and the hook that sends a second instance's adds there instead (an
// empty function adds here again).
ATOM AddLocalAtom(const std::string& name);
void SetForeignAtomAdder(std::function<ATOM(const std::string&)> add);
void ResetAtomsForTests();

// Frees every global block, module and atom, forgets the error mode and the yield hook. Handles
// given out before are invalid afterwards.
void ResetKernelForTests();

}  // namespace platform
