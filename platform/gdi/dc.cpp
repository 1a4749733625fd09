// Device contexts: display, information and memory DCs, device capabilities, saved states,
// mapping and origins, the DC's attributes and its own clip region.
#include <cctype>
#include <cstring>

#include "platform/gdi/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// Ignores case and needs the whole word. A shorter name fails at its terminator, so nothing past
// it is read; a longer one fails the final test.
bool IsDisplayName(LPCSTR s) {
  if (!s) return false;
  const char* want = "DISPLAY";
  for (; *want; ++s, ++want) {
    if (std::toupper(static_cast<unsigned char>(*s)) != *want) return false;
  }
  return *s == '\0';
}

// The device name counts only when the driver is null; another driver name is refused even if the
// device is the display.
bool NamesDisplay(LPCSTR driver, LPCSTR device) {
  return IsDisplayName(driver) || (!driver && IsDisplayName(device));
}

// Opens a fresh canvas, so the answer covers the visible area and the surface's edges as well as
// the DC's own clip. A known DC that cannot be opened, such as an information context, counts as
// one simple region; ERROR is kept for unknown handles.
int ClipType(HDC hdc) {
  Canvas canvas;
  if (!canvas.Open(hdc)) return FindDC(hdc) ? SIMPLEREGION : ERROR;
  size_t n = canvas.Clip().size();
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Logical to device offset, without the DC's origin. Canvas::Open adds the origin itself, both to
// its offset and to the clip, so including it here would count it twice.
POINT DeviceOffset(const DeviceContext& dc) {
  return POINT{dc.attr.viewportOrg.x - dc.attr.windowOrg.x,
               dc.attr.viewportOrg.y - dc.attr.windowOrg.y};
}

// Puts x in the low word and y in the high word, each cut to 16 bits: (5, -1) gives 0xFFFF0005.
DWORD PackPoint(POINT p) {
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

// Everything, for a DC without its own clip yet.
constexpr RECT kEverything{-32768, -32768, 32767, 32767};

}  // namespace

HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR, const void*) {
  if (!NamesDisplay(lpszDriver, lpszDevice)) return HDC{};
  return AddDeviceContext(NewDeviceContext(DcKind::kDisplay));
}

HDC CreateIC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR, const void*) {
  if (!NamesDisplay(lpszDriver, lpszDevice)) return HDC{};
  return AddDeviceContext(NewDeviceContext(DcKind::kInfo));
}

// A null handle is accepted, but an unknown one is refused. The new DC starts on the shared
// default bitmap, so it has a surface before the caller selects one.
HDC CreateCompatibleDC(HDC hdc) {
  if (hdc != HDC{} && !FindDC(hdc)) return HDC{};
  DeviceContext dc = NewDeviceContext(DcKind::kMemory);
  dc.bitmap = State().defaultBitmap;
  return AddDeviceContext(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  // Window DCs go back through ReleaseDC or EndPaint, never DeleteDC.
  if (!dc || dc->kind == DcKind::kScreen) return FALSE;
  FreeDeviceContext(hdc);
  return TRUE;
}

// An unknown handle and an unknown index both give 0.
int GetDeviceCaps(HDC hdc, int index) {
  if (!FindDC(hdc)) return 0;
  const Surface& screen = State().screen;
  switch (index) {
    case DRIVERVERSION: return 0x0300;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // An inch is 25.4 mm, so the width is pixels * 25.4 / 96, kept in integers: 1920 pixels give
    // 508.
    case HORZSIZE: return screen.Width() * 254 / 960;  // millimetres at 96 pixels per inch
    case VERTSIZE: return screen.Height() * 254 / 960;
    case HORZRES: return screen.Width();
    case VERTRES: return screen.Height();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return -1;  // more than a palette holds
    case CLIPCAPS: return 1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_BIGFONT | RC_STRETCHBLT;
    case ASPECTX: return 36;
    case ASPECTY: return 36;
    // The diagonal of a 36 by 36 pixel, 50.9, rounded.
    case ASPECTXY: return 51;
    case LOGPIXELSX: return 96;
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    default: return 0;
  }
}

// The saved copy and the live attributes name the same selected objects, so one more hold is taken
// for the copy. The result is the new depth, 1 for the first save, which leaves 0 free to mean
// failure.
int SaveDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->attr);
  RetainAttributes(dc->attr);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int savedDC) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || dc->saved.empty()) return FALSE;
  // Negative values count back from the newest state: with three saved, -1 is level 3 and -3 is
  // level 1. Both 0 and -4 fall outside the range and change nothing.
  int level = savedDC < 0 ? static_cast<int>(dc->saved.size()) + 1 + savedDC : savedDC;
  if (level < 1 || level > static_cast<int>(dc->saved.size())) return FALSE;
  // States newer than the wanted one are dropped, and each must give up its holds on selected
  // objects first.
  while (static_cast<int>(dc->saved.size()) > level) {
    ReleaseAttributes(dc->saved.back());
    dc->saved.pop_back();
  }
  // The live attributes give up their holds before they are overwritten. The restored state brings
  // its own, so it is popped without a release.
  ReleaseAttributes(dc->attr);
  dc->attr = std::move(dc->saved.back());  // its selections move with it
  dc->saved.pop_back();
  return TRUE;
}

// The mode is stored and reported; DeviceOffset and Canvas::Open work from the origins alone. A
// result of 0 means a bad handle or mode.
int SetMapMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  int old = dc->attr.mapMode;
  dc->attr.mapMode = mode;
  return old;
}

int GetMapMode(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->attr.mapMode : 0;
}

// Returns the previous origin packed in 16-bit halves. A result of 0 is ambiguous: an unknown
// handle, or an old origin of (0, 0).
DWORD SetWindowOrg(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  POINT old = dc->attr.windowOrg;
  dc->attr.windowOrg = POINT{x, y};
  return PackPoint(old);
}

DWORD GetWindowOrg(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? PackPoint(dc->attr.windowOrg) : 0;
}

DWORD SetViewportOrg(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  POINT old = dc->attr.viewportOrg;
  dc->attr.viewportOrg = POINT{x, y};
  return PackPoint(old);
}

DWORD GetViewportOrg(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? PackPoint(dc->attr.viewportOrg) : 0;
}

DWORD GetDCOrg(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? PackPoint(dc->origin) : 0;
}

// Converts in place by subtracting the offset. With viewport origin 10 and window origin 30 the
// offset is -20, so device 0 becomes logical 20. A null array is accepted when there are no points
// to convert.
BOOL DPtoLP(HDC hdc, POINT* lpPoints, int count) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || (!lpPoints && count > 0)) return FALSE;
  POINT off = DeviceOffset(*dc);
  for (int i = 0; i < count; ++i) {
    lpPoints[i].x -= off.x;
    lpPoints[i].y -= off.y;
  }
  return TRUE;
}

BOOL LPtoDP(HDC hdc, POINT* lpPoints, int count) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || (!lpPoints && count > 0)) return FALSE;
  POINT off = DeviceOffset(*dc);
  for (int i = 0; i < count; ++i) {
    lpPoints[i].x += off.x;
    lpPoints[i].y += off.y;
  }
  return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->attr.textColor;
  // Clearing the top byte keeps a stored colour distinct from CLR_INVALID, which reports failure.
  dc->attr.textColor = color & 0xFFFFFF;
  return old;
}

COLORREF GetTextColor(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->attr.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->attr.bkColor;
  // Blits between monochrome and colour use this value: it is what white becomes, or the source
  // colour that turns white.
  dc->attr.bkColor = color & 0xFFFFFF;
  return old;
}

COLORREF GetBkColor(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->attr.bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->attr.bkMode;
  dc->attr.bkMode = mode;
  return old;
}

int GetBkMode(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->attr.bkMode : 0;
}

UINT SetTextAlign(HDC hdc, UINT align) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  UINT old = dc->attr.textAlign;
  dc->attr.textAlign = align;
  return old;
}

UINT GetTextAlign(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->attr.textAlign : 0;
}

int SetROP2(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  // The accepted codes are 1 to 16, so the code minus one is a 4-bit truth table in Rop2.
  if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
  int old = dc->attr.rop2;
  dc->attr.rop2 = mode;
  return old;
}

int GetROP2(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->attr.rop2 : 0;
}

int SetStretchBltMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || mode < BLACKONWHITE || mode > 4) return 0;
  int old = dc->attr.stretchMode;
  // Mode 4 is not remembered, so a later call reports COLORONCOLOR as the old mode.
  dc->attr.stretchMode = mode == 4 ? COLORONCOLOR : mode;  // halftone: plain copy
  return old;
}

int GetStretchBltMode(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc ? dc->attr.stretchMode : 0;
}

// A null region removes the DC's own clip, while an unknown handle leaves the present clip in
// place. Since the region is copied, later changes to the caller's object do not reach the DC.
int SelectClipRgn(HDC hdc, HRGN hRgn) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return ERROR;
  if (hRgn == HRGN{}) {
    dc->attr.userClip.reset();
  } else {
    RegionObject* rgn = FindRegion(hRgn);
    if (!rgn) return ERROR;
    dc->attr.userClip = rgn->region;  // device coordinates, copied
  }
  return ClipType(hdc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return ERROR;
  POINT off = DeviceOffset(*dc);
  RECT r{left + off.x, top + off.y, right + off.x, bottom + off.y};
  // No clip means no limit, so a region to cut from must be made first.
  if (!dc->attr.userClip) dc->attr.userClip = Region(kEverything);
  dc->attr.userClip->Intersect(r);
  return ClipType(hdc);
}

// Like IntersectClipRect, but takes the rectangle away. A hole in the middle of the area leaves
// several rectangles, reported as COMPLEXREGION.
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return ERROR;
  POINT off = DeviceOffset(*dc);
  RECT r{left + off.x, top + off.y, right + off.x, bottom + off.y};
  if (!dc->attr.userClip) dc->attr.userClip = Region(kEverything);
  dc->attr.userClip->Subtract(r);
  return ClipType(hdc);
}

// Unlike ClipType, this answers ERROR for an information context too, and clears the caller's
// rectangle when it does.
int GetClipBox(HDC hdc, RECT* lpRect) {
  if (!lpRect) return ERROR;
  Canvas canvas;
  if (!canvas.Open(hdc)) {
    *lpRect = RECT{};
    return ERROR;
  }
  // The bounds are in surface coordinates; taking off the canvas offset, which includes the DC's
  // origin, brings them back to logical ones.
  RECT b = canvas.ClipBounds();
  *lpRect = IsEmptyRect(b) ? RECT{}
                           : RECT{b.left - canvas.Dx(), b.top - canvas.Dy(), b.right - canvas.Dx(),
                                  b.bottom - canvas.Dy()};
  size_t n = canvas.Clip().size();
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  Canvas canvas;
  if (!canvas.Open(hdc)) return FALSE;
  POINT p = canvas.ToSurface(x, y);
  return canvas.Visible(p.x, p.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* lpRect) {
  Canvas canvas;
  if (!lpRect || !canvas.Open(hdc)) return FALSE;
  RECT r = canvas.ToSurface(*lpRect);
  // Each rectangle is tested, because the bounding box alone would also match a rectangle lying
  // wholly in a gap of the clip.
  for (const RECT& c : canvas.Clip()) {
    if (!IsEmptyRect(IntersectRects(c, r))) return TRUE;
  }
  return FALSE;
}
