// The window manager's mouse loops: moving a window or an icon and sizing a window by an
// outline that follows the mouse (inverted on the screen, as Windows 3.1 draws it), and holding
// a caption button down. They read host input directly, as the system's own loops do.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/gdi_internal.h"
#include "platform/user/input.h"
#include "platform/user/nonclient.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

constexpr int kOutline = 3;
constexpr int kKeyStep = 8;

void InvertBand(const RECT& r) {
  Surface& s = gdi::Screen();
  // The outline may hang over the screen's edge and the rows are indexed directly, so the band is
  // cut to the screen first.
  RECT cut = IntersectRects(r, RECT{0, 0, s.Width(), s.Height()});
  for (int y = cut.top; y < cut.bottom; ++y) {
    uint32_t* row = s.Row(y);
    for (int x = cut.left; x < cut.right; ++x) row[x] ^= 0x00FFFFFF;
  }
  if (!IsEmptyRect(cut)) gdi::AddScreenDamage(cut);
}

// Inverting twice restores the screen, so the same call draws and erases the outline.
void ToggleOutline(const RECT& r) {
  // At most half the shorter side, so that opposite bands never overlap: a pixel inverted twice
  // would vanish from the outline. A rectangle 4 pixels wide gets bands of 2, one 1 pixel wide
  // gets none.
  int t = std::min({kOutline, (r.right - r.left) / 2, (r.bottom - r.top) / 2});
  if (t <= 0) return;
  InvertBand(RECT{r.left, r.top, r.right, r.top + t});
  InvertBand(RECT{r.left, r.bottom - t, r.right, r.bottom});
  InvertBand(RECT{r.left, r.top + t, r.left + t, r.bottom - t});
  InvertBand(RECT{r.right - t, r.top + t, r.right, r.bottom - t});
}

// Which edges a sizing drag moves, from SC_SIZE's low bits (1 left ... 8 bottom right).
struct Edges {
  bool left = false, right = false, top = false, bottom = false;
};

Edges EdgesOf(int code) {
  Edges e;
  switch (code) {
    case 1: e.left = true; break;
    case 2: e.right = true; break;
    case 3: e.top = true; break;
    case 4: e.top = e.left = true; break;
    case 5: e.top = e.right = true; break;
    case 6: e.bottom = true; break;
    case 7: e.bottom = e.left = true; break;
    case 8: e.bottom = e.right = true; break;
    default: e.bottom = e.right = true; break;
  }
  return e;
}

// Works from the rectangle at the start of the drag, so clamping at one step leaves no trace in
// the next. The opposite edge stays put: with left 100, right 300 and a minimum width of 100, dx
// 150 gives min(250, 200), so left stops at 200.
RECT Resized(RECT start, const Edges& e, int dx, int dy, POINT minSize) {
  RECT r = start;
  if (e.left) r.left = std::min(start.left + dx, start.right - minSize.x);
  if (e.right) r.right = std::max(start.right + dx, start.left + minSize.x);
  if (e.top) r.top = std::min(start.top + dy, start.bottom - minSize.y);
  if (e.bottom) r.bottom = std::max(start.bottom + dy, start.top + minSize.y);
  return r;
}

}  // namespace

// The window stays where it is during the loop while the outline moves, and an accepted drag ends
// in one SetWindowPos. Nonzero low bits of sc mean the mouse began it at pt; zero means the
// keyboard did, and the cursor's place is the anchor.
void RunMoveSize(HWND hwnd, WPARAM sc, POINT pt) {
  Window* w = Find(hwnd);
  if (!w || !IsTopLevel(*w) || !IsShown(*w)) return;
  bool moving = (sc & 0xFFF0) == SC_MOVE;
  bool iconic = IsIconicWindow(*w);
  int code = static_cast<int>(sc & 0x000F);
  bool byMouse = code != 0;
  if ((w->style & WS_MAXIMIZE) || (!moving && iconic)) return;
  POINT minSize{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  if (!moving) {
    MINMAXINFO mmi;
    mmi.ptMinTrackSize = minSize;
    mmi.ptMaxTrackSize = POINT{0x7FFF, 0x7FFF};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    minSize = mmi.ptMinTrackSize;
    // The handler of WM_GETMINMAXINFO can destroy the window, so it is looked up again.
    w = Find(hwnd);
    if (!w) return;
  }
  RECT start = WindowScreenRect(*w);
  RECT cur = start;
  POINT anchor = byMouse ? pt : CursorPosition();
  Edges edges = EdgesOf(moving ? 0 : code);
  int kdx = 0, kdy = 0;  // keyboard steps
  bool dragged = false, accepted = false, shown = false;
  int threshold = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
  // cur must stay exactly the rectangle last drawn, since erasing inverts the same pixels again.
  auto place = [&](int dx, int dy) {
    RECT next = moving ? OffsetRectBy(start, dx, dy) : Resized(start, edges, dx, dy, minSize);
    if (shown) ToggleOutline(cur);
    cur = next;
    ToggleOutline(cur);
    shown = true;
    PresentScreen();
  };
  if (!byMouse) place(0, 0);
  for (;;) {
    InputEvent ev;
    if (!NextHostEvent(ev, -1)) break;
    if (ev.kind == InputKind::kMouseMove) {
      int dx = ev.x - anchor.x + kdx, dy = ev.y - anchor.y + kdy;
      // Up to 2 pixels either way still counts as a click. Once dragged is set the test no longer
      // applies, so the outline can go back to its start.
      if (!dragged && std::abs(dx) <= threshold && std::abs(dy) <= threshold) continue;
      dragged = true;
      place(dx, dy);
    } else if (ev.kind == InputKind::kButtonUp) {
      accepted = true;
      break;
    } else if (ev.kind == InputKind::kButtonDown) {
      // A press accepts a drag begun from the keyboard; during a mouse drag it is ignored.
      if (!byMouse) {
        accepted = true;
        break;
      }
    } else if (ev.kind == InputKind::kKeyDown) {
      if (ev.vk == VK_ESCAPE) break;
      if (ev.vk == VK_RETURN) {
        accepted = true;
        break;
      }
      if (ev.vk == VK_LEFT) kdx -= kKeyStep;
      if (ev.vk == VK_RIGHT) kdx += kKeyStep;
      if (ev.vk == VK_UP) kdy -= kKeyStep;
      if (ev.vk == VK_DOWN) kdy += kKeyStep;
      if (ev.vk == VK_LEFT || ev.vk == VK_RIGHT || ev.vk == VK_UP || ev.vk == VK_DOWN) {
        dragged = true;
        // Arrow steps add to the mouse's own offset: two presses of VK_RIGHT and a mouse 5 pixels
        // to the right put dx at 21.
        POINT now = CursorPosition();
        place(now.x - anchor.x + kdx, now.y - anchor.y + kdy);
      }
    } else if (ev.kind == InputKind::kQuit || ev.kind == InputKind::kResize ||
               ev.kind == InputKind::kFocusOut) {
      // Put back for the next reader of host events; accepted stays false, so the window keeps its
      // place.
      UngetHostEvent(ev);
      break;
    }
  }
  if (shown) {
    // The outline comes off while the pixels under it are still the ones it inverted, before
    // SetWindowPos changes the screen.
    ToggleOutline(cur);
    PresentScreen();
  }
  w = Find(hwnd);
  if (!w) return;
  if (accepted && dragged) {
    // The outline is in screen coordinates, while SetWindowPos takes the parent's client
    // coordinates.
    POINT o = ParentClientOrigin(*w);
    SetWindowPos(hwnd, HWND{}, cur.left - o.x, cur.top - o.y, cur.right - cur.left,
                 cur.bottom - cur.top, SWP_NOZORDER | SWP_NOACTIVATE | (moving ? SWP_NOSIZE : 0));
  } else if (accepted && iconic && byMouse) {
    // A click on an icon, not a drag: its system menu.
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU,
                MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(pt.x)),
                           static_cast<WORD>(static_cast<int16_t>(pt.y))));
  }
}

// Returns true when the mouse button is released over the part it was pressed on. Running out of
// host events, a quit or a resize counts as no click.
bool TrackCaptionButton(HWND hwnd, LRESULT hit) {
  Window* w = Find(hwnd);
  if (!w) return false;
  bool inside = true;
  DrawCaptionButton(*w, hit, true);
  PresentScreen();
  for (;;) {
    InputEvent ev;
    if (!NextHostEvent(ev, -1)) {
      inside = false;
      break;
    }
    w = Find(hwnd);
    if (!w) return false;
    if (ev.kind == InputKind::kMouseMove) {
      bool now = HitTestWindow(*w, POINT{ev.x, ev.y}) == hit;
      if (now != inside) {
        inside = now;
        DrawCaptionButton(*w, hit, inside);
        PresentScreen();
      }
    } else if (ev.kind == InputKind::kButtonUp) {
      // The release carries its own position, which may differ from that of the last move.
      inside = HitTestWindow(*w, POINT{ev.x, ev.y}) == hit;
      break;
    } else if (ev.kind == InputKind::kQuit || ev.kind == InputKind::kResize) {
      UngetHostEvent(ev);
      inside = false;
      break;
    }
  }
  if (Window* cw = Find(hwnd)) DrawCaptionButton(*cw, hit, false);
  return inside;
}

}  // namespace platform::user
