// What the file list tests share: the program started on the headless desktop over a
// temporary drive tree, windows of a test class that own a state block as a directory window
// does (so a scan needs no directory window), and readers of the list a scan left behind.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/state_block.h"
#include "filelist/filelist.h"
#include "platform/testing/test_desktop.h"
#include "platform/win16.h"

namespace filelist_test {

using platform::testing::TestDesktop;

inline constexpr const char* kScanWindowClass = "FileListTestWindow";

// The window keeps its list and font until it is destroyed, as a directory window does.
inline LRESULT ScanWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: allocStateBlock(hwnd); return 0;
    case WM_DESTROY:
      releaseWindowFileList(hwnd);
      DeleteObject(static_cast<HFONT>(GetStateField(hwnd, hFont)));
      freeStateBlock(hwnd);
      return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct WindowOptions {
  int view = 0;  // 0 list, 1 icons, 2 full display
  int icons = 1;
  int showDll = 1;
  int showUnassoc = 1;
  int sortBy = 1;
  int showLong = 0;
};

// A window captioned as a directory window on the path would be, with the options in its
// state block and an Arial font of 10 points.
inline HWND CreateListWindow(const std::string& caption, const WindowOptions& options = {}) {
  WNDCLASS wc;
  wc.lpfnWndProc = ScanWindowProc;
  wc.cbWndExtra = 2;
  wc.hInstance = hInstance;
  wc.lpszClassName = kScanWindowClass;
  RegisterClass(&wc);  // once per run; later calls fail harmlessly
  HWND hwnd = CreateWindow(kScanWindowClass, caption.c_str(), WS_OVERLAPPEDWINDOW, 20, 20, 400, 300,
                           HWND{}, HMENU{}, hInstance, nullptr);
  SetStateField(hwnd, viewType, static_cast<WORD>(options.view));
  SetStateField(hwnd, iconKind, static_cast<WORD>(options.icons));
  SetStateField(hwnd, showDll, static_cast<WORD>(options.showDll));
  SetStateField(hwnd, showUnassoc, static_cast<WORD>(options.showUnassoc));
  SetStateField(hwnd, sortBy, static_cast<WORD>(options.sortBy));
  SetStateField(hwnd, showLong, static_cast<WORD>(options.showLong));
  HFONT font = CreateFont(-13, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SetStateField(hwnd, hFont, static_cast<WORD>(font));
  return hwnd;
}

inline int CountOf(HWND hwnd) {
  return static_cast<short>(GetStateField(hwnd, fileCount));
}

// A copy of the window's list.
inline std::vector<FileEntry> Entries(HWND hwnd) {
  std::vector<FileEntry> entries;
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  auto* lpList = static_cast<FileEntry*>(GlobalLock(hList));
  if (lpList == nullptr) return entries;
  for (int i = 0; i < CountOf(hwnd); ++i) entries.push_back(*entryAt(lpList, i));
  GlobalUnlock(hList);
  return entries;
}

inline std::vector<std::string> Names(HWND hwnd) {
  std::vector<std::string> names;
  for (const FileEntry& entry : Entries(hwnd)) names.push_back(entry.name);
  return names;
}

// The entry of the given name, or an empty record with the name "(missing)".
inline FileEntry EntryNamed(HWND hwnd, const std::string& name) {
  for (const FileEntry& entry : Entries(hwnd))
    if (name == entry.name) return entry;
  FileEntry missing{};
  lstrcpy(missing.name, "(missing)");
  return missing;
}

inline bool Listed(HWND hwnd, const std::string& name) {
  return std::string(EntryNamed(hwnd, name).name) == name;
}

inline void WriteHostFile(const std::filesystem::path& path, const std::string& bytes = "") {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Runs the body once the program has started, then lets the program end.
inline void Then(TestDesktop& desktop, std::function<void()> body) {
  desktop.Check(std::move(body));
}

inline size_t StopBeeps(const TestDesktop& desktop) {
  size_t stops = 0;
  for (UINT beep : desktop.Beeps()) stops += beep == MB_ICONHAND;
  return stops;
}

}  // namespace filelist_test
