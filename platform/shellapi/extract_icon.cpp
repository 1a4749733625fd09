// ExtractIcon: a program's or icon file's icon as a GDI icon at the system icon size.
#include "platform/dos/host_paths.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/shellapi/exe_icon.h"
#include "platform/shellapi/host_file.h"
#include "platform/shellapi/shellapi.h"
#include "platform/user/user.h"

namespace {

constexpr HICON kNotProgram = HICON{1};

int SystemIconSize() {
  int size = GetSystemMetrics(SM_CXICON);
  return size > 0 && size <= 256 ? size : 32;
}

// GDI never hands out icon handle 1, so a real icon cannot be taken for "not a program".
HICON MakeIcon(const platform::IconImage& image) {
  return platform::gdi::CreateIconFromImage(image);
}

}  // namespace

HICON ExtractIcon(HINSTANCE hInst, LPCSTR lpszExeFileName, UINT nIconIndex) {
  std::string host;
  std::vector<uint8_t> bytes;
  if (!lpszExeFileName || platform::dos::ResolveHostPath(lpszExeFileName, host) != 0 ||
      !platform::shell::ReadHostFile(host, platform::shell::kMaxExecutableRead, bytes)) {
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
