// The glyph cache every realised face keeps: a glyph is rendered by the engine the first time
// its byte is measured or drawn, and its inked columns are found then, once.
#include "platform/gdi/font_engine.h"

namespace platform::gdi {

const Glyph& FontInstance::Load(uint8_t ch) {
  auto g = std::make_unique<Glyph>(Render(ch));
  g->ink.assign(static_cast<size_t>(g->height), Glyph::Ink{});
  for (int y = 0; y < g->height; ++y) {
    const uint8_t* row = g->coverage.data() + static_cast<size_t>(y) * g->width;
    int begin = 0, end = g->width;
    while (begin < end && row[begin] == 0) ++begin;
    while (end > begin && row[end - 1] == 0) --end;
    g->ink[y] = Glyph::Ink{static_cast<uint16_t>(begin), static_cast<uint16_t>(end)};
  }
  glyphs_[ch] = std::move(g);
  return *glyphs_[ch];
}

}  // namespace platform::gdi
