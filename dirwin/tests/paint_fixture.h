// What the tests of the file list's layout, painting and status bar share: the program-wide values
// start-up makes (pictures, the strip, pens, the status font), and a window that owns a Window
// state block, a hand-made file list and a status bar, and paints the list and the bar as a
// directory window does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "dirwin/layout.h"
#include "dirwin/statusbar.h"
#include "filelist/filelist.h"
#include "filelist/icons.h"
#include "platform/testing/test_desktop.h"
#include "platform/win16.h"
#include "resources/program_resources.h"
#include "shell/shell.h"

namespace paint_test {

using platform::testing::TestDesktop;

inline constexpr const char* kListWindowClass = "PaintTestList";

// One entry of a hand-made list; the path is the window's directory, a backslash and the name
// unless a path is given (entries of expanded folders).
struct TestEntry {
  std::string name;
  WORD attributes = 0;
  int kind = 2;
  DWORD size = 0;
  bool selected = false;
  bool expanded = false;
  std::string path = "";
  WORD date = (14 << 9) | (3 << 5) | 5;  // March 5, 1994
  WORD time = (14 << 11) | (7 << 5);     // 14:07
};

inline TestEntry Folder(std::string name, bool expanded = false) {
  TestEntry e;
  e.name = std::move(name);
  e.attributes = _A_SUBDIR;
  e.kind = 0;
  e.expanded = expanded;
  return e;
}

inline TestEntry File(std::string name, DWORD size, int kind = 2, bool selected = false) {
  TestEntry e;
  e.name = std::move(name);
  e.size = size;
  e.kind = kind;
  e.selected = selected;
  return e;
}

// The list window: a state block from creation on, the status bar along its bottom, and the paint
// of a directory window (the list, then the status text).
inline LRESULT ListWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      allocStateBlock(hwnd);
      RECT client;
      GetClientRect(hwnd, &client);
      HWND hwndBar = CreateWindow(kStatusBarClass, "", WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, 0,
                                  client.bottom - statusBarHeight, screenWidth, statusBarHeight,
                                  hwnd, HMENU{}, hInstance, nullptr);
      SetStateField(hwnd, hwndStatus, static_cast<WORD>(hwndBar));
      return 0;
    }
    case WM_SIZE: {
      HWND hwndBar = static_cast<HWND>(GetStateField(hwnd, hwndStatus));
      if (hwndBar != HWND{})
        MoveWindow(hwndBar, 0, HIWORD(lParam) - statusBarHeight, screenWidth, statusBarHeight,
                   TRUE);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      paintFileList(hwnd, hdc);
      EndPaint(hwnd, &ps);
      updateStatusText(hwnd);
      repaintStatusText(static_cast<HWND>(GetStateField(hwnd, hwndStatus)));
      return 0;
    }
    case WM_DESTROY: {
      HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
      if (hList != HGLOBAL{}) GlobalFree(hList);
      HFONT hWindowFont = static_cast<HFONT>(GetStateField(hwnd, hFont));
      if (hWindowFont != HFONT{}) DeleteObject(hWindowFont);
      freeStateBlock(hwnd);
      return 0;
    }
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline int LoopMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  hInstance = instance;
  MSG msg;
  while (GetMessage(&msg, HWND{}, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}

// The program-wide values of start-up that painting and the status bar read; values of an earlier
// run are forgotten, as their handles died with that run's platform.
inline void StartProgramValues() {
  registerProgramResources(hInstance);
  statusBarHeight = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
  systemIconWidth = GetSystemMetrics(SM_CXICON);
  systemIconHeight = GetSystemMetrics(SM_CYICON);
  screenWidth = GetSystemMetrics(SM_CXSCREEN);
  screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HDC hdcInfo = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  displayBitsPerPixel = GetDeviceCaps(hdcInfo, BITSPIXEL);
  displayPlanes = GetDeviceCaps(hdcInfo, PLANES);
  DeleteDC(hdcInfo);
  const LPCSTR names[kBuiltinIconCount] = {"FOLDER", "PFOLDER", "SELFOLDER",
                                           "FILE",   "FILEA",   "FILEE"};
  for (int icon = 0; icon < kBuiltinIconCount; ++icon)
    builtinIcons[icon] = LoadIcon(hInstance, names[icon]);
  for (PictureSize size : {kLargePicture, kSmallPicture, kNormalPicture}) {
    for (int icon = 0; icon < kBuiltinIconCount; ++icon)
      sharedPictures[size][icon] = iconToBitmap(builtinIcons[icon], size);
  }
  hSmlIcoBitmap = LoadBitmap(hInstance, "SMLICO");
  greyPen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  whitePen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  blackPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  StatusFontSize fontSize = statusFontSizeFor(statusBarHeight);
  statusFont =
      CreateFont(fontSize.height, fontSize.width, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  lstrcpy(statusText, "Welcome");
  markFreeSpaceStale();

  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = STSBARPROC;
  wc.cbWndExtra = 2;
  wc.hInstance = hInstance;
  wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
  wc.hbrBackground = GetStockBrush(LTGRAY_BRUSH);
  wc.lpszClassName = kStatusBarClass;
  RegisterClass(&wc);
  wc.style = CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = ListWindowProc;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kListWindowClass;
  RegisterClass(&wc);
}

// Runs the body inside a run of the platform on the headless desktop.
inline void RunOnDesktop(TestDesktop& desktop, std::function<void()> body) {
  bool ran = false;
  desktop.Check([&ran, body = std::move(body)] {
    StartProgramValues();
    body();
    ran = true;
  });
  EXPECT_EQ(desktop.Run(&LoopMain), 0);
  EXPECT_TRUE(ran) << "the run ended before the test's body";
}

// The options of a list window, as its state block holds them.
struct ListOptions {
  int view = kListView;
  int kind = 0;
  bool fullNames = false;
  int topRow = 0;
};

// A window with no frame (so its client area is exactly width x height) at the top left of the
// desktop, captioned with its directory as a directory window is.
inline HWND CreateListWindow(LPCSTR caption, int width, int height, const ListOptions& options,
                             DWORD style = WS_POPUP) {
  HWND hwnd = CreateWindow(kListWindowClass, caption, style, 0, 0, width, height, HWND{}, HMENU{},
                           hInstance, nullptr);
  SetStateField(hwnd, viewType, static_cast<WORD>(options.view));
  SetStateField(hwnd, iconKind, static_cast<WORD>(options.kind));
  SetStateField(hwnd, showLong, options.fullNames ? 1 : 0);
  SetStateField(hwnd, topRow, static_cast<WORD>(options.topRow));
  HFONT hWindowFont = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SetStateField(hwnd, hFont, static_cast<WORD>(hWindowFont));
  return hwnd;
}

inline int CountBackslashes(const std::string& text) {
  int count = 0;
  for (char c : text) count += c == '\\';
  return count;
}

// Fills the window's file list from the items and measures its texts in the window's font, as the
// scan does: labels, the widest name (at least the icon width and a twentieth), the tallest (at
// least the icon height and a twentieth, plus the font's internal leading) and the widest detail
// texts.
inline void SetList(HWND hwnd, const std::vector<TestEntry>& items) {
  char directory[256] = "";
  GetWindowText(hwnd, directory, sizeof directory);
  if (char* blank = std::strchr(directory, ' ')) *blank = '\0';
  HGLOBAL hOld = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  if (hOld != HGLOBAL{}) GlobalFree(hOld);
  HGLOBAL hList = GlobalAlloc(GHND, items.empty() ? 1 : items.size() * sizeof(FileEntry));
  auto* entries = static_cast<FileEntry*>(GlobalLock(hList));

  const int kind = static_cast<short>(GetStateField(hwnd, iconKind));
  int width = 0, height = 0;
  iconExtentForKind(kind, &width, &height);
  HDC hdc = GetDC(hwnd);
  HFONT hOldFont = SelectObject(hdc, static_cast<HFONT>(GetStateField(hwnd, hFont)));
  TEXTMETRIC metrics;
  GetTextMetrics(hdc, &metrics);
  int widest = width + width / 20, tallest = height + height / 20;
  int sizeWide = 0, dateWide = 0, attrWide = 0;
  PictureSize size = kind == 2 ? kSmallPicture : kind == 3 ? kLargePicture : kNormalPicture;
  for (size_t i = 0; i < items.size(); ++i) {
    const TestEntry& item = items[i];
    FileEntry& e = entries[i];
    std::string path = item.path.empty() ? std::string(directory) + "\\" + item.name : item.path;
    lstrcpyn(e.name, item.name.c_str(), sizeof e.name);
    lstrcpyn(e.label, item.name.c_str(), sizeof e.label);
    lstrcpyn(e.path, path.c_str(), sizeof e.path);
    e.attributes = static_cast<short>(item.attributes);
    e.kind = static_cast<short>(item.kind);
    e.size = item.size;
    e.selected = item.selected ? 1 : 0;
    e.expanded = item.expanded ? 1 : 0;
    e.depth = static_cast<short>(CountBackslashes(path));
    e.date = item.date;
    e.time = item.time;
    if (kind >= 1 && kind <= 3) {
      static constexpr BuiltinIcon kIconOfKind[4] = {kFolderIcon, kFileAIcon, kFileIcon,
                                                     kFileEIcon};
      e.hBitmap = sharedPictures[size][kIconOfKind[item.kind & 3]];
    }
    LPCSTR shown = GetStateField(hwnd, showLong) ? e.path : e.label;
    DWORD extent = GetTextExtent(hdc, shown, lstrlen(shown));
    e.labelWidth = static_cast<short>(LOWORD(extent));
    e.labelHeight = static_cast<short>(HIWORD(extent));
    if (LOWORD(extent) > widest) widest = LOWORD(extent);
    if (HIWORD(extent) > tallest) tallest = HIWORD(extent);
    char text[96];
    entrySizeText(&e, text, sizeof text);
    sizeWide = std::max<int>(sizeWide, LOWORD(GetTextExtent(hdc, text, lstrlen(text))));
    entryDateText(e.date, e.time, text, sizeof text);
    dateWide = std::max<int>(dateWide, LOWORD(GetTextExtent(hdc, text, lstrlen(text))));
    entryAttributeText(e.attributes, text, sizeof text);
    attrWide = std::max<int>(attrWide, LOWORD(GetTextExtent(hdc, text, lstrlen(text))));
  }
  SelectObject(hdc, hOldFont);
  ReleaseDC(hwnd, hdc);
  GlobalUnlock(hList);
  const bool iconView = static_cast<short>(GetStateField(hwnd, viewType)) == kIconView;
  SetStateField(hwnd, hFileList, static_cast<WORD>(hList));
  SetStateField(hwnd, fileCount, static_cast<WORD>(items.size()));
  SetStateField(hwnd, nameWidth, static_cast<WORD>(widest));
  SetStateField(hwnd, nameHeight, static_cast<WORD>(tallest + metrics.tmInternalLeading));
  SetStateField(hwnd, sizeWidth, static_cast<WORD>(iconView ? 0 : sizeWide));
  SetStateField(hwnd, dateWidth, static_cast<WORD>(iconView ? 0 : dateWide));
  SetStateField(hwnd, attrWidth, static_cast<WORD>(iconView ? 0 : attrWide));
}

// A copy of entry i of the window's list.
inline FileEntry EntryAt(HWND hwnd, int i) {
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  const auto* entries = static_cast<const FileEntry*>(GlobalLock(hList));
  FileEntry copy = entries[i];
  GlobalUnlock(hList);
  return copy;
}

// Shows the window and lets it paint the list and its status bar now.
inline void ShowAndPaint(HWND hwnd) {
  ShowWindow(hwnd, SW_SHOW);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

// A pixel of the window's client area as painted, as a COLORREF.
inline COLORREF PixelAt(HWND hwnd, int x, int y) {
  HDC hdc = GetDC(hwnd);
  COLORREF c = GetPixel(hdc, x, y);
  ReleaseDC(hwnd, hdc);
  return c;
}

}  // namespace paint_test
