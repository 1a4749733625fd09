// picpack: turns the picture sources (resources/pictures/*.pic) into the bytes of standard
// 16-colour .ico, .cur and .bmp files, written as a C++ source that the program links.
//
// A .pic file is text, so a reviewer can read and diff a drawing:
//   # comment lines
//   icon|cursor|bitmap NAME WIDTH HEIGHT [hotspot X Y]
//   then HEIGHT rows of WIDTH characters, one per pixel, top row first:
//   k black   r maroon  g green  y olive   b navy  m purple   c teal  s silver
//   K grey    R red     G lime   Y yellow  B blue  M fuchsia  C aqua  W white
//   . transparent (icons and cursors)   ~ inverts the screen (cursors)
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char kPaletteChars[] = "krgybmcsKRGYBMCW";
constexpr uint32_t kPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct Picture {
  std::string kind, name;
  int width = 0, height = 0, hotX = 0, hotY = 0;
  std::vector<std::string> rows;
};

void Put16(std::vector<uint8_t>& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Palette index of a pixel character; transparent and inverting pixels use black and white.
int IndexOf(char c) {
  if (c == '.') return 0;
  if (c == '~') return 15;
  for (int i = 0; i < 16; ++i) {
    if (kPaletteChars[i] == c) return i;
  }
  return -1;
}

int RowBytes(int width, int bpp) {
  return ((width * bpp + 31) / 32) * 4;
}

// BITMAPINFOHEADER, the 16-colour palette and the 4-bit pixels, bottom row first.
void PutDib(std::vector<uint8_t>& b, const Picture& p, int headerHeight) {
  int xorRow = RowBytes(p.width, 4);
  Put32(b, 40);
  Put32(b, p.width);
  Put32(b, headerHeight);
  Put16(b, 1);
  Put16(b, 4);
  Put32(b, 0);
  Put32(b, xorRow * p.height);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 16);
  Put32(b, 0);
  for (uint32_t c : kPalette) {
    b.push_back(c & 0xFF);
    b.push_back((c >> 8) & 0xFF);
    b.push_back((c >> 16) & 0xFF);
    b.push_back(0);
  }
  for (int y = p.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(xorRow, 0);
    for (int x = 0; x < p.width; ++x) {
      int i = IndexOf(p.rows[y][x]);
      row[x / 2] |= x % 2 ? i : i << 4;
    }
    b.insert(b.end(), row.begin(), row.end());
  }
}

std::vector<uint8_t> IconFile(const Picture& p) {
  bool cursor = p.kind == "cursor";
  std::vector<uint8_t> image;
  PutDib(image, p, p.height * 2);
  int andRow = RowBytes(p.width, 1);
  for (int y = p.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(andRow, 0);
    for (int x = 0; x < p.width; ++x) {
      char c = p.rows[y][x];
      if (c == '.' || c == '~') row[x / 8] |= 0x80 >> (x % 8);
    }
    image.insert(image.end(), row.begin(), row.end());
  }
  std::vector<uint8_t> b;
  Put16(b, 0);
  Put16(b, cursor ? 2 : 1);
  Put16(b, 1);
  b.push_back(p.width < 256 ? p.width : 0);
  b.push_back(p.height < 256 ? p.height : 0);
  b.push_back(16);
  b.push_back(0);
  Put16(b, cursor ? p.hotX : 1);
  Put16(b, cursor ? p.hotY : 4);
  Put32(b, image.size());
  Put32(b, 6 + 16);
  b.insert(b.end(), image.begin(), image.end());
  return b;
}

std::vector<uint8_t> BitmapFile(const Picture& p) {
  std::vector<uint8_t> dib;
  PutDib(dib, p, p.height);
  std::vector<uint8_t> b{'B', 'M'};
  Put32(b, 14 + dib.size());
  Put32(b, 0);
  Put32(b, 14 + 40 + 16 * 4);
  b.insert(b.end(), dib.begin(), dib.end());
  return b;
}

bool Read(const std::string& path, Picture& p, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open";
    return false;
  }
  std::string line;
  bool header = false;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!header) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream h(line);
      std::string word;
      h >> p.kind >> p.name >> p.width >> p.height;
      if (h >> word && word == "hotspot") h >> p.hotX >> p.hotY;
      if ((p.kind != "icon" && p.kind != "cursor" && p.kind != "bitmap") || p.width <= 0 ||
          p.height <= 0 || p.width > 256 || p.height > 256) {
        error = "line " + std::to_string(lineNo) + ": bad header";
        return false;
      }
      header = true;
      continue;
    }
    if (static_cast<int>(p.rows.size()) == p.height) break;
    if (static_cast<int>(line.size()) != p.width) {
      error =
          "line " + std::to_string(lineNo) + ": row is not " + std::to_string(p.width) + " wide";
      return false;
    }
    for (char c : line) {
      bool transparent = c == '.' || c == '~';
      if (IndexOf(c) < 0 || (transparent && p.kind == "bitmap") || (c == '~' && p.kind == "icon")) {
        error = "line " + std::to_string(lineNo) + ": pixel '" + c + "' not allowed here";
        return false;
      }
    }
    p.rows.push_back(line);
  }
  if (static_cast<int>(p.rows.size()) != p.height) {
    error = "fewer rows than the header says";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: picpack OUTPUT.cpp PICTURE.pic...\n";
    return 2;
  }
  std::ostringstream out;
  out << "// Made by picpack from resources/pictures; edit the .pic files, not this.\n"
         "#include \"resources/pictures.h\"\n\nnamespace {\n";
  std::vector<Picture> pictures;
  for (int i = 2; i < argc; ++i) {
    Picture p;
    std::string error;
    if (!Read(argv[i], p, error)) {
      std::cerr << argv[i] << ": " << error << "\n";
      return 1;
    }
    std::vector<uint8_t> bytes = p.kind == "bitmap" ? BitmapFile(p) : IconFile(p);
    out << "const unsigned char k" << p.name << "[] = {";
    for (size_t j = 0; j < bytes.size(); ++j) {
      out << (j % 16 ? " " : "\n    ") << static_cast<int>(bytes[j]) << ",";
    }
    out << "\n};\n";
    pictures.push_back(p);
  }
  out << "\nconst platform::ResourceEntry kPictures[] = {\n";
  for (const Picture& p : pictures) {
    const char* type = p.kind == "icon" ? "kIcon" : p.kind == "cursor" ? "kCursor" : "kBitmap";
    out << "    {platform::ResourceType::" << type << ", \"" << p.name << "\", k" << p.name
        << ", sizeof k" << p.name << "},\n";
  }
  out << "};\n\n}  // namespace\n\nstd::span<const platform::ResourceEntry> PictureResources() "
         "{ return kPictures; }\n";
  std::ofstream file(argv[1]);
  file << out.str();
  return file ? 0 : 1;
}
