// GetFileVersionInfoSize, GetFileVersionInfo and VerQueryValue.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/host_paths.h"
#include "platform/kernel/ansi.h"
#include "platform/shellapi/host_file.h"
#include "platform/ver/ver.h"
#include "platform/ver/version_resource.h"

namespace {

// The running program's own file, outside every drive, is named by its host path (as
// GetModuleFileName gives it then): that name finds it too, and no other host path does.
bool OwnProgramFile(LPCSTR lpstrFilename, std::string& host) {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return false;
  const std::string selfPath(self, static_cast<size_t>(n));
  if (platform::Utf8ToAnsi(selfPath) != lpstrFilename) return false;
  host = selfPath;
  return true;
}

// An ELF program is read by parts (its section headers lie at its end, after what may be tens
// of megabytes of debugging information); anything else is read whole up to the cap.
bool LoadVersionBlock(LPCSTR lpstrFilename, std::vector<uint8_t>& block) {
  std::string host;
  if (!lpstrFilename) return false;
  if (platform::dos::ResolveHostPath(lpstrFilename, host) != 0 &&
      !OwnProgramFile(lpstrFilename, host))
    return false;
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info;
  bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  VS_FIXEDFILEINFO fixed;
  bool elf = regular && platform::ver::ReadElfVersion(
                            [fd](uint64_t offset, uint64_t size, std::vector<uint8_t>& out) {
                              out.resize(size);
                              size_t got = 0;
                              while (got < size) {
                                ssize_t n = pread(fd, out.data() + got, size - got,
                                                  static_cast<off_t>(offset + got));
                                if (n < 0 && errno == EINTR) continue;
                                if (n <= 0) return false;
                                got += static_cast<size_t>(n);
                              }
                              return true;
                            },
                            fixed);
  close(fd);
  if (!regular) return false;
  if (elf) {
    block = platform::ver::MakeVersionBlock(fixed);
    return true;
  }
  std::vector<uint8_t> bytes;
  return platform::shell::ReadHostFile(host, platform::shell::kMaxExecutableRead, bytes) &&
         platform::ver::ReadVersionBlock(bytes, block);
}

}  // namespace

DWORD GetFileVersionInfoSize(LPCSTR lpstrFilename, DWORD* lpdwHandle) {
  if (lpdwHandle) *lpdwHandle = 0;
  std::vector<uint8_t> block;
  return LoadVersionBlock(lpstrFilename, block) ? static_cast<DWORD>(block.size()) : 0;
}

BOOL GetFileVersionInfo(LPCSTR lpstrFilename, DWORD dwHandle, DWORD dwLen, void* lpData) {
  std::vector<uint8_t> block;
  if (!lpData || dwLen < 4 || !LoadVersionBlock(lpstrFilename, block)) return FALSE;
  size_t copied = block.size() < dwLen ? block.size() : dwLen;
  auto* out = static_cast<uint8_t*>(lpData);
  std::memcpy(out, block.data(), copied);
  // A cut block says so in its length word, so VerQueryValue never reads past what was copied.
  if (copied < block.size()) {
    out[0] = static_cast<uint8_t>(copied);
    out[1] = static_cast<uint8_t>(copied >> 8);
  }
  return TRUE;
}

BOOL VerQueryValue(const void* pBlock, LPCSTR lpSubBlock, void** lplpBuffer, UINT* puLen) {
  if (!pBlock || !lpSubBlock || !lplpBuffer) return FALSE;
  const auto* bytes = static_cast<const uint8_t*>(pBlock);
  size_t length = bytes[0] | (bytes[1] << 8);
  if (std::strcmp(lpSubBlock, "\\") != 0) return FALSE;
  size_t offset;
  if (!platform::ver::FindFixedInfo({bytes, length}, offset)) return FALSE;
  *lplpBuffer = const_cast<uint8_t*>(bytes + offset);
  if (puLen) *puLen = sizeof(VS_FIXEDFILEINFO);
  return TRUE;
}
