/*
 * Keeps the host window's width and height as two numbers in a small text file in the state
 * directory, applying the same limits when loading and when saving.
 */
#include "platform/runtime/host_window_size.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/dos/host_paths.h"

namespace platform::runtime {

namespace {

// Both limits are inclusive and apply to each side, so 16 by 8192 is accepted and 15 by 600 is
// not.
constexpr int kMinSide = 16, kMaxSide = 8192;

bool Plausible(int side) {
  return side >= kMinSide && side <= kMaxSide;
}

}  // namespace

std::string HostWindowSizePath() {
  return dos::StateDirectory() + "/host-window";
}

std::optional<HostWindowSize> LoadHostWindowSize() {
  std::string path = HostWindowSizePath();
  if (path.empty()) return std::nullopt;
  std::ifstream in(path);
  HostWindowSize size;
  // A missing file, a missing number and text that is no number all end here, and the caller gets
  // no size.
  if (!(in >> size.width >> size.height)) return std::nullopt;
  if (!Plausible(size.width) || !Plausible(size.height)) return std::nullopt;
  return size;
}

bool SaveHostWindowSize(HostWindowSize size) {
  std::string path = HostWindowSizePath();
  if (path.empty() || !Plausible(size.width) || !Plausible(size.height)) return false;
  std::error_code ec;
  // The error is not examined, since a directory that could not be made shows up when the file is
  // written.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Written beside and renamed over, so that a run that ends half-way leaves the old size.
  std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << size.width << ' ' << size.height << '\n';
    // Flushing brings out write errors before the rename, so an incomplete file does not replace
    // the old one. The enclosing block closes the stream first.
    if (!out.flush()) return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace platform::runtime
