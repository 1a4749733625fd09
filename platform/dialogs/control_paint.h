// Drawing shared by the controls, in the Windows 3.1 look: solid fills and frames in system
// colours, the dotted focus rectangle, the raised grey button with its black border (thicker
// on the default button), the sunken look of a pressed button, and the small arrow button of
// combo boxes and scroll bars.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/types.h"

namespace platform::dialogs {

// A solid brush that is deleted with the object.
class SolidBrush {
 public:
  explicit SolidBrush(COLORREF color) : brush_(CreateSolidBrush(color)) {}
  ~SolidBrush() {
    if (brush_ != HBRUSH{}) DeleteObject(brush_);
  }
  SolidBrush(const SolidBrush&) = delete;
  SolidBrush& operator=(const SolidBrush&) = delete;
  HBRUSH get() const { return brush_; }

 private:
  HBRUSH brush_;
};

// Selects a font into a DC for the object's lifetime.
class SelectedFont {
 public:
  SelectedFont(HDC hdc, HFONT font) : hdc_(hdc), old_(SelectObject(hdc, font)) {}
  ~SelectedFont() {
    if (old_ != HFONT{}) SelectObject(hdc_, old_);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC hdc_;
  HFONT old_;
};

void FillSolid(HDC hdc, const RECT& rect, COLORREF color);
void FrameSolid(HDC hdc, const RECT& rect, COLORREF color);  // one pixel inside rect
// Every other pixel of the rectangle's outline, in the given colour.
void DrawFocusDots(HDC hdc, const RECT& rect, COLORREF color);

// A push button's frame and face; returns the face rectangle the text goes into (already
// shifted when pressed).
RECT DrawPushButtonFrame(HDC hdc, const RECT& rect, bool isDefault, bool pressed);
// The small raised button with a black down (or up, left, right) arrow.
enum class ArrowDirection { kUp, kDown, kLeft, kRight };
void DrawArrowButton(HDC hdc, const RECT& rect, ArrowDirection direction, bool pressed);

int TextHeightOf(HDC hdc);
int TextWidthOf(HDC hdc, const char* text, int count);

}  // namespace platform::dialogs
