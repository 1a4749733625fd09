/*
 * Resolves module names to handles, and ordinals or export names to function pointers. ModuleKey
 * reduces each module name to one key before it is stored or looked up, so a path, a file name and
 * a bare name reach the same entry. Registering creates a module on demand, while GetModuleHandle
 * and GetProcAddress only search, so exports must be registered before they are asked for. The
 * free functions share the one registry held by Kernel().
 */
#include "platform/kernel/modules.h"

#include <unistd.h>

#include <climits>
#include <string>

#include "platform/kernel/ansi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/kernel_state.h"

namespace platform {

namespace {

// "C:\\WINDOWS\\SYSTEM\\USER.EXE" and "user" both name the module USER.
std::string ModuleKey(std::string_view name) {
  size_t slash = name.find_last_of("\\/:");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // The first dot ends the name, so "A.B.EXE" gives the key "A".
  size_t dot = name.find('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return AnsiFoldCase(name);
}

}  // namespace

HMODULE ModuleRegistry::Register(std::string_view name) {
  std::string key = ModuleKey(name);
  if (key.empty()) return HMODULE{0};
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  Module module;
  module.name = key;
  HMODULE h = modules_.Add(std::move(module));
  // A zero handle is not remembered under the key; otherwise later calls would find it and return
  // 0 without trying again.
  if (static_cast<WORD>(h) != 0) byName_.emplace(key, h);
  return h;
}

HMODULE ModuleRegistry::Find(std::string_view name) const {
  auto it = byName_.find(ModuleKey(name));
  return it == byName_.end() ? HMODULE{0} : it->second;
}

bool ModuleRegistry::AddExport(std::string_view moduleName, WORD ordinal, std::string_view name,
                               FARPROC function) {
  if (ordinal == 0 || function == nullptr) return false;
  Module* module = modules_.Find(Register(moduleName));
  if (module == nullptr) return false;
  std::string key = AnsiFoldCase(name);
  auto byOrdinal = module->byOrdinal.find(ordinal);
  // Both conflict checks come before either map is written, so a refused export leaves no half
  // entry. Repeating the same function under its ordinal and name succeeds.
  if (byOrdinal != module->byOrdinal.end() && byOrdinal->second != function) return false;
  auto byName = module->byName.find(key);
  // An empty name is allowed: the export can then be found by ordinal alone.
  if (!key.empty() && byName != module->byName.end() && byName->second != function) return false;
  module->byOrdinal[ordinal] = function;
  if (!key.empty()) module->byName[key] = function;
  return true;
}

FARPROC ModuleRegistry::ByOrdinal(HMODULE h, WORD ordinal) const {
  const Module* module = modules_.Find(h);
  if (module == nullptr) return nullptr;
  auto it = module->byOrdinal.find(ordinal);
  return it == module->byOrdinal.end() ? nullptr : it->second;
}

FARPROC ModuleRegistry::ByName(HMODULE h, std::string_view name) const {
  const Module* module = modules_.Find(h);
  if (module == nullptr) return nullptr;
  auto it = module->byName.find(AnsiFoldCase(name));
  return it == module->byName.end() ? nullptr : it->second;
}

std::string_view ModuleRegistry::Name(HMODULE h) const {
  const Module* module = modules_.Find(h);
  return module ? std::string_view(module->name) : std::string_view();
}

HMODULE RegisterModule(std::string_view name) {
  return Kernel().modules.Register(name);
}

bool RegisterModuleExport(std::string_view module, WORD ordinal, std::string_view name,
                          FARPROC function) {
  return Kernel().modules.AddExport(module, ordinal, name, function);
}

HINSTANCE ProgramModule() {
  KernelState& k = Kernel();
  // The name is empty until the program is registered, and again after the kernel state is
  // replaced, so a stale handle is not kept.
  if (k.modules.Name(k.programModule).empty()) {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string name = n > 0 ? Utf8ToAnsi(std::string_view(path, static_cast<size_t>(n))) : "";
    // A file name such as ".app" leaves an empty key, which Register would refuse.
    if (ModuleKey(name).empty()) name = "PROGRAM";
    k.programModule = k.modules.Register(name);
  }
  return k.programModule;
}

std::string_view ModuleName(HMODULE module) {
  return Kernel().modules.Name(module);
}

}  // namespace platform

HMODULE GetModuleHandle(LPCSTR lpModuleName) {
  if (lpModuleName == nullptr) return HMODULE{0};
  return platform::Kernel().modules.Find(lpModuleName);
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  const platform::ModuleRegistry& modules = platform::Kernel().modules;
  if (lpProcName == nullptr) return nullptr;
  // A small pointer value is the ordinal itself, not an address, so it must be caught before being
  // read as text.
  if (IS_INTRESOURCE(lpProcName)) {
    return modules.ByOrdinal(hModule, static_cast<WORD>(reinterpret_cast<uintptr_t>(lpProcName)));
  }
  return modules.ByName(hModule, lpProcName);
}
