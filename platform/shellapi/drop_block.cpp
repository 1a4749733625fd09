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

std::vector<std::string> DropPathsFromHost(std::span<const std::string> hostPaths) {
  std::vector<std::string> paths;
  for (const std::string& host : hostPaths) {
    std::string dos;
    if (platform::dos::HostToDosPath(host, dos) != 0) continue;
    if (dos.empty() || dos.size() > kMaxDosPath) continue;
    paths.push_back(std::move(dos));
  }
  return paths;
}

HDROP BuildHostDrop(std::span<const std::string> hostPaths, POINT point, bool nonClient) {
  std::vector<std::string> paths = DropPathsFromHost(hostPaths);
  if (paths.empty()) return HDROP{0};
  return BuildDropBlock(paths, point, nonClient);
}

}  // namespace platform::shell

using platform::shell::DropContents;
using platform::shell::LockedDrop;

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cb) {
  LockedDrop drop(hDrop);  // locked while the paths are read from it
  DropContents contents;
  if (!drop.Parse(contents)) return 0;
  if (iFile == 0xFFFF) return static_cast<UINT>(std::min<size_t>(contents.paths.size(), 0xFFFF));
  if (iFile >= contents.paths.size()) return 0;
  std::string_view path = contents.paths[iFile];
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
  GlobalFree(hDrop);
}
