// Class backgrounds and fills in the system colours.
#pragma once

#include <array>

#include "platform/user/user.h"

namespace platform::user {

// A class background as WNDCLASS gives it: a system colour index + 1 (1 to COLOR_ENDCOLORS + 1)
// stands for that colour, anything else is a brush.
bool IsSystemColorBrush(HBRUSH hbr);
// Fills r of hdc with a class background (either form); false when there is none.
bool FillWithBackground(HDC hdc, const RECT& r, HBRUSH background);
// Fills r of hdc with a system colour.
void FillWithSysColor(HDC hdc, const RECT& r, int colorIndex);

}  // namespace platform::user
