// The global atom table: GlobalAddAtom, GlobalFindAtom, GlobalGetAtomName, GlobalDeleteAtom,
// and the hook through which a second instance adds to the running one's table.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "platform/kernel/ansi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/services.h"

namespace platform {
namespace {

// Numbers run from here to 0xFFFF, which leaves room for 16384 atoms; 0 is free to mean failure.
constexpr ATOM kFirstAtom = 0xC000;
constexpr size_t kMaxAtomName = 255;

struct AtomEntry {
  std::string name;
  // Adds not yet matched by a delete; the entry goes when this reaches 0.
  int count = 0;
};

struct AtomTable {
  // AddLocalAtom's search for a gap depends on this map iterating in ascending order.
  std::map<ATOM, AtomEntry> entries;
  std::function<ATOM(const std::string&)> foreignAdd;
};

AtomTable& Atoms() {
  static AtomTable table;
  return table;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AnsiToUpperChar(a[i]) != AnsiToUpperChar(b[i])) return false;
  }
  return true;
}

bool ValidName(LPCSTR name) {
  return name != nullptr && name[0] != '\0' && std::strlen(name) <= kMaxAtomName;
}

// A linear scan that ignores case. The stored name keeps the spelling of its first add.
ATOM FindLocal(const std::string& name) {
  for (const auto& [atom, entry] : Atoms().entries) {
    if (SameName(entry.name, name)) return atom;
  }
  return 0;
}

}  // namespace

void SetForeignAtomAdder(std::function<ATOM(const std::string&)> add) {
  Atoms().foreignAdd = std::move(add);
}

// Works on the table directly and does not consult foreignAdd. Adding a known name raises its
// count and returns the same atom.
ATOM AddLocalAtom(const std::string& name) {
  if (name.empty() || name.size() > kMaxAtomName || name.find('\0') != std::string::npos) return 0;
  AtomTable& table = Atoms();
  if (ATOM atom = FindLocal(name); atom != 0) {
    ++table.entries[atom].count;
    return atom;
  }
  // The lowest free number, so a long run that adds and deletes never runs out.
  ATOM atom = kFirstAtom;
  // Walks keys and candidate together until they differ: with C000, C001 and C003 taken, the
  // candidate stops at C002.
  for (const auto& entry : table.entries) {
    if (entry.first != atom) break;
    // Checked before the increment, which would wrap the 16-bit number to 0.
    if (atom == 0xFFFF) return 0;
    ++atom;
  }
  table.entries[atom] = AtomEntry{name, 1};
  return atom;
}

// Also drops the installed hook.
void ResetAtomsForTests() {
  Atoms() = AtomTable{};
}

}  // namespace platform

// The name is checked before the hook runs, so the hook gets a non-empty name of at most 255
// bytes.
ATOM GlobalAddAtom(LPCSTR lpString) {
  if (!platform::ValidName(lpString)) return 0;
  platform::AtomTable& table = platform::Atoms();
  if (table.foreignAdd) return table.foreignAdd(lpString);
  return platform::AddLocalAtom(lpString);
}

ATOM GlobalFindAtom(LPCSTR lpString) {
  if (!platform::ValidName(lpString)) return 0;
  return platform::FindLocal(lpString);
}

// nSize counts the terminator: a name "Format" with nSize 5 yields "Form" and returns 4.
UINT GlobalGetAtomName(ATOM nAtom, LPSTR lpBuffer, int nSize) {
  auto& entries = platform::Atoms().entries;
  auto it = entries.find(nAtom);
  if (it == entries.end() || lpBuffer == nullptr || nSize <= 0) return 0;
  size_t length = std::min(it->second.name.size(), static_cast<size_t>(nSize - 1));
  std::memcpy(lpBuffer, it->second.name.data(), length);
  lpBuffer[length] = '\0';
  return static_cast<UINT>(length);
}

// Returns 0 on success and the atom itself when it is unknown. An erased number can be given out
// again by the next add.
ATOM GlobalDeleteAtom(ATOM nAtom) {
  auto& entries = platform::Atoms().entries;
  auto it = entries.find(nAtom);
  if (it == entries.end()) return nAtom;
  if (--it->second.count <= 0) entries.erase(it);
  return 0;
}
