// Feeds arbitrary bytes to the drives.ini parser and the mount table parser, and checks what
// they promise: every drive has a letter A..Z and an absolute root, letters are unique and in
// order, labels and the Windows directory are valid DOS names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos/dos_names.h"
#include "platform/dos/drives_ini.h"
#include "platform/dos/mounts.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::dos::DrivesIni ini = platform::dos::ParseDrivesIni(text, "/home/fuzz", "drives.ini");
  char previous = 0;
  for (const platform::dos::DriveSpec& d : ini.drives) {
    Check(d.letter >= 'A' && d.letter <= 'Z' && d.letter > previous);
    previous = d.letter;
    Check(!d.root.empty() && d.root.front() == '/');
    Check(d.root.find('\0') == std::string::npos);
    std::string label;
    Check(d.label.empty() || (platform::dos::LabelAsDosName(d.label, label) && label == d.label));
  }
  if (!ini.windows.empty()) {
    Check(ini.windows.size() >= 3 && ini.windows.size() <= 255 && ini.windows[1] == ':');
  }
  for (const std::string& m : ini.messages) Check(m.rfind("drives.ini:", 0) == 0);

  for (const platform::dos::MountPoint& m : platform::dos::ParseMountInfo(text)) {
    Check(!m.dir.empty() && m.dir.front() == '/');
  }
  return 0;
}
