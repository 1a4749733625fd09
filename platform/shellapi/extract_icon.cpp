// ExtractIcon: a program's or icon file's icon as a GDI icon at the system icon size.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/dos/host_paths.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel/ansi.h"
#include "platform/shellapi/exe_icon.h"
#include "platform/shellapi/host_file.h"
#include "platform/shellapi/launcher.h"
#include "platform/shellapi/shell_state.h"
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

// The program FindExecutable has just found under this name (the walk that found it shared,
// not made again): opened at its host path, never through a link, and only while the file
// there is still the one the walk found. `info` gets its status.
bool OpenFoundProgram(const std::optional<platform::shell::FoundFile>& found, LPCSTR name,
                      platform::dos::UniqueFd& fd, struct stat& info) {
  if (!found || !platform::AnsiEqualsIgnoreCase(found->dos, name)) return false;
  platform::dos::UniqueFd opened(
      open(found->host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW));
  if (!opened.Valid() || fstat(opened.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_dev != found->device || info.st_ino != found->inode) {
    return false;
  }
  fd = std::move(opened);
  return true;
}

}  // namespace

HICON ExtractIcon(HINSTANCE hInst, LPCSTR lpszExeFileName, UINT nIconIndex) {
  std::optional<platform::shell::FoundFile> found =
      std::exchange(platform::shell::Shell().lastProgram, std::nullopt);
  platform::dos::UniqueFd fd;
  struct stat info {};
  std::vector<uint8_t> bytes;
  bool shared = lpszExeFileName && OpenFoundProgram(found, lpszExeFileName, fd, info);
  if (!lpszExeFileName || (!shared && !OpenProgramFile(lpszExeFileName, fd)) ||
      !platform::shell::ReadMoreOfFile(fd.Get(), kHeaderRead, bytes, shared ? &info : nullptr)) {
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
