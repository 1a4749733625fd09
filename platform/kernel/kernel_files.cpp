// GetWindowsDirectory and GetModuleFileName: the two kernel calls that answer with DOS paths.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/dos/host_paths.h"
#include "platform/kernel/ansi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/modules.h"

UINT GetWindowsDirectory(LPSTR lpBuffer, UINT uSize) {
  std::string directory = platform::dos::WindowsDirectory();
  if (directory.empty()) return 0;
  if (lpBuffer == nullptr || directory.size() + 1 > uSize) {
    return static_cast<UINT>(directory.size() + 1);
  }
  std::memcpy(lpBuffer, directory.c_str(), directory.size() + 1);
  return static_cast<UINT>(directory.size());
}

// Every module lives in this process's executable, so each one's file is that executable, as
// a DOS path. A program outside every drive has no DOS name: its host path names it then, as
// Windows-1252 text, which is still the true place of the file (VER reads it by that name).
int GetModuleFileName(HINSTANCE hModule, LPSTR lpFilename, int nSize) {
  if (lpFilename == nullptr || nSize <= 0) return 0;
  lpFilename[0] = '\0';
  if (platform::ModuleName(hModule).empty()) return 0;
  char host[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", host, sizeof host - 1);
  if (n <= 0) return 0;
  std::string dos;
  const std::string_view hostPath(host, static_cast<size_t>(n));
  if (platform::dos::HostToDosPath(hostPath, dos) != 0) dos = platform::Utf8ToAnsi(hostPath);
  size_t copied = dos.size() < static_cast<size_t>(nSize - 1) ? dos.size() : nSize - 1;
  std::memcpy(lpFilename, dos.data(), copied);
  lpFilename[copied] = '\0';
  return static_cast<int>(copied);
}
