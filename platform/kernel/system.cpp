// The kernel's state object and the small system services: yielding, error mode, Windows
// flags, free memory and resources, MulDiv and the debug output.
#include <sys/sysinfo.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "platform/kernel/ansi.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/kernel_state.h"
#include "platform/kernel/services.h"

namespace platform {

namespace {

std::unique_ptr<KernelState>& StatePointer() {
  static std::unique_ptr<KernelState> state = std::make_unique<KernelState>();
  return state;
}

// MemAvailable counts what can be had without swapping, page cache included; sysinfo's free
// RAM is the fallback for kernels without it.
uint64_t HostFreeMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  uint64_t kb = 0;
  std::string unit;
  while (meminfo >> key >> kb) {
    if (key == "MemAvailable:") return kb * 1024;
    std::getline(meminfo, unit);
  }
  struct sysinfo info {};
  if (sysinfo(&info) == 0) return static_cast<uint64_t>(info.freeram) * info.mem_unit;
  return 0;
}

ResourcePool PoolOf(const HandleTableBase& table) {
  if (table.Pool() != ResourcePool::kNone) return table.Pool();
  for (const char* kind :
       {"window", "windows", "menu", "menus", "class", "classes", "accelerator tables"}) {
    if (AnsiEqualsIgnoreCase(table.Kind(), kind)) return ResourcePool::kUser;
  }
  for (const char* kind : {"GDI objects", "device contexts"}) {
    if (AnsiEqualsIgnoreCase(table.Kind(), kind)) return ResourcePool::kGdi;
  }
  return ResourcePool::kNone;
}

// Percent free of the fullest table of a pool: that table is the one that runs out first.
UINT FreePercent(ResourcePool pool) {
  UINT lowest = 100;
  for (const HandleTableBase* table : HandleTableBase::All()) {
    if (PoolOf(*table) != pool) continue;
    size_t free = HandleTableBase::kCapacity - table->Used();
    UINT percent = static_cast<UINT>(free * 100 / HandleTableBase::kCapacity);
    if (percent < lowest) lowest = percent;
  }
  return lowest;
}

}  // namespace

KernelState& Kernel() {
  return *StatePointer();
}

void ResetKernelForTests() {
  StatePointer() = std::make_unique<KernelState>();
  ResetAtomsForTests();
}

void SetYieldHook(std::function<void()> hook) {
  Kernel().yieldHook = std::move(hook);
}

UINT CurrentErrorMode() {
  return Kernel().errorMode;
}

}  // namespace platform

void Yield() {
  platform::KernelState& k = platform::Kernel();
  if (!k.yieldHook || k.yielding) return;
  k.yielding = true;
  std::function<void()> hook = k.yieldHook;  // the hook may replace itself
  hook();
  platform::Kernel().yielding = false;
}

UINT SetErrorMode(UINT uMode) {
  UINT previous = platform::Kernel().errorMode;
  platform::Kernel().errorMode = uMode;
  return previous;
}

DWORD GetWinFlags() {
  // Protected mode, enhanced mode: what a program asks about before using 32-bit features.
  DWORD flags = WF_PMODE | WF_ENHANCED;
#if defined(__x86_64__) || defined(__i386__)
  // Every processor that runs this build executes the 486 instruction set and has an FPU.
  flags |= WF_CPU486 | WF_80x87;
#elif !defined(__SOFTFP__) && !defined(__riscv_float_abi_soft)
  flags |= WF_80x87;
#endif
  return flags;
}

DWORD GetFreeSpace(UINT fuFlags) {
  uint64_t bytes = platform::HostFreeMemory();
  return bytes > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(bytes);
}

UINT GetFreeSystemResources(UINT fuSysResource) {
  UINT user = platform::FreePercent(platform::ResourcePool::kUser);
  UINT gdi = platform::FreePercent(platform::ResourcePool::kGdi);
  switch (fuSysResource) {
    case GFSR_GDIRESOURCES: return gdi;
    case GFSR_USERRESOURCES: return user;
    default: return user < gdi ? user : gdi;
  }
}

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
  int64_t half = (nDenominator < 0 ? -static_cast<int64_t>(nDenominator) : nDenominator) / 2;
  bool negative = (product < 0) != (nDenominator < 0);
  int64_t result =
      (product + (negative ? -half : half) * (nDenominator < 0 ? -1 : 1)) / nDenominator;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int>(result);
}

void OutputDebugString(LPCSTR lpOutputString) {
  if (lpOutputString == nullptr) return;
  std::string text = platform::AnsiToUtf8(lpOutputString);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}
