// The profile procedures of the API: DOS file names resolved through the drive table, placed
// on the host by profile_places.h, then read and written by the host-path store of
// profile_store.h. Reads of a file that cannot be reached give the default; writes to it fail.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/host_paths.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_places.h"
#include "platform/kernel/profile_store.h"

namespace {

std::string InWindowsDirectory(std::string_view name) {
  std::string path = platform::dos::WindowsDirectory();
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path.append(name);
}

// A bare file name lies in the Windows directory, as Windows looks for it there.
bool PrivateFile(LPCSTR file, platform::dos::HostFile& host) {
  if (file == nullptr || *file == '\0') return false;
  std::string dos = file;
  if (dos.find_first_of("\\/:") == std::string::npos) {
    return platform::dos::ResolveRepeatedHostFile(InWindowsDirectory(dos), host) == 0;
  }
  return platform::dos::ResolveHostFile(dos, host) == 0;
}

bool WinIniFile(platform::dos::HostFile& host) {
  return platform::dos::ResolveRepeatedHostFile(InWindowsDirectory("WIN.INI"), host) == 0;
}

// The file a read looks at once: a file of the Windows directory is the walk kept for it, not
// a copy (see ResolveRepeatedHostFileInPlace). nullptr when it cannot be reached.
const platform::dos::HostFile* FileToRead(LPCSTR file, platform::dos::HostFile& scratch) {
  if (file == nullptr || *file == '\0') return nullptr;
  std::string dos = file;
  int error = 0;
  if (dos.find_first_of("\\/:") == std::string::npos) {
    return platform::dos::ResolveRepeatedHostFileInPlace(InWindowsDirectory(dos), scratch, error);
  }
  return platform::dos::ResolveHostFile(dos, scratch) == 0 ? &scratch : nullptr;
}

const platform::dos::HostFile* WinIniToRead(platform::dos::HostFile& scratch) {
  return FileToRead("WIN.INI", scratch);
}

// The parsed file a read takes its values from: nullptr when there is none.
std::shared_ptr<const platform::ProfileDocument> ReadDocument(const platform::dos::HostFile* file) {
  return file ? platform::ProfileRead(*file) : nullptr;
}

std::string_view UpToZero(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

int CopyString(std::string_view text, LPSTR buffer, int size) {
  size_t n = text.size() < static_cast<size_t>(size - 1) ? text.size() : size - 1;
  if (n > 0) std::memcpy(buffer, text.data(), n);  // an empty view may have no data at all
  buffer[n] = '\0';
  return static_cast<int>(n);
}

// Names each ended by a zero and the list by one more. A list that does not fit is cut and
// still ends in two zeros; the count is then size - 2, as Windows reports it.
int CopyList(const std::vector<std::string_view>& names, LPSTR buffer, int size) {
  std::string list;
  for (std::string_view name : names) {
    name = UpToZero(name);
    if (name.empty()) continue;  // an empty name would end the list early
    list.append(name).push_back('\0');
  }
  if (list.empty()) {  // an empty list: two zeros where they fit
    buffer[0] = '\0';
    if (size >= 2) buffer[1] = '\0';
    return 0;
  }
  if (list.size() + 1 <= static_cast<size_t>(size)) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return static_cast<int>(list.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), static_cast<size_t>(size - 2));
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

int ReadString(const platform::dos::HostFile* file, LPCSTR section, LPCSTR key, LPCSTR fallback,
               LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  auto document = ReadDocument(file);
  if (section == nullptr) {
    return CopyList(document ? document->SectionNames() : std::vector<std::string_view>{}, buffer,
                    size);
  }
  if (key == nullptr) {
    return CopyList(document ? document->KeyNames(section) : std::vector<std::string_view>{},
                    buffer, size);
  }
  std::optional<std::string_view> value;
  if (document) value = document->Value(section, key);
  return CopyString(value ? UpToZero(*value) : std::string_view(fallback ? fallback : ""), buffer,
                    size);
}

// A found value reads as the number its leading digits make (0 when it starts with anything
// else, a sign included), cut to 16 bits; a missing key gives the default.
UINT ReadInt(const platform::dos::HostFile* file, LPCSTR section, LPCSTR key, int fallback) {
  if (file == nullptr || section == nullptr || key == nullptr) return static_cast<UINT>(fallback);
  // The value points into the document.
  auto document = ReadDocument(file);
  if (!document) return static_cast<UINT>(fallback);
  auto value = document->Value(section, key);
  if (!value) return static_cast<UINT>(fallback);
  UINT number = 0;
  for (char c : *value) {
    if (c < '0' || c > '9') break;
    number = static_cast<UINT>(number * 10 + (c - '0'));
  }
  return number;
}

BOOL WriteString(const platform::dos::HostFile* file, LPCSTR section, LPCSTR key, LPCSTR value) {
  if (section == nullptr && key == nullptr && value == nullptr) {
    platform::Profiles().Forget();  // the old way to ask for cached profiles to be flushed
    return TRUE;
  }
  if (file == nullptr || section == nullptr) return FALSE;
  platform::ProfileStore::Edit edit{section, std::nullopt, std::nullopt};
  if (key) edit.key = key;
  if (value) edit.value = value;
  return platform::ProfileWrite(*file, edit) ? TRUE : FALSE;
}

// "key=value" strings, each ended by a zero and the list by one more; false for a line
// without '='.
bool ParseSectionText(LPCSTR text, platform::ProfileDocument::Entries& entries) {
  for (LPCSTR line = text; *line != '\0'; line += std::strlen(line) + 1) {
    std::string_view entry(line);
    size_t eq = entry.find('=');
    if (eq == std::string_view::npos) return false;
    entries.emplace_back(entry.substr(0, eq), entry.substr(eq + 1));
  }
  return true;
}

}  // namespace

int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                     int nSize) {
  platform::dos::HostFile scratch;
  return ReadString(WinIniToRead(scratch), lpAppName, lpKeyName, lpDefault, lpReturnedString,
                    nSize);
}

UINT GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault) {
  platform::dos::HostFile scratch;
  return ReadInt(WinIniToRead(scratch), lpAppName, lpKeyName, nDefault);
}

BOOL WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString) {
  platform::dos::HostFile host;
  bool found = WinIniFile(host);
  return WriteString(found ? &host : nullptr, lpAppName, lpKeyName, lpString);
}

int GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                            LPSTR lpReturnedString, int nSize, LPCSTR lpFileName) {
  platform::dos::HostFile scratch;
  return ReadString(FileToRead(lpFileName, scratch), lpAppName, lpKeyName, lpDefault,
                    lpReturnedString, nSize);
}

UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault, LPCSTR lpFileName) {
  platform::dos::HostFile scratch;
  return ReadInt(FileToRead(lpFileName, scratch), lpAppName, lpKeyName, nDefault);
}

BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                               LPCSTR lpFileName) {
  platform::dos::HostFile host;
  bool found = PrivateFile(lpFileName, host);
  return WriteString(found ? &host : nullptr, lpAppName, lpKeyName, lpString);
}

int GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, int nSize,
                             LPCSTR lpFileName) {
  if (lpReturnedString == nullptr || nSize <= 0) return 0;
  platform::dos::HostFile host;
  auto document = PrivateFile(lpFileName, host) && lpAppName ? ReadDocument(&host) : nullptr;
  std::vector<std::string> lines;
  if (document) {
    for (std::string_view key : document->KeyNames(lpAppName)) {
      lines.push_back(std::string(UpToZero(key)) + "=" +
                      std::string(UpToZero(*document->Value(lpAppName, key))));
    }
  }
  std::vector<std::string_view> views(lines.begin(), lines.end());
  return CopyList(views, lpReturnedString, nSize);
}

BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName) {
  platform::dos::HostFile host;
  if (lpAppName == nullptr || !PrivateFile(lpFileName, host)) return FALSE;
  platform::ProfileDocument::Entries entries;
  platform::ProfileStore::Edit edit{lpAppName, std::nullopt, std::nullopt};
  if (lpString != nullptr) {
    if (!ParseSectionText(lpString, entries)) return FALSE;
    edit.entries = &entries;
  }
  return platform::ProfileWrite(host, edit) ? TRUE : FALSE;
}
