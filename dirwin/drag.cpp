// dragFiles: the drag loop, its outline on folder and program entries, its cursors, and the drop
// block it posts at the release; takeDropTarget for the receiving directory window.
#include "dirwin/drag.h"

#include "core/program.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "filelist/file_entry.h"
#include "flashback/flashback.h"

namespace {

constexpr int kClassNameSize = 10;  // enough to tell the directory windows' class
constexpr int kOutlineMargin = 3;
constexpr WORD kDropListOffset = 8;  // the paths follow the four header words
constexpr DWORD kEmptyDropSize = 9;  // the header and the zero that ends an empty list
constexpr LPCSTR kNoMemoryText = "Insufficient memory to drop file(s).";

enum DragMode { kNoDrop = 0, kDropCopy = 1, kDropMove = 2 };

// A window's list, locked while one pass of the drag reads or marks it.
struct ListView {
  HGLOBAL hList{};
  FileEntry* lpEntries = nullptr;
  int count = 0;

  explicit ListView(HWND hwnd) {
    hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
    count = GetStateNumber(hwnd, fileCount);
    if (hList == HGLOBAL{} || count <= 0) return;
    lpEntries = static_cast<FileEntry*>(GlobalLock(hList));
    const DWORD held = GlobalSize(hList) / static_cast<DWORD>(sizeof(FileEntry));
    if (static_cast<DWORD>(count) > held) count = static_cast<int>(held);
  }
  ~ListView() {
    if (lpEntries != nullptr) GlobalUnlock(hList);
  }
  ListView(const ListView&) = delete;
  ListView& operator=(const ListView&) = delete;
  bool empty() const { return lpEntries == nullptr || count <= 0; }
  FileEntry* at(int index) const { return entryAt(lpEntries, index); }
};

bool drawn(const EntryRect& r) {
  return r.left != 0 || r.top != 0 || r.right != 0 || r.bottom != 0;
}

bool inside(const EntryRect& r, POINT pt) {
  return pt.x >= r.left && pt.x <= r.right && pt.y >= r.top && pt.y <= r.bottom;
}

// The rectangle around an entry's picture and label, as last painted.
EntryRect enclosing(const FileEntry* lpEntry) {
  const EntryRect& a = lpEntry->iconRect;
  const EntryRect& b = lpEntry->labelRect;
  return EntryRect{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                   a.right > b.right ? a.right : b.right,
                   a.bottom > b.bottom ? a.bottom : b.bottom};
}

bool isDirectoryWindow(HWND hwnd) {
  char className[kClassNameSize];
  GetClassName(hwnd, className, sizeof className);
  return lstrcmp(className, kDirectoryClass) == 0;
}

// The outline of the drop target: the entry it surrounds and the five points drawn.
struct Outline {
  HWND hwnd{};  // none when no entry carries it
  int index = -1;
  POINT points[5]{};
};

void drawOutline(const Outline& outline, HPEN hPen) {
  HDC hdc = GetDC(outline.hwnd);
  HPEN hOld = SelectObject(hdc, hPen);
  Polyline(hdc, outline.points, 5);
  SelectObject(hdc, hOld);
  ReleaseDC(outline.hwnd, hdc);
}

void clearDropMarks(HWND hwnd, int index) {
  ListView list(hwnd);
  if (list.empty() || index < 0 || index >= list.count) return;
  list.at(index)->dropTarget = 0;
  list.at(index)->dropMove = 0;
}

// The outline goes, and its entry is no drop target any more.
void removeOutline(Outline& outline) {
  if (outline.hwnd == HWND{}) return;
  drawOutline(outline, dropErasePen);
  clearDropMarks(outline.hwnd, outline.index);
  outline = Outline{};
}

struct Drag {
  HWND source;
  int startIndex;   // the entry the drag began on, -1 for none
  int markedCount;  // folders included
  int mode;
  Outline outline;
};

// The entry gets the outline: its rectangle grown by three pixels, drawn in navy.
void placeOutline(Drag& drag, HWND hwnd, int index, FileEntry* lpEntry, bool alt) {
  const EntryRect r = enclosing(lpEntry);
  const int left = r.left - kOutlineMargin, top = r.top - kOutlineMargin;
  const int right = r.right + kOutlineMargin, bottom = r.bottom + kOutlineMargin;
  drag.outline.hwnd = hwnd;
  drag.outline.index = index;
  drag.outline.points[0] = POINT{left, top};
  drag.outline.points[1] = POINT{right, top};
  drag.outline.points[2] = POINT{right, bottom};
  drag.outline.points[3] = POINT{left, bottom};
  drag.outline.points[4] = POINT{left, top};
  lpEntry->dropTarget = 1;
  // Whether this drop moves is settled now: Alt pressed later changes the cursor, not this.
  lpEntry->dropMove = alt ? 1 : 0;
  drawOutline(drag.outline, dropHighlightPen);
}

// The pointer over a directory window: the folder or program entry under it carries the
// outline; a window's own files and empty space take no drop from the window itself. FALSE when
// the window has no entries, so the cursor stays as it was.
bool overDirectoryWindow(Drag& drag, HWND hwnd, POINT screen, bool alt) {
  POINT pt = screen;
  ScreenToClient(hwnd, &pt);
  ListView list(hwnd);
  if (list.empty()) return false;
  const bool ownWindow = hwnd == drag.source;
  bool outlined = false;
  for (int i = 0; i < list.count && !outlined; ++i) {
    FileEntry* lpEntry = list.at(i);
    if (!drawn(lpEntry->iconRect) && !drawn(lpEntry->labelRect)) continue;
    if (!inside(enclosing(lpEntry), pt)) continue;
    if (lpEntry->kind != kKindFolder && lpEntry->kind != kKindProgram) {
      if (ownWindow) drag.mode = kNoDrop;
      continue;
    }
    if (drag.outline.hwnd == hwnd && drag.outline.index == i) {
      outlined = true;
      break;
    }
    removeOutline(drag.outline);
    if (ownWindow && i == drag.startIndex) {
      drag.mode = kNoDrop;
      continue;
    }
    placeOutline(drag, hwnd, i, lpEntry, alt);
    outlined = true;
  }
  if (!outlined) {
    removeOutline(drag.outline);
    if (ownWindow) drag.mode = kNoDrop;
  }
  return true;
}

HCURSOR cursorOf(const Drag& drag) {
  const bool several = drag.markedCount > 1;
  switch (drag.mode) {
    case kDropCopy: return dragCursors[several ? kDropMultiple : kDropSingle];
    case kDropMove: return dragCursors[several ? kMoveMultiple : kMoveSingle];
    default: return dragCursors[kDropNotAllowed];
  }
}

// The entry under the start point (the last one whose picture or label holds it), and how many
// entries are marked. FALSE when the source has no entries.
bool readSource(Drag& drag, POINT start) {
  ListView list(drag.source);
  if (list.empty()) return false;
  for (int i = 0; i < list.count; ++i) {
    const FileEntry* lpEntry = list.at(i);
    if ((drawn(lpEntry->iconRect) && inside(lpEntry->iconRect, start)) ||
        (drawn(lpEntry->labelRect) && inside(lpEntry->labelRect, start)))
      drag.startIndex = i;
    if (lpEntry->selected != 0) ++drag.markedCount;
  }
  return true;
}

// The marked files of the source, appended to the drop block one path after another; a drop on
// another program is remembered in FlashBack, one launched item per file. FALSE when the block
// cannot grow (it has then been freed).
bool appendMarkedFiles(HWND hwndSource, HGLOBAL& hDrop, bool foreignTarget) {
  ListView list(hwndSource);
  for (int i = 0; !list.empty() && i < list.count; ++i) {
    const FileEntry* lpEntry = list.at(i);
    if ((lpEntry->attributes & _A_SUBDIR) != 0 || lpEntry->selected != 1) continue;
    const DWORD end = GlobalSize(hDrop) - 1;  // the zero that ends the list
    const DWORD length = static_cast<DWORD>(lstrlen(lpEntry->path)) + 1;
    HGLOBAL hGrown = GlobalReAlloc(hDrop, end + 1 + length, GMEM_MOVEABLE | GMEM_ZEROINIT);
    auto* lpBytes = hGrown != HGLOBAL{} ? static_cast<char*>(GlobalLock(hGrown)) : nullptr;
    if (lpBytes == nullptr) {
      GlobalFree(hGrown != HGLOBAL{} ? hGrown : hDrop);
      hDrop = HGLOBAL{};
      return false;
    }
    hDrop = hGrown;
    lstrcpy(lpBytes + end, lpEntry->path);
    lpBytes[end + length] = '\0';
    GlobalUnlock(hDrop);
    if (foreignTarget) recordFlashBackNow(lpEntry->path, kFlashBackLaunch);
  }
  return true;
}

// The drop block for the target at the release point, posted with the source in the low word.
void postDrop(HWND hwndSource, HWND hwndTarget, POINT screen) {
  const bool foreignTarget =
      static_cast<HINSTANCE>(GetWindowWord(hwndTarget, GWW_HINSTANCE)) != hInstance;
  const bool nonClient =
      SendMessage(hwndTarget, WM_NCHITTEST, 0,
                  MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))) != HTCLIENT;
  POINT client = screen;
  ScreenToClient(hwndTarget, &client);
  HGLOBAL hDrop = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, kEmptyDropSize);
  auto* lpHeader = hDrop != HGLOBAL{} ? static_cast<WORD*>(GlobalLock(hDrop)) : nullptr;
  if (lpHeader == nullptr) {
    if (hDrop != HGLOBAL{}) GlobalFree(hDrop);
    MessageBox(hwndSource, kNoMemoryText, kProgramName, MB_OK);
    return;
  }
  lpHeader[0] = kDropListOffset;
  lpHeader[1] = static_cast<WORD>(client.x);
  lpHeader[2] = static_cast<WORD>(client.y);
  lpHeader[3] = nonClient ? 1 : 0;
  GlobalUnlock(hDrop);
  if (!appendMarkedFiles(hwndSource, hDrop, foreignTarget)) {
    MessageBox(hwndSource, kNoMemoryText, kProgramName, MB_OK);
    return;
  }
  PostMessage(hwndTarget, WM_DROPFILES, static_cast<WPARAM>(hDrop),
              MAKELPARAM(static_cast<WORD>(hwndSource), 0));
}

}  // namespace

void dragFiles(HWND hwndSource, POINT start) {
  Drag drag{hwndSource, -1, 0, kNoDrop, Outline{}};
  if (!readSource(drag, start)) return;
  SetCapture(hwndSource);
  HWND hwndUnder{};
  POINT pos{};
  // No message is read until the button is up: only the mouse and the keys are looked at.
  while (GetAsyncKeyState(VK_LBUTTON) < 0) {
    GetCursorPos(&pos);
    hwndUnder = WindowFromPoint(pos);
    if (hwndUnder == HWND{} || (GetWindowLong(hwndUnder, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0) {
      removeOutline(drag.outline);
      drag.mode = kNoDrop;
      SetCursor(dragCursors[kDropNotAllowed]);
      continue;
    }
    const bool alt = GetAsyncKeyState(VK_MENU) < 0;
    drag.mode = alt ? kDropMove : kDropCopy;
    if (isDirectoryWindow(hwndUnder)) {
      if (!overDirectoryWindow(drag, hwndUnder, pos, alt)) continue;
    } else {
      removeOutline(drag.outline);
    }
    SetCursor(cursorOf(drag));
  }
  // The outline goes from the screen; its entry keeps its marks for the receiver of the drop.
  if (drag.outline.hwnd != HWND{}) {
    drawOutline(drag.outline, dropErasePen);
    if (drag.mode == kNoDrop) clearDropMarks(drag.outline.hwnd, drag.outline.index);
  }
  ReleaseCapture();
  if (drag.mode == kNoDrop || hwndUnder == HWND{}) return;
  // The files go to the window and the point of the last pass, where the button came up.
  postDrop(hwndSource, hwndUnder, pos);
}

BOOL takeDropTarget(HWND hwnd, DropTargetEntry* lpTarget) {
  ListView list(hwnd);
  for (int i = 0; !list.empty() && i < list.count; ++i) {
    FileEntry* lpEntry = list.at(i);
    if (lpEntry->dropTarget == 0) continue;
    lpTarget->kind = lpEntry->kind;
    lpTarget->move = lpEntry->dropMove != 0;
    lstrcpyn(lpTarget->path, lpEntry->path, sizeof lpTarget->path);
    for (int j = i; j < list.count; ++j) {
      list.at(j)->dropTarget = 0;
      list.at(j)->dropMove = 0;
    }
    return TRUE;
  }
  return FALSE;
}
