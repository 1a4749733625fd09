// DRAWINGPROC: lines, shapes and a bitmap on a background a click toggles.
#include <cstdint>
#include <vector>

#include "platform/examples/demo.h"

namespace {

// Fills the window with one of two backgrounds and draws lines, shapes and one picture at two
// sizes over it. The background is the only state, kept per window in its extra bytes: a left
// click flips that word and invalidates, and the next WM_PAINT reads it. MakeDemoPicture supplies
// hDemoPicture, which must be set before the window first paints.
constexpr int kPictureSide = 32;
constexpr int kColourWord = 0;  // window word: 0 yellow, 1 cyan

void PaintDrawing(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH background = CreateSolidBrush(GetWindowWord(hwnd, kColourWord) ? kDemoCyan : kDemoYellow);
  FillRect(hdc, &client, background);
  DeleteObject(background);

  // A fan of lines in twelve colours from the bottom left corner.
  for (int i = 0; i < 12; ++i) {
    // The last line, i = 11, has red 220 and green 35 and ends at x = 230, so the values fit in a
    // byte and the fan stays left of the rectangle at 260.
    HPEN pen = CreatePen(PS_SOLID, 2,
                         RGB(static_cast<BYTE>(i * 20), static_cast<BYTE>(200 - i * 15),
                             static_cast<BYTE>(i % 3 * 120)));
    HPEN old = SelectObject(hdc, pen);
    MoveTo(hdc, 10, client.bottom - 10);
    LineTo(hdc, 10 + i * 20, 10);
    SelectObject(hdc, old);
    DeleteObject(pen);
  }

  HBRUSH red = CreateSolidBrush(RGB(220, 40, 40));
  HBRUSH oldBrush = SelectObject(hdc, red);
  Rectangle(hdc, 260, 20, 340, 80);
  HBRUSH green = CreateSolidBrush(RGB(40, 180, 60));
  SelectObject(hdc, green);
  Ellipse(hdc, 350, 20, 440, 80);
  // Both brushes must be out of the device context before they are deleted; selecting green
  // already released red.
  SelectObject(hdc, oldBrush);
  DeleteObject(red);
  DeleteObject(green);

  HDC memory = CreateCompatibleDC(hdc);
  HBITMAP oldBitmap = SelectObject(memory, hDemoPicture);
  BitBlt(hdc, 260, 100, kPictureSide, kPictureSide, memory, 0, 0, SRCCOPY);
  StretchBlt(hdc, 310, 100, kPictureSide * 3, kPictureSide * 3, memory, 0, 0, kPictureSide,
             kPictureSide, SRCCOPY);
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  EndPaint(hwnd, &ps);
}

}  // namespace

HBITMAP MakeDemoPicture() {
  // Four coloured quarters with a white diagonal, as 32-bit pixels (blue, green, red, unused).
  std::vector<uint8_t> bits(kPictureSide * kPictureSide * 4);
  for (int y = 0; y < kPictureSide; ++y) {
    for (int x = 0; x < kPictureSide; ++x) {
      // Rows follow each other without padding: 32 pixels of 4 bytes are 128 bytes, so x = 1, y =
      // 2 starts at byte 260.
      uint8_t* p = &bits[(y * kPictureSide + x) * 4];
      COLORREF c = x == y                 ? RGB(255, 255, 255)
                   : (x < 16) == (y < 16) ? (x < 16 ? RGB(0, 0, 200) : RGB(200, 0, 200))
                                          : (x < 16 ? RGB(0, 160, 0) : RGB(230, 120, 0));
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
      p[3] = 0;
    }
  }
  return CreateBitmap(kPictureSide, kPictureSide, 1, 32, bits.data());
}

LRESULT DRAWINGPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: PaintDrawing(hwnd); return 0;
    case WM_LBUTTONDOWN:
      SetWindowWord(hwnd, kColourWord, GetWindowWord(hwnd, kColourWord) ? 0 : 1);
      // No erase is needed, as PaintDrawing fills the whole client area first.
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}
