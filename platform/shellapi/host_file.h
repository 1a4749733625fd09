// Whole-file reads and atomic replacement of host files, for the readers of executables and the
// registration database.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::shell {

// Programs and icons are read whole up to this size; the readers check every offset against
// what was read, so the tail of a larger file simply is not there.
constexpr size_t kMaxExecutableRead = 64u << 20;

// The first `cap` bytes of a regular file (opened without following it into a device or
// blocking on a pipe). False when it cannot be opened or read, or is not a regular file.
bool ReadHostFile(const std::string& path, size_t cap, std::vector<uint8_t>& out);

// Reads on from an open regular file's position, appending to `out` until it holds `cap` bytes
// or the file ends. False when the file is not a regular file or cannot be read. `known` is the
// file's status when the caller has just taken it, so that it is not asked for again.
bool ReadMoreOfFile(int fd, size_t cap, std::vector<uint8_t>& out,
                    const struct stat* known = nullptr);

// Replaces the file with `contents`: written to a temporary file in the same directory, synced,
// renamed over the old one, and the directory synced. On failure the old file is untouched and
// the temporary file removed.
bool ReplaceHostFile(const std::string& path, std::string_view contents);

}  // namespace platform::shell
