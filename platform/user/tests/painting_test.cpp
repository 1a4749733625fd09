// Painting: update regions and WM_PAINT, ScrollWindow, the window scroll bar, the frame's
// colours on the screen.
#include <algorithm>

#include "platform/user/tests/user_fixture.h"

namespace platform::user::testing {
namespace {

// The screen's pixels of the window's frame (its rectangle without the client area), row by row.
std::vector<uint32_t> FramePixels(HWND a) {
  RECT r, client;
  GetWindowRect(a, &r);
  GetClientRect(a, &client);
  POINT origin{0, 0};
  ClientToScreen(a, &origin);
  std::vector<uint32_t> pixels;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      bool inClient = x >= origin.x && x < origin.x + client.right && y >= origin.y &&
                      y < origin.y + client.bottom;
      if (!inClient) pixels.push_back(ScreenPixel(x, y));
    }
  }
  return pixels;
}

class PaintingTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    RegisterLoggingClass("Plain");
  }
  int Paints(HWND h) {
    int n = 0;
    for (const Logged& l : LogFor(h))
      if (l.msg == WM_PAINT) ++n;
    return n;
  }
};

TEST_F(PaintingTest, PaintComesOnlyWithAnUpdateRegion) {
  HWND h = Create("Plain", "W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  Drain();
  EXPECT_EQ(Paints(h), 1) << "shown once, painted once";
  RECT u;
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
  log.clear();
  Drain();
  EXPECT_EQ(Paints(h), 0);

  RECT r{10, 10, 50, 40};
  InvalidateRect(h, &r, TRUE);
  EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));
  EXPECT_EQ(u.left, 10);
  EXPECT_EQ(u.bottom, 40);
  ValidateRect(h, nullptr);
  Drain();
  EXPECT_EQ(Paints(h), 0) << "validated before the queue got to it";

  InvalidateRect(h, &r, TRUE);
  PAINTSTRUCT ps;
  handler = [&ps](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& answer) {
    if (msg != WM_PAINT) return false;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    answer = 0;
    return true;
  };
  Drain();
  EXPECT_EQ(Paints(h), 1);
  EXPECT_EQ(ps.rcPaint.left, 10);
  EXPECT_EQ(ps.rcPaint.top, 10);
  EXPECT_EQ(ps.rcPaint.right, 50);
  int erase = Find(WM_ERASEBKGND, h);
  EXPECT_GT(erase, Find(WM_PAINT, h)) << "BeginPaint erases";
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
}

TEST_F(PaintingTest, ParentsPaintBeforeChildrenAndFrontWindowsFirst) {
  HWND back = Create("Plain", "Back", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  HWND front = Create("Plain", "Front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 320, 0, 300, 200);
  HWND child = Create("Plain", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, front, 1);
  Drain();
  log.clear();
  InvalidateRect(back, nullptr, TRUE);
  InvalidateRect(child, nullptr, TRUE);
  InvalidateRect(front, nullptr, TRUE);
  Drain();
  std::vector<HWND> order;
  for (const Logged& l : LogOf(WM_PAINT)) order.push_back(l.hwnd);
  EXPECT_EQ(order, (std::vector<HWND>{front, child, back}));
}

TEST_F(PaintingTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
  HWND h = Create("Plain", "Scroll", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  Drain();
  RECT client;
  GetClientRect(h, &client);
  // Rows of distinct colours: row y has red y.
  HDC hdc = GetDC(h);
  for (int y = 0; y < client.bottom; ++y) {
    RECT row{0, y, client.right, y + 1};
    HBRUSH b = CreateSolidBrush(RGB(static_cast<BYTE>(y), 0, 0));
    FillRect(hdc, &row, b);
    DeleteObject(b);
  }
  ReleaseDC(h, hdc);
  POINT o{0, 0};
  ClientToScreen(h, &o);
  RECT area{0, 0, client.right, client.bottom - 20};  // above a status bar
  ScrollWindow(h, 0, -10, &area, &area);
  EXPECT_EQ(ScreenPixel(o.x + 5, o.y + 0), ToPixel(RGB(10, 0, 0)));
  EXPECT_EQ(ScreenPixel(o.x + 5, o.y + 50), ToPixel(RGB(60, 0, 0)));
  EXPECT_EQ(ScreenPixel(o.x + 5, o.y + client.bottom - 5), ToPixel(RGB(client.bottom - 5, 0, 0)))
      << "below the scrolled area nothing moves";
  RECT u;
  ASSERT_TRUE(GetUpdateRect(h, &u, FALSE));
  EXPECT_EQ(u.top, area.bottom - 10);
  EXPECT_EQ(u.bottom, area.bottom);
  EXPECT_EQ(u.left, 0);
  EXPECT_EQ(u.right, client.right);
}

// Every client pixel after a scroll against a model: in the target, a pixel whose source was
// visible inside the area takes the source's old colour; every other pixel keeps its own. A
// window in front splits rows into separate spans, so moves within one row are checked too.
TEST_F(PaintingTest, ScrollWindowMovesEveryPixelAsIfCopiedThroughABuffer) {
  struct Case {
    int dx, dy;
    bool clipped;
  };
  const Case cases[] = {{0, -7, false}, {0, 7, false}, {-9, 0, false},
                        {9, 0, false},  {5, -3, true}, {-4, 6, true}};
  for (const Case& c : cases) {
    HWND h = Create("Plain", "Scroll", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    Drain();
    RECT client;
    GetClientRect(h, &client);
    POINT o{0, 0};
    ClientToScreen(h, &o);
    HWND front = Create("Plain", "", WS_POPUP | WS_VISIBLE, o.x + 100, o.y + 40, 60, 50);
    Drain();
    HDC hdc = GetDC(h);
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) SetPixel(hdc, x, y, RGB(x & 255, y, 128 + (x >> 8)));
    ReleaseDC(h, hdc);
    auto at = [&](int x, int y) { return ScreenPixel(o.x + x, o.y + y); };
    std::vector<uint32_t> before;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) before.push_back(at(x, y));
    RECT fr;
    GetWindowRect(front, &fr);
    RECT area{10, 5, client.right - 10, client.bottom - 5};
    RECT clip{30, 20, client.right - 40, client.bottom - 30};
    const RECT& target = c.clipped ? clip : area;
    ScrollWindow(h, c.dx, c.dy, &area, c.clipped ? &clip : &area);
    auto in = [](const RECT& r, int x, int y) {
      return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    auto visible = [&](int x, int y) { return !in(fr, o.x + x, o.y + y); };
    int wrong = 0;
    for (int y = 0; y < client.bottom; ++y) {
      for (int x = 0; x < client.right; ++x) {
        int sx = x - c.dx, sy = y - c.dy;
        bool moved = in(target, x, y) && visible(x, y) && in(area, sx, sy) && visible(sx, sy);
        uint32_t want = moved ? before[sy * client.right + sx] : before[y * client.right + x];
        if (at(x, y) != want) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "dx " << c.dx << " dy " << c.dy << (c.clipped ? " clipped" : "");
    DestroyWindow(front);
    DestroyWindow(h);
    Drain();
  }
}

TEST_F(PaintingTest, ScrollRangeZeroHidesTheBarAndWidensTheClient) {
  HWND h = Create("Plain", "Bar", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 0, 0, 300, 200);
  Drain();
  RECT with;
  GetClientRect(h, &with);
  log.clear();
  SetScrollRange(h, SB_VERT, 0, 0, TRUE);
  RECT without;
  GetClientRect(h, &without);
  EXPECT_EQ(without.right, with.right + GetSystemMetrics(SM_CXVSCROLL) - 1);
  auto sizes = LogOf(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(LOWORD(sizes[0].lParam), without.right);
  EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
  POINT right{without.right - 2, 50};
  ClientToScreen(h, &right);
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(right.x, right.y)), HTCLIENT);

  SetScrollRange(h, SB_VERT, 0, 12, FALSE);
  EXPECT_EQ(SetScrollPos(h, SB_VERT, 20, TRUE), 0);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 12) << "kept within the range";
  int lo, hi;
  GetScrollRange(h, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 12);
  RECT back;
  GetClientRect(h, &back);
  EXPECT_EQ(back.right, with.right);
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(right.x, right.y)), HTVSCROLL);
}

TEST_F(PaintingTest, ClicksOnTheScrollBarSendScrollRequests) {
  HWND h = Create("Plain", "Bar", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 0, 0, 300, 200);
  SetScrollRange(h, SB_VERT, 0, 10, TRUE);
  RECT w;
  GetWindowRect(h, &w);
  RECT c;
  GetClientRect(h, &c);
  POINT top{c.right, 0};
  ClientToScreen(h, &top);
  int x = top.x + 8;
  POINT down{x, w.bottom - 4 - 8};  // the down arrow
  POINT shaft{x, top.y + 60};       // below the thumb at 0
  ASSERT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(down.x, down.y)), HTVSCROLL);
  log.clear();
  backend->Step({Down(down.x, down.y), Up(down.x, down.y)});
  backend->Step({Down(shaft.x, shaft.y), Up(shaft.x, shaft.y)});
  RunLoop();
  std::vector<WPARAM> codes;
  for (const Logged& l : LogOf(WM_VSCROLL)) codes.push_back(l.wParam);
  EXPECT_EQ(codes, (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL}));
}

TEST_F(PaintingTest, ActiveCaptionIsBlueAndInactiveWhite) {
  HWND a = Create("Plain", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  HWND b = Create("Plain", "B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 10, 200, 150);
  Drain();
  ASSERT_EQ(GetActiveWindow(), b);
  // Just right of the system-menu box, left of the centred text.
  auto captionAt = [](HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return ScreenPixel(r.left + 26, r.top + 8);
  };
  EXPECT_EQ(captionAt(b), ToPixel(GetSysColor(COLOR_ACTIVECAPTION)));
  EXPECT_EQ(captionAt(a), ToPixel(GetSysColor(COLOR_INACTIVECAPTION)));
  EXPECT_EQ(ToPixel(GetSysColor(COLOR_ACTIVECAPTION)), 0x000080u);
  SetActiveWindow(a);
  EXPECT_EQ(captionAt(a), ToPixel(GetSysColor(COLOR_ACTIVECAPTION)));
  EXPECT_EQ(captionAt(b), ToPixel(GetSysColor(COLOR_INACTIVECAPTION)));
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(ScreenPixel(r.left, r.top + 50), 0u) << "black outer border";
  EXPECT_EQ(ScreenPixel(5, 400), ToPixel(GetSysColor(COLOR_BACKGROUND))) << "the desktop";
  RunLoop();  // idle: the screen is presented
  EXPECT_GT(backend->presents, 0);
  EXPECT_EQ(backend->presented.Pixel(r.left + 26, r.top + 8),
            ToPixel(GetSysColor(COLOR_ACTIVECAPTION)))
      << "what was drawn was presented";
}

// A redrawn frame is presented whole: each of its one-pixel lines is in the damage handed to the
// host, and nothing beyond the window is.
TEST_F(PaintingTest, ARedrawnFrameIsPresentedWholeAndNoMore) {
  HWND w = Create("Plain", "Framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 200, 150);
  Drain();
  RunLoop();
  RedrawWindow(w, nullptr, HRGN{0}, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  RunLoop();
  RECT r;
  GetWindowRect(w, &r);
  const Region& dirty = backend->lastDirty;
  for (int x = r.left; x < r.right; ++x) {
    ASSERT_TRUE(dirty.Contains(x, r.top) && dirty.Contains(x, r.bottom - 1)) << "column " << x;
  }
  for (int y = r.top; y < r.bottom; ++y) {
    ASSERT_TRUE(dirty.Contains(r.left, y) && dirty.Contains(r.right - 1, y)) << "row " << y;
  }
  RECT b = dirty.Bounds();
  EXPECT_TRUE(b.left >= r.left && b.top >= r.top && b.right <= r.right && b.bottom <= r.bottom);
}

// A sizing frame is rings of one pixel: black outside and inside, the border colour between, and
// black notches where the corners begin, drawn around a window that covers part of it.
TEST_F(PaintingTest, ASizingFrameIsBlackRingsAroundTheBorderColour) {
  HWND framed = Create("Plain", "Framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 260, 180);
  HWND cover = Create("Plain", "Cover", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100, 200, 60);
  Drain();
  RedrawWindow(framed, nullptr, HRGN{0}, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  RECT r, c;
  GetWindowRect(framed, &r);
  GetWindowRect(cover, &c);
  const int b = GetSystemMetrics(SM_CXFRAME);
  const int corner = GetSystemMetrics(SM_CYCAPTION) + b;
  const uint32_t black = ToPixel(GetSysColor(COLOR_WINDOWFRAME));
  const uint32_t band = ToPixel(GetSysColor(COLOR_INACTIVEBORDER));
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      int ring = std::min({x - r.left, y - r.top, r.right - 1 - x, r.bottom - 1 - y});
      if (ring >= b) continue;  // inside the frame
      bool notch = x == r.left + corner || x == r.right - corner - 1 || y == r.top + corner ||
                   y == r.bottom - corner - 1;
      if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) continue;
      uint32_t want = notch || ring == 0 || ring == b - 1 ? black : band;
      ASSERT_EQ(ScreenPixel(x, y), want) << "at " << x << "," << y << ", ring " << ring;
    }
  }
}

// An activation change redraws only what shows it, and leaves the frame as a whole redraw paints
// it: for sizing and dialog frames, with a scroll bar, partly under another window, with the
// border colours alike (only the title band changes) and different (the border changes too).
TEST_F(PaintingTest, ActivationLeavesTheFrameAsAWholeRedrawPaintsIt) {
  struct Case {
    DWORD style, exStyle;
    bool borderColoursDiffer;
  };
  const Case cases[] = {
      {WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, false},
      {WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, true},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    const int index = COLOR_ACTIVEBORDER;
    const COLORREF border =
        c.borderColoursDiffer ? RGB(255, 255, 0) : GetSysColor(COLOR_INACTIVEBORDER);
    SetSysColors(1, &index, &border);
    ASSERT_EQ(GetSysColor(COLOR_ACTIVEBORDER) != GetSysColor(COLOR_INACTIVEBORDER),
              c.borderColoursDiffer);
    HWND a = CreateWindowEx(c.exStyle, "Plain", "Framed", c.style | WS_VISIBLE, 40, 30, 260, 180,
                            HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    HWND b = Create("Plain", "Cover", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100, 200, 120);
    Drain();
    auto frame = [a] { return FramePixels(a); };
    auto wholeRedraw = [&] {
      RedrawWindow(a, nullptr, HRGN{0}, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
      return frame();
    };
    SetActiveWindow(b);  // a inactive, partly under b
    Drain();
    std::vector<uint32_t> inactive = frame();
    EXPECT_EQ(inactive, wholeRedraw());
    SetActiveWindow(a);  // a active and in front again
    Drain();
    std::vector<uint32_t> active = frame();
    EXPECT_EQ(active, wholeRedraw());
    EXPECT_NE(active, inactive);
    DestroyWindow(b);
    DestroyWindow(a);
  }
}

// A window brought in front shows its whole frame at once, before its next paint: a program that
// opens a menu or a box on the click that raised it runs that loop before any paint, and its
// window meanwhile must not keep the border and scroll bar of the one that covered it.
TEST_F(PaintingTest, AWindowBroughtInFrontShowsItsWholeFrameBeforeItsNextPaint) {
  HWND a =
      Create("Plain", "Framed", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 40, 30, 260, 180);
  HWND b = Create("Plain", "Cover", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100, 200, 160);
  Drain();
  auto frame = [a] { return FramePixels(a); };
  SetActiveWindow(a);  // in front of b, nothing dispatched yet
  std::vector<uint32_t> raised = frame();
  RedrawWindow(a, nullptr, HRGN{0}, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  EXPECT_EQ(raised, frame());
  DestroyWindow(b);
  DestroyWindow(a);
}

TEST_F(PaintingTest, MovingAWindowUncoversWhatWasBelow) {
  HWND below = Create("Plain", "Below", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  HWND above = Create("Plain", "Above", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 100, 100);
  Drain();
  log.clear();
  MoveWindow(above, 400, 300, 100, 100, TRUE);
  RECT u;
  ASSERT_TRUE(GetUpdateRect(below, &u, FALSE));
  POINT o{0, 0};
  ClientToScreen(below, &o);
  EXPECT_EQ(u.left, 50 - o.x);
  EXPECT_EQ(u.top, 50 - o.y);
  Drain();
  EXPECT_EQ(Paints(below), 1);
}

// A moved window keeps the pixels that stay visible and paints only what the move uncovered; the
// screen then is the one a repaint of everything draws: moved off the screen's edges and back,
// under a window and out from under it, by a step smaller than itself.
TEST_F(PaintingTest, AMovedWindowShowsWhatARepaintOfEverythingShows) {
  handler = [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& answer) {
    if (msg != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT band{6, 4, 60, 30};
    HBRUSH brush = CreateSolidBrush(RGB(200, 40, static_cast<BYTE>(static_cast<int>(hwnd))));
    FillRect(hdc, &band, brush);
    DeleteObject(brush);
    SetBkMode(hdc, TRANSPARENT);
    for (int line = 0; line < 8; ++line) TextOut(hdc, 3 + line, 10 + 16 * line, "Moved & kept", 12);
    EndPaint(hwnd, &ps);
    answer = 0;
    return true;
  };
  struct Move {
    int x, y;
    int paintsOfMoved;  // -1: some, as the move uncovered part of it
  };
  const Move moves[] = {
      {500, 380, -1},  // partly beyond the right and bottom edges
      {-60, -30, -1},  // beyond the left and top edges
      {20, 20, -1},    // back, from beyond the edges and from under the front window
      {30, 25, 0},     // a small step, wholly in sight before and after
      {250, 40, -1},   // under the front window
  };
  HWND back = Create("Plain", "Back", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 220, 160);
  Create("Plain", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 30, 60, 80, 40, back, 1);
  HWND moved =
      Create("Plain", "Moved", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 40, 40, 240, 180);
  HWND child = Create("Plain", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 20, 90, 50, moved, 2);
  Create("Plain", "Front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 320, 60, 200, 150);
  Drain();
  for (const Move& m : moves) {
    log.clear();
    SetWindowPos(moved, HWND{}, m.x, m.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Drain();
    if (m.paintsOfMoved == 0) {
      EXPECT_EQ(Paints(moved) + Paints(child), 0) << "nothing of it needed drawing at " << m.x;
    }
    const Surface after = gdi::Screen();
    InvalidateRect(HWND{}, nullptr, TRUE);
    Drain();
    const Surface& repainted = gdi::Screen();
    int differ = 0;
    for (int y = 0; y < repainted.Height(); ++y) {
      for (int x = 0; x < repainted.Width(); ++x)
        differ += after.Pixel(x, y) != repainted.Pixel(x, y);
    }
    EXPECT_EQ(differ, 0) << "pixels unlike a repaint after the move to " << m.x << "," << m.y;
  }
}

TEST_F(PaintingTest, RedrawingTheDesktopNowRepaintsEveryWindowAndItsFrame) {
  HWND a = Create("Plain", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
  HWND child = Create("Plain", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, a, 1);
  HWND b = Create("Plain", "B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 10, 200, 150);
  HWND c = Create("Plain", "C", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 200, 200, 150);
  Drain();
  // Something scribbled over the whole screen, as a program drawing on the desktop DC does.
  HDC screen = GetDC(HWND{});
  RECT all{0, 0, 1000, 1000};
  FillRect(screen, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(HWND{}, screen);
  log.clear();
  EXPECT_TRUE(RedrawWindow(GetDesktopWindow(), nullptr, HRGN{},
                           RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW));
  for (HWND h : {a, child, b, c}) EXPECT_EQ(Paints(h), 1) << static_cast<int>(h);
  RECT r;
  GetWindowRect(c, &r);
  EXPECT_EQ(ScreenPixel(r.left + 26, r.top + 8), ToPixel(GetSysColor(COLOR_ACTIVECAPTION)));
  GetWindowRect(b, &r);
  EXPECT_EQ(ScreenPixel(r.left + 26, r.top + 8), ToPixel(GetSysColor(COLOR_INACTIVECAPTION)));
  EXPECT_EQ(ScreenPixel(630, 470), ToPixel(GetSysColor(COLOR_BACKGROUND)));
  log.clear();
  Drain();
  EXPECT_EQ(Find(WM_PAINT), -1) << "nothing was left for the queue";
}

// A class background is a brush or a system colour index + 1; GDI keeps its handles clear of
// the colour numbers, so a stock brush is never read as a colour, nor a colour as a brush.
TEST_F(PaintingTest, ClassBackgroundIsABrushOrASystemColourNeverBoth) {
  for (int stock = WHITE_BRUSH; stock <= SYSTEM_FIXED_FONT; ++stock) {
    WORD h = static_cast<WORD>(GetStockObject(stock));
    if (h != 0) {
      EXPECT_GT(h, 32) << "stock object " << stock;
    }
  }
  struct Case {
    HBRUSH background;
    COLORREF painted;
  };
  HBRUSH own = CreateSolidBrush(RGB(10, 120, 30));
  const Case cases[] = {
      {static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)), RGB(192, 192, 192)},
      {static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), RGB(0, 0, 0)},
      {static_cast<HBRUSH>(COLOR_WINDOW + 1), GetSysColor(COLOR_WINDOW)},
      {static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1), GetSysColor(COLOR_APPWORKSPACE)},
      {own, RGB(10, 120, 30)},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string name = "Background" + std::to_string(n++);
    SCOPED_TRACE(name);
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = c.background;
    wc.lpszClassName = name.c_str();
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND h = Create(name.c_str(), "", WS_POPUP | WS_VISIBLE, 20, 20, 100, 80);
    Drain();
    EXPECT_EQ(ScreenPixel(60, 60), ToPixel(c.painted));
    DestroyWindow(h);
  }
  DeleteObject(own);
}

// The caret is inverted into the presented picture only: the screen the program paints stays
// as painted, the caret blinks, hides, moves and goes with its window.
TEST_F(PaintingTest, CaretShowsInThePresentedPictureOnly) {
  HWND h = Create("Plain", "W", WS_POPUP | WS_VISIBLE, 20, 20, 200, 100);
  Drain();
  const uint32_t window = ToPixel(GetSysColor(COLOR_WINDOW));
  auto presentedAt = [&](int x, int y) {
    PresentScreen();
    return backend->presented.Pixel(20 + x, 20 + y);
  };
  CreateCaret(h, HBITMAP{}, 2, 12);
  SetCaretPos(10, 5);
  EXPECT_EQ(presentedAt(10, 5), window) << "a new caret is hidden";
  ShowCaret(h);
  EXPECT_EQ(presentedAt(10, 5), window ^ 0xFFFFFFu);
  EXPECT_EQ(presentedAt(11, 16), window ^ 0xFFFFFFu);
  EXPECT_EQ(presentedAt(12, 5), window) << "two pixels wide";
  EXPECT_EQ(ScreenPixel(30, 25), window) << "the painted screen is untouched";
  POINT pos;
  GetCaretPos(&pos);
  EXPECT_EQ(pos.x, 10);
  EXPECT_EQ(pos.y, 5);

  AdvanceClockForTests(GetCaretBlinkTime());
  EXPECT_EQ(presentedAt(10, 5), window) << "the off half of the blink";
  AdvanceClockForTests(GetCaretBlinkTime());
  EXPECT_EQ(presentedAt(10, 5), window ^ 0xFFFFFFu);

  SetCaretPos(50, 40);
  EXPECT_EQ(presentedAt(10, 5), window) << "nothing left where it was";
  EXPECT_EQ(presentedAt(50, 40), window ^ 0xFFFFFFu);
  HideCaret(h);
  HideCaret(HWND{});
  ShowCaret(h);
  EXPECT_EQ(presentedAt(50, 40), window) << "hidden twice, shown once";
  ShowCaret(h);
  EXPECT_EQ(presentedAt(50, 40), window ^ 0xFFFFFFu);

  DestroyWindow(h);
  HWND other = Create("Plain", "X", WS_POPUP | WS_VISIBLE, 20, 20, 200, 100);
  Drain();
  ShowCaret(other);
  EXPECT_EQ(presentedAt(50, 40), window) << "the caret went with its window";
}

}  // namespace
}  // namespace platform::user::testing
