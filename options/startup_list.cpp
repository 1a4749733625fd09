// The start-up list: the directory windows that were open when the program was last closed
// through its main window, opened again at start. Each directory window writes its own key as it
// closes (dirwin/); the main window deletes the file before it closes them (shell/).
#include "core/program.h"
#include "dirwin/dirwin.h"
#include "options/settings.h"

namespace {

constexpr int kStartupNamesSize = 4096;  // the key names of the list, all together

}  // namespace

void reopenStartupWindows() {
  HCURSOR hOldCursor = SetCursor(waitCursor);
  char names[kStartupNamesSize];
  GetPrivateProfileString("WindowInfo", nullptr, "", names, sizeof names, startupListPath);
  for (LPCSTR key = names; *key != '\0'; key += lstrlen(key) + 1) {
    // A key longer than a DOS path is no directory of ours (a hand-edited or damaged list).
    if (lstrlen(key) < kPathBufferSize) openDirectoryWindow(key, HWND{});
  }
  SetCursor(hOldCursor);
}
