// RegOpenKey and the other calls of the registration database, over RegistrationDb.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "platform/dos/host_paths.h"
#include "platform/shellapi/shell_state.h"
#include "platform/shellapi/shellapi.h"

namespace platform::shell {

namespace {
// The state is built on first use and handed out by reference to its owner, which lets
// ResetShellForTests put a new one in its place.
std::unique_ptr<ShellState>& StatePointer() {
  static std::unique_ptr<ShellState> state = std::make_unique<ShellState>();
  return state;
}
}  // namespace

ShellState& Shell() {
  return *StatePointer();
}
// References taken earlier from Shell() or Registry() dangle after this call, and the open key
// handles go with the old state.
void ResetShellForTests() {
  StatePointer() = std::make_unique<ShellState>();
}

// The file's place is worked out again on each call, and SetFile ignores an unchanged name, so the
// loaded tree survives. When the lookup fails the name becomes empty, and Refresh then answers
// ERROR_CANTOPEN.
RegistrationDb& Registry() {
  std::string host;
  platform::dos::HostFile scratch;
  int error = 0;
  if (!platform::dos::ResolveRepeatedHostFileInPlace(
          platform::dos::WindowsDirectory() + "\\REGDB.TXT", scratch, error, &host)) {
    host.clear();
  }
  Shell().registry.SetFile(host);
  return Shell().registry;
}

namespace {

// The full path of hKey's subkey, after reading the file again if it changed.
LONG Resolve(HKEY hKey, LPCSTR lpSubKey, std::vector<std::string>& path) {
  RegistrationDb& db = Registry();
  LONG status = db.Refresh();
  if (status != ERROR_SUCCESS) return status;
  // Handles stand for paths, not for nodes of the tree, so they outlive a reload. A handle whose
  // key has since vanished still resolves here, and the caller's Find then fails.
  const std::vector<std::string>* base = db.PathOf(hKey);
  if (!base) return ERROR_BADKEY;
  std::vector<std::string> sub;
  if (!SplitKeyPath(lpSubKey ? lpSubKey : "", sub)) return ERROR_BADKEY;
  // SplitKeyPath limits only the subkey's own depth; this check holds the joined path to the same
  // limit.
  if (base->size() + sub.size() > kMaxKeyDepth) return ERROR_BADKEY;
  path = *base;
  path.insert(path.end(), sub.begin(), sub.end());
  return ERROR_SUCCESS;
}

}  // namespace
}  // namespace platform::shell

using platform::shell::RegistrationDb;
using platform::shell::Registry;
using platform::shell::RegKey;
using platform::shell::Resolve;

// Each successful call makes a new handle, even for a key that is already open, and each is closed
// on its own. On failure the result is 0.
LONG RegOpenKey(HKEY hKey, LPCSTR lpSubKey, HKEY* phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = HKEY{0};
  std::vector<std::string> path;
  LONG status = Resolve(hKey, lpSubKey, path);
  if (status != ERROR_SUCCESS) return status;
  RegistrationDb& db = Registry();
  if (!db.Find(path)) return ERROR_BADKEY;
  *phkResult = db.AddHandle(std::move(path));
  return ERROR_SUCCESS;
}

LONG RegCreateKey(HKEY hKey, LPCSTR lpSubKey, HKEY* phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = HKEY{0};
  std::vector<std::string> path;
  LONG status = Resolve(hKey, lpSubKey, path);
  if (status != ERROR_SUCCESS) return status;
  RegistrationDb& db = Registry();
  // An existing key is simply opened, and the file is not written.
  if (!db.Find(path)) {
    // Make changes the tree in place, so the copy has to be taken first; Commit puts it back if
    // the file cannot be written.
    platform::shell::RegFile before = db.Snapshot();
    if (!db.Make(path)) return ERROR_BADKEY;
    if (!db.Commit(std::move(before))) return ERROR_CANTWRITE;
  }
  *phkResult = db.AddHandle(std::move(path));
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey) {
  return Registry().CloseHandle(hKey) ? ERROR_SUCCESS : ERROR_BADKEY;
}

LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey) {
  std::vector<std::string> path;
  LONG status = Resolve(hKey, lpSubKey, path);
  if (status != ERROR_SUCCESS) return status;
  RegistrationDb& db = Registry();
  // An empty path is the root, which cannot be deleted.
  if (path.empty() || !db.Find(path)) return ERROR_BADKEY;
  platform::shell::RegFile before = db.Snapshot();
  // The key goes together with everything below it. Handles still open on those keys stay in the
  // table, but calls that look the key up through them get ERROR_BADKEY unless it is created
  // again.
  db.Remove(path);
  return db.Commit(std::move(before)) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegSetValue(HKEY hKey, LPCSTR lpSubKey, DWORD dwType, LPCSTR lpData, DWORD cbData) {
  if (dwType != REG_SZ || !lpData) return ERROR_INVALID_PARAMETER;
  std::vector<std::string> path;
  LONG status = Resolve(hKey, lpSubKey, path);
  if (status != ERROR_SUCCESS) return status;
  RegistrationDb& db = Registry();
  if (path.empty()) return ERROR_BADKEY;  // the root holds no value
  RegKey* existing = db.Find(path);
  // Setting the value a key already has succeeds without rewriting the file.
  if (existing && existing->value == lpData) return ERROR_SUCCESS;
  platform::shell::RegFile before = db.Snapshot();
  RegKey* key = db.Make(path);
  if (!key) return ERROR_BADKEY;
  key->value = lpData;
  return db.Commit(std::move(before)) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegQueryValue(HKEY hKey, LPCSTR lpSubKey, LPSTR lpValue, LONG* lpcb) {
  if (!lpcb) return ERROR_INVALID_PARAMETER;
  std::vector<std::string> path;
  LONG status = Resolve(hKey, lpSubKey, path);
  if (status != ERROR_SUCCESS) return status;
  const RegKey* key = Registry().Find(path);
  if (!key) return ERROR_BADKEY;
  const std::string& value = key->value;
  // The size reported counts the terminator and is the full size even when the copy is cut. For
  // "abcd" with *lpcb at 3, the caller gets "ab" and a terminator, *lpcb becomes 5 and the result
  // is ERROR_MORE_DATA.
  LONG needed = static_cast<LONG>(value.size() + 1);
  if (!lpValue) {
    *lpcb = needed;
    return ERROR_SUCCESS;
  }
  // Without this test, a size of 0 would wrap around in the subtraction below and lift the limit
  // on the copy.
  if (*lpcb <= 0) {
    *lpcb = needed;
    return ERROR_MORE_DATA;
  }
  size_t copied = std::min<size_t>(value.size(), static_cast<size_t>(*lpcb) - 1);
  std::memcpy(lpValue, value.data(), copied);
  lpValue[copied] = '\0';
  *lpcb = needed;
  return copied == value.size() ? ERROR_SUCCESS : ERROR_MORE_DATA;
}

LONG RegEnumKey(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName) {
  std::vector<std::string> path;
  LONG status = Resolve(hKey, nullptr, path);
  if (status != ERROR_SUCCESS) return status;
  const RegKey* key = Registry().Find(path);
  if (!key) return ERROR_BADKEY;
  if (dwIndex >= key->children.size()) return ERROR_NO_MORE_ITEMS;
  // The index is a position among the present children, so deleting a key between calls can shift
  // the ones after it.
  auto it = key->children.begin();
  std::advance(it, dwIndex);
  const std::string& name = it->second.name;
  // cchName must leave room for the terminator: a name of 4 characters needs 5. Unlike
  // RegQueryValue, nothing is copied when it does not fit.
  if (!lpName || cchName <= name.size()) return ERROR_MORE_DATA;
  std::memcpy(lpName, name.c_str(), name.size() + 1);
  return ERROR_SUCCESS;
}
