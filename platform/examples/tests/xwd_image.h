// Reads the X window dump that `xwd -root` writes (the published XWD version 7 layout), for the
// smoke test that looks at the real X display. Only true-colour dumps of 24 or 32 bits per pixel
// are read; that is what Xvfb gives at depth 24.
#pragma once

#include <string>

#include "platform/gdi/surface.h"

bool ReadXwd(const std::string& path, platform::Surface& out, std::string& error);
