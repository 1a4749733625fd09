// GDI's module state: the object records behind the handles (pens, brushes, fonts, bitmaps,
// regions share one handle space, as HGDIOBJ is one type), the device contexts, icons and
// cursors, the screen surface and the stock objects. One GdiState serves the desktop; every
// API call reaches it through State().
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/image/image.h"
#include "platform/kernel/handle_table.h"

namespace platform::gdi {

class FontInstance;

struct PenObject {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct BrushObject {
  bool hollow = false;
  COLORREF color = 0;
};

struct FontObject {
  LOGFONT logFont;
  // The realised face at this size, made on first use and shared with other fonts that ask for
  // the same face and size.
  std::shared_ptr<FontInstance> instance;
};

struct BitmapObject {
  Surface pixels;  // monochrome bitmaps hold only 0x000000 and 0xFFFFFF
  int planes = 1;
  int bitsPixel = 32;
  HDC selectedIn{};  // the memory DC it is selected into, or 0
  bool IsMono() const { return planes * bitsPixel == 1; }
};

struct RegionObject {
  Region region;
};

struct GdiObject {
  std::variant<PenObject, BrushObject, FontObject, BitmapObject, RegionObject> data;
  bool stock = false;
  int selections = 0;  // how many DC states (current and saved) refer to it
};

enum class DcKind { kScreen, kMemory, kInfo, kDisplay };

// Everything SaveDC keeps and RestoreDC brings back.
struct DcAttributes {
  HPEN pen{};
  HBRUSH brush{};
  HFONT font{};
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int mapMode = MM_TEXT;
  int stretchMode = BLACKONWHITE;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT position;
  POINT windowOrg;
  POINT viewportOrg;
  // The DC's own clip (SelectClipRgn and friends), in device coordinates relative to the DC's
  // (0,0); none means everything USER allows.
  std::optional<Region> userClip;
};

struct DeviceContext {
  DcKind kind = DcKind::kMemory;
  POINT origin;      // screen DCs: the DC's (0,0) on the screen
  Region visClip;    // screen DCs: what USER allows, screen coordinates
  HBITMAP bitmap{};  // memory DCs: the selected bitmap (never 0)
  DcAttributes attr;
  std::vector<DcAttributes> saved;
};

// GDI object handles 1..32 are never given out: see MakeStockObjects.
constexpr size_t kReservedObjectHandles = 32;

// Never a real icon: see MakeStockObjects.
constexpr HICON kReservedIcon = HICON{1};

class GdiState {
 public:
  GdiState();
  ~GdiState();
  GdiState(const GdiState&) = delete;
  GdiState& operator=(const GdiState&) = delete;

  HandleTable<HGDIOBJ, GdiObject> objects{"GDI objects"};
  HandleTable<HDC, DeviceContext> dcs{"device contexts"};
  HandleTable<HICON, IconImage> icons{"icons"};
  HandleTable<HCURSOR, IconImage> cursors{"cursors"};
  Surface screen;
  Region damage;
  std::array<HGDIOBJ, 17> stock{};
  // The 1x1 monochrome bitmap every memory DC starts with; a stock object, so it may be
  // selected into many DCs at once and is never freed.
  HBITMAP defaultBitmap{};

  void Reset();

 private:
  void MakeStockObjects();
};

GdiState& State();

// Typed access to an object record; nullptr for unknown handles and for handles of another
// kind.
template <class T>
T* Find(HGDIOBJ h) {
  GdiObject* o = State().objects.Find(h);
  return o ? std::get_if<T>(&o->data) : nullptr;
}
inline PenObject* FindPen(HPEN h) {
  return Find<PenObject>(ToGdiObj(h));
}
inline BrushObject* FindBrush(HBRUSH h) {
  return Find<BrushObject>(ToGdiObj(h));
}
inline FontObject* FindFont(HFONT h) {
  return Find<FontObject>(ToGdiObj(h));
}
inline BitmapObject* FindBitmap(HBITMAP h) {
  return Find<BitmapObject>(ToGdiObj(h));
}
inline RegionObject* FindRegion(HRGN h) {
  return Find<RegionObject>(ToGdiObj(h));
}
inline DeviceContext* FindDC(HDC h) {
  return State().dcs.Find(h);
}

template <class H>
H As(HGDIOBJ h) {
  return static_cast<H>(static_cast<WORD>(h));
}

// Selection bookkeeping: an object referred to by a DC state cannot be deleted.
void Retain(HGDIOBJ h);
void Release(HGDIOBJ h);
void RetainAttributes(const DcAttributes& a);
void ReleaseAttributes(const DcAttributes& a);

// A new DC record with the default objects selected (and retained).
DeviceContext NewDeviceContext(DcKind kind);
// Stores a DC record; 0 (with the record's selections released) when the table is full.
HDC AddDeviceContext(DeviceContext dc);
// Releases everything a DC refers to and removes it.
void FreeDeviceContext(HDC hdc);

}  // namespace platform::gdi
