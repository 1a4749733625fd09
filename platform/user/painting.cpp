// Painting: exposure of screen areas, update regions, WM_PAINT, the DCs USER hands out, and
// scrolling a window's pixels.
#include "platform/user/painting.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/gdi_state.h"
#include "platform/user/nonclient.h"
#include "platform/user/screen_painter.h"
#include "platform/user/text_runs.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

// A DC that USER handed out: what it draws on, so it can follow the window when the layout
// changes under it.
enum class DcUse { kClient, kWindow, kPaint, kScreen };
// Says what to work out again, not where the DC draws now: PlaceOfDc derives origin and clip from
// it each time. A screen DC has a null hwnd.
struct DcRecord {
  HWND hwnd{};
  DcUse use = DcUse::kClient;
  Region paint;  // kPaint: the part being painted, client coordinates
};

// The DCs handed out, and whether the whole desktop has been drawn once.
struct PaintingState {
  std::map<HDC, DcRecord> dcs;
  bool painted = false;
};

PaintingState& ScreenState() {
  static PaintingState state;
  return state;
}

void AddUpdate(Window& w, const Region& clientArea, bool erase) {
  if (clientArea.IsEmpty()) return;
  w.update.Add(clientArea);
  // The flag is set here but never cleared, so a later invalidation without erase can't cancel an
  // erase already asked for.
  if (erase) w.erasePending = true;
}

// The window (shown, its part already cut by what lies above it) takes the part of the screen
// area that it shows.
void ExposeWindow(Window& w, const Region& part, bool deferFrame) {
  // An icon's title is drawn here at once, while its picture goes into the update region in client
  // coordinates and waits for a paint message.
  if (IsIconicWindow(w)) {
    RECT icon = WindowScreenRect(w);
    Region title = part;
    title.Subtract(icon);
    if (!title.IsEmpty()) DrawNonClient(w, title);
    Region iconPart = part;
    iconPart.Intersect(icon);
    iconPart.Offset(-icon.left, -icon.top);
    AddUpdate(w, iconPart, true);
    return;
  }
  RECT client = ClientScreenRect(w);
  Region frame = part;
  frame.Subtract(client);
  if (!frame.IsEmpty()) {
    // The frame of a child whose parent doesn't clip its children has to wait: the parent will
    // paint over it, and FindPaintIn or UpdateTree draws it after that.
    if (deferFrame) {
      w.framePending = true;
    } else {
      DrawNonClient(w, frame);
    }
  }
  Region inner = part;
  inner.Intersect(client);
  if (inner.IsEmpty()) return;
  // A child takes all of the part that its window covers, less what the siblings above it
  // cover only when it clips its siblings: overlapping children without WS_CLIPSIBLINGS (a
  // group box and the buttons it frames) all paint there, as their visible regions say.
  Region forParent = inner, above;
  bool clips = (w.style & WS_CLIPCHILDREN) != 0;
  std::vector<HWND> children = w.children;
  for (HWND h : children) {
    Window* c = Find(h);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    RECT rect = WindowScreenRect(*c);
    Region cpart = inner;
    cpart.Intersect(rect);
    if (c->style & WS_CLIPSIBLINGS) cpart.Subtract(above);
    // Added even when this child gets no part, because a sibling below that clips must still leave
    // its rectangle out.
    above.Add(rect);
    if (cpart.IsEmpty()) continue;
    ExposeWindow(*c, cpart, !clips);
    // A parent that clips its children gives up the child's part. Otherwise the area stays with
    // both, and the child paints over its parent later.
    if (clips) forParent.Subtract(cpart);
  }
  POINT o = ClientOrigin(w);
  forParent.Offset(-o.x, -o.y);
  AddUpdate(w, forParent, true);
}

// internalPaint asks for a paint message even though no area is invalid.
bool NeedsPaint(const Window& w) {
  return !w.update.IsEmpty() || w.internalPaint;
}

// An iconic window whose class has no icon draws its own picture, so it gets an ordinary WM_PAINT.
UINT PaintMessageOf(const Window& w) {
  return (IsIconicWindow(w) && w.cls && w.cls->icon != HICON{}) ? WM_PAINTICON : WM_PAINT;
}

bool FindPaintIn(HWND h, HWND filter, MSG& out) {
  Window* w = Find(h);
  if (!w || !(w->style & WS_VISIBLE)) return false;
  // The frame is drawn before the window's own paint message and whatever the filter says. The
  // flag is cleared first, so a request made meanwhile is kept.
  if (w->framePending) {
    w->framePending = false;
    RedrawFrame(h);
    w = Find(h);
    if (!w) return false;
  }
  // A parent comes before its children, so they paint on top of it. The update region is left
  // alone: the same window is found again until BeginPaint or a validation empties it.
  if (NeedsPaint(*w) && (filter == HWND{} || filter == h)) {
    out = MSG{};
    out.hwnd = h;
    out.message = PaintMessageOf(*w);
    return true;
  }
  if (IsIconicWindow(*w)) return false;
  std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (FindPaintIn(c, filter, out)) return true;
  }
  return false;
}

// The same walk as FindPaintIn, but it changes nothing: a waiting frame counts as pending and
// isn't drawn.
bool AnyPaintIn(HWND h) {
  const Window* w = Find(h);
  if (!w || !(w->style & WS_VISIBLE)) return false;
  if (NeedsPaint(*w) || w->framePending) return true;
  if (IsIconicWindow(*w)) return false;
  for (HWND c : w->children) {
    if (AnyPaintIn(c)) return true;
  }
  return false;
}

Region WindowDcClip(const Window& w) {
  Region clip = VisibleRegion(w, false);
  // A window DC leaves out the children when the style asks for it, so that drawing through it
  // can't cover them.
  if ((w.style & WS_CLIPCHILDREN) && !IsIconicWindow(w)) {
    for (HWND h : w.children) {
      const Window* c = Find(h);
      if (c && (c->style & WS_VISIBLE)) clip.Subtract(WindowScreenRect(*c));
    }
  }
  return clip;
}

Region ScreenClip() {
  const Surface& s = gdi::Screen();
  return Region(RECT{0, 0, s.Width(), s.Height()});
}

// Where a DC of that use draws now: its origin and clip, screen coordinates.
bool PlaceOfDc(const DcRecord& d, POINT& origin, Region& clip) {
  if (d.use == DcUse::kScreen) {
    origin = POINT{0, 0};
    clip = ScreenClip();
    return true;
  }
  const Window* w = Find(d.hwnd);
  // False when the window is gone: HandOutDc then gives no DC, and RefreshOutstandingDCs empties
  // the clip.
  if (!w) return false;
  if (d.use == DcUse::kWindow) {
    RECT r = WindowScreenRect(*w);
    origin = POINT{r.left, r.top};
    clip = WindowDcClip(*w);
    return true;
  }
  origin = ClientOrigin(*w);
  clip = VisibleRegion(*w, true);
  if (d.use == DcUse::kPaint) {
    // The record keeps the area in client coordinates, so it follows a window that moves. With the
    // client origin at (100,50), {0,0,10,10} becomes {100,50,110,60}.
    Region p = d.paint;
    p.Offset(origin.x, origin.y);
    clip.Intersect(p);
  }
  return true;
}

HDC HandOutDc(HWND hwnd, DcUse use, Region paint = Region()) {
  DcRecord d{hwnd, use, std::move(paint)};
  POINT origin;
  Region clip;
  if (!PlaceOfDc(d, origin, clip)) return HDC{};
  HDC hdc = gdi::CreateScreenDC(origin, clip);
  // Recorded so that the DC can follow layout changes and be found again on release.
  if (hdc != HDC{}) ScreenState().dcs[hdc] = std::move(d);
  return hdc;
}

}  // namespace

void InvalidateClientRegion(Window& w, const Region& clientArea, bool erase) {
  if (!IsShown(w)) return;
  Region r = clientArea;
  // Cut to the client area first, so a caller may pass any rectangle.
  r.Intersect(ClientLocalRect(w));
  if (r.IsEmpty()) return;
  AddUpdate(w, r, erase);
  // A parent that clips never paints over its children, so they stay valid. Without the style its
  // painting will cover them, and they must be invalidated too.
  if ((w.style & WS_CLIPCHILDREN) || IsIconicWindow(w)) return;
  for (HWND h : w.children) {
    Window* c = Find(h);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    Region cr = r;
    cr.Intersect(c->rect);
    if (cr.IsEmpty()) continue;
    Region beyond = cr;
    // The child's rect and client are both in this window's client coordinates. Whatever of the
    // area lies outside the child's client touches its frame, which is then marked for redrawing.
    beyond.Subtract(c->client);
    if (!beyond.IsEmpty()) c->framePending = true;
    // Into the child's own client coordinates: with the child's client starting at 11, x 30
    // becomes 19.
    cr.Offset(-c->client.left, -c->client.top);
    InvalidateClientRegion(*c, cr, erase);
  }
}

void PaintDesktop(const Region& area) {
  if (area.IsEmpty()) return;
  ScreenPainter p(area);
  const Surface& s = gdi::Screen();
  p.Fill(RECT{0, 0, s.Width(), s.Height()}, GetSysColor(COLOR_BACKGROUND));
}

void Expose(const Region& screenArea) {
  Region area = screenArea;
  area.Intersect(ScreenClip().Bounds());
  if (area.IsEmpty()) return;
  // From the top window down, each takes its part out of the area, so a lower one gets just what
  // those above leave open. What remains at the end is desktop.
  std::vector<HWND> tops = ChildList(HWND{});
  for (HWND h : tops) {
    Window* w = Find(h);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    Region part = Footprint(*w);
    part.Intersect(area);
    if (part.IsEmpty()) continue;
    ExposeWindow(*w, part, true);
    area.Subtract(part);
    if (area.IsEmpty()) return;
  }
  PaintDesktop(area);
}

void ExposeMove(const Region& before, const Region& after, int dx, int dy) {
  // The pixels that can be copied: those shown before, moved along, that are also visible
  // afterwards. Moving {0,0,100,100} right by 10 in full view keeps {10,0,110,100} and leaves the
  // strip {0,0,10,100} to be exposed.
  Region kept = before;
  kept.Offset(dx, dy);
  kept.Intersect(after);
  if (!kept.IsEmpty()) {
    // The source and the target may overlap: the source rows are taken aside first.
    Surface& screen = gdi::Screen();
    const RECT b = kept.Bounds();
    const int width = b.right - b.left;
    std::vector<uint32_t> source(static_cast<size_t>(width) * (b.bottom - b.top));
    for (int y = b.top; y < b.bottom; ++y) {
      // Each target pixel comes from (dx, dy) back. The bounds may hold more than the region, but
      // just the region's own rectangles are written.
      std::copy_n(screen.Row(y - dy) + (b.left - dx), width,
                  source.data() + static_cast<size_t>(y - b.top) * width);
    }
    for (const RECT& r : kept.Rects()) {
      for (int y = r.top; y < r.bottom; ++y) {
        std::copy_n(source.data() + static_cast<size_t>(y - b.top) * width + (r.left - b.left),
                    r.right - r.left, screen.Row(y) + r.left);
      }
      gdi::AddScreenDamage(r);
    }
  }
  // The area the window left, and the newly visible part for which there was no pixel to copy.
  Region area = before;
  area.Add(after);
  area.Subtract(kept);
  if (!area.IsEmpty()) Expose(area);
}

void ResetPainting() {
  ScreenState() = PaintingState{};
}

void PaintScreenOnce() {
  // RepaintEverything sets the flag itself, so a full repaint for another reason also makes this
  // one unnecessary.
  if (!ScreenState().painted) RepaintEverything();
}

void RepaintEverything() {
  ScreenState().painted = true;
  Expose(ScreenClip());
}

bool FindPaintMessage(HWND filter, MSG& out) {
  std::vector<HWND> tops = ChildList(HWND{});
  for (HWND h : tops) {
    if (FindPaintIn(h, filter, out)) return true;
  }
  return false;
}

bool AnyPaintPending() {
  for (HWND h : ChildList(HWND{})) {
    if (AnyPaintIn(h)) return true;
  }
  return false;
}

void RefreshOutstandingDCs() {
  for (auto& [hdc, d] : ScreenState().dcs) {
    POINT origin;
    Region clip;
    // A DC whose window is gone keeps its handle but gets an empty clip, so drawing through it
    // changes nothing until it is released.
    if (!PlaceOfDc(d, origin, clip)) clip = Region();
    gdi::SetScreenDCClip(hdc, origin, clip);
  }
}

HWND WindowOfDc(HDC hdc) {
  auto& dcs = ScreenState().dcs;
  auto it = dcs.find(hdc);
  // A screen DC belongs to no window and gives a null handle, as an unknown DC does.
  return it == dcs.end() || it->second.use == DcUse::kScreen ? HWND{} : it->second.hwnd;
}

void ReleaseWindowDCs(HWND hwnd) {
  auto& dcs = ScreenState().dcs;
  for (auto it = dcs.begin(); it != dcs.end();) {
    if (it->second.hwnd == hwnd && it->second.use != DcUse::kScreen) {
      // Destroyed before the entry goes, since the handle is the entry's key.
      gdi::DestroyScreenDC(it->first);
      it = dcs.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::user

using namespace platform::user;

namespace {

// An unknown handle gives an empty region, so invalidating or validating with it has no effect.
platform::Region RegionOf(HRGN h) {
  if (platform::gdi::RegionObject* r = platform::gdi::FindRegion(h)) return r->region;
  return platform::Region();
}

void SendErase(HWND hwnd, HDC hdc, bool& erased) {
  Window* w = Find(hwnd);
  if (!w) return;
  // The same test as in PaintMessageOf, so the erase and the paint of an icon go by the same rule.
  UINT msg =
      (IsIconicWindow(*w) && w->cls && w->cls->icon != HICON{}) ? WM_ICONERASEBKGND : WM_ERASEBKGND;
  // Nonzero means the handler did the erasing. If the window is gone, erased keeps the caller's
  // value.
  erased = SendMessage(hwnd, msg, static_cast<WPARAM>(hdc), 0) != 0;
}

// Paints a window and all within it now: frame, own content, then children, so each lies over its
// parent. Any handler may destroy windows, so the window is looked up after each step and the
// child list is a copy.
void UpdateTree(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !IsShown(*w)) return;
  if (w->framePending) {
    w->framePending = false;
    RedrawFrame(hwnd);
  }
  w = Find(hwnd);
  // Sent once: a handler that doesn't validate leaves the area pending, and this doesn't loop on
  // it.
  if (w && (!w->update.IsEmpty() || w->internalPaint)) SendMessage(hwnd, PaintMessageOf(*w), 0, 0);
  w = Find(hwnd);
  if (!w || IsIconicWindow(*w)) return;
  std::vector<HWND> children = w->children;
  for (HWND c : children) UpdateTree(c);
}

}  // namespace

void InvalidateRect(HWND hwnd, const RECT* r, BOOL erase) {
  if (hwnd == HWND{}) {
    RepaintEverything();
    return;
  }
  Window* w = Find(hwnd);
  if (!w) return;
  InvalidateClientRegion(*w, r ? platform::Region(*r) : platform::Region(ClientLocalRect(*w)),
                         erase != FALSE);
}

void ValidateRect(HWND hwnd, const RECT* r) {
  Window* w = Find(hwnd);
  if (!w) return;
  if (r) {
    // Validating a part leaves a requested internal paint standing; validating everything drops
    // it.
    w->update.Subtract(*r);
  } else {
    w->update.Clear();
    w->internalPaint = false;
  }
  // With no invalid area left there is nothing to erase either.
  if (w->update.IsEmpty()) w->erasePending = false;
}

void InvalidateRgn(HWND hwnd, HRGN hrgn, BOOL erase) {
  Window* w = Find(hwnd);
  if (!w) return;
  InvalidateClientRegion(
      *w, hrgn != HRGN{} ? RegionOf(hrgn) : platform::Region(ClientLocalRect(*w)), erase != FALSE);
}

void ValidateRgn(HWND hwnd, HRGN hrgn) {
  Window* w = Find(hwnd);
  if (!w) return;
  if (hrgn == HRGN{}) {
    ValidateRect(hwnd, nullptr);
    return;
  }
  w->update.Subtract(RegionOf(hrgn));
  if (w->update.IsEmpty()) w->erasePending = false;
}

BOOL GetUpdateRect(HWND hwnd, RECT* r, BOOL erase) {
  Window* w = Find(hwnd);
  if (r) *r = RECT{};
  if (!w) return FALSE;
  // A copy cut to the client area as it is now, since the window may have shrunk after the
  // invalidation. Nothing is validated by asking.
  platform::Region u = w->update;
  u.Intersect(ClientLocalRect(*w));
  if (r) *r = u.Bounds();
  if (u.IsEmpty()) return FALSE;
  if (erase && w->erasePending) {
    // Cleared before the message, so that a handler asking again doesn't start a second erase. If
    // it returns zero the flag is set again, and BeginPaint will try once more.
    w->erasePending = false;
    HDC hdc = HandOutDc(hwnd, DcUse::kPaint, u);
    bool erased = false;
    SendErase(hwnd, hdc, erased);
    if (!erased && Find(hwnd)) Find(hwnd)->erasePending = true;
    ReleaseDC(hwnd, hdc);
  }
  return TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN hrgn, BOOL erase) {
  Window* w = Find(hwnd);
  platform::gdi::RegionObject* target = platform::gdi::FindRegion(hrgn);
  if (!w || !target) return ERROR;
  platform::Region u = w->update;
  u.Intersect(ClientLocalRect(*w));
  // Taken before the erase, so the result describes the area as it was on entry, whatever the
  // handler does.
  target->region = u;
  GetUpdateRect(hwnd, nullptr, erase);
  if (u.IsEmpty()) return NULLREGION;
  return u.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL RedrawWindow(HWND hwnd, const RECT* r, HRGN hrgn, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) {
    // The desktop (or no window): everything on the screen, frames and all; painting now
    // reaches every top-level window and what lies inside them.
    bool desktop = hwnd == HWND{} || hwnd == State().desktop;
    if (!desktop) return FALSE;
    if (flags & RDW_INVALIDATE) RepaintEverything();
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
      std::vector<HWND> tops = ChildList(HWND{});
      for (HWND h : tops) UpdateTree(h);
    }
    return TRUE;
  }
  // A region takes precedence over a rectangle, and with neither the whole client area is meant.
  platform::Region area = hrgn != HRGN{} ? RegionOf(hrgn)
                          : r            ? platform::Region(*r)
                                         : platform::Region(ClientLocalRect(*w));
  if (flags & RDW_INVALIDATE) {
    InvalidateClientRegion(*w, area, (flags & RDW_ERASE) != 0);
    if (flags & RDW_FRAME) w->framePending = true;
  }
  if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
  if (flags & RDW_VALIDATE) {
    w->update.Subtract(area);
    if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateTree(hwnd);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = Find(hwnd);
  if (!w || !ps) return HDC{};
  *ps = PAINTSTRUCT{};
  // A waiting frame is drawn first, and the window is then looked up again before its state is
  // used.
  if (w->framePending) {
    w->framePending = false;
    RedrawFrame(hwnd);
    w = Find(hwnd);
    if (!w) return HDC{};
  }
  platform::Region paint = w->update;
  paint.Intersect(ClientLocalRect(*w));
  // The update state is emptied before the erase message and the painting, so an invalidation made
  // during either counts as new and brings another paint message.
  w->update.Clear();
  w->internalPaint = false;
  bool erase = w->erasePending;
  w->erasePending = false;
  ps->rcPaint = paint.Bounds();
  TextRunsRepainted(hwnd, paint);
  HDC hdc = HandOutDc(hwnd, DcUse::kPaint, paint);
  ps->hdc = hdc;
  if (hdc == HDC{}) return hdc;
  if (erase) {
    bool erased = false;
    SendErase(hwnd, hdc, erased);
    // TRUE tells the program that the background was not erased and is left to it.
    ps->fErase = erased ? FALSE : TRUE;
  }
  return hdc;
}

// The area was already validated in BeginPaint, so only the DC is left to give back.
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (ps) ReleaseDC(hwnd, ps->hdc);
}

HDC GetDC(HWND hwnd) {
  if (hwnd == HWND{} || hwnd == State().desktop) return HandOutDc(HWND{}, DcUse::kScreen);
  if (!Find(hwnd)) return HDC{};
  return HandOutDc(hwnd, DcUse::kClient);
}

HDC GetWindowDC(HWND hwnd) {
  if (hwnd == HWND{} || hwnd == State().desktop) return HandOutDc(HWND{}, DcUse::kScreen);
  if (!Find(hwnd)) return HDC{};
  return HandOutDc(hwnd, DcUse::kWindow);
}

// The record decides, not the window passed in. A DC not handed out here, or already released,
// gives 0.
int ReleaseDC(HWND, HDC hdc) {
  auto& dcs = ScreenState().dcs;
  auto it = dcs.find(hdc);
  if (it == dcs.end()) return 0;
  dcs.erase(it);
  platform::gdi::DestroyScreenDC(hdc);
  return 1;
}

void UpdateWindow(HWND hwnd) {
  UpdateTree(hwnd);
}

namespace {

// Moves the screen pixels that land in dst (screen coordinates, on the screen) by (dx, dy), a
// row span at a time in place. Rows are taken in the order that reads every source row before
// anything is written over it, and spans within one row likewise, so overlapping source and
// destination come out as if copied through a separate buffer.
void MoveScreenPixels(const platform::Region& dst, int dx, int dy) {
  struct Span {
    int y, left, right;
  };
  std::vector<Span> spans;
  for (const RECT& d : dst.Rects())
    for (int y = d.top; y < d.bottom; ++y) spans.push_back({y, d.left, d.right});
  // Moving down reads rows above: go bottom up. Moving right reads spans to the left: go right
  // to left.
  std::sort(spans.begin(), spans.end(), [dx, dy](const Span& a, const Span& b) {
    if (a.y != b.y) return dy > 0 ? a.y > b.y : a.y < b.y;
    return dx > 0 ? a.left > b.left : a.left < b.left;
  });
  platform::Surface& screen = platform::gdi::Screen();
  for (const Span& s : spans) {
    uint32_t* row = screen.Row(s.y);
    // With dy 5, row 20 reads row 15, so 20 has to be written before 15 is. An overlap inside one
    // span is left to memmove.
    const uint32_t* from = screen.Row(s.y - dy) + (s.left - dx);
    std::memmove(row + s.left, from, static_cast<size_t>(s.right - s.left) * sizeof(uint32_t));
  }
}

}  // namespace

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect) {
  Window* w = Find(hwnd);
  if (!w || (dx == 0 && dy == 0)) return;
  RECT local = ClientLocalRect(*w);
  RECT area = scrollRect ? platform::IntersectRects(*scrollRect, local) : local;
  RECT clip = clipRect ? platform::IntersectRects(*clipRect, local) : local;
  // area is what moves, clip limits where it may land, and target is where the two meet. Without
  // the optional rectangles all three are the whole client area.
  RECT target = platform::IntersectRects(area, clip);
  TextRunsScrolled(hwnd, area, dx, dy, clip);
  POINT o = ClientOrigin(*w);
  platform::Region moved;  // where pixels arrived, client coordinates
  if (IsShown(*w)) {
    platform::Region vis = VisibleRegion(*w, true);
    // Pixels are copied just where both the source and the place they land are visible. Scrolling
    // an unobstructed 100 by 100 client up by 10 fills rows 0 to 89.
    platform::Region src = vis;
    src.Intersect(OffsetRectBy(area, o.x, o.y));
    platform::Region dst = src;
    dst.Offset(dx, dy);
    dst.Intersect(vis);
    dst.Intersect(OffsetRectBy(target, o.x, o.y));
    if (!dst.IsEmpty()) {
      MoveScreenPixels(dst, dx, dy);
      for (const RECT& d : dst.Rects()) platform::gdi::AddScreenDamage(d);
      moved = dst;
      moved.Offset(-o.x, -o.y);
    }
  }
  // Pending invalid parts travel with the pixels; what nothing moved into is invalid now.
  platform::Region inArea = w->update;
  // Taken out, shifted, cut to the target and put back, in that order. Scrolling up by 10, an
  // invalid band at rows 50 to 59 goes to rows 40 to 49.
  inArea.Intersect(area);
  w->update.Subtract(area);
  inArea.Offset(dx, dy);
  inArea.Intersect(target);
  w->update.Add(inArea);
  // Holds the strip laid open, rows 90 to 99 in that example, and also places whose source was
  // hidden under another window.
  platform::Region uncovered(target);
  uncovered.Subtract(moved);
  if (!uncovered.IsEmpty() && IsShown(*w)) {
    w->update.Add(uncovered);
    w->erasePending = true;
  }
  // Children go along when the whole client area scrolls. A given rectangle moves pixels alone.
  if (!scrollRect) {
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
      Window* cw = Find(c);
      if (!cw) continue;
      SetWindowPos(c, HWND{}, cw->rect.left + dx, cw->rect.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}
