// The status bar window: a child along the bottom of a directory window that draws statusText in
// a sunken box on light grey, under a black and a white line.
#include "dirwin/statusbar.h"

#include "core/program.h"

char statusText[kStatusTextSize] = "Welcome";

namespace {

// The box the text sits in, in the bar's coordinates: 5 pixels in from the parent's client
// edges, from 3 pixels below the bar's top to 2 above its height.
RECT statusTextBox(HWND hwndBar) {
  RECT parentClient;
  GetClientRect(GetParent(hwndBar), &parentClient);
  RECT box;
  SetRect(&box, parentClient.left + 5, 3, parentClient.right - 5, statusBarHeight - 2);
  return box;
}

void drawLine(HDC hdc, HPEN hPen, int x0, int y0, int x1, int y1) {
  HPEN hOld = SelectObject(hdc, hPen);
  MoveTo(hdc, x0, y0);
  LineTo(hdc, x1, y1);
  if (hOld != HPEN{}) SelectObject(hdc, hOld);
}

void onPaint(HWND hwndBar) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwndBar, &paint);
  RECT client;
  GetClientRect(hwndBar, &client);
  drawLine(hdc, blackPen, 0, 0, client.right, 0);
  drawLine(hdc, whitePen, 0, 1, client.right, 1);

  RECT box = statusTextBox(hwndBar);
  RECT textBox = box;
  textBox.left += 5;
  HFONT hOldFont = SelectObject(hdc, statusFont);
  int oldMode = SetBkMode(hdc, OPAQUE);
  COLORREF oldBack = SetBkColor(hdc, RGB(192, 192, 192));
  // Paths in the messages may hold '&', which is a character here and not a mnemonic.
  DrawText(hdc, statusText, -1, &textBox, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SetBkColor(hdc, oldBack);
  SetBkMode(hdc, oldMode);
  if (hOldFont != HFONT{}) SelectObject(hdc, hOldFont);

  // The sunken frame: grey along the top and left, white along the bottom and right.
  RECT frame = box;
  --frame.right;
  --frame.bottom;
  HPEN hOldPen = SelectObject(hdc, greyPen);
  MoveTo(hdc, frame.right, frame.top);
  LineTo(hdc, frame.left, frame.top);
  LineTo(hdc, frame.left, frame.bottom);
  SelectObject(hdc, whitePen);
  LineTo(hdc, frame.right, frame.bottom);
  LineTo(hdc, frame.right, frame.top);
  if (hOldPen != HPEN{}) SelectObject(hdc, hOldPen);
  EndPaint(hwndBar, &paint);
}

}  // namespace

LRESULT STSBARPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: onPaint(hwnd); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void repaintStatusText(HWND hwndBar) {
  if (hwndBar == HWND{} || !IsWindow(hwndBar)) return;
  RECT box = statusTextBox(hwndBar);
  InflateRect(&box, -1, -1);
  InvalidateRect(hwndBar, &box, TRUE);
  UpdateWindow(hwndBar);
}
