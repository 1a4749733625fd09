// What the file list tests share: the program started on the headless desktop over a
// temporary drive tree, real directory windows whose options a test sets before it scans, and
// readers of the list a scan left behind.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "filelist/filelist.h"
#include "platform/testing/test_desktop.h"
#include "platform/win16.h"
#include "shell/tests/program_fixture.h"

namespace filelist_test {

using platform::testing::TestDesktop;

struct WindowOptions {
  int view = 0;  // 0 list, 1 icons, 2 full display
  int icons = 1;
  int showDll = 1;
  int showUnassoc = 1;
  int sortBy = 1;
  int showLong = 0;
};

// A real directory window (MakeDirectoryWindow) with the options in its state block; it has no
// list until a scan makes one.
inline HWND CreateListWindow(const std::string& caption, const WindowOptions& options = {}) {
  HWND hwnd =
      kadu_test::MakeDirectoryWindow(caption.c_str(), WS_OVERLAPPEDWINDOW, 20, 20, 400, 300);
  SetStateField(hwnd, viewType, static_cast<WORD>(options.view));
  SetStateField(hwnd, iconKind, static_cast<WORD>(options.icons));
  SetStateField(hwnd, showDll, static_cast<WORD>(options.showDll));
  SetStateField(hwnd, showUnassoc, static_cast<WORD>(options.showUnassoc));
  SetStateField(hwnd, sortBy, static_cast<WORD>(options.sortBy));
  SetStateField(hwnd, showLong, static_cast<WORD>(options.showLong));
  return hwnd;
}

inline int CountOf(HWND hwnd) {
  return GetStateNumber(hwnd, fileCount);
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

using kadu_test::StopBeeps;
using kadu_test::Then;
using kadu_test::WriteHostFile;

}  // namespace filelist_test
