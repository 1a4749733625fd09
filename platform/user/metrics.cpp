// System metrics, system colours and beeps.
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/backend/trace.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/user/painting.h"
#include "platform/user/system_colors.h"
#include "platform/user/user_state.h"

namespace platform::user {

namespace {

// The Windows 3.1 default colour scheme, the colours GetSysColor starts with.
std::array<COLORREF, COLOR_ENDCOLORS + 1> DefaultSystemColors() {
  // Value-initialised, so an index with no line below stays 0, which is black. The extra element
  // makes COLOR_ENDCOLORS itself a valid index.
  std::array<COLORREF, COLOR_ENDCOLORS + 1> c{};
  c[COLOR_SCROLLBAR] = RGB(192, 192, 192);
  c[COLOR_BACKGROUND] = RGB(192, 192, 192);
  c[COLOR_ACTIVECAPTION] = RGB(0, 0, 128);
  c[COLOR_INACTIVECAPTION] = RGB(255, 255, 255);
  c[COLOR_MENU] = RGB(255, 255, 255);
  c[COLOR_WINDOW] = RGB(255, 255, 255);
  c[COLOR_WINDOWFRAME] = RGB(0, 0, 0);
  c[COLOR_MENUTEXT] = RGB(0, 0, 0);
  c[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
  c[COLOR_CAPTIONTEXT] = RGB(255, 255, 255);
  c[COLOR_ACTIVEBORDER] = RGB(192, 192, 192);
  c[COLOR_INACTIVEBORDER] = RGB(192, 192, 192);
  c[COLOR_APPWORKSPACE] = RGB(255, 255, 255);
  c[COLOR_HIGHLIGHT] = RGB(0, 0, 128);
  c[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
  c[COLOR_BTNFACE] = RGB(192, 192, 192);
  c[COLOR_BTNSHADOW] = RGB(128, 128, 128);
  c[COLOR_GRAYTEXT] = RGB(128, 128, 128);
  c[COLOR_BTNTEXT] = RGB(0, 0, 0);
  c[COLOR_INACTIVECAPTIONTEXT] = RGB(0, 0, 0);
  c[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
  return c;
}

std::array<COLORREF, COLOR_ENDCOLORS + 1>& Colors() {
  static std::array<COLORREF, COLOR_ENDCOLORS + 1> colors = DefaultSystemColors();
  return colors;
}

}  // namespace

// Changes the table alone: no WM_SYSCOLORCHANGE goes out and nothing is repainted, unlike in
// SetSysColors.
void ResetSystemColors() {
  Colors() = DefaultSystemColors();
}

// A background may hold a colour index plus one in place of a real brush handle, so that 0 can
// still mean no brush. COLOR_WINDOW, index 5, arrives as 6.
bool IsSystemColorBrush(HBRUSH hbr) {
  WORD v = static_cast<WORD>(hbr);
  return v >= 1 && v <= COLOR_ENDCOLORS + 1;
}

void FillWithSysColor(HDC hdc, const RECT& r, int colorIndex) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

bool FillWithBackground(HDC hdc, const RECT& r, HBRUSH background) {
  // False tells the caller that nothing was filled, so the old pixels still show.
  if (background == HBRUSH{}) return false;
  if (IsSystemColorBrush(background)) {
    FillWithSysColor(hdc, r, static_cast<WORD>(background) - 1);
    return true;
  }
  return FillRect(hdc, &r, background) != 0;
}

}  // namespace platform::user

using namespace platform::user;

int GetSystemMetrics(int index) {
  const platform::Surface& screen = platform::gdi::Screen();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return screen.Width();
    case SM_CYSCREEN: return screen.Height();
    // The height less one 20-pixel caption, so 480 rows give 460; a screen lower than a caption
    // gives 0 and not a negative height.
    case SM_CYFULLSCREEN: return std::max(0, screen.Height() - 20);
    // The 17 here, the 18 of SM_CYSIZE and the frame widths of 4 are repeated as constants in
    // nonclient.cpp. Change them together, or the layout there parts from what programs are told.
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU:
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_MOUSEPRESENT: return 1;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 100;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    // RunMoveSize takes half of this as its drag threshold, 2 pixels.
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 64;
    default: return 0;
  }
}

COLORREF GetSysColor(int index) {
  if (index < 0 || index > COLOR_ENDCOLORS) return 0;
  return Colors()[static_cast<size_t>(index)];
}

void SetSysColors(int count, const int* lpIndexes, const COLORREF* lpValues) {
  if (count <= 0 || !lpIndexes || !lpValues) return;
  for (int i = 0; i < count; ++i) {
    // A bad index is skipped by itself, and the pairs after it still apply.
    if (lpIndexes[i] >= 0 && lpIndexes[i] <= COLOR_ENDCOLORS)
      Colors()[static_cast<size_t>(lpIndexes[i])] = lpValues[i];
  }
  // The message goes first so that windows can rebuild their brushes from the new colours before
  // the repaint asks them to draw.
  SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
  RepaintEverything();
}

void MessageBeep(UINT type) {
  // Traced before the backend check, so a beep is noted even when there is no backend to sound it.
  platform::TraceBeep(type);
  if (platform::HasActiveBackend()) platform::ActiveBackend().Beep(type);
}
