#include "platform/dos/settings_names.h"

#include "platform/dos/dos_names.h"
#include "platform/kernel/ansi.h"

namespace platform::dos {

std::string HiddenSettingsName(std::string_view dosName) {
  std::string lower = ".";
  for (char c : dosName) lower += AnsiToLowerChar(c);
  return AnsiToUtf8(lower);
}

bool IsHiddenSettingsName(std::string_view hostName) {
  if (hostName.size() < 6 || hostName[0] != '.') return false;
  std::string dosName;
  if (!DirectDosName(hostName.substr(1), dosName)) return false;
  size_t dot = dosName.find('.');
  return dot != std::string::npos && dosName.substr(dot) == ".INI" &&
         HiddenSettingsName(dosName) == hostName;
}

}  // namespace platform::dos
