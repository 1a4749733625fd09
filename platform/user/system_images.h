// The system's own cursors (IDC_) and icons (IDI_), drawn here as pictures, Windows 3.1 style.
#pragma once

#include "platform/image/image.h"
#include "platform/types.h"

namespace platform::user {

// False for ids the system has no picture for.
bool SystemCursorImage(WORD id, IconImage& out);
bool SystemIconImage(WORD id, IconImage& out);

}  // namespace platform::user
