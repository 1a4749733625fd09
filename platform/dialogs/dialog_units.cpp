/*
 * Turns point sizes and dialog units into pixels: a font is created at the screen's resolution,
 * measured for its base units, and those units scale rectangles. Without a screen DC the units
 * stay 8 by 16.
 */
#include "platform/dialogs/dialog_units.h"

#include "platform/dialogs/control_paint.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"

namespace platform::dialogs {

HFONT CreateDialogFont(LPCSTR faceName, int pointSize) {
  if (pointSize <= 0) pointSize = 8;
  HDC screen = GetDC(HWND{});
  int dpi = screen != HDC{} ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != HDC{}) ReleaseDC(HWND{}, screen);
  if (dpi <= 0) dpi = 96;
  // Negative height requests character height without internal leading: 8 points at 96 dpi gives
  // -11.
  return CreateFont(-MulDiv(pointSize, dpi, 72), 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    VARIABLE_PITCH | FF_SWISS, faceName);
}

void MeasureBaseUnits(HFONT font, int* baseX, int* baseY) {
  *baseX = 8;
  *baseY = 16;
  HDC screen = GetDC(HWND{});
  if (screen == HDC{}) return;
  {
    // This block ends the selection's lifetime before the DC is released.
    SelectedFont selected(screen, font);
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size;
    TEXTMETRIC tm;
    // Dividing by 26 gives twice the average, then halving rounds: 390 pixels give 15, then 8.
    if (GetTextExtentPoint(screen, kLetters, 52, &size) && size.cx > 0) {
      *baseX = (size.cx / 26 + 1) / 2;
    }
    if (GetTextMetrics(screen, &tm) && tm.tmHeight > 0) *baseY = tm.tmHeight;
  }
  ReleaseDC(HWND{}, screen);
  if (*baseX <= 0) *baseX = 8;
}

void DialogUnitsToPixels(int baseX, int baseY, RECT& r) {
  // MulDiv rounds to nearest: 5 units at base 7 give 9, not 8.
  r.left = MulDiv(r.left, baseX, 4);
  r.right = MulDiv(r.right, baseX, 4);
  r.top = MulDiv(r.top, baseY, 8);
  r.bottom = MulDiv(r.bottom, baseY, 8);
}

}  // namespace platform::dialogs

LONG GetDialogBaseUnits() {
  int x = 8, y = 16;
  platform::dialogs::MeasureBaseUnits(GetStockFont(SYSTEM_FONT), &x, &y);
  return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}
