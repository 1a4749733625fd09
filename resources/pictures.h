// The program's pictures: icons, cursors and the small-pictures strip, drawn in
// resources/pictures/*.pic and packed into standard .ico, .cur and .bmp bytes at build time.
#pragma once

#include <span>

#include "platform/user/resources.h"

std::span<const platform::ResourceEntry> PictureResources();
