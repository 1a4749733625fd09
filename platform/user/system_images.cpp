// Pictures of the system cursors and icons. Cursors are black shapes with a white outline
// (drawn from small character maps or built from lines); icons are 32x32 with a coloured
// ground and a black glyph.
#include "platform/user/system_images.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace platform::user {

namespace {

constexpr int kSize = 32;
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

// A fully transparent picture to draw on: mask 1 lets the ground through, 0 shows the colour.
// Colour alone changes nothing visible until Put clears the mask.
IconImage Blank(int hx, int hy) {
  IconImage img;
  img.color.width = img.color.height = kSize;
  img.color.pixels.assign(kSize * kSize, 0);
  img.mask.assign(kSize * kSize, 1);
  img.hotspotX = hx;
  img.hotspotY = hy;
  return img;
}

// Pixels outside the 32x32 square are dropped, so the drawing functions need no clipping of their
// own. Writing a pixel also makes it opaque.
void Put(IconImage& img, int x, int y, uint32_t c) {
  if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
  img.color.pixels[y * kSize + x] = c;
  img.mask[y * kSize + x] = 0;
}

// 'X' black, 'O' white, anything else transparent.
IconImage FromMap(std::initializer_list<std::string_view> rows, int ox, int oy, int hx, int hy) {
  IconImage img = Blank(hx, hy);
  // The map's top left corner lands at (ox, oy). Rows may differ in length, and what a short row
  // leaves out stays transparent.
  int y = oy;
  for (std::string_view row : rows) {
    for (size_t x = 0; x < row.size(); ++x) {
      if (row[x] == 'X') Put(img, ox + static_cast<int>(x), y, kBlack);
      if (row[x] == 'O') Put(img, ox + static_cast<int>(x), y, kWhite);
    }
    ++y;
  }
  return img;
}

// A shape of black pixels gets a white rim, so it shows on any ground.
void Outline(IconImage& img) {
  // The shape is copied before any white is put. Testing the live mask instead would take new rim
  // pixels for shape and let the white spread on across the picture.
  std::vector<uint8_t> shape(kSize * kSize, 0);
  for (int i = 0; i < kSize * kSize; ++i) shape[i] = img.mask[i] == 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Pixels of the shape keep their colour; only transparent ones can become rim.
      if (shape[y * kSize + x]) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          int nx = x + dx, ny = y + dy;
          // All eight neighbours count, so corners get a rim too. The range tests stand before the
          // lookup to keep it inside the array.
          near = nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && shape[ny * kSize + nx];
        }
      if (near) Put(img, x, y, kWhite);
    }
  }
}

// Bresenham's line in whole numbers, with both end points drawn. From (0,0) to (4,2) the error
// starts at 4 - 2 = 2 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
void Line(IconImage& img, int x0, int y0, int x1, int y1) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  for (;;) {
    Put(img, x0, y0, kBlack);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use the error from before this step, so a single pass can move in x and y
    // together, which gives the diagonal steps.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// A double-headed arrow from (x0,y0) to (x1,y1) with heads of `head` pixels.
void DoubleArrow(IconImage& img, int x0, int y0, int x1, int y1, int head) {
  Line(img, x0, y0, x1, y1);
  // The two ends must differ: a length of 0 would be divided by on the next line.
  double len = std::hypot(x1 - x0, y1 - y0);
  double ux = (x1 - x0) / len, uy = (y1 - y0) / len;
  for (int end = 0; end < 2; ++end) {
    int tx = end ? x1 : x0, ty = end ? y1 : y0;
    // Each head starts at its tip and widens towards the middle of the line, so the direction is
    // reversed for the far end.
    double dirx = end ? -ux : ux, diry = end ? -uy : uy;
    for (int i = 0; i <= head; ++i) {
      double bx = tx + dirx * i, by = ty + diry * i;
      // Half steps across the line leave no holes in slanted heads. At i = 4 the offsets run from
      // -2 to 2, so on an upright or level arrow the base is 5 pixels wide.
      for (int j = -i; j <= i; ++j)
        Put(img, static_cast<int>(std::lround(bx - diry * j * 0.5)),
            static_cast<int>(std::lround(by + dirx * j * 0.5)), kBlack);
    }
  }
}

// The white is the filling inside a black edge, drawn in the map itself. The hotspot is the tip,
// the top left pixel.
IconImage ArrowCursor() {
  IconImage img =
      FromMap({"X", "XX", "XOX", "XOOX", "XOOOX", "XOOOOX", "XOOOOOX", "XOOOOOOX", "XOOOOOOOX",
               "XOOOOOOOOX", "XOOOOOXXXXX", "XOOXOOX", "XOX XOOX", "XX  XOOX", "X    XOOX",
               "     XOOX", "      XOOX", "      XOOX", "       XX"},
              0, 0, 0, 0);
  return img;
}

// The map is 16 by 20 and is placed at (8,6), so it covers columns 8 to 23 and rows 6 to 25, with
// the hotspot near its middle.
IconImage WaitCursor() {
  return FromMap({"XXXXXXXXXXXXXXXX", "XOOOOOOOOOOOOOOX", "XXXXXXXXXXXXXXXX", " XOOOOOOOOOOOOX ",
                  " XOXXXXXXXXXXOX ", "  XOXXXXXXXXOX  ", "   XOXXXXXXOX   ", "    XOXXXXOX    ",
                  "     XOXXOX     ", "      XOOX      ", "      XOOX      ", "     XOOOOX     ",
                  "    XOOOOOOX    ", "   XOOOXXOOOX   ", "  XOOOXXXXOOOX  ", " XOOXXXXXXXXOOX ",
                  " XOXXXXXXXXXXOX ", "XXXXXXXXXXXXXXXX", "XOOOOOOOOOOOOOOX", "XXXXXXXXXXXXXXXX"},
                 8, 6, 15, 15);
}

// The stem is the fourth column of the map, so it falls on x = 12 + 3 = 15, the column of the
// hotspot.
IconImage BeamCursor() {
  return FromMap(
      {"XXX XXX", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ",
       "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", "   X   ", "XXX XXX"},
      12, 8, 15, 15);
}

// Strokes are drawn in black around a hotspot at (15,15), and the rim is added after the last of
// them. A kind without a case yields an empty, transparent picture.
IconImage LineCursor(int kind) {
  IconImage img = Blank(15, 15);
  switch (kind) {
    case 0:  // cross
      Line(img, 15, 5, 15, 25);
      Line(img, 5, 15, 25, 15);
      break;
    case 1:  // four ways
      DoubleArrow(img, 15, 4, 15, 26, 4);
      DoubleArrow(img, 4, 15, 26, 15, 4);
      break;
    case 2:  // west-east
      DoubleArrow(img, 5, 15, 25, 15, 4);
      break;
    case 3:  // north-south
      DoubleArrow(img, 15, 5, 15, 25, 4);
      break;
    case 4:  // north-west to south-east
      DoubleArrow(img, 7, 7, 23, 23, 4);
      break;
    case 5:  // north-east to south-west
      DoubleArrow(img, 23, 7, 7, 23, 4);
      break;
    case 6:  // up arrow
      Line(img, 15, 6, 15, 26);
      // The head grows by a pixel on both sides per row, from 1 pixel at y = 6 to 11 pixels (x 10
      // to 20) at y = 11. The hotspot then moves up to the tip.
      for (int i = 0; i < 6; ++i) Line(img, 15 - i, 6 + i, 15 + i, 6 + i);
      img.hotspotY = 6;
      break;
    case 7:  // icon outline
      Line(img, 8, 8, 23, 8);
      Line(img, 23, 8, 23, 23);
      Line(img, 23, 23, 8, 23);
      Line(img, 8, 23, 8, 8);
      break;
  }
  Outline(img);
  return img;
}

// Icons: a disc of `ground` with a glyph drawn from a 7x10 map, doubled.
IconImage DiscIcon(uint32_t ground, uint32_t glyphColor,
                   std::initializer_list<std::string_view> glyph) {
  IconImage img = Blank(0, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The centre lies between pixels 15 and 16, which makes the disc symmetrical in an
      // even-sized square. In column 15, y = 1 is 14.51 away and stays clear, y = 2 is 13.51 away
      // and is black edge, and y = 3 is ground.
      double d = std::hypot(x - 15.5, y - 15.5);
      if (d <= 14.5) Put(img, x, y, d > 13.5 ? kBlack : ground);
    }
  int y = 6;
  for (std::string_view row : glyph) {
    for (size_t x = 0; x < row.size(); ++x) {
      if (row[x] != 'X') continue;
      // Each map cell becomes a 2x2 block. Seven columns cover x 9 to 22, and the eight rows of
      // the glyphs used below cover y 6 to 21. The glyph is drawn after the disc, so it lies on
      // top.
      int px = 9 + static_cast<int>(x) * 2;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) Put(img, px + dx, y + dy, glyphColor);
    }
    y += 2;
  }
  return img;
}

IconImage ApplicationIcon() {
  IconImage img = Blank(0, 0);
  for (int y = 3; y < 29; ++y)
    for (int x = 2; x < 30; ++x) {
      // A small window: a black frame 28 by 26 pixels, with a line at y = 8 that parts the
      // coloured title band (y 4 to 7) from the white body.
      bool edge = x == 2 || x == 29 || y == 3 || y == 28 || y == 8;
      Put(img, x, y, edge ? kBlack : (y < 8 ? 0x000080 : kWhite));
    }
  return img;
}

}  // namespace

// out is written only when the id is known. Cursor and icon ids are separate sets that share
// numbers: 32513 is the text beam here and the stop sign in SystemIconImage.
bool SystemCursorImage(WORD id, IconImage& out) {
  switch (id) {
    case 32512: out = ArrowCursor(); return true;
    case 32513: out = BeamCursor(); return true;
    case 32514: out = WaitCursor(); return true;
    case 32515: out = LineCursor(0); return true;
    case 32516: out = LineCursor(6); return true;
    case 32640: out = LineCursor(1); return true;
    case 32641: out = LineCursor(7); return true;
    case 32642: out = LineCursor(4); return true;
    case 32643: out = LineCursor(5); return true;
    case 32644: out = LineCursor(2); return true;
    case 32645: out = LineCursor(3); return true;
    default: return false;
  }
}

// Draws a new picture on each call, and leaves out as it was for an unknown id.
bool SystemIconImage(WORD id, IconImage& out) {
  switch (id) {
    case 32512: out = ApplicationIcon(); return true;
    case 32513:  // stop
      out = DiscIcon(
          0xFF0000, kWhite,
          {"X     X", "XX   XX", " XX XX ", "  XXX  ", "  XXX  ", " XX XX ", "XX   XX", "X     X"});
      return true;
    case 32514:  // question
      out = DiscIcon(
          kWhite, 0x000080,
          {" XXXXX ", "XX   XX", "     XX", "    XX ", "   XX  ", "   XX  ", "       ", "   XX  "});
      return true;
    case 32515:  // exclamation
      out = DiscIcon(
          0xFFFF00, kBlack,
          {"   XX  ", "   XX  ", "   XX  ", "   XX  ", "   XX  ", "   XX  ", "       ", "   XX  "});
      return true;
    case 32516:  // information
      out = DiscIcon(
          kWhite, 0x0000FF,
          {"   XX  ", "       ", "  XXX  ", "   XX  ", "   XX  ", "   XX  ", "   XX  ", "  XXXX "});
      return true;
    default: return false;
  }
}

}  // namespace platform::user
