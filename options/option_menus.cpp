// The Options and FlashBack popups of the system menu: building them, their check marks, and
// the Font and FlashBack menus filled at each opening.
#include "options/option_menus.h"

#include <cstring>

#include "core/program.h"
#include "core/state_block.h"
#include "flashback/flashback.h"
#include "options/fonts.h"
#include "options/settings.h"

namespace {

// One row of a fixed menu table. Because an id of 0 marks a separator, no real command may have
// the id 0; the text of such a row is not used.
struct MenuLine {
  UINT id;  // 0 for a separator
  LPCSTR text;
};

// The rows set the order on screen only. The marking code finds items by id, so rows may move
// freely, but the icon kinds and the sort orders need consecutive ids, since their marks are
// computed by adding to the first one.
const MenuLine kViewMenu[] = {
    {kSysIconDisplay, "Icon Display"},
    {kSysListDisplay, "List Display"},
    {kSysFullDisplay, "Full Display"},
    {0, nullptr},
    {kSysFullNames, "Full Names"},
    {kSysDescriptions, "Descriptions (EXE)"},
    {0, nullptr},
    {kSysInternalSmall, "Internal small"},
    {kSysActualIcons, "Actual Icons"},
    {kSysSmallIcons, "Small"},
    {kSysLargeIcons, "Large"},
    {0, nullptr},
    {kSysShowDll, "Inc. DLL's"},
    {kSysShowUnassoc, "Inc. Un-Assoc"},
    {0, nullptr},
    {kSysSortByName, "Sort By Name"},
    {kSysSortByExtension, "Sort By .Ext"},
    {kSysSortByDate, "Sort By Date"},
    {kSysSortBySize, "Sort By Size"},
    {kSysNotSorted, "Not Sorted"},
};

const MenuLine kMainStyleLines[] = {
    {kSysWysiwygFonts, "WYSIWYG Font list"},
    {kSysWysiwygFlashBack, "WYSIWYG Flashback list"},
    {0, nullptr},
};

const MenuLine kStyleMenu[] = {
    {kSysItalic, "Italic"},
    {kSysUnderline, "Underline"},
    {kSysStrikeOut, "Strike Out"},
    {0, nullptr},
};  // then the weights, kWeightItems

// Taking the table by reference lets the compiler deduce its length, so a table needs neither a
// count nor an end row.
template <size_t N>
void appendLines(HMENU hMenu, const MenuLine (&lines)[N]) {
  for (const MenuLine& line : lines) {
    if (line.id == 0) {
      AppendMenu(hMenu, MF_SEPARATOR, 0U, static_cast<LPCSTR>(nullptr));
    } else {
      AppendMenu(hMenu, MF_STRING, line.id, line.text);
    }
  }
}

HMENU stateMenu(HWND hwnd, StateField field) {
  return static_cast<HMENU>(GetStateField(hwnd, field));
}

UINT checkIf(bool on) {
  return on ? MF_CHECKED : MF_UNCHECKED;
}

// The null test keeps a zero handle field from matching a zero wParam, and IsMenu rejects a handle
// whose menu is already gone.
bool isPopup(HMENU hPopup, HMENU hMenu) {
  return hMenu != HMENU{} && hPopup == hMenu && IsMenu(hMenu);
}

// ---- View, Size, Style ----------------------------------------------------------------------

void checkViewMenu(HWND hwnd, HMENU hMenu) {
  // 1 is the icon view and 2 the full view; any other value, 0 included, is marked as the list.
  // The mark is only set here, so it relies on onOptionMenuClosed having removed the one from the
  // previous opening.
  int view = GetStateNumber(hwnd, viewType);
  if (view == 1) {
    CheckMenuItem(hMenu, kSysIconDisplay, MF_CHECKED);
  } else if (view == 2) {
    CheckMenuItem(hMenu, kSysFullDisplay, MF_CHECKED);
  } else {
    CheckMenuItem(hMenu, kSysListDisplay, MF_CHECKED);
  }
  // Kinds 0 to 3 map onto four consecutive ids from kSysInternalSmall. A stored value outside that
  // range leaves all four unmarked.
  int icons = GetStateNumber(hwnd, iconKind);
  for (int kind = 0; kind < 4; ++kind)
    CheckMenuItem(hMenu, kSysInternalSmall + kind, checkIf(icons == kind));
  if (GetStateNumber(hwnd, showDll) != 0) CheckMenuItem(hMenu, kSysShowDll, MF_CHECKED);
  if (GetStateNumber(hwnd, showUnassoc) != 0) CheckMenuItem(hMenu, kSysShowUnassoc, MF_CHECKED);
  int sort = GetStateNumber(hwnd, sortBy);
  // Sort orders count from 1, so 1 marks kSysSortByName itself and 3 marks the id two above it. A
  // value outside 1 to 5 marks nothing rather than reaching a neighbouring id.
  if (sort >= 1 && sort <= 5) CheckMenuItem(hMenu, kSysSortByName + sort - 1, MF_CHECKED);
  bool longNames = GetStateNumber(hwnd, showLong) != 0;
  if (longNames) CheckMenuItem(hMenu, kSysFullNames, MF_CHECKED);
  // Descriptions replace the DOS names, which full names replace already.
  EnableMenuItem(hMenu, kSysDescriptions, longNames ? MF_GRAYED : MF_ENABLED);
  // The mark is set even while the item is grayed, so the user still sees the setting that applies
  // again once full names are turned off.
  if (GetStateNumber(hwnd, showLongExe) != 0) CheckMenuItem(hMenu, kSysDescriptions, MF_CHECKED);
}

void checkStyleMenu(HWND hwnd, HMENU hMenu) {
  if (hwnd == hwndMain) {
    if (wysiwygFonts) CheckMenuItem(hMenu, kSysWysiwygFonts, MF_CHECKED);
    if (wysiwygFlashBack) CheckMenuItem(hMenu, kSysWysiwygFlashBack, MF_CHECKED);
  }
  if (GetStateNumber(hwnd, fontItalic) != 0) CheckMenuItem(hMenu, kSysItalic, MF_CHECKED);
  if (GetStateNumber(hwnd, fontUnderline) != 0) CheckMenuItem(hMenu, kSysUnderline, MF_CHECKED);
  if (GetStateNumber(hwnd, fontStrikeout) != 0) CheckMenuItem(hMenu, kSysStrikeOut, MF_CHECKED);
  // A weight without an item, such as 300, leaves the whole group unmarked.
  int weight = GetStateNumber(hwnd, fontWeight);
  for (const WeightItem& item : kWeightItems) {
    if (item.weight == weight) CheckMenuItem(hMenu, item.id, MF_CHECKED);
  }
}

// ---- Font ----------------------------------------------------------------------------------

void deleteFaceItems(HMENU hMenu) {
  // The faces were appended with consecutive ids from kSysFirstFace, so the first id that is not
  // found means there is nothing left to delete, and an already empty menu costs one failed call.
  for (int i = 0; i < faceCount; ++i) {
    if (!DeleteMenu(hMenu, kSysFirstFace + i, MF_BYCOMMAND)) break;
  }
}

void fillFontMenu(HWND hwnd, HMENU hMenu) {
  // Clearing first keeps the faces from appearing twice if the menu opens again without a close in
  // between.
  deleteFaceItems(hMenu);
  int rows = menuRowsPerColumn();
  // Without a face list, or when the lock fails, the menu simply stays empty.
  auto* lpFaces = hFaces != HGLOBAL{} ? static_cast<FaceEntry*>(GlobalLock(hFaces)) : nullptr;
  if (lpFaces != nullptr) {
    for (int i = 0; i < faceCount; ++i) {
      // Items 0, rows, 2 * rows and so on start a new column; with 27 rows these are 0, 27 and 54.
      // The division relies on menuRowsPerColumn returning at least 1.
      UINT flags = i % rows == 0 ? MF_MENUBREAK : 0;
      UINT id = kSysFirstFace + i;
      if (lpFaces[i].hbitfont != HBITMAP{}) {
        // The menu borrows the bitmap: deleting the item later does not delete it, so the face
        // list remains its owner.
        AppendMenu(hMenu, flags | MF_BITMAP, id, lpFaces[i].hbitfont);
      } else {
        char name[LF_FACESIZE + 1];
        lstrcpyn(name, lpFaces[i].enumLogFont.elfLogFont.lfFaceName, LF_FACESIZE);
        AppendMenu(hMenu, flags | MF_STRING, id, name);
      }
    }
    GlobalUnlock(hFaces);
  }
  // The mark has to come after the filling, because the items are new at each opening and start
  // unchecked.
  CheckMenuItem(hMenu, GetStateField(hwnd, fontFaceId), MF_CHECKED);
}

// ---- FlashBack -----------------------------------------------------------------------------

void emptyFlashBackMenu(HMENU hMenu) {
  // Walking from the last item to the first keeps the remaining positions valid, since a removal
  // shifts the items behind it.
  for (int i = GetMenuItemCount(hMenu) - 1; i >= 0; --i) {
    HMENU hSubMenu = GetSubMenu(hMenu, i);
    if (hSubMenu != HMENU{}) {
      for (int j = GetMenuItemCount(hSubMenu) - 1; j >= 0; --j)
        DeleteMenu(hSubMenu, static_cast<UINT>(j), MF_BYPOSITION);
      // RemoveMenu only detaches the popup, which leaves its handle good for the DestroyMenu
      // below. DeleteMenu would destroy the popup itself, and the second call would then get a
      // dead handle.
      RemoveMenu(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
      DestroyMenu(hSubMenu);
    } else {
      RemoveMenu(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
    }
  }
}

// A menu break when the menu already holds a full column.
UINT breakAfterColumn(HMENU hMenu, int rows) {
  // The test is for equality, so a menu breaks once: with 27 rows the 28th item starts the second
  // column, and a 55th would just lengthen it.
  return GetMenuItemCount(hMenu) == rows ? MF_MENUBREAK : 0;
}

// Both comparisons are exact as to case, and the leading blank of the group key counts.
bool isWindowsProgram(const FlashBackEntry& entry) {
  return std::strcmp(entry.extension, ".exe") == 0 &&
         std::strcmp(entry.groupKey, " DOS Programs") != 0;
}

// A path or a label as an item's text: a DOS name may hold "&", which a menu would take for the
// mark of the next letter and hide, so each is doubled to be shown as it is.
constexpr int kShownTextSize = 1200;
void shownText(LPCSTR text, LPSTR shown) {
  int length = 0;
  // A pass writes at most two characters and starts at length 1197 at the latest, so the
  // terminator lands at index 1199, the last of the buffer. "R&D" becomes "R&&D"; a longer text is
  // cut without notice.
  for (LPCSTR p = text; *p != '\0' && length < kShownTextSize - 2; ++p) {
    if (*p == '&') shown[length++] = '&';
    shown[length++] = *p;
  }
  shown[length] = '\0';
}

// The text is a fallback for an entry without a bitmap. Callers pass it raw, since the doubling of
// "&" happens here; doing it before the call as well would show two.
void appendPicture(HMENU hMenu, UINT flags, UINT id, HBITMAP hBitmap, LPCSTR text) {
  if (hBitmap != HBITMAP{}) {
    AppendMenu(hMenu, flags | MF_BITMAP, id, hBitmap);
  } else {
    char shown[kShownTextSize];
    shownText(text, shown);
    AppendMenu(hMenu, flags | MF_STRING, id, shown);
  }
}

void appendGroups(HMENU hMenu, int rows) {
  // Sorting by group puts equal keys side by side, which the loop needs: it opens a new popup
  // whenever the key differs from the one before, so unsorted entries would split a group over
  // several popups.
  sortFlashBackByGroup();
  auto* entries = static_cast<FlashBackEntry*>(GlobalLock(runfiles));
  if (entries == nullptr) return;
  char previousKey[256] = ".....";
  HMENU hGroup{};
  for (int i = 0; i < runfileCount; ++i) {
    FlashBackEntry& entry = entries[i];
    // The null test makes the first entry open a popup whatever its key is.
    if (hGroup == HMENU{} || std::strcmp(entry.groupKey, previousKey) != 0) {
      lstrcpyn(previousKey, entry.groupKey, sizeof previousKey);
      hGroup = CreatePopupMenu();
      UINT flags = MF_POPUP | breakAfterColumn(hMenu, rows);
      // The first entry of a group decides the heading for the whole popup.
      if (isWindowsProgram(entry)) {
        AppendMenu(hMenu, flags, hGroup, "Programs");
      } else if (entry.hprogbitmap != HBITMAP{}) {
        AppendMenu(hMenu, flags | MF_BITMAP, hGroup, entry.hprogbitmap);
      } else {
        char shown[kShownTextSize];
        shownText(entry.label, shown);
        AppendMenu(hMenu, flags, hGroup, shown);
      }
    }
    // The id carries the entry's index in the group order, not in the time order that appendByTime
    // asks for afterwards.
    UINT id = kSysFirstGroupItem + i;
    UINT flags = breakAfterColumn(hGroup, rows);
    if (isWindowsProgram(entry)) {
      appendPicture(hGroup, flags, id, entry.hprogbitmap, entry.label);
    } else {
      appendPicture(hGroup, flags, id, entry.hbitmap, entry.path);
    }
    // This handle is good only until emptyFlashBackMenu destroys the popup.
    entry.hGroupMenu = hGroup;
  }
  GlobalUnlock(runfiles);
}

void appendByTime(HMENU hMenu, int rows) {
  sortFlashBackByTime();
  HMENU hByTime = CreatePopupMenu();
  // The popup is attached before the lock is tried, so "By Time" appears, though empty, even when
  // there is no list to show.
  AppendMenu(hMenu, MF_POPUP | breakAfterColumn(hMenu, rows), hByTime, "By Time");
  auto* entries = static_cast<FlashBackEntry*>(GlobalLock(runfiles));
  if (entries == nullptr) return;
  // Two columns are the limit: with 27 rows, 75 entries show the first 54, while 20 entries show
  // all 20.
  int shown = runfileCount > 2 * rows ? 2 * rows : runfileCount;
  for (int i = 0; i < shown; ++i) {
    const FlashBackEntry& entry = entries[i];
    LPCSTR kindWord = entry.kind == kFlashBackPlace ? "Dir" : "";
    UINT id = kSysFirstTimeItem + i;
    UINT flags = breakAfterColumn(hByTime, rows);
    char text[600];
    if (i == rows && std::strcmp(entry.extension, ".exe") == 0) {
      wsprintf(text, "%s %s", kindWord, entry.label);
      appendPicture(hByTime, flags, id, entry.hprogbitmap, text);
    } else {
      wsprintf(text, "%s %s", kindWord, entry.path);
      appendPicture(hByTime, flags, id, entry.hbitmap, text);
    }
  }
  GlobalUnlock(runfiles);
}

void fillFlashBackMenu(HMENU hMenu) {
  emptyFlashBackMenu(hMenu);
  // The row count is measured once per opening, so the groups and the time list break their
  // columns alike.
  int rows = menuRowsPerColumn();
  if (runfiles != HGLOBAL{}) appendGroups(hMenu, rows);
  appendByTime(hMenu, rows);
}

// ---- Release -------------------------------------------------------------------------------

// Each release is checked, and a failure is reported with the handle and the call's result, so
// that a leak shows itself instead of passing unnoticed.
void destroyMenuField(HWND hwnd, StateField field, LPCSTR format, LPCSTR caption) {
  // A zero field means nothing to release, so a second call for the same window does nothing.
  HMENU hMenu = static_cast<HMENU>(GetStateField(hwnd, field));
  if (hMenu == HMENU{}) return;
  BOOL result = DestroyMenu(hMenu);
  if (!result) {
    char text[64];
    // The format expects long arguments. Going through WORD keeps a high handle positive, so
    // 0x8000 reads 32768.
    wsprintf(text, format, static_cast<long>(static_cast<WORD>(hMenu)), static_cast<long>(result));
    MessageBox(HWND{}, text, caption, MB_OK);
  }
  // The field is cleared even after a failure, so the same handle is not tried again.
  SetStateField(hwnd, field, 0);
}

}  // namespace

HMENU buildOptionMenus(HWND hwnd) {
  HMENU hOptions = CreatePopupMenu();
  HMENU hView = CreatePopupMenu();
  HMENU hSize = CreatePopupMenu();
  HMENU hStyle = CreatePopupMenu();
  HMENU hFace = CreatePopupMenu();
  appendLines(hView, kViewMenu);
  // The sizes run from 6 to 38 in steps of 2, 17 items in all. The id is the size plus
  // kSysSizeOffset, and both menu handlers compute it the same way to find the mark.
  for (int points = 6; points <= 38; points += 2) {
    char text[8];
    wsprintf(text, "%d", points);
    AppendMenu(hSize, MF_STRING, static_cast<UINT>(points) + kSysSizeOffset, text);
  }
  // hwndMain must already be set when the main window builds its menus, or the WYSIWYG items are
  // left out. Their table ends in a separator, which divides them from the common styles.
  if (hwnd == hwndMain) appendLines(hStyle, kMainStyleLines);
  appendLines(hStyle, kStyleMenu);
  for (const WeightItem& item : kWeightItems) AppendMenu(hStyle, MF_STRING, item.id, item.text);
  AppendMenu(hOptions, MF_POPUP, hView, "View");
  AppendMenu(hOptions, MF_POPUP, hSize, "Size");
  AppendMenu(hOptions, MF_POPUP, hStyle, "Style");
  AppendMenu(hOptions, MF_POPUP, hFace, "Font");
  // The stored handles are how onOptionMenuPopup recognises which popup is opening and how
  // destroyOptionMenus finds what to release.
  SetStateField(hwnd, homenu, static_cast<WORD>(hOptions));
  SetStateField(hwnd, hvmenu, static_cast<WORD>(hView));
  SetStateField(hwnd, hfsmenu, static_cast<WORD>(hSize));
  SetStateField(hwnd, hfstmenu, static_cast<WORD>(hStyle));
  SetStateField(hwnd, hfmenu, static_cast<WORD>(hFace));
  return hOptions;
}

void buildSystemMenu(HWND hwnd, BOOL isMain) {
  // FALSE yields this window's own copy of the system menu, which may be extended without touching
  // other windows; TRUE would reset it.
  HMENU hSystemMenu = GetSystemMenu(hwnd, FALSE);
  HMENU hOptions = buildOptionMenus(hwnd);
  loadWindowOptions(hwnd);
  // The main window makes its FlashBack popup before its font, a directory window after.
  HMENU hFlashBack = isMain ? createFlashBackMenu(hwnd) : HMENU{};
  SetStateField(hwnd, hFont, static_cast<WORD>(createWindowFont(HFONT{}, hwnd)));
  if (!isMain) hFlashBack = createFlashBackMenu(hwnd);
  AppendMenu(hSystemMenu, MF_SEPARATOR, 0U, static_cast<LPCSTR>(nullptr));
  AppendMenu(hSystemMenu, MF_STRING, kSysRun, "Ru&n...");
  AppendMenu(hSystemMenu, MF_POPUP, hOptions, isMain ? "&Options (default)" : "&Options");
  AppendMenu(hSystemMenu, MF_POPUP, hFlashBack, "&FlashBack");
  if (!isMain) return;
  AppendMenu(hSystemMenu, MF_STRING, kSysAbout, "About...");
  AppendMenu(hSystemMenu, MF_STRING, kSysHelp, "Help...");
  AppendMenu(hSystemMenu, MF_STRING, kSysExitWindows, "Exit Windows");
  AppendMenu(hSystemMenu, MF_STRING, kSysRestartWindows, "Restart Windows");
}

HMENU createFlashBackMenu(HWND hwnd) {
  HMENU hMenu = CreatePopupMenu();
  SetStateField(hwnd, hbkmenu, static_cast<WORD>(hMenu));
  return hMenu;
}

int menuRowsPerColumn() {
  int textHeight = 0;
  // An information context is enough here, as text is measured and nothing is drawn.
  HDC hdc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  if (hdc != HDC{}) {
    HFONT hOld = SelectObject(hdc, GetStockFont(SYSTEM_FONT));
    textHeight = HIWORD(static_cast<DWORD>(GetTextExtent(hdc, "A", 1)));
    // The old font goes back in before the context is deleted.
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
  }
  // The height is still 0 when no context could be made; returning 1 avoids dividing by zero here
  // and in fillFontMenu.
  if (textHeight <= 0) return 1;
  int rows = screenHeight / textHeight;
  // For a screen of 480 and a text height of 16 this gives 30 rows, less 3, so 27.
  rows -= rows / 8;
  return rows < 1 ? 1 : rows;
}

BOOL onOptionMenuPopup(HWND hwnd, UINT message, WPARAM wParam, WORD lParamLow, WORD lParamHigh) {
  HMENU hPopup = static_cast<HMENU>(wParam);
  if (isPopup(hPopup, stateMenu(hwnd, hvmenu))) {
    checkViewMenu(hwnd, hPopup);
  } else if (isPopup(hPopup, stateMenu(hwnd, hfmenu))) {
    fillFontMenu(hwnd, hPopup);
  } else if (isPopup(hPopup, stateMenu(hwnd, hfsmenu))) {
    // A size that has no item, such as 7, matches no id and leaves the menu unmarked.
    CheckMenuItem(hPopup, GetStateField(hwnd, fontSize) + kSysSizeOffset, MF_CHECKED);
  } else if (isPopup(hPopup, stateMenu(hwnd, hfstmenu))) {
    checkStyleMenu(hwnd, hPopup);
  } else if (isPopup(hPopup, stateMenu(hwnd, hbkmenu))) {
    fillFlashBackMenu(hPopup);
  } else {
    return FALSE;
  }
  return TRUE;
}

BOOL onOptionMenuClosed(HWND hwnd, UINT message, WPARAM wParam, WORD lParamLow, WORD lParamHigh) {
  HMENU hSize = stateMenu(hwnd, hfsmenu);
  HMENU hFace = stateMenu(hwnd, hfmenu);
  HMENU hStyle = stateMenu(hwnd, hfstmenu);
  HMENU hView = stateMenu(hwnd, hvmenu);
  HMENU hFlashBack = stateMenu(hwnd, hbkmenu);
  // The size and the face are unmarked through the current state, so this must run before a
  // command changes those fields; otherwise the old mark would stay beside the new one.
  CheckMenuItem(hSize, GetStateField(hwnd, fontSize) + kSysSizeOffset, MF_UNCHECKED);
  CheckMenuItem(hFace, GetStateField(hwnd, fontFaceId), MF_UNCHECKED);
  if (hwnd == hwndMain) CheckMenuItem(hStyle, kSysWysiwygFonts, MF_UNCHECKED);
  for (UINT id : {kSysItalic, kSysUnderline, kSysStrikeOut})
    CheckMenuItem(hStyle, id, MF_UNCHECKED);
  // The loop needs the weight ids to lie between kSysThin and kSysHeavy. An id in that range
  // without an item is harmless, as CheckMenuItem then changes nothing.
  for (UINT id = kSysThin; id <= kSysHeavy; ++id) CheckMenuItem(hStyle, id, MF_UNCHECKED);
  for (UINT id : {kSysFullDisplay, kSysIconDisplay, kSysListDisplay, kSysFullNames})
    CheckMenuItem(hView, id, MF_UNCHECKED);
  for (UINT id = kSysInternalSmall; id <= kSysLargeIcons; ++id)
    CheckMenuItem(hView, id, MF_UNCHECKED);
  // One range clears both the "Inc." items and the sort orders, so an id added between them is
  // unmarked too.
  for (UINT id = kSysShowDll; id <= kSysNotSorted; ++id) CheckMenuItem(hView, id, MF_UNCHECKED);
  EnableMenuItem(hView, kSysDescriptions, MF_ENABLED);
  CheckMenuItem(hView, kSysDescriptions, MF_UNCHECKED);
  // This destroys the group popups and the "By Time" popup, while the FlashBack popup itself stays
  // for the next opening.
  if (hFlashBack != HMENU{} && IsMenu(hFlashBack)) emptyFlashBackMenu(hFlashBack);
  if (hFace != HMENU{} && IsMenu(hFace)) deleteFaceItems(hFace);
  return TRUE;
}

void destroyOptionMenus(HWND hwnd, LPCSTR hvmenuCaption) {
  // The inner popups go before homenu, because DestroyMenu also takes down the popups attached to
  // a menu. Releasing homenu first would leave the other fields with dead handles, and their
  // releases would be reported as failures.
  destroyMenuField(hwnd, hfmenu, "hfmenu = %ld, rc=%ld", "destroy fmenu Failed");
  destroyMenuField(hwnd, hfsmenu, "hfsmenu = %ld, rc=%ld", "destroy fsmenu Failed");
  destroyMenuField(hwnd, hfstmenu, "hfstmenu = %ld, rc=%ld", "destroy fstmenu Failed");
  destroyMenuField(hwnd, hvmenu, "hvmenu = %ld, rc=%ld", hvmenuCaption);
  destroyMenuField(hwnd, homenu, "homenu = %ld, rc=%ld", "destroy option menu Failed");
  destroyMenuField(hwnd, hbkmenu, "hbkmenu = %ld, rc=%ld", "destroy bk menu Failed");
}
