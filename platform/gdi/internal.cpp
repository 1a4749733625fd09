// The interface GDI gives USER and the backends (gdi_internal.h): the screen, screen DCs, icon
// and cursor records, bitmaps from images, the system font and the reset for tests.
#include <algorithm>

#include "platform/gdi/canvas.h"
#include "platform/gdi/font_engine.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/gdi_state.h"

namespace platform::gdi {

namespace {

// Larger pictures than this are refused rather than allocated (a hostile resource).
constexpr int kMaxImageSide = 16384;

// The drawing loop indexes colour and mask with the same number, so both must hold exactly one
// entry per pixel: a 32x32 image needs 1024 of each.
bool ValidIconImage(const IconImage& image) {
  const Image& c = image.color;
  if (c.width <= 0 || c.height <= 0 || c.width > kMaxImageSide || c.height > kMaxImageSide)
    return false;
  size_t n = static_cast<size_t>(c.width) * c.height;
  return c.pixels.size() == n && image.mask.size() == n;
}

}  // namespace

Surface& Screen() {
  return State().screen;
}

// NewDeviceContext counts the default objects and AddDeviceContext gives the counts back if it
// cannot store the record, so a result of 0 leaves nothing to undo.
HDC CreateScreenDC(POINT origin, const Region& clip) {
  DeviceContext dc = NewDeviceContext(DcKind::kScreen);
  dc.origin = origin;
  dc.visClip = clip;
  return AddDeviceContext(std::move(dc));
}

void SetScreenDCClip(HDC hdc, POINT origin, const Region& clip) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || dc->kind != DcKind::kScreen) return;
  dc->origin = origin;
  dc->visClip = clip;
}

BOOL DestroyScreenDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  // The kind test keeps memory and information DCs from being freed through this call.
  if (!dc || dc->kind != DcKind::kScreen) return FALSE;
  FreeDeviceContext(hdc);
  return TRUE;
}

// Drops the saved states as well as the current one, so a later RestoreDC finds nothing from the
// previous user of the DC. Releasing before the defaults are retained is harmless, because a count
// falling to zero only permits deletion and does not cause it.
void ResetScreenDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc || dc->kind != DcKind::kScreen) return;
  ReleaseAttributes(dc->attr);
  for (const DcAttributes& a : dc->saved) ReleaseAttributes(a);
  dc->saved.clear();
  DeviceContext fresh = NewDeviceContext(DcKind::kScreen);
  // The counts taken for fresh pass to dc with this assignment. The record fresh is never stored
  // or freed, so they must not be released or retained again. The user clip is part of the
  // attributes and is reset too.
  dc->attr = fresh.attr;  // already retained by NewDeviceContext
}

// The result points at the live surface, not a copy. For a memory DC it belongs to the selected
// bitmap, so it changes when another bitmap is selected.
Surface* TargetOf(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return nullptr;
  switch (dc->kind) {
    case DcKind::kScreen:
    case DcKind::kDisplay: return &State().screen;
    case DcKind::kMemory: {
      BitmapObject* bm = FindBitmap(dc->bitmap);
      return bm ? &bm->pixels : nullptr;
    }
    case DcKind::kInfo: return nullptr;
  }
  return nullptr;
}

POINT OriginOf(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc && dc->kind == DcKind::kScreen ? dc->origin : POINT{};
}

// The clip comes from Canvas, the same class the drawing calls use, and is gathered rectangle by
// rectangle. When the canvas cannot be opened the region stays empty.
Region ClipOf(HDC hdc) {
  Canvas canvas;
  Region r;
  if (!canvas.Open(hdc)) return r;
  for (const RECT& c : canvas.Clip()) r.Add(c);
  return r;
}

bool IsScreenDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc && dc->kind == DcKind::kScreen;
}

void AddScreenDamage(const RECT& screenRect) {
  // On a 640x480 screen, {600, 400, 700, 500} is recorded as {600, 400, 640, 480}, and a rectangle
  // wholly outside adds nothing.
  RECT r = IntersectRects(screenRect, RECT{0, 0, State().screen.Width(), State().screen.Height()});
  if (!IsEmptyRect(r)) State().damage.Add(r);
}

Region TakeScreenDamage() {
  Region out;
  // Swapping with an empty region hands over the damage and clears it in one step, so each part is
  // reported once.
  std::swap(out, State().damage);
  return out;
}

HICON CreateIconFromImage(const IconImage& image) {
  if (!ValidIconImage(image)) return HICON{};
  return State().icons.Add(image);
}

HCURSOR CreateCursorFromImage(const IconImage& image) {
  if (!ValidIconImage(image)) return HCURSOR{};
  return State().cursors.Add(image);
}

const IconImage* IconImageOf(HICON hIcon) {
  // The table does hold a record for the reserved handle, but an empty one, so it has to be turned
  // away before the lookup.
  return hIcon == kReservedIcon ? nullptr : State().icons.Find(hIcon);
}
const IconImage* CursorImageOf(HCURSOR hCursor) {
  return State().cursors.Find(hCursor);
}
BOOL DestroyIconObject(HICON hIcon) {
  // Removing the placeholder would free its handle value for a real icon.
  if (hIcon == kReservedIcon) return FALSE;
  return State().icons.Remove(hIcon) ? TRUE : FALSE;
}
BOOL DestroyCursorObject(HCURSOR hCursor) {
  return State().cursors.Remove(hCursor) ? TRUE : FALSE;
}

// Works straight on the surface and records no damage itself, so a caller drawing on the screen
// has to report the area with AddScreenDamage. An image whose pixel or mask count does not match
// its size is skipped without a word.
void DrawIconImage(Surface& target, int x, int y, const IconImage& image, const Region& clip) {
  const Image& c = image.color;
  if (c.pixels.size() != static_cast<size_t>(c.width) * c.height ||
      image.mask.size() != c.pixels.size())
    return;
  RECT box{x, y, x + c.width, y + c.height};
  // Cutting the box to the surface keeps the row and column indices below in range. With x = -5,
  // tx starts at 0 and the source column at 5.
  box = IntersectRects(box, RECT{0, 0, target.Width(), target.Height()});
  for (const RECT& cr : clip.Rects()) {
    // The XOR makes painting twice visible: a mask 1 pixel lying in two clip rectangles would be
    // inverted and then restored, so the rectangles must not overlap.
    RECT r = IntersectRects(cr, box);
    for (int ty = r.top; ty < r.bottom; ++ty) {
      uint32_t* row = target.Row(ty);
      size_t src = static_cast<size_t>(ty - y) * c.width;
      for (int tx = r.left; tx < r.right; ++tx) {
        size_t i = src + (tx - x);
        // The AND mask keeps or clears the screen, then the colour is XORed in.
        uint32_t keep = image.mask[i] ? row[tx] : 0;
        // Over a green 0x00FF00, a mask 1 pixel with colour 0xFFFFFF gives 0xFF00FF, while mask 0
        // gives the colour itself. The top byte is dropped.
        row[tx] = (keep ^ c.pixels[i]) & 0xFFFFFF;
      }
    }
  }
}

HBITMAP CreateBitmapFromImage(const Image& image) {
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide ||
      image.height > kMaxImageSide ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return HBITMAP{};
  BitmapObject bm;
  bm.pixels.Resize(image.width, image.height);
  // Surface pixels carry 24 bits of colour, so whatever the picture has in its top byte is
  // removed.
  for (size_t i = 0; i < image.pixels.size(); ++i) bm.pixels.Data()[i] = image.pixels[i] & 0xFFFFFF;
  bm.planes = 1;
  bm.bitsPixel = 32;
  return As<HBITMAP>(State().objects.Add(GdiObject{std::move(bm), false, 0}));
}

const Surface* BitmapSurfaceOf(HBITMAP hBitmap) {
  const BitmapObject* bm = FindBitmap(hBitmap);
  return bm ? &bm->pixels : nullptr;
}

HFONT SystemFont() {
  return As<HFONT>(State().stock[SYSTEM_FONT]);
}

// Every handle and every record pointer obtained earlier is void after this. The records go first,
// so fonts drop their shared instances before the font engine is reset.
void ResetGdi() {
  State().Reset();
  ResetFontEngine();
}

}  // namespace platform::gdi
