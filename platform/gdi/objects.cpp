// Pens, brushes and the object calls shared by every kind: stock objects, selection, deletion
// and GetObject.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"

using namespace platform::gdi;

namespace {

// With no buffer the answer is the size needed. A buffer that is too small gets the leading bytes
// only, and the result is the number copied.
template <class Record>
int CopyRecord(const Record& r, int cbBuffer, void* lpObject) {
  if (!lpObject) return static_cast<int>(sizeof(Record));
  if (cbBuffer <= 0) return 0;
  int n = std::min(cbBuffer, static_cast<int>(sizeof(Record)));
  std::memcpy(lpObject, &r, static_cast<size_t>(n));
  return n;
}

// Swaps a selected pen, brush or font: the new one must be of the right kind.
template <class H, class Record>
H SelectAttribute(HDC hdc, H h, H DcAttributes::*slot) {
  // The slot is a pointer to the member to swap, so pens, brushes and fonts share this code. A
  // handle of the wrong kind leaves the DC as it was and returns 0.
  DeviceContext* dc = FindDC(hdc);
  if (!dc || !Find<Record>(ToGdiObj(h))) return H{};
  H old = dc->attr.*slot;
  // The new object is counted before the old one is let go, so selecting the same object again
  // leaves its count unchanged.
  Retain(ToGdiObj(h));
  Release(ToGdiObj(old));
  dc->attr.*slot = h;
  return old;
}

}  // namespace

HGDIOBJ GetStockObject(int object) {
  // Indices within the array that have no stock object return 0 as well, as their slots are never
  // filled.
  if (object < 0 || object >= static_cast<int>(State().stock.size())) return HGDIOBJ{};
  return State().stock[static_cast<size_t>(object)];
}

// The lookup by type filters the index: asking for BLACK_PEN here returns 0, not a pen's handle
// dressed as a brush.
HBRUSH GetStockBrush(int object) {
  HGDIOBJ h = GetStockObject(object);
  return Find<BrushObject>(h) ? As<HBRUSH>(h) : HBRUSH{};
}

HPEN GetStockPen(int object) {
  HGDIOBJ h = GetStockObject(object);
  return Find<PenObject>(h) ? As<HPEN>(h) : HPEN{};
}

HFONT GetStockFont(int object) {
  HGDIOBJ h = GetStockObject(object);
  return Find<FontObject>(h) ? As<HFONT>(h) : HFONT{};
}

HPEN SelectObject(HDC hdc, HPEN hPen) {
  return SelectAttribute<HPEN, PenObject>(hdc, hPen, &DcAttributes::pen);
}

HBRUSH SelectObject(HDC hdc, HBRUSH hBrush) {
  return SelectAttribute<HBRUSH, BrushObject>(hdc, hBrush, &DcAttributes::brush);
}

HFONT SelectObject(HDC hdc, HFONT hFont) {
  return SelectAttribute<HFONT, FontObject>(hdc, hFont, &DcAttributes::font);
}

// A bitmap may be in one memory DC at a time, which selectedIn records in place of the selection
// count. The default bitmap is exempt and can be in many DCs at once. Other kinds of DC are
// refused.
HBITMAP SelectObject(HDC hdc, HBITMAP hBitmap) {
  DeviceContext* dc = FindDC(hdc);
  BitmapObject* bm = FindBitmap(hBitmap);
  if (!dc || !bm || dc->kind != DcKind::kMemory) return HBITMAP{};
  bool shared = hBitmap == State().defaultBitmap;
  if (!shared && bm->selectedIn != HDC{} && bm->selectedIn != hdc) return HBITMAP{};
  HBITMAP old = dc->bitmap;
  // Reselecting the current bitmap must stop here and leave its selectedIn mark alone.
  if (old == hBitmap) return old;
  // The outgoing bitmap becomes free for another DC or for DeleteObject.
  if (BitmapObject* prev = FindBitmap(old); prev && old != State().defaultBitmap)
    prev->selectedIn = HDC{};
  if (!shared) bm->selectedIn = hdc;
  dc->bitmap = hBitmap;
  return old;
}

int SelectObject(HDC hdc, HRGN hRgn) {
  // Anything that is not a region gets ERROR here and does not reach SelectClipRgn, so the clip
  // cannot be changed by a bad handle.
  if (!FindRegion(hRgn)) return ERROR;
  return SelectClipRgn(hdc, hRgn);
}

// Finds the object's real kind from its record and passes the handle to the matching overload,
// which does the checks and the bookkeeping. For a region the result is a region type and not a
// handle, so it must not be selected back later.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject) {
  GdiObject* o = State().objects.Find(hObject);
  if (!o) return HGDIOBJ{};
  return std::visit(
      [&](auto& record) -> HGDIOBJ {
        using T = std::decay_t<decltype(record)>;
        if constexpr (std::is_same_v<T, PenObject>)
          return ToGdiObj(SelectObject(hdc, As<HPEN>(hObject)));
        else if constexpr (std::is_same_v<T, BrushObject>)
          return ToGdiObj(SelectObject(hdc, As<HBRUSH>(hObject)));
        else if constexpr (std::is_same_v<T, FontObject>)
          return ToGdiObj(SelectObject(hdc, As<HFONT>(hObject)));
        else if constexpr (std::is_same_v<T, BitmapObject>)
          return ToGdiObj(SelectObject(hdc, As<HBITMAP>(hObject)));
        else  // a region answers with its type, as Windows does
          return static_cast<HGDIOBJ>(SelectObject(hdc, As<HRGN>(hObject)));
      },
      o->data);
}

BOOL DeleteObject(HGDIOBJ hObject) {
  GdiObject* o = State().objects.Find(hObject);
  if (!o) return FALSE;
  // Deleting a stock object reports success but removes nothing, so callers may delete whatever
  // brush or pen they hold without asking where it came from.
  if (o->stock) return TRUE;
  // An object still selected somewhere stays alive, so the DC never draws with a freed one.
  if (o->selections > 0) return FALSE;
  // Bitmaps are not counted in selections, so their own mark has to be checked separately.
  if (auto* bm = std::get_if<BitmapObject>(&o->data); bm && bm->selectedIn != HDC{}) return FALSE;
  State().objects.Remove(hObject);
  return TRUE;
}

// The typed overloads first check that the handle is of the kind its type claims; a brush's number
// cast to HPEN returns FALSE and the brush survives.
BOOL DeleteObject(HPEN hPen) {
  return FindPen(hPen) ? DeleteObject(ToGdiObj(hPen)) : FALSE;
}
BOOL DeleteObject(HBRUSH hBrush) {
  return FindBrush(hBrush) ? DeleteObject(ToGdiObj(hBrush)) : FALSE;
}
BOOL DeleteObject(HFONT hFont) {
  return FindFont(hFont) ? DeleteObject(ToGdiObj(hFont)) : FALSE;
}
BOOL DeleteObject(HBITMAP hBitmap) {
  return FindBitmap(hBitmap) ? DeleteObject(ToGdiObj(hBitmap)) : FALSE;
}
BOOL DeleteObject(HRGN hRgn) {
  return FindRegion(hRgn) ? DeleteObject(ToGdiObj(hRgn)) : FALSE;
}

// Builds the public structure from the internal record and lets CopyRecord handle size queries and
// short buffers. Regions have no such structure and give 0, like unknown handles.
int GetObject(HGDIOBJ hObject, int cbBuffer, void* lpObject) {
  GdiObject* o = State().objects.Find(hObject);
  if (!o) return 0;
  if (auto* pen = std::get_if<PenObject>(&o->data)) {
    LOGPEN lp;
    lp.lopnStyle = static_cast<UINT>(pen->style);
    // The width travels in x alone, and CreatePenIndirect likewise reads only x.
    lp.lopnWidth = POINT{pen->width, 0};
    lp.lopnColor = pen->color;
    return CopyRecord(lp, cbBuffer, lpObject);
  }
  if (auto* brush = std::get_if<BrushObject>(&o->data)) {
    LOGBRUSH lb;
    lb.lbStyle = brush->hollow ? BS_NULL : BS_SOLID;
    lb.lbColor = brush->color;
    return CopyRecord(lb, cbBuffer, lpObject);
  }
  if (auto* font = std::get_if<FontObject>(&o->data))
    return CopyRecord(font->logFont, cbBuffer, lpObject);
  if (auto* bm = std::get_if<BitmapObject>(&o->data)) {
    BITMAP b;
    b.bmWidth = bm->pixels.Width();
    b.bmHeight = bm->pixels.Height();
    // Rows are rounded up to whole 16-bit words. A monochrome row of 17 pixels gives (17 + 15) /
    // 16 = 2 words, so 4 bytes; 10 pixels at 32 bits give 20 words, so 40 bytes.
    b.bmWidthBytes = ((b.bmWidth * bm->bitsPixel + 15) / 16) * 2;
    b.bmPlanes = static_cast<BYTE>(bm->planes);
    b.bmBitsPixel = static_cast<BYTE>(bm->bitsPixel);
    return CopyRecord(b, cbBuffer, lpObject);
  }
  return 0;
}

int GetObject(HBITMAP h, int cb, void* p) {
  return FindBitmap(h) ? GetObject(ToGdiObj(h), cb, p) : 0;
}
int GetObject(HPEN h, int cb, void* p) {
  return FindPen(h) ? GetObject(ToGdiObj(h), cb, p) : 0;
}
int GetObject(HBRUSH h, int cb, void* p) {
  return FindBrush(h) ? GetObject(ToGdiObj(h), cb, p) : 0;
}
int GetObject(HFONT h, int cb, void* p) {
  return FindFont(h) ? GetObject(ToGdiObj(h), cb, p) : 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return HPEN{};
  // Widths below 1 are stored as 1, so a pen created with width 0 reads back as 1 from GetObject.
  // The mask keeps the three colour bytes and drops the top one.
  PenObject pen{style, width < 1 ? 1 : width, color & 0xFFFFFF};
  return As<HPEN>(State().objects.Add(GdiObject{pen, false, 0}));
}

HPEN CreatePenIndirect(const LOGPEN* lpLogPen) {
  if (!lpLogPen) return HPEN{};
  // The unsigned style is only cast here; CreatePen rejects values outside its range.
  return CreatePen(static_cast<int>(lpLogPen->lopnStyle), lpLogPen->lopnWidth.x,
                   lpLogPen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  BrushObject brush{false, color & 0xFFFFFF};
  return As<HBRUSH>(State().objects.Add(GdiObject{brush, false, 0}));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
  if (!lpLogBrush) return HBRUSH{};
  if (lpLogBrush->lbStyle == BS_SOLID) return CreateSolidBrush(lpLogBrush->lbColor);
  // A null brush ignores lbColor and stores 0, which is also what GetObject reports for it. Fills
  // look at the hollow flag and not at the colour.
  if (lpLogBrush->lbStyle == BS_NULL)
    return As<HBRUSH>(State().objects.Add(GdiObject{BrushObject{true, 0}, false, 0}));
  return HBRUSH{};  // hatched and pattern brushes are not offered
}
