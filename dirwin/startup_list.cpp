// The start-up list: its path, recording the closing windows and writing them as one list,
// and reopening its windows at start.
#include "dirwin/startup_list.h"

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
    // The names are copied out one at a time: opening a window may move the block.
    DWORD offset = 0;
    for (;;) {
      char key[kPathBufferSize + 1];
      auto* names = static_cast<LPCSTR>(GlobalLock(hNames));
      if (names == nullptr || names[offset] == '\0') {
        if (names != nullptr) GlobalUnlock(hNames);
        break;
      }
      int length = lstrlen(names + offset);
      lstrcpyn(key, names + offset, sizeof key);
      GlobalUnlock(hNames);
      offset += static_cast<DWORD>(length) + 1;
      // A key longer than a DOS path is no directory of ours (a hand-edited or damaged list).
      if (length < kPathBufferSize) openDirectoryWindow(key, HWND{});
    }
    GlobalFree(hNames);
  }
  SetCursor(hOldCursor);
}
