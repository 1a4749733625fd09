// The font engine behind HFONT: realised faces at one size with their metrics and a glyph
// cache (FreeType, in freetype_font.cpp, the only file that includes FreeType), and the
// catalogue of installed families (fontconfig, in font_catalog.cpp).
//
// Text inside GDI is Windows-1252: every byte maps to one Unicode character and one glyph, so a
// realised face caches its 256 glyphs by byte.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

namespace platform::gdi {

// The face name of the stock system font. It is resolved by file, not by fontconfig's choice,
// so its metrics are the same on every machine that ran the setup.
inline constexpr const char* kSystemFaceName = "System";

// An installed face file as the catalogue resolved it.
struct FaceFile {
  std::string path;        // UTF-8 host path
  int index = 0;           // face index inside the file
  std::string family;      // Windows-1252 family name
  int weight = FW_NORMAL;  // the face's own weight, Windows scale
  bool italic = false;
  bool monospace = false;
};

// One rendered glyph: 8-bit coverage, placed relative to the pen position on the baseline.
struct Glyph {
  int left = 0;  // from the pen position to the bitmap's left column
  int top = 0;   // from the baseline up to the bitmap's top row
  int width = 0;
  int height = 0;
  int advance = 0;                // whole pixels
  std::vector<uint8_t> coverage;  // width * height, 0..255
  // Each row's inked columns: coverage is 0 before `begin` and from `end` on (begin == end on a
  // blank row), so drawing passes over the blank margins of a glyph's box at once.
  struct Ink {
    uint16_t begin = 0;
    uint16_t end = 0;
  };
  std::vector<Ink> ink;  // height rows
};

// A face at one size with its synthesised styles. Shared between the HFONTs that ask for the
// same thing. It keeps the glyphs it rendered, by byte: measuring and drawing text ask for them
// once per character, so the look-up stays inline and the engine renders each glyph once.
class FontInstance {
 public:
  virtual ~FontInstance() = default;
  // Metrics without the underline and strike-out flags (those belong to the HFONT).
  virtual const TEXTMETRIC& Metrics() const = 0;
  virtual const std::string& FaceName() const = 0;  // Windows-1252
  int Advance(uint8_t ch) { return GlyphOf(ch).advance; }
  const Glyph& GlyphOf(uint8_t ch) {
    const Glyph* g = glyphs_[ch].get();
    return g ? *g : Load(ch);
  }
  // Offsets below (underline) and above (strike-out) the baseline, and the line thickness.
  virtual int UnderlineOffset() const = 0;
  virtual int StrikeoutOffset() const = 0;
  virtual int LineThickness() const = 0;
  // Design sizes in font units, for NEWTEXTMETRIC.
  virtual int UnitsPerEm() const = 0;
  virtual int DesignCellHeight() const = 0;
  virtual int DesignAverageWidth() const = 0;

 protected:
  // The glyph of a byte as the engine draws it (coverage, placement, advance; ink is filled in
  // by the cache).
  virtual Glyph Render(uint8_t ch) = 0;

 private:
  const Glyph& Load(uint8_t ch);

  std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

// Realises a logical font: resolves the face, sizes it, decides what to synthesise. Returns
// nullptr only when no face at all can be loaded.
std::shared_ptr<FontInstance> RealizeFont(const LOGFONT& lf);

// Realises a logical font on a given face file, synthesising what the file lacks (the
// resolution step of RealizeFont left out).
std::shared_ptr<FontInstance> RealizeFontFromFile(const LOGFONT& lf, const FaceFile& file);

// Drops the engine's caches (faces stay alive while HFONTs hold them). For tests.
void ResetFontEngine();

// --- The catalogue (fontconfig) ---

// The installed face that best matches the name, weight and slant; false when nothing at all
// can be found. kSystemFaceName resolves to the fixed system face.
bool ResolveFace(const std::string& name, int weight, bool italic, FaceFile& out);

// One style of an installed scalable family, for EnumFontFamilies.
struct FamilyStyle {
  std::string family;  // Windows-1252
  std::string style;   // "Regular", "Bold", ...
  int weight = FW_NORMAL;
  bool italic = false;
  bool monospace = false;
};

// Every scalable family once (its regular style, or the first one), sorted by name; or, with a
// family name, every style of that family.
std::vector<FamilyStyle> ListFamilies(const std::string& family);

// Windows-1252 to Unicode and back (for family names from fontconfig, which are UTF-8).
char32_t CodePointOf(uint8_t ch);
std::string Utf8ToAnsi(const std::string& utf8);
std::string AnsiToUtf8(const std::string& ansi);

}  // namespace platform::gdi
