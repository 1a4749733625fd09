// Shared by the text calls: the realised font of a DC, measuring runs of Windows-1252 text and
// drawing them onto a canvas with the DC's colours and background mode.
#pragma once

#include <string_view>

#include "platform/gdi/canvas.h"
#include "platform/gdi/font_engine.h"
#include "platform/gdi/gdi_state.h"

namespace platform::gdi {

// The realised font selected into the DC (realised now if it was not yet); nullptr when the DC
// is unknown or no face can be loaded.
FontInstance* FontOfDC(HDC hdc, const FontObject** record = nullptr);

// The metrics a program sees for the font: the face's, with the HFONT's underline and
// strike-out flags.
TEXTMETRIC MetricsOf(FontInstance& font, const FontObject& record);

int TextWidth(FontInstance& font, std::string_view text);

// Draws text with its cell's top-left at (x, y) in surface coordinates. With an opaque
// background the cell is filled first. lpDx, when given, replaces each character's advance.
// Returns the width of the run.
struct TextStyle {
  uint32_t color = 0;
  uint32_t background = 0xFFFFFF;
  bool opaque = true;
  bool underline = false;
  bool strikeOut = false;
};
// `width` is the run's width when the caller has measured it already, else -1.
int DrawTextRun(Canvas& canvas, FontInstance& font, int x, int y, std::string_view text,
                const TextStyle& style, const int* lpDx = nullptr, int width = -1);

TextStyle StyleOf(const Canvas& canvas, const DcAttributes& attr, const FontObject& record);

}  // namespace platform::gdi
