// What the tests of directory and drive windows on the running program share, beside
// shell/tests/program_fixture.h: the names a window lists, its state words, files made on the host
// with a given date, and a drop of DOS paths on a window.
#pragma once

#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <string>
#include <vector>

#include "core/state_block.h"
#include "dirwin/dirwin.h"
#include "filelist/file_entry.h"
#include "platform/shellapi/drop_block.h"
#include "shell/tests/program_fixture.h"

namespace directory_run {

using namespace kadu_run;

// The labels of the window's list, in its order.
inline std::vector<std::string> ListedNames(HWND hwnd) {
  std::vector<std::string> names;
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  const auto* entries = static_cast<const FileEntry*>(GlobalLock(hList));
  if (entries == nullptr) return names;
  for (int i = 0; i < GetStateNumber(hwnd, fileCount); ++i) names.push_back(entries[i].label);
  GlobalUnlock(hList);
  return names;
}

inline bool Lists(HWND hwnd, const std::string& name) {
  for (const std::string& listed : ListedNames(hwnd))
    if (listed == name) return true;
  return false;
}

// The entry with that label, as the last paint left it; an empty entry when there is none.
inline FileEntry EntryNamed(HWND hwnd, const std::string& label) {
  FileEntry found{};
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  const auto* entries = static_cast<const FileEntry*>(GlobalLock(hList));
  if (entries == nullptr) return found;
  for (int i = 0; i < GetStateNumber(hwnd, fileCount); ++i) {
    if (label == entries[i].label) found = entries[i];
  }
  GlobalUnlock(hList);
  return found;
}

inline POINT MiddleOnScreen(HWND hwnd, const EntryRect& rect) {
  POINT pt{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ClientToScreen(hwnd, &pt);
  return pt;
}

// Where a person clicks an entry's label or picture: the middle of what the last paint drew.
inline POINT LabelOf(HWND hwnd, const std::string& label) {
  const FileEntry entry = EntryNamed(hwnd, label);
  EXPECT_NE(entry.labelRect.right, 0) << label << " was not painted";
  return MiddleOnScreen(hwnd, entry.labelRect);
}
inline POINT PictureOf(HWND hwnd, const std::string& label) {
  const FileEntry entry = EntryNamed(hwnd, label);
  EXPECT_NE(entry.iconRect.right, 0) << label << " was not painted";
  return MiddleOnScreen(hwnd, entry.iconRect);
}

// Sets a host file's or folder's modification time to a local date and time.
inline void SetDate(const std::filesystem::path& path, int year, int month, int day, int hour,
                    int minute) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  utimbuf times{};
  times.actime = times.modtime = std::mktime(&local);
  ::utime(path.c_str(), &times);
}

// A host file with its modification time set to a local date and time.
inline void WriteDatedFile(const std::filesystem::path& path, const std::string& bytes, int year,
                           int month, int day, int hour, int minute) {
  WriteHostFile(path, bytes);
  SetDate(path, year, month, day, hour, minute);
}

// The directory entry of a DOS path; attrib 0xFF when there is none.
inline find_t DosEntry(LPCSTR dosPath) {
  find_t found{};
  if (_dos_findfirst(dosPath, _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &found) != 0)
    found.attrib = static_cast<char>(0xFF);
  _dos_findclose(&found);
  return found;
}

// Files dropped on a window by another program: a drop block of their DOS paths in
// WM_DROPFILES.
inline void DropDosPaths(HWND hwnd, const std::vector<std::string>& dosPaths) {
  HDROP hDrop = platform::shell::BuildDropBlock(dosPaths, POINT{10, 10}, false);
  ASSERT_NE(hDrop, HDROP{});
  PostMessage(hwnd, WM_DROPFILES, static_cast<WPARAM>(hDrop), 0);
}

}  // namespace directory_run
