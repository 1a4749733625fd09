// Reading trace and dump lines back in tests, as a script would: the event's word, the handle
// that follows it, and the NAME=VALUE fields with quoted texts unescaped (UTF-8). The format is
// at the top of platform/backend/trace.h.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

struct TraceRecord {
  std::string kind;    // "window-created", "text", ...
  std::string handle;  // "0x0012", or empty when the line has none
  std::multimap<std::string, std::string> fields;

  // The field's (first) value; empty when the line has none.
  std::string Get(const std::string& name) const;
  // Every value of a repeated field, in order.
  std::vector<std::string> All(const std::string& name) const;
  bool Has(const std::string& name) const { return fields.count(name) != 0; }
};

TraceRecord ParseTraceLine(std::string_view line);
// The lines of that kind, parsed, in order.
std::vector<TraceRecord> RecordsOf(const std::vector<std::string>& lines, std::string_view kind);

}  // namespace platform::testing
