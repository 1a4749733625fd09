/*
 * Builds the single GdiState and the stock objects in it, and keeps count of which pens, brushes
 * and fonts the device contexts refer to. A DC record starts in NewDeviceContext with its defaults
 * already counted, enters the table through AddDeviceContext and leaves through FreeDeviceContext,
 * which gives the counts back. Those counts are what DeleteObject consults, so each Retain needs
 * one matching Release. Bitmaps stand outside the counting and are tracked by their selectedIn
 * field.
 */
#include "platform/gdi/gdi_state.h"

#include <cstring>

#include "platform/gdi/font_engine.h"

namespace platform::gdi {

namespace {

constexpr int kDefaultScreenWidth = 640;
constexpr int kDefaultScreenHeight = 480;

LOGFONT StockLogFont(int height, int weight, const char* face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = ANSI_CHARSET;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

}  // namespace

GdiState::GdiState() {
  screen.Resize(kDefaultScreenWidth, kDefaultScreenHeight);
  MakeStockObjects();
}

GdiState::~GdiState() = default;

void GdiState::MakeStockObjects() {
  // A class background of COLOR_x + 1 is a system colour, not a brush: no object may have a
  // handle that reads as one (1..21), and a few more are kept for colours yet to come.
  objects.ReserveLow(kReservedObjectHandles);
  // The stock flag set here makes DeleteObject answer TRUE and leave the object in place, so
  // handles kept in the stock array stay good until Reset.
  auto add = [this](int index, auto record) {
    GdiObject o;
    o.data = std::move(record);
    o.stock = true;
    stock[index] = objects.Add(std::move(o));
  };
  add(WHITE_BRUSH, BrushObject{false, RGB(255, 255, 255)});
  add(LTGRAY_BRUSH, BrushObject{false, RGB(192, 192, 192)});
  add(GRAY_BRUSH, BrushObject{false, RGB(128, 128, 128)});
  add(DKGRAY_BRUSH, BrushObject{false, RGB(64, 64, 64)});
  add(BLACK_BRUSH, BrushObject{false, RGB(0, 0, 0)});
  add(NULL_BRUSH, BrushObject{true, 0});
  add(WHITE_PEN, PenObject{PS_SOLID, 1, RGB(255, 255, 255)});
  add(BLACK_PEN, PenObject{PS_SOLID, 1, RGB(0, 0, 0)});
  add(NULL_PEN, PenObject{PS_NULL, 1, 0});
  add(SYSTEM_FONT, FontObject{StockLogFont(16, FW_BOLD, kSystemFaceName), nullptr});
  add(ANSI_VAR_FONT, FontObject{StockLogFont(13, FW_NORMAL, "Liberation Sans"), nullptr});
  add(ANSI_FIXED_FONT, FontObject{StockLogFont(13, FW_NORMAL, "Liberation Mono"), nullptr});
  add(OEM_FIXED_FONT, FontObject{StockLogFont(16, FW_NORMAL, "Liberation Mono"), nullptr});
  add(SYSTEM_FIXED_FONT, FontObject{StockLogFont(16, FW_NORMAL, "Liberation Mono"), nullptr});
  // Two indices share one handle here, so selecting either font counts on the same record.
  stock[DEVICE_DEFAULT_FONT] = stock[SYSTEM_FONT];
  BitmapObject one;
  one.pixels.Resize(1, 1, 0);
  one.planes = 1;
  one.bitsPixel = 1;
  // This handle is kept outside the stock array, so GetStockObject cannot return it.
  defaultBitmap = As<HBITMAP>(objects.Add(GdiObject{std::move(one), true, 0}));
  // Icon handle 1 means "not a program" where icons are extracted from files, so it is taken
  // by an empty record that is never handed out, drawn or destroyed.
  if (!icons.Contains(kReservedIcon)) icons.Add(IconImage{});
}

// The tables are emptied before MakeStockObjects fills them again; the other way round, the new
// stock objects would be wiped with the rest.
void GdiState::Reset() {
  dcs.Clear();
  objects.Clear();
  icons.Clear();
  cursors.Clear();
  damage.Clear();
  stock.fill(HGDIOBJ{});
  screen.Resize(kDefaultScreenWidth, kDefaultScreenHeight);
  MakeStockObjects();
}

GdiState& State() {
  // Built on the first call. The constructor must work on its own members and not call State(), as
  // re-entering a static's initialisation is undefined.
  static GdiState state;
  return state;
}

void Retain(HGDIOBJ h) {
  if (GdiObject* o = State().objects.Find(h)) ++o->selections;
}

// The count stops at zero, and an unknown handle is ignored.
void Release(HGDIOBJ h) {
  if (GdiObject* o = State().objects.Find(h); o && o->selections > 0) --o->selections;
}

void RetainAttributes(const DcAttributes& a) {
  Retain(ToGdiObj(a.pen));
  Retain(ToGdiObj(a.brush));
  Retain(ToGdiObj(a.font));
}

void ReleaseAttributes(const DcAttributes& a) {
  Release(ToGdiObj(a.pen));
  Release(ToGdiObj(a.brush));
  Release(ToGdiObj(a.font));
}

// The returned record already owns three counts, so the caller must store it or take over those
// counts. The bitmap field is left 0 for the caller to set on a memory DC.
DeviceContext NewDeviceContext(DcKind kind) {
  DeviceContext dc;
  dc.kind = kind;
  const auto& stock = State().stock;
  dc.attr.pen = As<HPEN>(stock[BLACK_PEN]);
  dc.attr.brush = As<HBRUSH>(stock[WHITE_BRUSH]);
  dc.attr.font = As<HFONT>(stock[SYSTEM_FONT]);
  RetainAttributes(dc.attr);
  return dc;
}

HDC AddDeviceContext(DeviceContext dc) {
  // Copied first because dc is moved from on the next line, and its handles are still needed if
  // the table refuses it.
  DcAttributes attr = dc.attr;
  HDC h = State().dcs.Add(std::move(dc));
  if (h == HDC{}) ReleaseAttributes(attr);
  return h;
}

void FreeDeviceContext(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return;
  ReleaseAttributes(dc->attr);
  // A pen that is in the current state and in two saved ones loses three counts here.
  for (const DcAttributes& a : dc->saved) ReleaseAttributes(a);
  // Clearing selectedIn lets the bitmap be deleted or selected into another DC. The default bitmap
  // is passed over because it is shared and its selectedIn is never set.
  if (BitmapObject* bm = FindBitmap(dc->bitmap); bm && dc->bitmap != State().defaultBitmap)
    bm->selectedIn = HDC{};
  State().dcs.Remove(hdc);
}

}  // namespace platform::gdi
