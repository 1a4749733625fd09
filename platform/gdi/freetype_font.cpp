// Realised fonts with FreeType: a face file at one pixel size, its Windows-style metrics and
// its glyph cache. This is the only file that includes FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>

#include "platform/gdi/font_engine.h"

namespace platform::gdi {

namespace {

// Sizes beyond these are clamped: a glyph cache of 256 bitmaps must stay bounded whatever
// height a caller asks for.
constexpr double kMaxEmPixels = 512;
constexpr int kDefaultCellHeight = 16;  // lfHeight 0: the height of the system font
constexpr double kItalicShear = 0.2;

// Owns the FreeType library handle. If initialisation fails the handle stays null, and Realize
// checks Get() for that before it opens a face.
class Library {
 public:
  Library() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  ~Library() {
    if (library_) FT_Done_FreeType(library_);
  }
  FT_Library Get() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};

// Every realised font holds the library, so it outlives them whatever order static objects
// are destroyed in at exit.
std::shared_ptr<Library> TheLibrary() {
  // Created on the first call and kept, so a failed initialisation is not retried: later calls get
  // the same empty Library and Realize keeps returning nullptr.
  static std::shared_ptr<Library> library = std::make_shared<Library>();
  return library;
}

// Measures in the face's own design units, not pixels. A value becomes pixels when multiplied by
// the em size in pixels over unitsPerEm: 1024 units of a 2048-unit em at 16 pixels come to 8.
struct DesignMetrics {
  int unitsPerEm = 2048;
  int winAscent = 0;
  int winDescent = 0;
  int lineGap = 0;  // beyond the win ascent and descent
  int avgWidth = 0;
  int maxWidth = 0;
  int weightClass = FW_NORMAL;
  int underlinePos = 0;  // negative: below the baseline
  int underlineThickness = 0;
  int strikeoutPos = 0;
  int strikeoutSize = 0;
  bool serif = false;
};

DesignMetrics ReadDesignMetrics(FT_Face face) {
  DesignMetrics m;
  m.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  // FreeType gives the descender as a negative number below the baseline; it is negated here to
  // match usWinDescent, which is a positive depth.
  int hheaAscent = face->ascender, hheaDescent = -face->descender;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // Version 0xFFFF is how FreeType marks a missing OS/2 table. The sum must be above zero because
  // SizeFor divides by ascent plus descent; the fallback branch keeps both positive for the same
  // reason.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    m.winAscent = os2->usWinAscent;
    m.winDescent = os2->usWinDescent;
    m.avgWidth = os2->xAvgCharWidth;
    m.weightClass = os2->usWeightClass;
    m.strikeoutPos = os2->yStrikeoutPosition;
    m.strikeoutSize = os2->yStrikeoutSize;
    // Panose: Latin text family with a serif style other than sans.
    m.serif = os2->panose[0] == 2 && os2->panose[1] >= 2 && os2->panose[1] <= 10;
  } else {
    m.winAscent = hheaAscent > 0 ? hheaAscent : m.unitsPerEm * 4 / 5;
    m.winDescent = hheaDescent > 0 ? hheaDescent : m.unitsPerEm / 5;
  }
  int hheaHeight = face->height > 0 ? face->height : hheaAscent + hheaDescent;
  int hheaGap = hheaHeight - (hheaAscent + hheaDescent);
  // The part of the line gap that the win cell already covers is taken off. With hhea 1854 + 434
  // and a height of 2355 the gap is 67; a win cell of 2400 is 112 taller than 2288, so nothing is
  // left and the result is 0.
  m.lineGap = std::max(0, hheaGap - ((m.winAscent + m.winDescent) - (hheaAscent + hheaDescent)));
  m.maxWidth = static_cast<int>(face->bbox.xMax - face->bbox.xMin);
  if (m.avgWidth <= 0) m.avgWidth = m.unitsPerEm / 2;
  if (m.maxWidth <= 0) m.maxWidth = m.unitsPerEm;
  m.underlinePos = face->underline_position != 0 ? face->underline_position : -m.unitsPerEm / 10;
  m.underlineThickness =
      face->underline_thickness > 0 ? face->underline_thickness : m.unitsPerEm / 20;
  if (m.strikeoutSize <= 0) m.strikeoutSize = m.underlineThickness;
  if (m.strikeoutPos <= 0) m.strikeoutPos = m.unitsPerEm * 3 / 10;
  return m;
}

// What a LOGFONT comes to for one face: the sizes in pixels and the styles to synthesise.
struct Sizing {
  double emY = 0;
  double emX = 0;
  int ascent = 0;
  int descent = 0;
  bool synthBold = false;
  bool synthItalic = false;
};

// Turns the requested height into an em size and a whole-pixel cell. With a 2048-unit em and a
// 2400-unit cell, lfHeight 16 gives an em of 13.65 pixels, while lfHeight -12 gives an em of 12
// and a cell of 14.
Sizing SizeFor(const LOGFONT& lf, const FaceFile& file, const DesignMetrics& m) {
  Sizing s;
  double design = m.winAscent + m.winDescent;
  int cell = 0;
  if (lf.lfHeight > 0 || lf.lfHeight == 0) {
    cell = lf.lfHeight > 0 ? lf.lfHeight : kDefaultCellHeight;
    s.emY = cell * m.unitsPerEm / design;
  } else {
    s.emY = -static_cast<double>(lf.lfHeight);
  }
  s.emY = std::clamp(s.emY, 1.0, kMaxEmPixels);
  // The cell is derived only when the caller gave an em height or the em reached its upper limit.
  // Otherwise the requested cell stays exact, so tmHeight equals a positive lfHeight.
  if (cell == 0 || s.emY >= kMaxEmPixels)
    cell = static_cast<int>(std::lround(s.emY * design / m.unitsPerEm));
  s.ascent = static_cast<int>(std::lround(s.emY * m.winAscent / m.unitsPerEm));
  // The descent takes what the rounded ascent leaves, so the two add up to the cell. The inner max
  // keeps the upper bound from falling below 1, which std::clamp requires.
  s.ascent = std::clamp(s.ascent, 1, std::max(1, cell));
  s.descent = std::max(0, cell - s.ascent);
  s.emX = s.emY;
  if (lf.lfWidth > 0) {
    // A given average width scales the face horizontally to it.
    s.emX =
        std::clamp(static_cast<double>(lf.lfWidth) * m.unitsPerEm / m.avgWidth, 1.0, kMaxEmPixels);
  }
  int weight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
  // Bold is synthesised only across the semibold line: a request for 700 on a 400 file is
  // thickened, on a 600 file it is not.
  s.synthBold = weight >= FW_SEMIBOLD && file.weight < FW_SEMIBOLD;
  s.synthItalic = lf.lfItalic && !file.italic;
  return s;
}

// Takes ownership of the face and closes it in the destructor. The destructor body runs before
// members are released, so library_ still holds the library when FT_Done_Face is called.
class FreeTypeFont final : public FontInstance {
 public:
  FreeTypeFont(std::shared_ptr<Library> library, FT_Face face, const FaceFile& file,
               const DesignMetrics& design, const Sizing& sizing, const LOGFONT& lf)
      : library_(std::move(library)),
        face_(face),
        name_(file.family),
        design_(design),
        sizing_(sizing) {
    // Sizes are in 1/64 point, and at 72 dpi a point is one pixel, so an em of 13.65 pixels is
    // passed as 874.
    FT_Set_Char_Size(face_, static_cast<FT_F26Dot6>(std::lround(sizing.emX * 64)),
                     static_cast<FT_F26Dot6>(std::lround(sizing.emY * 64)), 72, 72);
    if (sizing.synthItalic) {
      // A 16.16 matrix that adds a fifth of y to x: a point 10 pixels above the baseline moves 2
      // pixels right. The transform stays set on the face, so later FT_Load_Glyph calls apply it.
      FT_Matrix shear{0x10000, static_cast<FT_Fixed>(kItalicShear * 0x10000), 0, 0x10000};
      FT_Set_Transform(face_, &shear, nullptr);
    }
    // Synthetic bold widens every stroke by about a twentieth of the em, at least a pixel.
    boldStrength_ = sizing.synthBold ? std::max(64L, std::lround(sizing.emY * 64 / 20)) : 0;
    // Must come after boldStrength_ is set, since the character widths include it.
    FillMetrics(file, lf);
  }
  ~FreeTypeFont() override { FT_Done_Face(face_); }

  const TEXTMETRIC& Metrics() const override { return metrics_; }
  const std::string& FaceName() const override { return name_; }

  int UnderlineOffset() const override {
    // The design position is negative below the baseline, so it is negated into a downward offset;
    // the minimum of 1 keeps the line off the baseline itself.
    return std::max(1, static_cast<int>(std::lround(-design_.underlinePos * Scale())));
  }
  int StrikeoutOffset() const override {
    return std::max(1, static_cast<int>(std::lround(design_.strikeoutPos * Scale())));
  }
  int LineThickness() const override {
    return std::max(1, static_cast<int>(std::lround(design_.underlineThickness * Scale())));
  }
  int UnitsPerEm() const override { return design_.unitsPerEm; }
  int DesignCellHeight() const override { return design_.winAscent + design_.winDescent; }
  int DesignAverageWidth() const override { return design_.avgWidth; }

 private:
  double Scale() const { return sizing_.emY / design_.unitsPerEm; }
  // Differs from Scale() only when lfWidth stretched or narrowed the face.
  double ScaleX() const { return sizing_.emX / design_.unitsPerEm; }

  void FillMetrics(const FaceFile& file, const LOGFONT& lf) {
    TEXTMETRIC& tm = metrics_;
    tm.tmAscent = sizing_.ascent;
    tm.tmDescent = sizing_.descent;
    tm.tmHeight = sizing_.ascent + sizing_.descent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - static_cast<int>(std::lround(sizing_.emY)));
    tm.tmExternalLeading = static_cast<int>(std::lround(design_.lineGap * Scale()));
    // Rounds the 1/64-pixel strength to whole pixels: an em of 32 has strength 102, which gives 2.
    int extra = static_cast<int>((boldStrength_ + 32) >> 6);
    tm.tmAveCharWidth =
        std::max(1, static_cast<int>(std::lround(design_.avgWidth * ScaleX())) + extra);
    tm.tmMaxCharWidth =
        std::max(1, static_cast<int>(std::lround(design_.maxWidth * ScaleX())) + extra);
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    // Synthetic bold reports FW_BOLD even if a heavier weight was asked for. Otherwise the file's
    // own weight wins, and the request counts only when the file has none.
    tm.tmWeight = sizing_.synthBold ? FW_BOLD : (file.weight > 0 ? file.weight : weight);
    tm.tmItalic = (lf.lfItalic || file.italic) ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    BYTE family = file.monospace ? FF_MODERN : design_.serif ? FF_ROMAN : FF_SWISS;
    // The low bit set means variable pitch.
    tm.tmPitchAndFamily = static_cast<BYTE>(family | TMPF_VECTOR | TMPF_TRUETYPE |
                                            (file.monospace ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
  }

  // Rasterises one byte's glyph into a coverage buffer of one byte per pixel, top row first. A
  // failure still returns a glyph, without coverage but with an advance where one is known.
  Glyph Render(uint8_t ch) override {
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(face_, CodePointOf(ch));
    // Only control characters the face lacks are dropped. Other unmapped characters continue with
    // index 0, the face's missing-glyph shape.
    if (ch < 0x20 && index == 0) {
      g.advance = 0;  // control characters take no room
      return g;
    }
    // Embedded bitmaps are refused because emboldening and the shear work on outlines.
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
      g.advance = metrics_.tmAveCharWidth;
      return g;
    }
    FT_GlyphSlot slot = face_->glyph;
    if (boldStrength_ > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE)
      FT_Outline_EmboldenXY(&slot->outline, boldStrength_, boldStrength_ / 2);
    // Emboldening the outline leaves the slot's advance alone, so the strength is added here
    // before rounding. It is set before rendering so that a failed render still moves the text on.
    g.advance = static_cast<int>((slot->advance.x + boldStrength_ + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    // Zero filling leaves the glyph blank for a pixel mode not handled below. The copy is needed
    // because the slot's bitmap is overwritten by the next glyph loaded.
    g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
      // With a negative pitch the rows lie bottom up in memory, so the top row of 10 starts 9 row
      // lengths into the buffer.
      const unsigned char* src =
          bm.pitch >= 0 ? bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch
                        : bm.buffer + static_cast<ptrdiff_t>(g.height - 1 - y) * -bm.pitch;
      uint8_t* dst = g.coverage.data() + static_cast<size_t>(y) * g.width;
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        std::memcpy(dst, src, static_cast<size_t>(g.width));
      } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        // Eight pixels per byte, leftmost in the high bit: pixel 10 is bit 0x20 of byte 1.
        for (int x = 0; x < g.width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      }
    }
    return g;
  }

  std::shared_ptr<Library> library_;
  FT_Face face_;
  std::string name_;
  DesignMetrics design_;
  Sizing sizing_;
  // In 1/64 pixel; 0 means no synthetic bold.
  long boldStrength_ = 0;
  TEXTMETRIC metrics_;
};

// Realised fonts by what defines them, kept while some HFONT holds them.
std::map<std::string, std::weak_ptr<FontInstance>>& Cache() {
  static std::map<std::string, std::weak_ptr<FontInstance>> cache;
  return cache;
}

// The face is opened before the cache lookup because the key holds sizes that depend on its design
// metrics. Each early return therefore has to close it.
std::shared_ptr<FontInstance> Realize(const LOGFONT& lf, const FaceFile& file) {
  std::shared_ptr<Library> library = TheLibrary();
  if (!library->Get()) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library->Get(), file.path.c_str(), file.index, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return nullptr;
  }
  // Render looks glyphs up by Unicode code point.
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  DesignMetrics design = ReadDesignMetrics(face);
  Sizing sizing = SizeFor(lf, file, design);
  // Sizes are keyed in 1/64 pixel, the precision FT_Set_Char_Size gets. lfItalic and lfWeight are
  // included because FillMetrics reads them, so fonts equal in size may still report different
  // metrics.
  std::string key = file.path + '\n' + std::to_string(file.index) + '\n' + file.family + '\n' +
                    std::to_string(std::lround(sizing.emY * 64)) + 'x' +
                    std::to_string(std::lround(sizing.emX * 64)) + '/' +
                    std::to_string(sizing.ascent) + '/' + std::to_string(sizing.descent) +
                    (sizing.synthBold ? "b" : "") + (sizing.synthItalic ? "i" : "") +
                    (lf.lfItalic ? "I" : "") + std::to_string(lf.lfWeight);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) {
    // An entry whose font has died fails to lock; the code falls through and replaces it below.
    if (auto shared = it->second.lock()) {
      FT_Done_Face(face);
      return shared;
    }
  }
  if (cache.size() >= 256) {
    // Forget the faces no font holds any more.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
  }
  // From here the font owns the face, and it must not be closed separately.
  auto font = std::make_shared<FreeTypeFont>(library, face, file, design, sizing, lf);
  cache[key] = font;
  return font;
}

// The fonts realized last, by everything of their LOGFONT: every window makes the same few
// fonts (its own, the status bar's), and a window opened after another closed finds them here
// without asking fontconfig and opening the face file again. Kept alive while they are recent.
struct RecentFonts {
  static constexpr size_t kKept = 16;
  // These strong references also keep the matching weak entries in Cache() usable.
  std::deque<std::pair<std::string, std::shared_ptr<FontInstance>>> fonts;  // newest first
};

RecentFonts& Recent() {
  static RecentFonts recent;
  return recent;
}

std::string KeyOf(const LOGFONT& lf) {
  // strnlen because a 32-character name may fill the array without a terminating zero.
  std::string key(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  for (long v : {long{lf.lfHeight}, long{lf.lfWidth}, long{lf.lfEscapement}, long{lf.lfOrientation},
                 long{lf.lfWeight}, long{lf.lfItalic}, long{lf.lfUnderline}, long{lf.lfStrikeOut},
                 long{lf.lfCharSet}, long{lf.lfOutPrecision}, long{lf.lfClipPrecision},
                 long{lf.lfQuality}, long{lf.lfPitchAndFamily}}) {
    // The separator keeps neighbouring numbers apart: 1 and 23 must not read like 12 and 3.
    key += '\n' + std::to_string(v);
  }
  return key;
}

std::shared_ptr<FontInstance> RealizeAnew(const LOGFONT& lf) {
  std::string name(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  int weight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
  FaceFile file;
  if (ResolveFace(name, weight, lf.lfItalic != 0, file)) {
    if (auto font = Realize(lf, file)) return font;
  }
  // The face fontconfig chose cannot be loaded; any sans face will do.
  if (ResolveFace("sans-serif", weight, lf.lfItalic != 0, file)) return Realize(lf, file);
  return nullptr;
}

}  // namespace

// Looks in the recent list first and moves a hit to the front. LOGFONTs differing only in, say,
// lfUnderline have separate entries here but can share one instance through Cache().
std::shared_ptr<FontInstance> RealizeFont(const LOGFONT& lf) {
  auto& fonts = Recent().fonts;
  std::string key = KeyOf(lf);
  for (auto it = fonts.begin(); it != fonts.end(); ++it) {
    if (it->first != key) continue;
    // Copied before the erase, which destroys the entry. The erase also invalidates the iterator,
    // so the loop must return and not continue.
    std::shared_ptr<FontInstance> font = it->second;
    fonts.erase(it);
    fonts.emplace_front(std::move(key), font);
    return font;
  }
  std::shared_ptr<FontInstance> font = RealizeAnew(lf);
  // Failures are not remembered, so the next request tries again.
  if (!font) return nullptr;
  fonts.emplace_front(std::move(key), font);
  // A dropped font lives on if someone else holds it, and Realize can then still find it.
  if (fonts.size() > RecentFonts::kKept) fonts.pop_back();
  return font;
}

// Bypasses the recent list, so the font lives only as long as its holders keep it.
std::shared_ptr<FontInstance> RealizeFontFromFile(const LOGFONT& lf, const FaceFile& file) {
  return Realize(lf, file);
}

// Drops the engine's references only: fonts held elsewhere stay valid, but the next request builds
// a new instance.
void ResetFontEngine() {
  Recent().fonts.clear();
  Cache().clear();
}

}  // namespace platform::gdi
