// ExtractIcon: a program's or icon file's icon as a GDI icon at the system icon size.
#include <fcntl.h>

#include <cstring>
#include <filesystem>

#include "platform/dos/host_paths.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/shellapi/exe_icon.h"
#include "platform/shellapi/host_file.h"
#include "platform/shellapi/launcher.h"
#include "platform/shellapi/shellapi.h"
#include "platform/user/user.h"

namespace {

constexpr HICON kNotProgram = HICON{1};

// The first read of a file: enough to tell a host program from the rest, and the whole of most
// Windows programs and icon files, so that a large host binary or document is never read whole.
constexpr size_t kHeaderRead = 64u << 10;

int SystemIconSize() {
  int size = GetSystemMetrics(SM_CXICON);
  return size > 0 && size <= 256 ? size : 32;
}

// GDI never hands out icon handle 1, so a real icon cannot be taken for "not a program".
HICON MakeIcon(const platform::IconImage& image) {
  return platform::gdi::CreateIconFromImage(image);
}

// A program of the host (an ELF binary or a script with "#!"): documents are opened by these
// here, so they count as programs, and they hold no icon a Windows program could show.
bool IsHostProgram(const std::vector<uint8_t>& header) {
  static constexpr uint8_t kElf[4] = {0x7F, 'E', 'L', 'F'};
  if (header.size() >= 4 && std::memcmp(header.data(), kElf, 4) == 0) return true;
  return header.size() >= 2 && header[0] == '#' && header[1] == '!';
}

// The program file of the name, opened for reading: a DOS path through the drive's own walk,
// so that what is read is the file the drive shows at this moment. A name without a directory
// that is no file of the current directory is looked for as a command's program is (the
// Windows directory, the DOS PATH, then the host PATH, whose programs lie outside every drive
// and are opened at their real path).
bool OpenProgramFile(LPCSTR name, platform::dos::UniqueFd& fd) {
  if (platform::dos::OpenHostFileForReading(name, fd) == 0) return true;
  if (std::strpbrk(name, "\\/:") != nullptr || *name == '\0') return false;
  platform::shell::FoundProgram found;
  if (platform::shell::FindProgram(name, platform::shell::ChooseWorkingDirectory(""), found) != 0)
    return false;
  if (!found.dos.empty()) return platform::dos::OpenHostFileForReading(found.dos, fd) == 0;
  std::error_code error;
  std::filesystem::path real = std::filesystem::canonical(found.host, error);
  if (error) return false;
  fd = platform::dos::UniqueFd(
      open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW));
  return fd.Valid();
}

}  // namespace

HICON ExtractIcon(HINSTANCE hInst, LPCSTR lpszExeFileName, UINT nIconIndex) {
  platform::dos::UniqueFd fd;
  std::vector<uint8_t> bytes;
  if (!lpszExeFileName || !OpenProgramFile(lpszExeFileName, fd) ||
      !platform::shell::ReadMoreOfFile(fd.Get(), kHeaderRead, bytes)) {
    return kNotProgram;
  }
  if (IsHostProgram(bytes)) return HICON{0};  // no icon, and a count of none
  // Only programs and icon files are read whole: a large document or host binary costs one
  // small read.
  bool maybeIcons = bytes.size() >= 2 &&
                    ((bytes[0] == 'M' && bytes[1] == 'Z') || (bytes[0] == 0 && bytes[1] == 0));
  if (!maybeIcons) return kNotProgram;
  if (bytes.size() == kHeaderRead &&
      !platform::shell::ReadMoreOfFile(fd.Get(), platform::shell::kMaxExecutableRead, bytes)) {
    return kNotProgram;
  }
  if (nIconIndex == 0xFFFF) {
    int count = platform::exe::CountIcons(bytes);
    return count < 0 ? kNotProgram : static_cast<HICON>(static_cast<WORD>(count));
  }
  platform::IconImage image;
  switch (platform::exe::ExtractIconImage(bytes, nIconIndex, SystemIconSize(), image)) {
    case platform::exe::IconResult::kIcon: return MakeIcon(image);
    case platform::exe::IconResult::kNoIcon: return HICON{0};
    case platform::exe::IconResult::kNotProgram: break;
  }
  return kNotProgram;
}
