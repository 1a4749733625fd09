// The catalogue of installed fonts, asked through fontconfig: which file serves a face name,
// weight and slant, and which scalable families are installed. Also the Windows-1252
// conversions that family names need on their way in and out.
#include <fontconfig/fontconfig.h>

#include <sys/stat.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "platform/gdi/font_engine.h"

namespace platform::gdi {

namespace {

// The code points of 0x80..0x9F in Windows-1252; 0 where the code page leaves a hole.
constexpr char32_t kHigh1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The fixed system face: the first of these files that exists. Liberation Sans Bold at a cell
// height of 16 has the proportions of the Windows 3.1 system font.
constexpr const char* kSystemFaceFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Fontconfig for the process, shut down at exit so that nothing of it is left allocated (leak
// checkers run in the sanitizer build). No fontconfig object outlives a catalogue call.
class Session {
 public:
  Session() : ok_(FcInit() == FcTrue) {}
  ~Session() {
    if (ok_) FcFini();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  FcConfig* Config() const { return ok_ ? FcConfigGetCurrent() : nullptr; }

 private:
  bool ok_;
};

FcConfig* Config() {
  static Session session;
  return session.Config();
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string StringOf(FcPattern* p, const char* object, int n = 0) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, object, n, &s) != FcResultMatch || !s) return {};
  return reinterpret_cast<const char*>(s);
}

int IntOf(FcPattern* p, const char* object, int fallback) {
  int v = 0;
  return FcPatternGetInteger(p, object, 0, &v) == FcResultMatch ? v : fallback;
}

int WindowsWeight(FcPattern* p) {
  int w = IntOf(p, FC_WEIGHT, FC_WEIGHT_REGULAR);
  return FcWeightToOpenType(w);
}

bool IsItalic(FcPattern* p) {
  return IntOf(p, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
}
bool IsMono(FcPattern* p) {
  return IntOf(p, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
}

// A family name that survives the trip into a LOGFONT and back: Windows-1252 and short enough
// for lfFaceName.
bool UsableFamily(const std::string& utf8, std::string& ansi) {
  ansi = Utf8ToAnsi(utf8);
  if (ansi.empty() || ansi.size() >= LF_FACESIZE) return false;
  return ansi.find('?') == std::string::npos || utf8.find('?') != std::string::npos;
}

bool FileExists(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

char32_t CodePointOf(uint8_t ch) {
  if (ch >= 0x80 && ch < 0xA0) return kHigh1252[ch - 0x80];
  return ch;
}

std::string Utf8ToAnsi(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > utf8.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    cp = len == 1 ? c : (c & (0x7F >> len));
    for (size_t k = 1; k < len; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += len;
    if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    char mapped = '?';
    for (int k = 0; k < 32; ++k) {
      if (kHigh1252[k] == cp) mapped = static_cast<char>(0x80 + k);
    }
    out.push_back(mapped);
  }
  return out;
}

std::string AnsiToUtf8(const std::string& ansi) {
  std::string out;
  for (unsigned char c : ansi) {
    char32_t cp = CodePointOf(c);
    if (cp == 0 && c != 0) cp = 0xFFFD;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

bool ResolveFace(const std::string& name, int weight, bool italic, FaceFile& out) {
  if (SameName(name, kSystemFaceName)) {
    for (const char* path : kSystemFaceFiles) {
      if (!FileExists(path)) continue;
      out = FaceFile{path, 0, kSystemFaceName, FW_BOLD, false, false};
      return true;
    }
    // Without the setup's fonts, fall back to whatever bold sans face is installed.
    if (!ResolveFace("Liberation Sans", FW_BOLD, false, out)) return false;
    out.family = kSystemFaceName;
    return true;
  }
  std::string family = name.empty() ? std::string("sans-serif") : AnsiToUtf8(name);
  PatternPtr pattern(FcPatternCreate());
  if (!pattern || !Config()) return false;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                      FcWeightFromOpenType(weight <= 0 ? FW_NORMAL : weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(Config(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(Config(), pattern.get(), &result));
  if (!match) return false;
  std::string file = StringOf(match.get(), FC_FILE);
  if (file.empty()) return false;
  out.path = file;
  out.index = IntOf(match.get(), FC_INDEX, 0);
  out.weight = WindowsWeight(match.get());
  out.italic = IsItalic(match.get());
  out.monospace = IsMono(match.get());
  // The face keeps the asked name when that family is what was found; a substitute reports its
  // own name, so GetTextFace tells the truth.
  out.family.clear();
  for (int n = 0;; ++n) {
    std::string f = StringOf(match.get(), FC_FAMILY, n);
    if (f.empty()) break;
    if (SameName(f, family)) out.family = Utf8ToAnsi(f);
  }
  if (out.family.empty()) out.family = Utf8ToAnsi(StringOf(match.get(), FC_FAMILY));
  return true;
}

std::vector<FamilyStyle> ListFamilies(const std::string& family) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern || !Config()) return {};
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  std::string wanted = AnsiToUtf8(family);
  if (!family.empty())
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
      FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> set(
      FcFontList(Config(), pattern.get(), objects.get()));
  if (!set) return {};

  std::vector<FamilyStyle> styles;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* p = set->fonts[i];
    std::string ansi;
    if (!UsableFamily(StringOf(p, FC_FAMILY), ansi)) continue;
    FamilyStyle s;
    s.family = ansi;
    s.style = Utf8ToAnsi(StringOf(p, FC_STYLE));
    s.weight = WindowsWeight(p);
    s.italic = IsItalic(p);
    s.monospace = IsMono(p);
    styles.push_back(std::move(s));
  }
  auto distance = [](const FamilyStyle& s) {
    return std::abs(s.weight - FW_NORMAL) + (s.italic ? 1000 : 0);
  };
  std::sort(styles.begin(), styles.end(), [&](const FamilyStyle& a, const FamilyStyle& b) {
    if (a.family != b.family) return a.family < b.family;
    if (distance(a) != distance(b)) return distance(a) < distance(b);
    return a.style < b.style;
  });
  if (family.empty()) {
    // Each family once, by its most regular style.
    styles.erase(std::unique(styles.begin(), styles.end(),
                             [](const FamilyStyle& a, const FamilyStyle& b) {
                               return a.family == b.family;
                             }),
                 styles.end());
  } else {
    styles.erase(std::unique(styles.begin(), styles.end(),
                             [](const FamilyStyle& a, const FamilyStyle& b) {
                               return a.weight == b.weight && a.italic == b.italic;
                             }),
                 styles.end());
  }
  return styles;
}

}  // namespace platform::gdi
