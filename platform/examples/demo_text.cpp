// TEXTPROC: the text window. Lines in two fonts, then one line per click.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/examples/demo.h"

namespace {

constexpr int kMargin = 8;
constexpr size_t kMaxClickLines = 8;

// The click lines of the text window (only the main one takes clicks).
std::vector<std::string> clickLines;

void PaintText(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  SetBkMode(hdc, TRANSPARENT);
  TEXTMETRIC tm;
  GetTextMetrics(hdc, &tm);
  int y = kMargin;
  const char* systemLine = "The system font: ABCDEFGHIJKLM abcdefghijklm 0123456789";
  TextOut(hdc, kMargin, y, systemLine, static_cast<int>(std::string(systemLine).size()));
  y += tm.tmHeight + kMargin;

  HFONT old = SelectObject(hdc, hDemoArial);
  SetTextColor(hdc, RGB(0, 0, 160));
  const char* arialLine =
      "Arial, 24 pixels: Caf\xE9 Stra\xDF"
      "e";
  TextOut(hdc, kMargin, y, arialLine, static_cast<int>(std::string(arialLine).size()));
  TEXTMETRIC arial;
  GetTextMetrics(hdc, &arial);
  y += arial.tmHeight + kMargin;
  SelectObject(hdc, old);

  SetTextColor(hdc, RGB(128, 0, 0));
  for (const std::string& line : clickLines) {
    TextOut(hdc, kMargin, y, line.c_str(), static_cast<int>(line.size()));
    y += tm.tmHeight;
  }
  EndPaint(hwnd, &ps);
}

void AddClickLine(HWND hwnd, LPARAM lParam) {
  char line[64];
  std::snprintf(line, sizeof line, "Click %d at %d, %d", static_cast<int>(clickLines.size()) + 1,
                static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  if (clickLines.size() == kMaxClickLines) clickLines.erase(clickLines.begin());
  clickLines.push_back(line);
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

LRESULT TEXTPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: PaintText(hwnd); return 0;
    case WM_LBUTTONDOWN:
      if (hwnd == hwndDemoText) AddClickLine(hwnd, lParam);
      return 0;
    case WM_DESTROY:
      if (hwnd == hwndDemoText) {
        clickLines.clear();
        PostQuitMessage(0);
      }
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}
