// The start-up list: its path, recording a closing window, deleting the list and reopening
// its windows at start.
#include "dirwin/startup_list.h"

#include "core/settings_files.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"

char startupListPath[kPathBufferSize] = "";

namespace {

constexpr LPCSTR kStartupSection = "WindowInfo";
constexpr int kStartupNamesSize = 4096;  // the key names of the list, all together

}  // namespace

void buildStartupListPath() {
  windowsDirectoryFile("STRT", startupListPath, sizeof startupListPath);
}

void recordInStartupList(HWND hwnd) {
  char path[300];  // the caption's size: a 255-character path, a blank and a bracketed label
  if (windowIdentity(hwnd, path, sizeof path) == 0 || startupListPath[0] == '\0') return;
  char value[48];
  wsprintf(value, "%d %d open ", static_cast<short>(GetStateField(hwnd, topRow)),
           static_cast<short>(GetStateField(hwnd, firstVisible)));
  WritePrivateProfileString(kStartupSection, path, value, startupListPath);
}

void deleteStartupList() {
  if (startupListPath[0] != '\0') _unlink(startupListPath);
}

void reopenStartupWindows() {
  HCURSOR hOldCursor = SetCursor(waitCursor);
  char names[kStartupNamesSize];
  GetPrivateProfileString(kStartupSection, nullptr, "", names, sizeof names, startupListPath);
  for (LPCSTR key = names; *key != '\0'; key += lstrlen(key) + 1) {
    // A key longer than a DOS path is no directory of ours (a hand-edited or damaged list).
    if (lstrlen(key) < kPathBufferSize) openDirectoryWindow(key, HWND{});
  }
  SetCursor(hOldCursor);
}
