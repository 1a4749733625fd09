// ScreenPainter: USER's own drawing on the desktop surface, for what the window manager draws
// itself (frames, captions, buttons, scroll bars, the desktop, icons and their titles). Every
// primitive is clipped to the region given at construction (screen coordinates) and records the
// damage, handed to the screen when the painter goes, so the next present shows it. Text goes
// through a GDI screen DC with the system font.
#pragma once

#include <string_view>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/image/image.h"
#include "platform/types.h"

namespace platform::user {

class ScreenPainter {
 public:
  explicit ScreenPainter(Region clip);
  ~ScreenPainter();
  ScreenPainter(const ScreenPainter&) = delete;
  ScreenPainter& operator=(const ScreenPainter&) = delete;

  const Region& Clip() const { return clip_; }
  void Fill(const RECT& r, COLORREF color);
  void Frame(const RECT& r, COLORREF color);          // a one-pixel outline inside r
  void HLine(int x0, int x1, int y, COLORREF color);  // x0 <= x < x1
  void VLine(int x, int y0, int y1, COLORREF color);  // y0 <= y < y1
  // Side by side vertical lines, colors[i] at x + i, in one pass down the rows: a frame's sides
  // drawn line by line touch every row once for each line.
  void VLines(int x, int y0, int y1, const COLORREF* colors, int count);
  // A raised 3D face: button face filled, highlight top and left, shadow bottom and right
  // (two pixels), or sunken when pressed.
  void Button(const RECT& r, bool pressed);
  // A filled triangle of `size` rows pointing up or down, its tip row centred on cx.
  void Triangle(int cx, int tipY, int size, bool up, COLORREF color);
  // Single-line text in the system font within r, clipped to r.
  void Text(const RECT& r, std::string_view text, COLORREF color, UINT dtFormat,
            HFONT font = HFONT{});
  // Word-wrapped text in the small font of icon titles; returns the height it takes at that
  // width.
  static int MeasureWrapped(std::string_view text, int width, int* usedWidth);
  void WrappedText(const RECT& r, std::string_view text, COLORREF color);
  void Icon(int x, int y, const IconImage& image);

 private:
  Region clip_;
  RECT bounds_{};  // of clip_, to pass over what lies outside at once
  // What was drawn inside each clip rectangle, as one bounding box per rectangle: a frame is
  // dozens of one-pixel lines, and adding each to the screen's damage on its own costs more
  // than drawing it. The boxes stay inside the clip, so no more is presented than was painted
  // around.
  std::vector<RECT> touched_;
};

}  // namespace platform::user
