// What GDI offers the rest of the platform (USER, the backends) beyond the public API: the
// desktop framebuffer, device contexts on it, icons and cursors, bitmaps made from decoded
// images, the system font and a reset for tests. The program never includes this header.
#pragma once

#include <string_view>

#include "platform/gdi/gdi.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/image/image.h"
#include "platform/types.h"

namespace platform::gdi {

// The desktop framebuffer. USER resizes it when the host window changes size; the backends
// present it. Its size is what GetDeviceCaps reports as HORZRES and VERTRES.
Surface& Screen();

// Device contexts on the screen. (0,0) of the DC is `origin` in screen coordinates and all
// drawing is clipped to `clip` (screen coordinates) and to the screen. The DC starts with the
// default objects and attributes (black pen, white brush, system font, black text on white,
// opaque, R2_COPYPEN, MM_TEXT, current position 0,0).
HDC CreateScreenDC(POINT origin, const Region& clip);
// Moves an existing screen DC and changes its clip, keeping its selected objects and attributes
// (BeginPaint after GetDC, a window that moved while a DC was out).
void SetScreenDCClip(HDC hdc, POINT origin, const Region& clip);
// Frees a screen DC made by CreateScreenDC, releasing what is selected in it; FALSE for any other
// handle. ReleaseDC and EndPaint end here.
BOOL DestroyScreenDC(HDC hdc);
// Restores a screen DC's objects and attributes to the defaults, keeping origin and clip (a
// cached DC handed out again by GetDC).
void ResetScreenDC(HDC hdc);

// What a DC draws on, where its (0,0) lies on that surface, and its clip in surface
// coordinates (already cut to the surface). nullptr / empty for unknown handles and
// information contexts.
Surface* TargetOf(HDC hdc);
POINT OriginOf(HDC hdc);
Region ClipOf(HDC hdc);
bool IsScreenDC(HDC hdc);

// Parts of the screen drawn on since the last call, through any DC. USER adds what it changes
// on the screen directly (scrolling, cursor) with AddScreenDamage; the compositor takes the sum
// and presents it.
void AddScreenDamage(const RECT& screenRect);
Region TakeScreenDamage();

// Text drawn on the screen, reported to an observer just before its glyphs go down: the DC, the
// run's cell (screen coordinates), its Windows-1252 text as shown (DrawText's prefixes taken
// out), the text colour and what lies behind it (the DC's background colour when opaque, else
// the pixel under the cell's first visible corner). Runs clipped away entirely are not
// reported. Nothing is reported, and nothing costs, while no observer is set.
struct DrawnText {
  HDC hdc{};
  RECT cell{};
  std::string_view text;
  COLORREF color = 0;
  COLORREF background = 0;
  bool opaque = false;
};
using TextObserver = void (*)(const DrawnText& run);
void SetTextObserver(TextObserver observer);

// Icons and cursors live in GDI's tables. The image is copied; the handle stays valid until
// destroyed. USER builds LoadIcon, LoadCursor, DestroyIcon and DestroyCursor on these.
HICON CreateIconFromImage(const IconImage& image);
HCURSOR CreateCursorFromImage(const IconImage& image);
const IconImage* IconImageOf(HICON hIcon);
const IconImage* CursorImageOf(HCURSOR hCursor);
BOOL DestroyIconObject(HICON hIcon);
BOOL DestroyCursorObject(HCURSOR hCursor);

// Draws an icon or cursor image with its mask at (x, y) of the surface, clipped to clip
// (surface coordinates): mask 0 pixels are painted, mask 1 pixels XOR the background with the
// colour (black leaves it, other colours invert it). For the desktop icons and the cursor.
void DrawIconImage(Surface& target, int x, int y, const IconImage& image, const Region& clip);

// A colour bitmap in the display's format holding a copy of the picture (LoadBitmap); 0 when the
// image is empty or too large.
HBITMAP CreateBitmapFromImage(const Image& image);
// The pixels of a bitmap (menus draw bitmap items from it); nullptr for unknown handles.
const Surface* BitmapSurfaceOf(HBITMAP hBitmap);

// The fixed face of captions, menus and dialogs (the stock SYSTEM_FONT), the same on every
// machine that ran the setup.
HFONT SystemFont();

// Frees every object, DC, icon and cursor, recreates the stock objects and sets the screen back
// to 640x480 black. For tests.
void ResetGdi();

}  // namespace platform::gdi
