/*
 * Computes where a window's frame, caption, boxes, scroll bars and client area lie, and uses that
 * one layout for both hit testing and drawing, so that a click lands on the part seen there.
 * LayoutNonClient works in window coordinates from the style, the size and the scroll bars' state,
 * and is run afresh for each call; the drawing code shifts its rectangles by the window's top
 * left. Drawing goes through a ScreenPainter limited to a clip region, with the client area cut
 * out when a whole frame is drawn. Icons take a short path of their own: they have no frame, and
 * what is drawn here is their title.
 */
#include "platform/user/nonclient.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/screen_painter.h"
#include "platform/user/scrollbar.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

constexpr int kButton = 18;  // caption boxes and caption band height (SM_CYSIZE)
constexpr int kScroll = 17;  // SM_CXVSCROLL

// Right and bottom are exclusive, so an empty rectangle contains no point and an absent part can't
// be hit.
bool Inside(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Also true of an inverted rectangle, which a window narrower than its borders can produce.
bool Empty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

// The order decides when styles combine: a sizing frame wins over a dialog frame, and that over a
// thin border.
FrameKind FrameOf(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return FrameKind::kThick;
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this comparison holds for WS_DLGFRAME
  // without WS_BORDER.
  if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME)
    return FrameKind::kDialog;
  if (style & WS_BORDER) return FrameKind::kThin;
  // An overlapped window has no style bit of its own; it is known by having neither WS_CHILD nor
  // WS_POPUP.
  if (!(style & (WS_CHILD | WS_POPUP))) return FrameKind::kThin;
  return FrameKind::kNone;
}

// Both bits of WS_CAPTION must be set, as WS_BORDER alone is just a border.
bool HasCaption(DWORD style) {
  return (style & WS_CAPTION) == WS_CAPTION || !(style & (WS_CHILD | WS_POPUP));
}

int BorderWidth(FrameKind frame) {
  switch (frame) {
    case FrameKind::kNone: return 0;
    case FrameKind::kThin: return 1;
    case FrameKind::kDialog:
    case FrameKind::kThick: return 4;
  }
  return 0;
}

// A sizable window of 200 by 100 with all boxes and no bars has a border of 4, caption
// {4,4,196,22}, sysBox {4,4,22,22}, maxBox {178,4,196,22}, minBox {159,4,177,22}, captionText
// {23,4,158,22} and client {4,23,196,96}.
NcLayout LayoutNonClient(const Window& w, int width, int height) {
  NcLayout l;
  // An icon is all client area; the frame stays kNone, and callers find the other parts empty.
  if (IsIconicWindow(w)) {
    l.client = RECT{0, 0, width, height};
    return l;
  }
  l.frame = FrameOf(w.style, w.exStyle);
  int b = l.border = BorderWidth(l.frame);
  int clientTop = b;
  if (HasCaption(w.style)) {
    l.caption = RECT{b, b, width - b, b + kButton};
    clientTop = b + kButton + 1;  // the separator line below the caption
    int textLeft = b, textRight = width - b;
    if (w.style & WS_SYSMENU) {
      l.sysBox = RECT{b, b, b + kButton, b + kButton};
      textLeft = l.sysBox.right + 1;
    }
    if (w.style & WS_MAXIMIZEBOX) {
      l.maxBox = RECT{width - b - kButton, b, width - b, b + kButton};
      textRight = l.maxBox.left - 1;
    }
    if (w.style & WS_MINIMIZEBOX) {
      // Without a maximise box the minimise box takes the place at the edge; otherwise one column
      // is left between them for the line DrawCaption draws.
      int right = (w.style & WS_MAXIMIZEBOX) ? l.maxBox.left - 1 : width - b;
      l.minBox = RECT{right - kButton, b, right, b + kButton};
      textRight = l.minBox.left - 1;
    }
    // In a narrow window the boxes can meet; the text band then becomes empty and not inverted.
    l.captionText = RECT{textLeft, b, std::max(textLeft, textRight), b + kButton};
  }
  l.client = RECT{b, clientTop, width - b, height - b};
  int overlap = b > 0 ? 1 : 0;  // a bar's outer line lies on the window's border
  // The style bit alone is not enough: a bar whose state says it is hidden takes no room.
  bool vs = (w.style & WS_VSCROLL) && w.vscroll.shown;
  bool hs = (w.style & WS_HSCROLL) && w.hscroll.shown;
  if (vs) {
    int right = width - b + overlap;
    // With a width of 200 and a border of 4 the bar spans 180 to 197, its last column on the
    // border. Its top moves up one row onto the line above the client area, if there is one.
    l.vscroll =
        RECT{right - kScroll, clientTop - (clientTop > 0 ? 1 : 0), right, height - b + overlap};
    l.client.right = std::max(l.client.left, l.vscroll.left);
  }
  if (hs) {
    int bottom = height - b + overlap;
    l.hscroll = RECT{b - overlap, bottom - kScroll, width - b + overlap, bottom};
    l.client.bottom = std::max(l.client.top, l.hscroll.top);
    // Where both bars show, each ends one pixel past the start of the other, so they share a line.
    // The corner beyond them belongs to neither, and DrawNonClient fills it.
    if (vs) {
      l.hscroll.right = l.vscroll.left + 1;
      l.vscroll.bottom = l.hscroll.top + 1;
    }
  }
  // A window smaller than its own frame gets an empty client area, never an inverted one.
  l.client.right = std::max(l.client.left, l.client.right);
  l.client.bottom = std::max(l.client.top, l.client.bottom);
  return l;
}

RECT ClientFromWindowRect(const Window& w, const RECT& rect) {
  NcLayout l = LayoutNonClient(w, rect.right - rect.left, rect.bottom - rect.top);
  return OffsetRectBy(l.client, rect.left, rect.top);
}

LRESULT HitTestWindow(const Window& w, POINT pt) {
  // An icon has no separate parts: any point of its footprint counts as caption.
  if (IsIconicWindow(w)) return Footprint(w).Contains(pt.x, pt.y) ? HTCAPTION : HTNOWHERE;
  RECT wr = WindowScreenRect(w);
  if (!Inside(wr, pt.x, pt.y)) return HTNOWHERE;
  int width = wr.right - wr.left, height = wr.bottom - wr.top;
  int x = pt.x - wr.left, y = pt.y - wr.top;
  NcLayout l = LayoutNonClient(w, width, height);
  // The order matters below. The bars lie partly on the border and the boxes lie inside the
  // caption, so the smaller part is tested before the one that holds it.
  if (Inside(l.client, x, y)) return HTCLIENT;
  if (Inside(l.vscroll, x, y)) return HTVSCROLL;
  if (Inside(l.hscroll, x, y)) return HTHSCROLL;
  if (!Empty(l.caption)) {
    if (Inside(l.sysBox, x, y)) return HTSYSMENU;
    if (Inside(l.minBox, x, y)) return HTREDUCE;
    if (Inside(l.maxBox, x, y)) return HTZOOM;
    RECT band = l.caption;
    // The separator line under the caption counts as caption, and so do the columns between the
    // boxes.
    band.bottom += 1;
    if (Inside(band, x, y)) return HTCAPTION;
  }
  if (l.frame == FrameKind::kThick && !(w.style & WS_MAXIMIZE)) {
    // The corner zone is 20 + 4 = 24 pixels along each edge. Within the top border, x 10 gives
    // HTTOPLEFT and x 30 gives HTTOP. DrawFrameBorder puts its notches at the same distance, so
    // the two must change together.
    int b = l.border, corner = GetSystemMetrics(SM_CYCAPTION) + b;
    bool left = x < b, right = x >= width - b, top = y < b, bottom = y >= height - b;
    if (top || bottom) {
      if (x < corner) return top ? HTTOPLEFT : HTBOTTOMLEFT;
      if (x >= width - corner) return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
      return top ? HTTOP : HTBOTTOM;
    }
    if (left || right) {
      if (y < corner) return left ? HTTOPLEFT : HTTOPRIGHT;
      if (y >= height - corner) return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
      return left ? HTLEFT : HTRIGHT;
    }
  }
  // What is left is frame that can't be sized, or the corner between two scroll bars.
  return HTBORDER;
}

RECT IconTitleRect(const Window& w) {
  if (w.text.empty()) return RECT{};
  RECT icon = WindowScreenRect(w);
  // Measured again when the text changes; the title's place is worked out on each call, so moving
  // the icon needs no new measurement.
  if (!w.titleMeasured || w.titleMeasuredFor != w.text) {
    Window& m = const_cast<Window&>(w);  // a cache of a pure function of the text
    int used = 0;
    // Titles wrap a little inside the spacing, so neighbouring icons' titles never touch.
    int height =
        ScreenPainter::MeasureWrapped(w.text, GetSystemMetrics(SM_CXICONSPACING) - 6, &used);
    m.titleSize = SIZE{used, height};
    m.titleMeasuredFor = w.text;
    m.titleMeasured = true;
  }
  int cx = (icon.left + icon.right) / 2;
  // Two pixels of margin on each side, and an odd width gives its extra pixel to the right: 41
  // wide gives a half of 22 and a rectangle 22 + 22 + 1 = 45 wide.
  int half = w.titleSize.cx / 2 + 2;
  RECT r{cx - half, icon.bottom + 1, cx + half + (w.titleSize.cx & 1),
         icon.bottom + 1 + w.titleSize.cy};
  // Kept on the screen, as an icon near the edge still shows its whole title.
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (r.left < 0) r = OffsetRectBy(r, -r.left, 0);
  // A title wider than the screen isn't pushed left, as that would hide its beginning.
  if (r.right > sw && r.right - r.left <= sw) r = OffsetRectBy(r, sw - r.right, 0);
  if (r.bottom > sh && r.bottom - r.top <= sh) r = OffsetRectBy(r, 0, sh - r.bottom);
  return r;
}

bool ShowsActive(const Window& w) {
  return w.ncActive;
}

namespace {

void DrawFrameBorder(const Window& w, const NcLayout& l, const RECT& wr, ScreenPainter& p) {
  COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
  if (l.frame == FrameKind::kNone) return;
  int b = l.border;
  // The side columns are held in arrays of 16 colours, and the two sides must not overlap. A
  // thicker border or a window smaller than two borders is drawn ring by ring instead.
  bool sideBySide = b <= 16 && wr.right - wr.left >= 2 * b && wr.bottom - wr.top >= 2 * b;
  if (l.frame == FrameKind::kThin || !sideBySide) p.Frame(wr, black);
  if (l.frame == FrameKind::kThin) return;
  COLORREF band;
  if (l.frame == FrameKind::kThick) {
    // A sizing frame follows the border colours and a dialog frame the caption colours;
    // RedrawActivationLook relies on the same choice.
    band = GetSysColor(ShowsActive(w) ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
  } else {
    band = GetSysColor(ShowsActive(w) ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  }
  if (sideBySide) {
    // The same rings, the outer black one among them, drawn side by side: each side's columns in
    // one pass down the rows, then each ring's top and bottom rows, which cover the columns' ends
    // where they meet.
    COLORREF left[16], right[16];
    for (int i = 0; i < b; ++i) {
      // The outer and inner rings are black and those between take the band colour: for 4 pixels,
      // black, band, band, black. The right side is the mirror image.
      COLORREF c = i == 0 || i == b - 1 ? black : band;
      left[i] = c;
      right[b - 1 - i] = c;
    }
    p.VLines(wr.left, wr.top, wr.bottom, left, b);
    p.VLines(wr.right - b, wr.top, wr.bottom, right, b);
    for (int i = 0; i < b; ++i) {
      COLORREF c = i == 0 || i == b - 1 ? black : band;
      p.HLine(wr.left + i, wr.right - i, wr.top + i, c);
      p.HLine(wr.left + i, wr.right - i, wr.bottom - 1 - i, c);
    }
  } else {
    for (int i = 1; i < b - 1; ++i) {
      p.Frame(RECT{wr.left + i, wr.top + i, wr.right - i, wr.bottom - i}, band);
    }
    p.Frame(RECT{wr.left + b - 1, wr.top + b - 1, wr.right - b + 1, wr.bottom - b + 1}, black);
  }
  if (l.frame == FrameKind::kThick) {
    // The notches that mark where the corners begin to size both ways.
    int corner = GetSystemMetrics(SM_CYCAPTION) + b;
    p.VLine(wr.left + corner, wr.top, wr.top + b, black);
    p.VLine(wr.right - corner - 1, wr.top, wr.top + b, black);
    p.VLine(wr.left + corner, wr.bottom - b, wr.bottom, black);
    p.VLine(wr.right - corner - 1, wr.bottom - b, wr.bottom, black);
    p.HLine(wr.left, wr.left + b, wr.top + corner, black);
    p.HLine(wr.right - b, wr.right, wr.top + corner, black);
    p.HLine(wr.left, wr.left + b, wr.bottom - corner - 1, black);
    p.HLine(wr.right - b, wr.right, wr.bottom - corner - 1, black);
  }
}

void DrawSysBox(const RECT& r, ScreenPainter& p) {
  p.Fill(r, GetSysColor(COLOR_BTNFACE));
  int cy = (r.top + r.bottom) / 2;
  RECT bar{r.left + 3, cy - 1, r.right - 4, cy + 2};
  // The shadow goes first, one pixel right and down, so that the bar covers all but its right and
  // bottom edge. For a box {4,4,22,22} the bar is {7,12,18,15}.
  p.Fill(RECT{bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1},
         GetSysColor(COLOR_BTNSHADOW));
  p.Fill(bar, GetSysColor(COLOR_BTNHIGHLIGHT));
  p.Frame(bar, RGB(0, 0, 0));
}

void DrawMinMaxBox(const RECT& r, LRESULT hit, bool maximized, bool pressed, ScreenPainter& p) {
  p.Button(r, pressed);
  // A pressed button's picture moves one pixel right and down.
  int shift = pressed ? 1 : 0;
  int cx = (r.left + r.right - 1) / 2 + shift;
  int cy = (r.top + r.bottom - 1) / 2 + shift;
  COLORREF black = GetSysColor(COLOR_BTNTEXT);
  if (hit == HTREDUCE) {
    p.Triangle(cx, cy + 2, 4, false, black);
  } else if (maximized) {
    // A maximised window shows an up and a down triangle together, as the button then restores it.
    p.Triangle(cx, cy - 5, 4, true, black);
    p.Triangle(cx, cy + 5, 4, false, black);
  } else {
    p.Triangle(cx, cy - 2, 4, true, black);
  }
}

void DrawCaption(const Window& w, const NcLayout& l, const RECT& wr, ScreenPainter& p) {
  if (Empty(l.caption)) return;
  bool active = ShowsActive(w);
  COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
  RECT cap = OffsetRectBy(l.caption, wr.left, wr.top);
  p.Fill(cap, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  // cap.bottom is the row just below the band, which LayoutNonClient leaves free for this line.
  p.HLine(cap.left, cap.right, cap.bottom, black);
  if (!Empty(l.sysBox)) {
    RECT r = OffsetRectBy(l.sysBox, wr.left, wr.top);
    DrawSysBox(r, p);
    p.VLine(r.right, r.top, r.bottom, black);
  }
  bool maximized = (w.style & WS_MAXIMIZE) != 0;
  if (!Empty(l.maxBox)) {
    RECT r = OffsetRectBy(l.maxBox, wr.left, wr.top);
    DrawMinMaxBox(r, HTZOOM, maximized, false, p);
    p.VLine(r.left - 1, r.top, r.bottom, black);
  }
  if (!Empty(l.minBox)) {
    RECT r = OffsetRectBy(l.minBox, wr.left, wr.top);
    DrawMinMaxBox(r, HTREDUCE, maximized, false, p);
    p.VLine(r.left - 1, r.top, r.bottom, black);
  }
  RECT text = OffsetRectBy(l.captionText, wr.left, wr.top);
  p.Text(text, w.text, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT),
         DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void DrawIconTitle(const Window& w, const Region& clip) {
  RECT title = IconTitleRect(w);
  if (Empty(title)) return;
  ScreenPainter p(clip);
  bool active = ShowsActive(w);
  // An inactive title takes the colour PaintDesktop fills with, so it blends into the desktop.
  p.Fill(title, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_BACKGROUND));
  p.WrappedText(title, w.text, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
}

}  // namespace

void DrawNonClient(const Window& w, const Region& clip) {
  if (IsIconicWindow(w)) {
    DrawIconTitle(w, clip);
    return;
  }
  RECT wr = WindowScreenRect(w);
  NcLayout l = LayoutNonClient(w, wr.right - wr.left, wr.bottom - wr.top);
  Region area = clip;
  area.Intersect(wr);
  // The client area is cut out before any drawing, so the frame code can fill freely without
  // touching what the window painted.
  area.Subtract(OffsetRectBy(l.client, wr.left, wr.top));
  if (area.IsEmpty()) return;
  ScreenPainter p(area);
  DrawFrameBorder(w, l, wr, p);
  DrawCaption(w, l, wr, p);
  if (!Empty(l.vscroll)) DrawScrollBar(w, SB_VERT, OffsetRectBy(l.vscroll, wr.left, wr.top), p);
  if (!Empty(l.hscroll)) DrawScrollBar(w, SB_HORZ, OffsetRectBy(l.hscroll, wr.left, wr.top), p);
  if (!Empty(l.vscroll) && !Empty(l.hscroll)) {
    p.Fill(RECT{wr.left + l.vscroll.left, wr.top + l.hscroll.top, wr.left + l.vscroll.right,
                wr.top + l.hscroll.bottom},
           GetSysColor(COLOR_BTNFACE));
  }
}

void RedrawFrame(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !IsShown(*w)) return;
  Region clip = VisibleRegion(*w, false);
  // What is left of the clip is the frame, or for an icon the area outside its picture, where the
  // title lies.
  if (!IsIconicWindow(*w))
    clip.Subtract(ClientScreenRect(*w));
  else
    clip.Subtract(WindowScreenRect(*w));
  DrawNonClient(*w, clip);
}

void RedrawActivationLook(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !IsShown(*w)) return;
  RECT wr = WindowScreenRect(*w);
  NcLayout l = LayoutNonClient(*w, wr.right - wr.left, wr.bottom - wr.top);
  // With the default colours both border colours are the same grey, so a sizable window needs just
  // its text band redrawn. A dialog frame goes from blue to white and needs the whole frame.
  bool borderFollows = false;
  if (l.frame == FrameKind::kThick) {
    borderFollows = GetSysColor(COLOR_ACTIVEBORDER) != GetSysColor(COLOR_INACTIVEBORDER);
  } else if (l.frame != FrameKind::kNone && l.frame != FrameKind::kThin) {
    borderFollows = GetSysColor(COLOR_ACTIVECAPTION) != GetSysColor(COLOR_INACTIVECAPTION);
  }
  if (IsIconicWindow(*w) || borderFollows) {
    RedrawFrame(hwnd);
    return;
  }
  if (Empty(l.captionText)) return;
  Region clip = VisibleRegion(*w, false);
  // DrawNonClient still goes through the whole frame, but the clip lets just the text band change.
  clip.Intersect(OffsetRectBy(l.captionText, wr.left, wr.top));
  DrawNonClient(*w, clip);
}

void DrawCaptionButton(const Window& w, LRESULT hit, bool pressed) {
  RECT wr = WindowScreenRect(w);
  NcLayout l = LayoutNonClient(w, wr.right - wr.left, wr.bottom - wr.top);
  RECT box = hit == HTREDUCE ? l.minBox : l.maxBox;
  // A window without that box has nothing to draw.
  if (Empty(box)) return;
  Region clip = VisibleRegion(w, false);
  ScreenPainter p(clip);
  DrawMinMaxBox(OffsetRectBy(box, wr.left, wr.top), hit, (w.style & WS_MAXIMIZE) != 0, pressed, p);
}

}  // namespace platform::user
