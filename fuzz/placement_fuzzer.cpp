// Feeds arbitrary text to the readers of placement records and settings values: every number
// stays a signed 16-bit value, the reading position only moves forward and never passes the end
// of the text, and a record of any length is read to its end in as many steps as it has bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/settings_files.h"
#include "options/placement.h"
#include "options/settings.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  const char* end = text.c_str() + text.size();
  LPCSTR p = text.c_str();
  for (size_t step = 0; step <= text.size() + 1; ++step) {
    LPCSTR before = p;
    int n = readPlacementNumber(&p);
    Check(n >= -32768 && n <= 32767);
    Check(p >= before && p <= end);
    Check(p > before || p == end);
  }
  Check(p == end);
  int n = readSettingsNumber(text.c_str());
  Check(n >= -32768 && n <= 32767);
  BOOL on = readSettingsFlag(text.c_str());
  Check(on == (text == "y" || text == "Y"));
  return 0;
}
