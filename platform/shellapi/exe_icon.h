// The icons of a file from its bytes: the icon groups of an NE or PE program (a group lists its
// pictures by size and depth and names each RT_ICON resource by number) or the one icon of an
// .ico file. This is what ExtractIcon reads after loading the file, callable on a plain span.
#pragma once

#include <cstdint>
#include <span>

#include "platform/image/image.h"

namespace platform::exe {

enum class IconResult {
  kIcon,        // out holds the picture
  kNoIcon,      // a program (or icon file) without that icon
  kNotProgram,  // neither a program nor an icon file
};

// The number of icons the file holds (the icon groups of a program, 1 for an .ico file), or -1
// when it is neither.
int CountIcons(std::span<const uint8_t> file);

// Icon number `index` of the file, at size x size pixels: the group's picture of that size with
// the deepest colour, or the nearest one scaled.
IconResult ExtractIconImage(std::span<const uint8_t> file, int index, int size, IconImage& out);

}  // namespace platform::exe
