// Logical fonts: creation, enumeration of the installed families, and the metrics and face
// name of the font selected in a DC.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text_render.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// Turns logical fonts into realised ones and reports on them. CreateFont fills a LOGFONT for
// CreateFontIndirect, which realises the font at once and stores it with its description as a GDI
// object. EnumFontFamilies realises a font for each catalogue entry just to describe it to the
// callback, and makes no HFONT. The query functions ask FontOfDC for the DC's font and fail when
// there is none.
void CopyName(char* dst, size_t size, const std::string& src) {
  // The size must be at least 1, since size - 1 would wrap at 0. Longer names are cut to leave
  // room for the zero.
  size_t n = std::min(src.size(), size - 1);
  std::memcpy(dst, src.data(), n);
  dst[n] = '\0';
}

// The height families are enumerated at, as a cell height.
constexpr int kEnumCellHeight = 16;

}  // namespace

HFONT CreateFontIndirect(const LOGFONT* lpLogFont) {
  if (!lpLogFont) return HFONT{};
  FontObject font;
  font.logFont = *lpLogFont;
  font.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';  // a name without its zero stops here
  font.instance = RealizeFont(font.logFont);
  if (!font.instance) return HFONT{};
  return As<HFONT>(State().objects.Add(GdiObject{std::move(font), false, 0}));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outputPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR lpszFace) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outputPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  // strncpy writes no zero when the name fills the whole count; CreateFontIndirect sets the last
  // byte, so a long name is cut there.
  if (lpszFace) std::strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

// Without a family name each family comes once; with one, its styles come in turn. Returns the
// callback's last result, where 0 stops the enumeration, or 1 if it was never called. The
// structures passed live for one call, so the callback must copy what it keeps.
int EnumFontFamilies(HDC hdc, LPCSTR lpszFamily, FONTENUMPROC proc, LPARAM lParam) {
  if (!FindDC(hdc) || !proc) return 0;
  std::vector<FamilyStyle> styles =
      ListFamilies(lpszFamily ? std::string(lpszFamily) : std::string());
  int result = 1;
  for (const FamilyStyle& s : styles) {
    ENUMLOGFONT elf;
    LOGFONT& lf = elf.elfLogFont;
    lf.lfHeight = kEnumCellHeight;
    lf.lfWeight = s.weight;
    lf.lfItalic = s.italic ? 1 : 0;
    CopyName(lf.lfFaceName, LF_FACESIZE, s.family);
    std::shared_ptr<FontInstance> font = RealizeFont(lf);
    if (!font) continue;
    NEWTEXTMETRIC ntm;
    static_cast<TEXTMETRIC&>(ntm) = font->Metrics();
    ntm.ntmFlags = (s.italic ? NTM_ITALIC : 0) | (s.weight >= FW_SEMIBOLD ? NTM_BOLD : 0);
    if (ntm.ntmFlags == 0) ntm.ntmFlags = NTM_REGULAR;
    ntm.ntmSizeEM = static_cast<UINT>(font->UnitsPerEm());
    ntm.ntmCellHeight = static_cast<UINT>(font->DesignCellHeight());
    ntm.ntmAvgWidth = static_cast<UINT>(font->DesignAverageWidth());
    // The fields from here on are set after RealizeFont, so the font was asked for by height,
    // weight, slant and name only, and its measured width can be reported back.
    lf.lfWidth = ntm.tmAveCharWidth;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = 3;   // stroke precision, as for outline faces
    lf.lfClipPrecision = 2;  // stroke clipping
    lf.lfQuality = DRAFT_QUALITY;
    // Only the family bits come from the metrics. The low bits of tmPitchAndFamily have another
    // meaning there than in a LOGFONT, so the pitch is set from the catalogue's monospace flag.
    lf.lfPitchAndFamily = static_cast<BYTE>((s.monospace ? FIXED_PITCH : VARIABLE_PITCH) |
                                            (ntm.tmPitchAndFamily & 0xF0));
    bool regular = s.style.empty() || s.style == "Regular" || s.style == "Book" ||
                   s.style == "Normal" || s.style == "Roman";
    CopyName(elf.elfFullName, LF_FULLFACESIZE, regular ? s.family : s.family + " " + s.style);
    CopyName(elf.elfStyle, LF_FACESIZE, s.style.empty() ? std::string("Regular") : s.style);
    result = proc(&elf, &ntm, TRUETYPE_FONTTYPE, lParam);
    if (result == 0) break;
  }
  return result;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lpMetrics) {
  if (!lpMetrics) return FALSE;
  // A FontInstance can be shared by several HFONTs, so MetricsOf also needs the record of this
  // one.
  const FontObject* record = nullptr;
  FontInstance* font = FontOfDC(hdc, &record);
  if (!font) return FALSE;
  *lpMetrics = MetricsOf(*font, *record);
  return TRUE;
}

int GetTextFace(HDC hdc, int count, LPSTR lpFaceName) {
  FontInstance* font = FontOfDC(hdc);
  if (!font) return 0;
  const std::string& name = font->FaceName();
  // The two results count differently: for "System" a null buffer gives 7, zero included, while a
  // buffer with count 4 receives "Sys" and gives 3.
  if (!lpFaceName) return static_cast<int>(name.size()) + 1;
  if (count <= 0) return 0;
  size_t n = std::min(name.size(), static_cast<size_t>(count - 1));
  std::memcpy(lpFaceName, name.data(), n);
  lpFaceName[n] = '\0';
  return static_cast<int>(n);
}

BOOL GetCharWidth(HDC hdc, UINT firstChar, UINT lastChar, int* lpBuffer) {
  // The limit of 255 keeps the cast to a byte exact. The buffer needs lastChar - firstChar + 1
  // entries: 65 to 67 fills indexes 0 to 2.
  if (!lpBuffer || firstChar > lastChar || lastChar > 255) return FALSE;
  FontInstance* font = FontOfDC(hdc);
  if (!font) return FALSE;
  for (UINT c = firstChar; c <= lastChar; ++c)
    lpBuffer[c - firstChar] = font->Advance(static_cast<uint8_t>(c));
  return TRUE;
}
