// Window placement memory: the record's text, saving, restoring, and keeping a restored window
// within reach.
#include "options/placement.h"

#include "core/program.h"
#include "core/settings_files.h"
#include "core/state_block.h"
#include "options/settings.h"

namespace {

constexpr int kRecordSize = 256;
constexpr int kFullRecord = 12;     // ten placement numbers, topRow and firstVisible
constexpr int kShortRecord = 10;    // the ten placement numbers only
constexpr UINT kRecordLength = 22;  // the placement record's size as it is stored in Windows
// How much of a window's width must stay on the screen for its caption to be grabbed.
constexpr int kReachableWidth = 64;
// Windows restored from a record at one time; more than the program ever has open.
constexpr int kMaxAppliedRecords = 64;

// A record as it was read, and the placement the window had right after it was applied (moved
// within reach of a smaller screen, perhaps). While the window still has that placement the
// user has not moved or sized it, and its close writes the record as it was read: a layout
// made on a larger desktop survives a run on a smaller one.
struct AppliedRecord {
  HWND hwnd;
  WINDOWPLACEMENT stored;
  WINDOWPLACEMENT applied;
};
AppliedRecord appliedRecords[kMaxAppliedRecords];
int appliedCount = 0;

AppliedRecord* findAppliedRecord(HWND hwnd) {
  for (int i = 0; i < appliedCount; ++i) {
    if (appliedRecords[i].hwnd == hwnd) return &appliedRecords[i];
  }
  return nullptr;
}

void forgetAppliedRecord(HWND hwnd) {
  AppliedRecord* record = findAppliedRecord(hwnd);
  if (record == nullptr) return;
  *record = appliedRecords[--appliedCount];
}

void rememberAppliedRecord(HWND hwnd, const WINDOWPLACEMENT& stored) {
  forgetAppliedRecord(hwnd);
  if (appliedCount == kMaxAppliedRecords) forgetAppliedRecord(appliedRecords[0].hwnd);
  AppliedRecord& record = appliedRecords[appliedCount];
  if (!GetWindowPlacement(hwnd, &record.applied)) return;
  record.hwnd = hwnd;
  record.stored = stored;
  ++appliedCount;
}

BOOL samePoint(POINT a, POINT b) {
  return a.x == b.x && a.y == b.y;
}

BOOL samePlacement(const WINDOWPLACEMENT& a, const WINDOWPLACEMENT& b) {
  return a.showCmd == b.showCmd && EqualRect(&a.rcNormalPosition, &b.rcNormalPosition) &&
         samePoint(a.ptMinPosition, b.ptMinPosition) && samePoint(a.ptMaxPosition, b.ptMaxPosition);
}

// The record's identity (key) and file; FALSE when the window has no identity or no file.
BOOL placementKeyAndFile(HWND hwnd, LPSTR lpKey, int cbKey, LPSTR lpFile, int cbFile) {
  if (windowIdentity(hwnd, lpKey, cbKey) == 0) return FALSE;
  return windowSettingsPath(hwnd, lpFile, cbFile) != 0;
}

// Safety change: a record that is damaged, hand-edited or written on a larger screen must not
// leave the window where nobody can reach it. The normal rectangle is moved (never resized,
// unless it is empty or inverted) so that its caption lies on the screen over at least
// kReachableWidth pixels; an icon position is moved onto the screen; a maximised position off
// the screen is dropped for the system's own; a show command that would hide the window or that
// means nothing shows it normally.
void keepPlacementReachable(WINDOWPLACEMENT* lpPlacement) {
  int screenWide = GetSystemMetrics(SM_CXSCREEN);
  int screenHigh = GetSystemMetrics(SM_CYSCREEN);
  int frame = GetSystemMetrics(SM_CYFRAME);
  int caption = GetSystemMetrics(SM_CYCAPTION);
  int topMost = -frame;  // the frame may leave the screen, the caption may not
  int topLeast = screenHigh - frame - caption;

  RECT& normal = lpPlacement->rcNormalPosition;
  if (normal.right <= normal.left) normal.right = normal.left + GetSystemMetrics(SM_CXMIN);
  if (normal.bottom <= normal.top) normal.bottom = normal.top + GetSystemMetrics(SM_CYMIN);
  int width = normal.right - normal.left;
  int reach = width < kReachableWidth ? width : kReachableWidth;
  int dx = 0, dy = 0;
  if (normal.right < reach) dx = reach - normal.right;
  if (normal.left > screenWide - reach) dx = screenWide - reach - normal.left;
  if (normal.top < topMost) dy = topMost - normal.top;
  if (normal.top > topLeast) dy = topLeast - normal.top;
  OffsetRect(&normal, dx, dy);

  POINT& icon = lpPlacement->ptMinPosition;
  if (!(icon.x == -1 && icon.y == -1)) {
    int iconWide = GetSystemMetrics(SM_CXICON), iconHigh = GetSystemMetrics(SM_CYICON);
    if (icon.x > screenWide - iconWide) icon.x = screenWide - iconWide;
    if (icon.y > screenHigh - iconHigh) icon.y = screenHigh - iconHigh;
    if (icon.x < 0) icon.x = 0;
    if (icon.y < 0) icon.y = 0;
  }

  POINT& maximised = lpPlacement->ptMaxPosition;
  if (!(maximised.x == -1 && maximised.y == -1)) {
    // A maximised window is as wide as the screen.
    BOOL onScreen = maximised.x > reach - screenWide && maximised.x < screenWide - reach &&
                    maximised.y >= topMost && maximised.y <= topLeast;
    if (!onScreen) maximised = POINT{-1, -1};
  }

  if (lpPlacement->showCmd == SW_HIDE || lpPlacement->showCmd > SW_RESTORE) {
    lpPlacement->showCmd = SW_SHOWNORMAL;
  }
}

}  // namespace

int readPlacementNumber(LPCSTR* lplpText) {
  LPCSTR p = *lplpText;
  while (*p == ' ') ++p;
  BOOL negative = FALSE;
  WORD value = 0;
  for (;;) {
    char c = *p;
    if (c == '\0') break;  // the end of the text ends the number and stays
    ++p;
    if (c == '-') {
      negative = !negative;
    } else if (c >= '0' && c <= '9') {
      value = static_cast<WORD>(value * 10 + (c - '0'));
    } else {
      break;
    }
  }
  *lplpText = p;
  return static_cast<int16_t>(negative ? static_cast<WORD>(0 - value) : value);
}

// A record's numbers are 16-bit: a value beyond them (a window dragged far off a large
// desktop) is stored at the nearest end, so that what is read back is what was written, never
// a wrapped number at the other side of the screen.
namespace {
int within16Bits(LONG value) {
  if (value > 32767) return 32767;
  if (value < -32768) return -32768;
  return static_cast<int>(value);
}
}  // namespace

void saveWindowPlacement(HWND hwnd) {
  WINDOWPLACEMENT placement;
  if (!GetWindowPlacement(hwnd, &placement)) return;
  AppliedRecord* applied = findAppliedRecord(hwnd);
  if (applied != nullptr && samePlacement(placement, applied->applied)) {
    placement = applied->stored;
  }
  forgetAppliedRecord(hwnd);
  char key[kRecordSize], file[kRecordSize], record[kRecordSize];
  wsprintf(
      record, "%d %d %d %d %d %d %d %d %d %d %d %d %d", kFullRecord,
      within16Bits(static_cast<LONG>(placement.flags)),
      within16Bits(static_cast<LONG>(placement.showCmd)), within16Bits(placement.ptMinPosition.x),
      within16Bits(placement.ptMinPosition.y), within16Bits(placement.ptMaxPosition.x),
      within16Bits(placement.ptMaxPosition.y), within16Bits(placement.rcNormalPosition.left),
      within16Bits(placement.rcNormalPosition.top), within16Bits(placement.rcNormalPosition.right),
      within16Bits(placement.rcNormalPosition.bottom), GetStateNumber(hwnd, topRow),
      GetStateNumber(hwnd, firstVisible));
  if (!placementKeyAndFile(hwnd, key, sizeof key, file, sizeof file)) return;
  // A settings file that cannot be written (read-only medium) loses the placement silently.
  WritePrivateProfileString("WindowInfo", key, record, file);
  Yield();
}

void restoreWindowPlacement(HWND hwnd) {
  char key[kRecordSize], file[kRecordSize], record[kRecordSize] = "";
  BOOL found = placementKeyAndFile(hwnd, key, sizeof key, file, sizeof file);
  Yield();
  if (found) GetPrivateProfileString("WindowInfo", key, "", record, sizeof record, file);
  Yield();
  if (record[0] == '\0') {
    ShowWindow(hwnd, SW_SHOW);
    return;
  }
  LPCSTR p = record;
  int kind = readPlacementNumber(&p);
  if (kind != kShortRecord && kind != kFullRecord) return;
  WINDOWPLACEMENT placement;
  placement.length = kRecordLength;
  placement.flags = static_cast<UINT>(readPlacementNumber(&p));
  placement.showCmd = static_cast<UINT>(readPlacementNumber(&p));
  placement.ptMinPosition.x = readPlacementNumber(&p);
  placement.ptMinPosition.y = readPlacementNumber(&p);
  placement.ptMaxPosition.x = readPlacementNumber(&p);
  placement.ptMaxPosition.y = readPlacementNumber(&p);
  placement.rcNormalPosition.left = readPlacementNumber(&p);
  placement.rcNormalPosition.top = readPlacementNumber(&p);
  placement.rcNormalPosition.right = readPlacementNumber(&p);
  placement.rcNormalPosition.bottom = readPlacementNumber(&p);
  if (kind == kFullRecord) {
    // The scroll position goes in first, so the resize of the placement lays out from it.
    SetStateField(hwnd, topRow, static_cast<WORD>(readPlacementNumber(&p)));
    SetStateField(hwnd, firstVisible, static_cast<WORD>(readPlacementNumber(&p)));
  }
  WINDOWPLACEMENT stored = placement;
  keepPlacementReachable(&placement);
  SetWindowPlacement(hwnd, &placement);
  rememberAppliedRecord(hwnd, stored);
}
