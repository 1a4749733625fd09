// ModuleRegistry: the modules behind HMODULE and their exports, kept in the kernel's state.
// The API side (GetModuleHandle, GetProcAddress, RegisterModuleExport) is in modules.cpp.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/kernel/handle_table.h"
#include "platform/types.h"

namespace platform {

class ModuleRegistry {
 public:
  ModuleRegistry() : modules_("modules") {}

  HMODULE Register(std::string_view name);
  HMODULE Find(std::string_view name) const;
  bool AddExport(std::string_view module, WORD ordinal, std::string_view name, FARPROC function);
  FARPROC ByOrdinal(HMODULE module, WORD ordinal) const;
  FARPROC ByName(HMODULE module, std::string_view name) const;
  std::string_view Name(HMODULE module) const;

 private:
  struct Module {
    std::string name;  // upper case
    std::map<WORD, FARPROC> byOrdinal;
    std::map<std::string, FARPROC> byName;  // upper case
  };

  HandleTable<HMODULE, Module> modules_;
  std::map<std::string, HMODULE> byName_;  // upper case
};

}  // namespace platform
