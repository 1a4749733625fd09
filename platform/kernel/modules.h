// The module table: the platform's modules (USER, GDI, SHELL, ...) and the program itself, by
// name, with the exports that GetProcAddress finds by ordinal or by name.
//
// Each platform module registers its exports when it initialises, before the program runs:
//   platform::RegisterModuleExport("USER", 187, "EndMenu", &EndMenu);
// Module names are stored in upper case and match without regard to case.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace platform {

// The module's handle, created on first use; HMODULE{0} when the table is full or the name is
// empty.
HMODULE RegisterModule(std::string_view name);

// Adds an export. False when the name of the module is empty, or the ordinal (which must not
// be 0) or the export name is already taken in that module by another function.
bool RegisterModuleExport(std::string_view module, WORD ordinal, std::string_view name,
                          FARPROC function);

template <class R, class... A>
bool RegisterModuleExport(std::string_view module, WORD ordinal, std::string_view name,
                          R (*function)(A...)) {
  return RegisterModuleExport(module, ordinal, name, reinterpret_cast<FARPROC>(function));
}

// The program's own module, named after its executable file (without directory or extension),
// registered on first use. Start-up hands it to the program as its instance handle.
HINSTANCE ProgramModule();

// The upper-case name of a registered module, or an empty view.
std::string_view ModuleName(HMODULE module);

}  // namespace platform
