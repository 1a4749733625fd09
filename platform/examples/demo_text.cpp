// TEXTPROC: the text window. Lines in two fonts, then the log: one line per click and per
// thing the menus and dialogs did. A right click opens the demo's popup.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/examples/demo.h"

namespace {

// Shows two sample lines and a log of at most eight lines, and turns mouse clicks into log lines
// or the popup. Both text windows share TEXTPROC, but only the one in hwndDemoText acts on clicks
// and commands. Other files change the log through AddDemoLine and ClearDemoLines, which
// invalidate that window; PaintText then draws everything again from logLines, the option flags
// and the chosen picture.
constexpr int kMargin = 8;
constexpr int kWideMargin = 40;
constexpr size_t kMaxLogLines = 8;
constexpr COLORREF kLogColour = RGB(128, 0, 0);
constexpr COLORREF kRuleColour = RGB(192, 192, 255);

// The log of the text window (only the main one keeps one).
std::vector<std::string> logLines;

void DrawRule(HDC hdc, int left, int right, int y) {
  HPEN pen = CreatePen(PS_SOLID, 1, kRuleColour);
  HPEN old = SelectObject(hdc, pen);
  MoveTo(hdc, left, y);
  LineTo(hdc, right, y);
  SelectObject(hdc, old);
  DeleteObject(pen);
}

// The chosen picture of the system menu, twice its size in the top right corner.
void DrawShownPicture(HDC hdc, const RECT& client) {
  if (nDemoShownPicture < 0 || nDemoShownPicture >= kDemoPictureCount) return;
  HBITMAP picture = hDemoMenuPictures[nDemoShownPicture];
  BITMAP info{};
  if (!GetObject(picture, sizeof info, &info)) return;
  HDC memory = CreateCompatibleDC(hdc);
  HBITMAP old = SelectObject(memory, picture);
  // A 24-pixel picture becomes 48 wide and high and ends 8 pixels short of the right and bottom
  // edges; in a client 300 wide it starts at x = 244.
  StretchBlt(hdc, client.right - kMargin - 2 * info.bmWidth,
             client.bottom - kMargin - 2 * info.bmHeight, 2 * info.bmWidth, 2 * info.bmHeight,
             memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void PaintText(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  SetBkMode(hdc, TRANSPARENT);
  TEXTMETRIC tm;
  GetTextMetrics(hdc, &tm);
  const int left = bDemoWideMargin ? kWideMargin : kMargin;
  int y = kMargin;
  const char* systemLine = "The system font: ABCDEFGHIJKLM abcdefghijklm 0123456789";
  TextOut(hdc, left, y, systemLine, static_cast<int>(std::string(systemLine).size()));
  y += tm.tmHeight + kMargin;

  HFONT old = SelectObject(hdc, hDemoArial);
  SetTextColor(hdc, RGB(0, 0, 160));
  // The literal is split because a hex escape takes every hex digit that follows it: the e would
  // otherwise become part of \xDF.
  const char* arialLine =
      "Arial, 24 pixels: Caf\xE9 Stra\xDF"
      "e";
  TextOut(hdc, left, y, arialLine, static_cast<int>(std::string(arialLine).size()));
  TEXTMETRIC arial;
  GetTextMetrics(hdc, &arial);
  y += arial.tmHeight + kMargin;
  // Back to the first font, whose height in tm spaces the log lines. It also leaves hDemoArial
  // unselected, so that WinMain can delete it at the end.
  SelectObject(hdc, old);

  SetTextColor(hdc, kLogColour);
  for (const std::string& line : logLines) {
    TextOut(hdc, left, y, line.c_str(), static_cast<int>(line.size()));
    y += tm.tmHeight;
    if (bDemoRuled) DrawRule(hdc, left, client.right - kMargin, y - 1);
  }
  DrawShownPicture(hdc, client);
  EndPaint(hwnd, &ps);
}

void AddClickLine(LPARAM lParam) {
  char line[64];
  // Through short each half keeps its sign: 0xFFFB reads as -5, not 65531.
  std::snprintf(line, sizeof line, "Click at %d, %d", static_cast<short>(LOWORD(lParam)),
                static_cast<short>(HIWORD(lParam)));
  AddDemoLine(line);
}

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

const std::vector<std::string>& DemoLines() {
  return logLines;
}

void AddDemoLine(const std::string& line) {
  // At eight lines the oldest leaves before the new one enters, so the log never grows past eight.
  if (logLines.size() == kMaxLogLines) logLines.erase(logLines.begin());
  logLines.push_back(line);
  // The handle is zero before the window is created and after WM_DESTROY; the line is then stored
  // without a repaint.
  if (hwndDemoText != HWND{0}) InvalidateRect(hwndDemoText, nullptr, TRUE);
}

void ClearDemoLines() {
  logLines.clear();
  if (hwndDemoText != HWND{0}) InvalidateRect(hwndDemoText, nullptr, TRUE);
}

LRESULT TEXTPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only the main text window takes clicks and commands; the iconic one just shows its icon.
  const bool main = hwnd == hwndDemoText;
  switch (msg) {
    case WM_PAINT: PaintText(hwnd); return 0;
    case WM_LBUTTONDOWN:
      if (main) AddClickLine(lParam);
      return 0;
    case WM_RBUTTONDOWN:
      if (main) ShowDemoPopup(hwnd, PointOf(lParam));
      return 0;
    case WM_COMMAND:
      if (main) OnDemoCommand(hwnd, static_cast<UINT>(wParam));
      return 0;
    case WM_SYSCOMMAND:
      if (main && OnDemoSysCommand(hwnd, wParam)) return 0;
      break;
    case WM_DESTROY:
      if (main) {
        logLines.clear();
        // Cleared so that later log calls do not touch a destroyed window. Only the main window
        // posts WM_QUIT; closing the iconic one leaves the message loop running.
        hwndDemoText = HWND{0};
        PostQuitMessage(0);
      }
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}
