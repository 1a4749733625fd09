// DIRPROC: the directory window's life (creation, size and relayout, scrolling, painting,
// closing) and the routing of its messages and commands to the handlers of their concerns.
#include <cstring>

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "dirwin/drag.h"
#include "dirwin/file_commands.h"
#include "dirwin/layout.h"
#include "dirwin/marks.h"
#include "dirwin/rename_editor.h"
#include "dirwin/startup_list.h"
#include "dirwin/statusbar.h"
#include "filelist/filelist.h"
#include "fileops/fileops.h"
#include "options/associations.h"
#include "options/fonts.h"
#include "options/launch.h"
#include "options/option_menus.h"
#include "options/placement.h"
#include "options/settings.h"
#include "resources/program_resources.h"

HWND renameEditor{};
int renameIndex = 0;
BOOL dragArmed = FALSE;
POINT pressPoint{};
HWND dragSourceWindow{};

namespace {

constexpr int kCaptionSize = 300;

HWND statusBarOf(HWND hwnd) {
  return static_cast<HWND>(GetStateField(hwnd, hwndStatus));
}

// The window's directory, the first word of its caption.
int windowDirectory(HWND hwnd, LPSTR lpPath, int cbPath) {
  return windowIdentity(hwnd, lpPath, cbPath);
}

// ---- Creation ------------------------------------------------------------------------------

// A window is made only for a directory that exists: an empty directory is fine, a missing
// path is not, and neither is a drive that does not exist (a start-up list or a FlashBack
// entry may name one that has gone).
bool directoryExists(HWND hwnd) {
  char pattern[kCaptionSize];
  windowDirectory(hwnd, pattern, sizeof pattern - 4);
  lstrcat(pattern, "\\*.*");
  find_t found{};
  UINT error = _dos_findfirst(pattern, _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &found);
  _dos_findclose(&found);
  return error != DOSERR_PATH_NOT_FOUND && error != DOSERR_INVALID_DRIVE;
}

void createStatusBar(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  HWND hwndBar = CreateWindow(kStatusBarClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0,
                              client.bottom - statusBarHeight, screenWidth, statusBarHeight, hwnd,
                              HMENU{}, hInstance, nullptr);
  if (hwndBar == HWND{}) return;
  ShowWindow(hwndBar, SW_SHOWNORMAL);
  UpdateWindow(hwndBar);
  SetStateField(hwnd, hwndStatus, static_cast<WORD>(hwndBar));
}

LRESULT onCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!directoryExists(hwnd)) {
    MessageBeep(MB_ICONHAND);
    return -1;
  }
  if (!allocStateBlock(hwnd)) return -1;
  buildSystemMenu(hwnd, FALSE);
  DragAcceptFiles(hwnd, TRUE);
  createStatusBar(hwnd);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// ---- Layout and scrolling ------------------------------------------------------------------

// The layout values and the scroll range. When every row fits the bar goes and the list starts
// at the top; otherwise the range covers the rows below the page and topRow stays where it was
// when it lies within the range, and comes back to its end when not: a list that shrank in a
// rescan, or a scrolled window made larger, never shows blank rows below its last entry. Showing or
// hiding the bar resizes the client area, which runs this again inside SetScrollRange, so the state
// block is written before the bar is touched and the inner run has the last word.
void relayout(HWND hwnd) {
  const int count = GetStateNumber(hwnd, fileCount);
  int perRow = 1;
  // A window before its first scan has nothing to lay out, and that is no fault to beep at.
  if (GetStateField(hwnd, hFileList) != 0) {
    HDC hdc = GetDC(hwnd);
    Layout layout{};
    if (computeLayout(hwnd, hdc, &layout)) perRow = layout.itemsPerRow;
    ReleaseDC(hwnd, hdc);
  }
  const long visible = static_cast<long>(perRow) * GetStateNumber(hwnd, rowsPerPage);
  if (visible >= count) {
    SetStateField(hwnd, topRow, 0);
    SetStateField(hwnd, scrollMax, 0);
    SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    return;
  }
  if (perRow < 1) perRow = 1;
  const long rounded = (static_cast<long>(count) + perRow - 1) / perRow * perRow;
  const int maximum = static_cast<int>((rounded - visible) / perRow);
  SetStateField(hwnd, scrollMax, static_cast<WORD>(maximum));
  if (GetStateNumber(hwnd, topRow) > maximum) {
    SetStateField(hwnd, topRow, static_cast<WORD>(maximum));
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  SetScrollRange(hwnd, SB_VERT, 0, maximum, FALSE);
  SetScrollPos(hwnd, SB_VERT, GetStateNumber(hwnd, topRow), TRUE);
}

void onSize(HWND hwnd, WPARAM kind, int clientHeight) {
  HWND hwndBar = statusBarOf(hwnd);
  if (hwndBar != HWND{} && kind != SIZE_MINIMIZED) {
    MoveWindow(hwndBar, 0, clientHeight - statusBarHeight, screenWidth, statusBarHeight, TRUE);
  }
  closeRenameEditor();
  relayout(hwnd);
}

// The rows a scroll request moves, before clamping.
int scrollStep(HWND hwnd, WPARAM code, int thumb) {
  const int top = GetStateNumber(hwnd, topRow);
  const int page = GetStateNumber(hwnd, rowsPerPage);
  switch (code) {
    case SB_LINEUP: return -1;
    case SB_LINEDOWN: return 1;
    case SB_PAGEUP: return page > 0 ? -page : -1;
    case SB_PAGEDOWN: return page > 0 ? page : 1;
    case SB_THUMBTRACK: return thumb - top;
    case SB_TOP: return -top;
    case SB_BOTTOM: return GetStateNumber(hwnd, scrollMax) - top;
    default: return 0;  // the end of a thumb drag, and everything else
  }
}

void onVScroll(HWND hwnd, WPARAM code, int thumb) {
  const int top = GetStateNumber(hwnd, topRow);
  const int maximum = GetStateNumber(hwnd, scrollMax);
  int step = scrollStep(hwnd, code, thumb);
  if (step > maximum - top) step = maximum - top;
  if (step < -top) step = -top;
  closeRenameEditor();
  if (step == 0) return;
  SetStateField(hwnd, topRow, static_cast<WORD>(top + step));
  RECT above;
  GetClientRect(hwnd, &above);
  above.bottom -= statusBarHeight;
  ScrollWindow(hwnd, 0, -step * GetStateNumber(hwnd, rowHeight), &above, &above);
  SetScrollPos(hwnd, SB_VERT, top + step, TRUE);
  UpdateWindow(hwnd);
}

// Keys scroll the list; they never move a selection.
void onKeyDown(HWND hwnd, WPARAM key) {
  WPARAM code;
  switch (key) {
    // Plain Enter is the accelerator of "finish the rename"; Enter with Shift or Ctrl held
    // arrives here and runs a program.
    case VK_RETURN: PostMessage(hwnd, WM_COMMAND, kCmdRun, 0); return;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    case VK_LEFT:
    case VK_UP: code = SB_LINEUP; break;
    case VK_RIGHT:
    case VK_DOWN: code = SB_LINEDOWN; break;
    default: return;
  }
  SendMessage(hwnd, WM_VSCROLL, code, 0);
}

// ---- Painting and reading the directory again ----------------------------------------------

void onPaint(HWND hwnd) {
  if (!GetUpdateRect(hwnd, nullptr, FALSE)) return;
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  paintFileList(hwnd, hdc);
  EndPaint(hwnd, &paint);
  updateStatusText(hwnd);
  repaintStatusText(statusBarOf(hwnd));
}

void onUpdateWindow(HWND hwnd) {
  closeRenameEditor();
  reloadWindow(hwnd);
}

// ---- Closing -------------------------------------------------------------------------------

bool isDriveWindow(HWND hwnd) {
  char className[32];
  GetClassName(hwnd, className, sizeof className);
  return lstrcmpi(className, kRemovableDriveClass) == 0 ||
         lstrcmpi(className, kHardDriveClass) == 0 || lstrcmpi(className, kRemoteDriveClass) == 0;
}

bool isDirectoryWindow(HWND hwnd) {
  char className[32];
  GetClassName(hwnd, className, sizeof className);
  return lstrcmpi(className, kDirectoryClass) == 0;
}

// A directory window opened from a folder entry of another one: that entry's picture is drawn
// again and it forgets this window. The entry is the one that names this window; a rescan of
// the opener may have moved it from the index it had when this window was opened.
void releaseFolderEntry(HWND hwnd, HWND hwndFrom) {
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwndFrom, hFileList));
  const int count = GetStateNumber(hwndFrom, fileCount);
  auto* lpEntries = hList != HGLOBAL{} ? static_cast<FileEntry*>(GlobalLock(hList)) : nullptr;
  if (lpEntries == nullptr) return;
  FileEntry* lpEntry = nullptr;
  const int index = GetStateNumber(hwnd, openerIndex);
  if (index >= 0 && index < count && entryAt(lpEntries, index)->hwndOpen == hwnd) {
    lpEntry = entryAt(lpEntries, index);
  }
  for (int i = 0; lpEntry == nullptr && i < count; ++i) {
    if (entryAt(lpEntries, i)->hwndOpen == hwnd) lpEntry = entryAt(lpEntries, i);
  }
  if (lpEntry != nullptr) {
    HDC hdc = GetDC(hwndFrom);
    drawEntryPicture(hwndFrom, hdc, lpEntry);
    ReleaseDC(hwndFrom, hdc);
    lpEntry->hwndOpen = HWND{};
  }
  GlobalUnlock(hList);
}

// The window that opened this one forgets it: a drive window opens a new one at its next open
// request, a folder entry shows its folder closed. The opener's kind is told by its class, as
// the same word holds a window in a drive window and an index in a directory window.
void releaseOpenerLink(HWND hwnd) {
  HWND hwndFrom = static_cast<HWND>(GetStateField(hwnd, hwndOpener));
  if (hwndFrom == HWND{} || !IsWindow(hwndFrom)) return;
  if (isDriveWindow(hwndFrom)) {
    if (static_cast<HWND>(GetStateField(hwndFrom, hwndLinked)) == hwnd)
      SetStateField(hwndFrom, hwndLinked, 0);
  } else if (isDirectoryWindow(hwndFrom)) {
    releaseFolderEntry(hwnd, hwndFrom);
  }
}

void onClose(HWND hwnd, WPARAM closeCode) {
  closeRenameEditor();
  if (closeCode == kCloseProgram || closeCode == kCloseForWindowsExit) recordInStartupList(hwnd);
  saveWindowPlacement(hwnd);
  releaseOpenerLink(hwnd);
  discardDirectoryWindow(hwnd);
}

// ---- The undelete program, menus, commands -------------------------------------------------

// The undelete program runs in this directory, as the current directory of the current drive.
void onUndelete(HWND hwnd) {
  char path[kCaptionSize];
  if (windowDirectory(hwnd, path, sizeof path) == 0) {
    MessageBox(hwnd, "what a title", "", MB_OK);
  } else {
    enterWindowDirectory(hwnd);
  }
  startUndeleteProgram();
}

LRESULT onMenuSelect(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LOWORD(lParam) != 0xFFFF || HIWORD(lParam) != 0) return 0;
  onOptionMenuClosed(hwnd, message, wParam, LOWORD(lParam), HIWORD(lParam));
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// "Run...": the Run dialog over this window, starting with sourcePath; its result is not used.
void onRunCommand(HWND hwnd) {
  closeRenameEditor();
  runDialog(hwnd);
}

LRESULT onCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (onFileCommand(hwnd, wParam, lParam)) return 0;
  switch (wParam) {
    case kCmdUpdateWindow: onUpdateWindow(hwnd); return 0;
    case kCmdRun: onRunCommand(hwnd); return 0;
    case kCmdAssociate: openAssociateDialog(hwnd, sourcePath); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// ---- The mouse -----------------------------------------------------------------------------

HWND pressWindow{};  // the window the armed press was in

POINT pointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// A press arms a drag from where it was; without Ctrl it leaves only the entry it hits marked,
// with Ctrl it adds that entry to the marks or takes it out.
void onLeftPress(HWND hwnd, WPARAM keys, LPARAM lParam) {
  dragArmed = TRUE;
  pressWindow = hwnd;
  pressPoint = pointOf(lParam);
  // A press anywhere but on the label being renamed leaves the name as it was.
  if (!pointOnRenamedLabel(hwnd, pressPoint)) closeRenameEditor();
  if ((keys & MK_CONTROL) == 0) unmarkAll(hwnd);
  handleEntryClick(hwnd, pressPoint, kClickPress);
}

// A move of more than 4 pixels from the press, with a file among the marked entries, drags the
// marked files from where the press was. Only the window pressed in drags: a quick move may
// reach another window first, whose own marks are not being dragged.
void onMouseMove(HWND hwnd, LPARAM lParam) {
  if (!dragArmed || hwnd != pressWindow) return;
  const POINT pt = pointOf(lParam);
  const int dx = pt.x - pressPoint.x, dy = pt.y - pressPoint.y;
  if (dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4) return;
  dragArmed = FALSE;
  if (!hasMarkedFiles(hwnd)) return;
  dragSourceWindow = hwnd;
  dragFiles(hwnd, pressPoint);
  dragSourceWindow = HWND{};
}

void endMenuTracking() {
  if (closeMenuProc != nullptr) closeMenuProc();
}

}  // namespace

void discardDirectoryWindow(HWND hwnd) {
  destroyOptionMenus(hwnd, "destroy fvmenu Failed");
  releaseWindowFileList(hwnd);
  deleteWindowFont(hwnd);
  freeStateBlock(hwnd);
  DestroyWindow(hwnd);
}

LRESULT DIRPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A new font means new text sizes: the window refreshes as for Update Window.
  if (message == KADU_FONTCHANGED && KADU_FONTCHANGED != 0) {
    message = WM_COMMAND;
    wParam = kCmdUpdateWindow;
    lParam = 0;
  }
  switch (message) {
    case WM_CREATE: return onCreate(hwnd, message, wParam, lParam);
    case WM_SIZE: onSize(hwnd, wParam, HIWORD(lParam)); return 0;
    case kRelayoutMessage: relayout(hwnd); return 0;
    case WM_PAINT: onPaint(hwnd); return 0;
    case WM_CLOSE: onClose(hwnd, wParam); return 0;
    case WM_NCRBUTTONDBLCLK: onUndelete(hwnd); return 0;
    case WM_KEYDOWN: onKeyDown(hwnd, wParam); return 0;
    case WM_COMMAND: return onCommand(hwnd, message, wParam, lParam);
    case WM_SYSCOMMAND: return onWindowSystemCommand(hwnd, message, wParam, lParam, FALSE);
    case WM_VSCROLL: onVScroll(hwnd, wParam, static_cast<short>(LOWORD(lParam))); return 0;
    case WM_INITMENUPOPUP:
      if (onOptionMenuPopup(hwnd, message, wParam, LOWORD(lParam), HIWORD(lParam)))
        return DefWindowProc(hwnd, message, wParam, lParam);
      return 0;
    case WM_MENUSELECT: return onMenuSelect(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
      onLeftPress(hwnd, wParam, lParam);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDBLCLK: handleEntryClick(hwnd, pointOf(lParam), kClickDouble); return 0;
    case WM_RBUTTONDOWN: handleEntryClick(hwnd, pointOf(lParam), kClickRight); return 0;
    case WM_LBUTTONUP:
      dragArmed = FALSE;
      endMenuTracking();
      dragSourceWindow = HWND{};
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_RBUTTONUP: endMenuTracking(); return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_MOUSEMOVE:
      onMouseMove(hwnd, lParam);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_DROPFILES:
      receiveDroppedFiles(hwnd, static_cast<HDROP>(wParam), static_cast<HWND>(LOWORD(lParam)));
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
