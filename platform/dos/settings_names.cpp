/*
 * Makes the hidden host name of a settings file and recognises such names by undoing the steps and
 * making the name again, so that both directions agree.
 */
#include "platform/dos/settings_names.h"

#include "platform/dos/dos_names.h"
#include "platform/kernel/ansi.h"

namespace platform::dos {

std::string HiddenSettingsName(std::string_view dosName) {
  std::string lower = ".";
  for (char c : dosName) lower += AnsiToLowerChar(c);
  return AnsiToUtf8(lower);
}

namespace {

// A settings writer's temporary file: the hidden name, ".~", its process id, '.' and a count.
std::string_view WithoutTemporaryMark(std::string_view hostName) {
  // In ".kadu.ini.~1234.5" the rest is "1234.5": digits around one inner dot, so ".kadu.ini"
  // remains. Other endings leave the name whole.
  size_t mark = hostName.rfind(".~");
  if (mark == std::string_view::npos) return hostName;
  std::string_view rest = hostName.substr(mark + 2);
  size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size()) return hostName;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i != dot && (rest[i] < '0' || rest[i] > '9')) return hostName;
  }
  return hostName.substr(0, mark);
}

}  // namespace

bool IsHiddenSettingsName(std::string_view hostName) {
  hostName = WithoutTemporaryMark(hostName);
  // The shortest such name is a dot, one character and ".ini": 6.
  if (hostName.size() < 6 || hostName[0] != '.') return false;
  std::string dosName;
  if (!DirectDosName(hostName.substr(1), dosName)) return false;
  size_t dot = dosName.find('.');
  return dot != std::string::npos && dosName.substr(dot) == ".INI" &&
         HiddenSettingsName(dosName) == hostName;
}

}  // namespace platform::dos
