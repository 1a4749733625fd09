/*
 * Opens the running executable through Linux's /proc/self/exe, gives the ELF version reader a
 * callback that fetches byte ranges from it, and writes the version found as four numbers joined
 * by dots.
 */
#include "platform/runtime/program_version.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dos/unique_fd.h"
#include "platform/ver/version_resource.h"

namespace platform::runtime {

std::optional<std::string> ProgramVersionText() {
  dos::UniqueFd fd(::open("/proc/self/exe", O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) return std::nullopt;
  // Read by parts: the section headers lie after the debugging information.
  auto read = [&fd](uint64_t offset, uint64_t size, std::vector<uint8_t>& out) {
    out.resize(size);
    size_t got = 0;
    while (got < size) {
      ssize_t n = ::pread(fd.Get(), out.data() + got, size - got, static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      // pread may return fewer bytes than asked, hence the loop; 0 means the file ended before the
      // range did, which fails the read.
      if (n <= 0) return false;
      got += static_cast<size_t>(n);
    }
    return true;
  };
  VS_FIXEDFILEINFO info{};
  if (!ver::ReadElfVersion(read, info)) return std::nullopt;
  // Each 32-bit half holds two numbers, the high word first: 0x00010002 gives "1.2".
  return std::to_string(info.dwFileVersionMS >> 16) + "." +
         std::to_string(info.dwFileVersionMS & 0xFFFF) + "." +
         std::to_string(info.dwFileVersionLS >> 16) + "." +
         std::to_string(info.dwFileVersionLS & 0xFFFF);
}

}  // namespace platform::runtime
