// What the tests of the file list's layout, painting and status bar share, beside the program's
// fixture (shell/tests/program_fixture.h, which starts what the program's start-up starts): real
// directory windows of a chosen client size and options, given a hand-made file list so that a
// test controls every size, date, kind and mark it paints.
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
#include "dirwin/dirwin.h"
#include "dirwin/layout.h"
#include "dirwin/statusbar.h"
#include "filelist/filelist.h"
#include "filelist/icons.h"
#include "platform/testing/test_desktop.h"
#include "platform/win16.h"
#include "resources/program_resources.h"
#include "shell/tests/program_fixture.h"

namespace paint_test {

using platform::testing::TestDesktop;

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

using kadu_test::LoopMain;
using kadu_test::RunOnDesktop;
using kadu_test::StartProgramValues;

// The options of a list window, as its state block holds them.
struct ListOptions {
  int view = kListView;
  int kind = 0;
  bool fullNames = false;
  int topRow = 0;
};

// A real directory window (MakeDirectoryWindow) with no frame, so that its client area is
// exactly width x height, at the top left of the desktop, on the directory its caption names,
// made on its drive when it does not exist yet; its options come from the record, and it has
// no list until SetList gives it one.
inline HWND CreateListWindow(LPCSTR caption, int width, int height, const ListOptions& options,
                             DWORD style = WS_POPUP) {
  std::string directory = caption;
  directory = directory.substr(0, directory.find(' '));
  if (!directory.empty()) _mkdir(directory.c_str());
  HWND hwnd = kadu_test::MakeDirectoryWindow(caption, style, 0, 0, width, height);
  SetStateField(hwnd, viewType, static_cast<WORD>(options.view));
  SetStateField(hwnd, iconKind, static_cast<WORD>(options.kind));
  SetStateField(hwnd, showLong, options.fullNames ? 1 : 0);
  SetStateField(hwnd, topRow, static_cast<WORD>(options.topRow));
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
  releaseWindowFileList(hwnd);
  HGLOBAL hList = GlobalAlloc(GHND, items.empty() ? 1 : items.size() * sizeof(FileEntry));
  auto* entries = static_cast<FileEntry*>(GlobalLock(hList));

  const int kind = GetStateNumber(hwnd, iconKind);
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
  const bool iconView = GetStateNumber(hwnd, viewType) == kIconView;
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
