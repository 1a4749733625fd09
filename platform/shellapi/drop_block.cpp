// Drop blocks in global memory: DragQueryFile, DragQueryPoint and DragFinish, and the blocks
// built for drops from the host desktop.
#include "platform/shellapi/drop_block.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/host_paths.h"
#include "platform/kernel/kernel.h"
#include "platform/shellapi/shellapi.h"

namespace platform::shell {
namespace {

constexpr size_t kMaxDosPath = 255;

// The locked bytes of a drop block for the length of one call.
class LockedDrop {
 public:
  explicit LockedDrop(HDROP h) : h_(h) {
    void* p = GlobalLock(h);
    if (p) bytes_ = {static_cast<const uint8_t*>(p), GlobalSize(h)};
  }
  ~LockedDrop() {
    if (bytes_.data()) GlobalUnlock(h_);
  }
  LockedDrop(const LockedDrop&) = delete;
  LockedDrop& operator=(const LockedDrop&) = delete;

  bool Parse(DropContents& out) const { return bytes_.data() && ParseDropBlock(bytes_, out); }
  std::span<const uint8_t> Bytes() const { return bytes_; }

 private:
  HDROP h_;
  std::span<const uint8_t> bytes_;
};

}  // namespace

HDROP BuildDropBlock(std::span<const std::string> dosPaths, POINT point, bool nonClient) {
  std::vector<uint8_t> bytes = EncodeDropBlock(dosPaths, point, nonClient);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, bytes.size());
  if (h == HGLOBAL{0}) return HDROP{0};
  void* p = GlobalLock(h);
  if (!p) {
    GlobalFree(h);
    return HDROP{0};
  }
  std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

std::vector<std::string> DropPathsFromHost(std::span<const std::string> hostPaths,
                                           std::vector<std::string>* lpLeftOut) {
  std::vector<std::string> paths;
  for (const std::string& host : hostPaths) {
    std::string dos;
    if (platform::dos::HostToDosPath(host, dos) != 0 || dos.empty() || dos.size() > kMaxDosPath) {
      if (lpLeftOut) lpLeftOut->push_back(host);
      continue;
    }
    paths.push_back(std::move(dos));
  }
  return paths;
}

HDROP BuildHostDrop(std::span<const std::string> hostPaths, POINT point, bool nonClient,
                    std::vector<std::string>* lpLeftOut) {
  std::vector<std::string> paths = DropPathsFromHost(hostPaths, lpLeftOut);
  if (paths.empty()) return HDROP{0};
  return BuildDropBlock(paths, point, nonClient);
}

}  // namespace platform::shell

using platform::shell::DropContents;
using platform::shell::LockedDrop;

namespace {

// Where each path of the block read last begins, so that a receiver going through a drop of
// thousands of files path by path does not parse the whole block at every call. The place is
// trusted only for the same block at the same address and size, and only where the bytes still
// end the path before it and this one there; anything else is parsed afresh.
struct PathPlaces {
  HDROP h{};
  const uint8_t* data = nullptr;
  size_t size = 0;
  std::vector<size_t> starts;  // of each path, and one past the list's last path
};
PathPlaces lastPlaces;

std::string_view PlacedPath(std::span<const uint8_t> bytes, UINT iFile) {
  const PathPlaces& p = lastPlaces;
  if (static_cast<size_t>(iFile) + 1 >= p.starts.size()) return {};
  size_t at = p.starts[iFile], end = p.starts[iFile + 1] - 1;
  if (end <= at || end >= bytes.size() || bytes[end] != 0 || bytes[at - 1] != 0) return {};
  const void* zero = std::memchr(bytes.data() + at, 0, end - at + 1);
  if (zero != bytes.data() + end) return {};
  return {reinterpret_cast<const char*>(bytes.data() + at), end - at};
}

}  // namespace

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cb) {
  LockedDrop drop(hDrop);  // locked while the paths are read from it
  std::span<const uint8_t> bytes = drop.Bytes();
  std::string_view path;
  if (iFile != 0xFFFF && lastPlaces.h == hDrop && lastPlaces.data == bytes.data() &&
      lastPlaces.size == bytes.size() && bytes.data() != nullptr) {
    path = PlacedPath(bytes, iFile);
  }
  if (path.empty()) {
    DropContents contents;
    lastPlaces = PathPlaces{};
    if (!drop.Parse(contents)) return 0;
    lastPlaces.h = hDrop;
    lastPlaces.data = bytes.data();
    lastPlaces.size = bytes.size();
    for (std::string_view p : contents.paths) {
      lastPlaces.starts.push_back(
          static_cast<size_t>(reinterpret_cast<const uint8_t*>(p.data()) - bytes.data()));
    }
    if (!contents.paths.empty()) {
      std::string_view last = contents.paths.back();
      lastPlaces.starts.push_back(
          static_cast<size_t>(reinterpret_cast<const uint8_t*>(last.data()) - bytes.data()) +
          last.size() + 1);
    }
    if (iFile == 0xFFFF) return static_cast<UINT>(std::min<size_t>(contents.paths.size(), 0xFFFF));
    if (iFile >= contents.paths.size()) return 0;
    path = contents.paths[iFile];
  }
  if (!lpszFile) return static_cast<UINT>(std::min<size_t>(path.size(), 0xFFFF));
  if (cb == 0) return 0;
  size_t copied = std::min<size_t>(path.size(), cb - 1);
  std::memcpy(lpszFile, path.data(), copied);
  lpszFile[copied] = '\0';
  return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP hDrop, POINT* lppt) {
  LockedDrop drop(hDrop);
  DropContents contents;
  if (!drop.Parse(contents)) {
    if (lppt) *lppt = POINT{};
    return FALSE;
  }
  if (lppt) *lppt = contents.point;
  return contents.nonClient ? FALSE : TRUE;
}

void DragFinish(HDROP hDrop) {
  if (lastPlaces.h == hDrop) lastPlaces = PathPlaces{};
  GlobalFree(hDrop);
}
