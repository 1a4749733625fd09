// The caret: one per desktop, owned by a window, placed in its client coordinates, hidden until
// shown (and for every HideCaret until as many ShowCaret calls), blinking at the caret blink
// time. A bitmap caret inverts where the bitmap is white; (HBITMAP)1 is the grey caret.
#include "platform/user/caret.h"

#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/gdi_state.h"
#include "platform/user/message_queue.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace platform::user {

namespace {

constexpr HBITMAP kGrayCaret = HBITMAP{1};

// The caret's window, shape, place in the window's client area, how many HideCaret calls are
// not yet undone (a new caret starts hidden) and when its blink started.
struct CaretState {
  HWND owner{};
  HBITMAP bitmap{};  // 0 solid, (HBITMAP)1 grey, else the bitmap's white pixels
  int width = 0, height = 0;
  POINT pos;
  int hideCount = 1;
  uint64_t since = 0;  // message clock at the start of an on phase
  UINT blinkTime = 530;
};

CaretState& TheCaret() {
  static CaretState caret;
  return caret;
}

// No caret any more; the blink time is the desktop's setting and stays.
void Forget(CaretState& c) {
  UINT blinkTime = c.blinkTime;
  c = CaretState{};
  c.blinkTime = blinkTime;
}

bool Exists(const CaretState& c) {
  return c.owner != HWND{} && Find(c.owner) != nullptr;
}

bool Showing(const CaretState& c) {
  if (!Exists(c) || c.hideCount > 0) return false;
  const Window* w = Find(c.owner);
  return w && IsShown(*w) && !IsIconicWindow(*w);
}

bool OnPhase(const CaretState& c, uint64_t now) {
  return ((now - c.since) / c.blinkTime) % 2 == 0;
}

// Whether the caret's pattern covers this pixel of its rectangle.
bool Covers(const CaretState& c, const gdi::BitmapObject* bitmap, int x, int y) {
  if (c.bitmap == kGrayCaret) return (x + y) % 2 == 0;
  if (bitmap) return (bitmap->pixels.Pixel(x, y) & 0xFFFFFF) != 0;
  return true;
}

}  // namespace

Region CaretShownArea(uint64_t now) {
  const CaretState& c = TheCaret();
  if (!Showing(c) || !OnPhase(c, now)) return Region();
  const Window* w = Find(c.owner);
  POINT o = ClientOrigin(*w);
  Region area(
      RECT{o.x + c.pos.x, o.y + c.pos.y, o.x + c.pos.x + c.width, o.y + c.pos.y + c.height});
  area.Intersect(VisibleRegion(*w, true));
  return area;
}

void InvertCaret(const Region& area, uint64_t) {
  if (area.IsEmpty()) return;
  const CaretState& c = TheCaret();
  const Window* w = Find(c.owner);
  if (!w) return;
  POINT o = ClientOrigin(*w);
  const gdi::BitmapObject* bitmap = c.bitmap != kGrayCaret ? gdi::FindBitmap(c.bitmap) : nullptr;
  Surface& screen = gdi::Screen();
  for (const RECT& r : area.Rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (Covers(c, bitmap, x - o.x - c.pos.x, y - o.y - c.pos.y))
          screen.SetPixel(x, y, screen.Pixel(x, y) ^ 0xFFFFFF);
      }
    }
  }
}

int CaretTimeout(uint64_t now) {
  const CaretState& c = TheCaret();
  if (!Showing(c)) return -1;
  uint64_t next = c.since + ((now - c.since) / c.blinkTime + 1) * c.blinkTime;
  return static_cast<int>(next - now);
}

void ResetCaret() {
  TheCaret() = CaretState{};
}

void CaretWindowGone(HWND hwnd) {
  CaretState& c = TheCaret();
  if (c.owner == hwnd) Forget(c);
}

}  // namespace platform::user

using namespace platform::user;

namespace {

// The caret changed: it shows at once, at the start of its on phase, as after a key was typed.
void RestartBlink(CaretState& c) {
  c.since = NowMs();
}

bool Addresses(const CaretState& c, HWND hwnd) {
  return c.owner != HWND{} && Find(c.owner) && (hwnd == HWND{} || hwnd == c.owner);
}

}  // namespace

void CreateCaret(HWND hwnd, HBITMAP hBitmap, int nWidth, int nHeight) {
  if (!Find(hwnd)) return;
  CaretState& c = TheCaret();
  Forget(c);
  c.owner = hwnd;
  c.bitmap = hBitmap;
  const platform::gdi::BitmapObject* bitmap =
      hBitmap != HBITMAP{} && hBitmap != HBITMAP{1} ? platform::gdi::FindBitmap(hBitmap) : nullptr;
  if (bitmap) {
    c.width = bitmap->pixels.Width();
    c.height = bitmap->pixels.Height();
  } else {
    if (hBitmap != HBITMAP{1}) c.bitmap = HBITMAP{};  // not a bitmap: a solid caret
    c.width = nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER);
    c.height = nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER);
  }
  RestartBlink(c);
}

void DestroyCaret() {
  CaretState& c = TheCaret();
  Forget(c);
}

void HideCaret(HWND hwnd) {
  CaretState& c = TheCaret();
  if (Addresses(c, hwnd)) ++c.hideCount;
}

void ShowCaret(HWND hwnd) {
  CaretState& c = TheCaret();
  if (!Addresses(c, hwnd) || c.hideCount == 0) return;
  if (--c.hideCount == 0) RestartBlink(c);
}

void SetCaretPos(int x, int y) {
  CaretState& c = TheCaret();
  if (!Addresses(c, HWND{})) return;
  c.pos = POINT{x, y};
  RestartBlink(c);
}

void GetCaretPos(POINT* lpPoint) {
  if (lpPoint) *lpPoint = TheCaret().pos;
}

void SetCaretBlinkTime(UINT uMSeconds) {
  TheCaret().blinkTime = uMSeconds > 0 ? uMSeconds : 1;
}

UINT GetCaretBlinkTime() {
  return TheCaret().blinkTime;
}
