// Dialog units: the font a template names, its base units (the average character width and
// the height), and the conversion of template coordinates to pixels.
#pragma once

#include "platform/types.h"

namespace platform::dialogs {

// The template's font at its point size on the display, bold as Windows 3.1 draws dialog
// fonts; 0 when it cannot be made.
HFONT CreateDialogFont(LPCSTR faceName, int pointSize);
// Average width of the 52 letters and the height of the font, as dialog units use them.
void MeasureBaseUnits(HFONT font, int* baseX, int* baseY);
// x * baseX / 4 and y * baseY / 8, for all four sides.
void DialogUnitsToPixels(int baseX, int baseY, RECT& rect);

}  // namespace platform::dialogs
