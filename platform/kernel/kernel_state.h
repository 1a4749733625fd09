// The kernel's state: one object for the whole process, reached through Kernel(), replaced
// whole by ResetKernelForTests. Only the kernel's own sources include this header.
#pragma once

#include <functional>

#include "platform/kernel/global_memory.h"
#include "platform/kernel/module_registry.h"
#include "platform/types.h"

namespace platform {

struct KernelState {
  GlobalHeap heap;
  ModuleRegistry modules;
  HINSTANCE programModule{0};
  UINT errorMode = 0;
  std::function<void()> yieldHook;
  bool yielding = false;  // a hook that yields again does not recurse
};

KernelState& Kernel();

}  // namespace platform
