// PNG files of the desktop: the headless backend's snapshots, and reading them back in tests.
#pragma once

#include <string>

#include "platform/gdi/surface.h"

namespace platform::backend {

// Writes the surface as an 8-bit RGB PNG. The file appears whole or not at all: it is written
// beside the target and renamed over it.
bool WritePng(const Surface& surface, const std::string& hostPath, std::string& error);

bool ReadPng(const std::string& hostPath, Surface& surface, std::string& error);

}  // namespace platform::backend
