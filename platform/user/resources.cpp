// The program's resource table (resources.h): registration and lookup by name or number.
#include <cstdlib>
#include <map>
#include <span>
#include <string_view>

#include "platform/kernel/ansi.h"
#include "platform/user/user_internal.h"
#include "platform/user/user_state.h"

namespace platform::user {

namespace {

// A name as a number: MAKEINTRESOURCE(n), or the string "#n".
bool NumberOf(LPCSTR name, WORD& out) {
  if (IS_INTRESOURCE(name)) {
    out = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    return true;
  }
  // A lone "#" is an ordinary name, as is any string with a non-digit after the "#".
  if (name[0] != '#' || name[1] == '\0') return false;
  unsigned long v = 0;
  for (const char* p = name + 1; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + static_cast<unsigned long>(*p - '0');
    // Testing inside the loop keeps v from overflowing on a long digit string. "#65536" is
    // therefore compared as text.
    if (v > 0xFFFF) return false;
  }
  out = static_cast<WORD>(v);
  return true;
}

bool SameName(LPCSTR a, LPCSTR b) {
  WORD na = 0, nb = 0;
  bool numA = NumberOf(a, na), numB = NumberOf(b, nb);
  // A number matches only a number, so "#12" equals MAKEINTRESOURCE(12) but never a plain string.
  if (numA || numB) return numA && numB && na == nb;
  return AnsiEqualsIgnoreCase(a, b);
}

// The tables the program registered, by instance.
std::map<WORD, std::span<const ResourceEntry>>& Tables() {
  static std::map<WORD, std::span<const ResourceEntry>> tables;
  return tables;
}

}  // namespace

void ResetResources() {
  Tables().clear();
}

const ResourceEntry* FindResourceEntry(HINSTANCE instance, ResourceType type, LPCSTR name) {
  if (!name) return nullptr;
  // The key is narrowed to a WORD exactly as in RegisterResources; the two casts must stay alike
  // or lookups miss.
  auto it = Tables().find(static_cast<WORD>(instance));
  if (it == Tables().end()) return nullptr;
  // The first match in table order wins. The returned pointer refers to the registered array
  // itself, because the map holds spans and not copies.
  for (const ResourceEntry& e : it->second) {
    if (e.type == type && e.name && SameName(e.name, name)) return &e;
  }
  return nullptr;
}

}  // namespace platform::user

void RegisterResources(HINSTANCE hInstance, std::span<const platform::ResourceEntry> table) {
  // Registering again for the same instance replaces the earlier table instead of adding to it.
  platform::user::Tables()[static_cast<WORD>(hInstance)] = table;
}
