// COLOURSPROC: the sixteen colours of the VGA palette, each a swatch with its name.
#include <string>

#include "platform/examples/demo.h"

namespace {

// Paints a four by four grid of labelled colour swatches that fills the client area. COLOURSPROC
// handles only WM_PAINT, and PaintColours walks a fixed table with one index that gives both the
// cell and the entry. Nothing is kept between paints; the layout is worked out again from the
// current client size.
struct Swatch {
  COLORREF color;
  const char* name;
};

constexpr Swatch kPalette[16] = {
    {RGB(0, 0, 0), "black"},       {RGB(128, 0, 0), "maroon"},     {RGB(0, 128, 0), "green"},
    {RGB(128, 128, 0), "olive"},   {RGB(0, 0, 128), "navy"},       {RGB(128, 0, 128), "purple"},
    {RGB(0, 128, 128), "teal"},    {RGB(192, 192, 192), "silver"}, {RGB(128, 128, 128), "grey"},
    {RGB(255, 0, 0), "red"},       {RGB(0, 255, 0), "lime"},       {RGB(255, 255, 0), "yellow"},
    {RGB(0, 0, 255), "blue"},      {RGB(255, 0, 255), "fuchsia"},  {RGB(0, 255, 255), "aqua"},
    {RGB(255, 255, 255), "white"},
};

void PaintColours(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  const int columns = 4;
  const int width = (client.right - 8) / columns;
  const int height = (client.bottom - 8) / 4;
  SetBkMode(hdc, TRANSPARENT);
  for (int i = 0; i < 16; ++i) {
    // The index splits into column i % 4 and row i / 4, with a 4-pixel gap between cells. In a
    // client 408 pixels wide a column is 100, so entry 5 runs from x = 104 to 200.
    RECT swatch = {4 + i % columns * width, 4 + i / columns * height,
                   4 + (i % columns + 1) * width - 4, 4 + (i / columns + 1) * height - 4};
    HBRUSH brush = CreateSolidBrush(kPalette[i].color);
    FillRect(hdc, &swatch, brush);
    DeleteObject(brush);
    // Light text on the dark half of the palette, dark text on the light half.
    bool dark =
        GetRValue(kPalette[i].color) + GetGValue(kPalette[i].color) + GetBValue(kPalette[i].color) <
        384;
    // Red sums to 255 and gets white text; grey sums to exactly 384, which is not below the limit,
    // and gets black.
    SetTextColor(hdc, dark ? RGB(255, 255, 255) : RGB(0, 0, 0));
    TextOut(hdc, swatch.left + 4, swatch.top + 4, kPalette[i].name,
            static_cast<int>(std::string(kPalette[i].name).size()));
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT COLOURSPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PaintColours(hwnd);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}
