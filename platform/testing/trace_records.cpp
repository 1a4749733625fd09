/*
 * Parses a line by cutting pieces off the front of one string_view: the first word becomes the
 * kind, then each round takes either a bare word or a NAME=VALUE pair, with quoted values left to
 * Unquote. RecordsOf parses every line and keeps those of the wanted kind.
 */
#include "platform/testing/trace_records.h"

namespace platform::testing {
namespace {

// A quoted value from s[0] == '"'; s moves past the closing quote.
std::string Unquote(std::string_view& s) {
  std::string out;
  size_t i = 1;
  for (; i < s.size() && s[i] != '"'; ++i) {
    // A backslash that is the very last character has nothing to escape and is kept as it is.
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    switch (c) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x':
        // Here i is on the x and the digits are at i + 1 and i + 2, so \x01 adds one byte of value
        // 1.
        if (i + 2 < s.size()) {
          out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
          i += 2;
        }
        break;
      default: out += c;
    }
  }
  // Without a closing quote i equals s.size(), and the minimum keeps the cut within the text.
  s.remove_prefix(std::min(i + 1, s.size()));
  return out;
}

}  // namespace

std::string TraceRecord::Get(const std::string& name) const {
  auto it = fields.find(name);
  return it == fields.end() ? std::string() : it->second;
}

std::vector<std::string> TraceRecord::All(const std::string& name) const {
  std::vector<std::string> values;
  auto [from, to] = fields.equal_range(name);
  for (auto it = from; it != to; ++it) values.push_back(it->second);
  return values;
}

TraceRecord ParseTraceLine(std::string_view s) {
  TraceRecord record;
  size_t blank = s.find(' ');
  record.kind = std::string(s.substr(0, blank));
  s.remove_prefix(blank == std::string_view::npos ? s.size() : blank);
  while (!s.empty()) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    if (s.empty()) break;
    size_t end = s.find_first_of(" =");
    std::string name(s.substr(0, end));
    s.remove_prefix(end == std::string_view::npos ? s.size() : end);
    if (s.empty() || s.front() == ' ') {
      // Only the first bare word starting with 0x becomes the handle; other bare words are
      // dropped.
      if (record.handle.empty() && name.rfind("0x", 0) == 0) record.handle = name;
      continue;
    }
    s.remove_prefix(1);  // '='
    std::string value;
    if (!s.empty() && s.front() == '"') {
      value = Unquote(s);
    } else {
      size_t stop = s.find(' ');
      value = std::string(s.substr(0, stop));
      s.remove_prefix(stop == std::string_view::npos ? s.size() : stop);
    }
    record.fields.emplace(std::move(name), std::move(value));
  }
  return record;
}

std::vector<TraceRecord> RecordsOf(const std::vector<std::string>& lines, std::string_view kind) {
  std::vector<TraceRecord> records;
  for (const std::string& line : lines) {
    TraceRecord r = ParseTraceLine(line);
    if (r.kind == kind) records.push_back(std::move(r));
  }
  return records;
}

}  // namespace platform::testing
