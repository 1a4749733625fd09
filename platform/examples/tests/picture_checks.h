// What the demo tests look for in a picture of the desktop.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "platform/gdi/surface.h"

inline size_t DistinctColours(const platform::Surface& s) {
  std::set<uint32_t> colours(s.Data(), s.Data() + static_cast<size_t>(s.Width()) * s.Height());
  return colours.size();
}

inline size_t PixelsOf(const platform::Surface& s, uint32_t pixel) {
  size_t count = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) count += s.Row(y)[x] == pixel;
  }
  return count;
}

// A shell word: the text in single quotes.
inline std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
