// The start-up list: its path, recording the closing windows and writing them as one list,
// and reopening its windows at start.
#include "dirwin/startup_list.h"

#include <vector>

#include "core/profile_lists.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"

char startupListPath[kPathBufferSize] = "";

namespace {

constexpr LPCSTR kStartupSection = "WindowInfo";

SectionText newList{};
BOOL collecting = FALSE;

}  // namespace

void buildStartupListPath() {
  windowsDirectoryFile("STRT", startupListPath, sizeof startupListPath);
}

void recordInStartupList(HWND hwnd) {
  char path[300];  // the caption's size: a 255-character path, a blank and a bracketed label
  if (windowIdentity(hwnd, path, sizeof path) == 0 || startupListPath[0] == '\0') return;
  char value[48];
  wsprintf(value, "%d %d open ", GetStateNumber(hwnd, topRow), GetStateNumber(hwnd, firstVisible));
  if (collecting) addSectionEntry(&newList, path, value);
}

void beginStartupList() {
  if (collecting) writeSectionText(&newList, kStartupSection, "");  // frees it unwritten
  beginSectionText(&newList);
  collecting = TRUE;
}

void saveStartupList() {
  if (!collecting) return;
  collecting = FALSE;
  writeSectionText(&newList, kStartupSection, startupListPath);
}

void reopenStartupWindows() {
  HCURSOR hOldCursor = SetCursor(waitCursor);
  // The whole list, however many windows it names: a cut key would open a wrong directory.
  HGLOBAL hNames =
      startupListPath[0] != '\0' ? readSectionKeys(kStartupSection, startupListPath) : HGLOBAL{};
  if (hNames != HGLOBAL{}) {
    // The list runs from the top window down (the close sequence closes the top one first),
    // and each window opened comes on top of the others: opened from the last key to the first,
    // the window that was on top comes back on top, and active.
    std::vector<DWORD> offsets;
    if (auto* names = static_cast<LPCSTR>(GlobalLock(hNames))) {
      for (DWORD offset = 0; names[offset] != '\0';
           offset += static_cast<DWORD>(lstrlen(names + offset)) + 1)
        offsets.push_back(offset);
      GlobalUnlock(hNames);
    }
    // The names are copied out one at a time: opening a window may move the block.
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) {
      char key[kPathBufferSize + 1];
      auto* names = static_cast<LPCSTR>(GlobalLock(hNames));
      if (names == nullptr) break;
      int length = lstrlen(names + *it);
      lstrcpyn(key, names + *it, sizeof key);
      GlobalUnlock(hNames);
      // A key longer than a DOS path is no directory of ours (a hand-edited or damaged list).
      if (length < kPathBufferSize) openDirectoryWindow(key, HWND{});
    }
    GlobalFree(hNames);
  }
  SetCursor(hOldCursor);
}
