// Feeds arbitrary bytes to the profile parser as a file, reads every section and key it finds,
// and checks that each kind of edit does what it says on the result: a set value reads back,
// a deleted key or section is gone, and every other section keeps its keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/ansi.h"
#include "platform/kernel/profile_document.h"

namespace {

using platform::ProfileDocument;

void Check(bool condition) {
  if (!condition) std::abort();
}

// A name for an edit: one the file already has, or (one time in four, or when there is none) a
// fixed one.
std::string Pick(const std::vector<std::string_view>& names, unsigned choice, const char* other) {
  if (names.empty() || choice % 4 == 0) return other;
  return std::string(names[(choice / 4) % names.size()]);
}

std::vector<std::string> Copy(const std::vector<std::string_view>& names) {
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const unsigned op = data[0] % 3;
  ProfileDocument doc(std::string(reinterpret_cast<const char*>(data + 3), size - 3));

  const std::vector<std::string_view> sections = doc.SectionNames();
  for (std::string_view section : sections) {
    Check(doc.HasSection(section));
    for (std::string_view key : doc.KeyNames(section)) Check(doc.Value(section, key).has_value());
  }

  const std::string section = Pick(sections, data[1], "Fuzz");
  const std::string key = Pick(doc.KeyNames(section), data[2], "Key");
  if (!ProfileDocument::IsWritableSection(section) || !ProfileDocument::IsWritableKey(key)) {
    return 0;
  }

  std::string after = op == 0   ? doc.WithValue(section, key, "value 42")
                      : op == 1 ? doc.WithoutKey(section, key)
                                : doc.WithoutSection(section);
  ProfileDocument edited(std::move(after));
  if (op == 0) {
    auto value = edited.Value(section, key);
    Check(value.has_value() && *value == "value 42");
  } else if (op == 1) {
    Check(!edited.Value(section, key).has_value());
  } else {
    Check(!edited.HasSection(section));
  }
  for (std::string_view other : sections) {
    if (platform::AnsiEqualsIgnoreCase(other, section)) continue;
    Check(Copy(doc.KeyNames(other)) == Copy(edited.KeyNames(other)));
  }
  return 0;
}
