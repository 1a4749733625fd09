// The font face list and window fonts: the sort, the bitmaps, heights in points, face ids that
// name no entry or no installed face, and the release at the end of the run.
#include "options/fonts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/program.h"
#include "shell/tests/program_fixture.h"

namespace kadu_test {
namespace {

using platform::testing::TestDesktop;

// The entry starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the last byte
// stays zero and a longer name is cut but still terminated.
FaceEntry Face(const char* name) {
  FaceEntry entry{};
  std::strncpy(entry.enumLogFont.elfLogFont.lfFaceName, name, LF_FACESIZE - 1);
  return entry;
}

// Sorts through the C library's qsort, so compareFaceNames gets pointers to whole FaceEntry
// records, not to the names inside them.
std::vector<std::string> SortedNames(std::vector<const char*> names) {
  std::vector<FaceEntry> entries;
  for (const char* name : names) entries.push_back(Face(name));
  std::qsort(entries.data(), entries.size(), sizeof(FaceEntry), compareFaceNames);
  std::vector<std::string> sorted;
  for (const FaceEntry& e : entries) sorted.push_back(e.enumLogFont.elfLogFont.lfFaceName);
  return sorted;
}

TEST(FaceList, FacesSortByTheirBytesCaseCounting) {
  // Capitals come before small letters: 'C' is 0x43 and 'a' is 0x61, so "Courier" precedes
  // "arial".
  EXPECT_EQ(SortedNames({"arial", "Courier", "Arial"}),
            (std::vector<std::string>{"Arial", "Courier", "arial"}));
  // The byte 0xC9 must compare as unsigned: taken as a signed char it would be negative and sort
  // first instead of last. A name that is the start of another, as "Times" is, comes before it.
  // The literal is split because the hex escape would otherwise take in the "c" of "cole".
  EXPECT_EQ(SortedNames({"Times New Roman", "Times", "Zapf",
                         "\xC9"
                         "cole",
                         "MS Sans Serif"}),
            (std::vector<std::string>{"MS Sans Serif", "Times", "Times New Roman", "Zapf",
                                      "\xC9"
                                      "cole"}));
}

TEST(FaceList, BitmapsShareTheScreenWidthAmongTheMenusColumns) {
  struct Case {
    int faces, rows, screen, width;
  };
  // The columns are faces / rows in whole numbers, and at least one: 200 / 27 gives 7 and 640 / 7
  // gives 91; 80 / 27 gives 2 and 1024 / 2 gives 512. With 10 faces or none the quotient is 0, and
  // the full screen width is expected.
  const Case cases[] = {{200, 27, 640, 91},
                        {80, 27, 1024, 512},
                        {10, 27, 640, 640},
                        {0, 27, 640, 640},
                        {5, 1, 640, 128}};
  for (const Case& c : cases) {
    EXPECT_EQ(faceBitmapMaxWidth(c.faces, c.rows, c.screen), c.width) << c.faces << " faces";
  }
}

// The names of the list in its order.
std::vector<std::string> FaceNames() {
  std::vector<std::string> names;
  auto* lpFaces = static_cast<FaceEntry*>(GlobalLock(hFaces));
  for (int i = 0; lpFaces && i < faceCount; ++i)
    names.push_back(lpFaces[i].enumLogFont.elfLogFont.lfFaceName);
  GlobalUnlock(hFaces);
  return names;
}

TEST(FaceList, IsBuiltSortedWithEachNameDrawnInItsFace) {
  TestDesktop desktop;
  // Answers the one message box of this run, raised by the second releaseFaceList at the end.
  desktop.Answer(IDOK);
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateStateWindow("KaDu");
    wysiwygFonts = TRUE;
    buildFaceList(hwnd);
    ASSERT_GT(faceCount, 0);
    std::vector<std::string> names = FaceNames();
    // std::string compares its characters as unsigned bytes, the same order compareFaceNames
    // gives, so the two agree on names with accented letters too.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // In a sorted list equal names stand side by side, so comparing neighbours finds every
    // duplicate.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "each face once";

    int maxWidth = screenWidth;  // few faces: one column
    auto* lpFaces = static_cast<FaceEntry*>(GlobalLock(hFaces));
    for (int i = 0; i < faceCount; ++i) {
      HBITMAP hBitmap = lpFaces[i].hbitfont;
      ASSERT_NE(hBitmap, HBITMAP{}) << names[i];
      BITMAP info;
      ASSERT_GT(GetObject(hBitmap, sizeof info, &info), 0);
      EXPECT_GT(info.bmWidth, 0);
      EXPECT_LE(info.bmWidth, maxWidth);
      EXPECT_EQ(info.bmBitsPixel * info.bmPlanes, displayBitsPerPixel * displayPlanes);
      // Dark text on white.
      HDC hdc = CreateCompatibleDC(HDC{});
      // A bitmap can be selected into one device context at a time, and GetPixel needs it
      // selected; the old one goes back before the context is deleted.
      HBITMAP hOld = SelectObject(hdc, hBitmap);
      bool dark = false, white = false;
      for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
          COLORREF c = GetPixel(hdc, x, y);
          // The three channels together must stay under 288, an average of 96 each: a grey of 95
          // sums to 285 and counts as dark, a grey of 96 does not. Thin smoothed strokes may never
          // reach pure black.
          dark |= GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96;  // anti-aliased
          white |= c == RGB(255, 255, 255);
        }
      }
      SelectObject(hdc, hOld);
      DeleteDC(hdc);
      EXPECT_TRUE(dark && white) << names[i];
    }
    // The handle is kept past the unlock to ask after the rebuild whether its bitmap still exists.
    HBITMAP hFirst = lpFaces[0].hbitfont;
    GlobalUnlock(hFaces);

    // Built again without WYSIWYG: plain names, and the old bitmaps are gone.
    wysiwygFonts = FALSE;
    buildFaceList(hwnd);
    EXPECT_EQ(FaceNames(), names);
    lpFaces = static_cast<FaceEntry*>(GlobalLock(hFaces));
    for (int i = 0; i < faceCount; ++i) EXPECT_EQ(lpFaces[i].hbitfont, HBITMAP{});
    GlobalUnlock(hFaces);
    BITMAP info;
    // GetObject returns 0 for a handle that no longer names an object, which shows that the
    // rebuild deleted the first list's bitmaps.
    EXPECT_EQ(GetObject(hFirst, sizeof info, &info), 0);

    releaseFaceList();
    EXPECT_EQ(hFaces, HGLOBAL{});
    EXPECT_EQ(faceCount, 0);
    releaseFaceList();  // nothing left: reported
    DestroyWindow(hwnd);
  });
  // Exactly one box: neither the rebuild nor the first release reported anything.
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text, "no font face to unload? - were unloaded");
}

TEST(FaceList, ABitmapThatCannotBeDeletedIsReportedByFaceAndHandle) {
  TestDesktop desktop;
  desktop.Answer(IDOK);
  std::string expected;
  RunOnDesktop(desktop, [&] {
    HWND hwnd = CreateStateWindow("KaDu");
    // Without WYSIWYG the entries hold no bitmaps, so the handle planted below is the only one
    // whose deletion can fail.
    wysiwygFonts = FALSE;
    buildFaceList(hwnd);
    ASSERT_GT(faceCount, 0);
    auto* lpFaces = static_cast<FaceEntry*>(GlobalLock(hFaces));
    lpFaces[0].hbitfont = HBITMAP{0x7ABC};  // names no bitmap
    // The text is put together while the list is locked, since the release frees the entry the
    // name is read from. The handle appears as upper-case hexadecimal without a prefix.
    expected =
        std::string(lpFaces[0].enumLogFont.elfLogFont.lfFaceName) + " lpFaces->hbitfont = 7ABC";
    GlobalUnlock(hFaces);
    releaseFaceList();
    // A failed deletion does not stop the release: the list itself is still freed.
    EXPECT_EQ(hFaces, HGLOBAL{});
    DestroyWindow(hwnd);
  });
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text, expected);
  EXPECT_EQ(desktop.MessageBoxes()[0].caption, "WINMAIN hbitfont delete object Failed");
}

TEST(FaceList, EnumerationStopsBeforeFaceIdsReachTheFlashBackCommands) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    ENUMLOGFONT elf;
    std::memset(elf.elfLogFont.lfFaceName, 'N', LF_FACESIZE);  // no zero of its own
    NEWTEXTMETRIC ntm;
    // The block starts at one byte, so the callback has to enlarge it before it can store an
    // entry. It works through ref, and the handle is read back from there afterwards.
    FaceListRef ref{GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1), 0};
    // A return of 1 lets the enumeration go on; 0 ends it.
    EXPECT_EQ(ENUMFONTFAM(&elf, &ntm, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(&ref)), 1);
    EXPECT_EQ(ref.count, 1);
    auto* lpFaces = static_cast<FaceEntry*>(GlobalLock(ref.hList));
    EXPECT_EQ(std::strlen(lpFaces[0].enumLogFont.elfLogFont.lfFaceName),
              static_cast<size_t>(LF_FACESIZE - 1));
    EXPECT_EQ(lpFaces[0].fontType, TRUETYPE_FONTTYPE);
    GlobalUnlock(ref.hList);
    // Only the count is raised, the block still has room for far fewer entries, so the callback
    // must refuse before it touches the memory.
    ref.count = kMaxFaces;
    EXPECT_EQ(ENUMFONTFAM(&elf, &ntm, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(&ref)), 0);
    EXPECT_EQ(ref.count, kMaxFaces);
    // Face ids run from kSysFirstFace to kSysFirstFace + kMaxFaces - 1; raising either constant
    // alone moves the end past 1999 and fails here.
    EXPECT_EQ(kSysFirstFace + kMaxFaces - 1, 1999);
    GlobalFree(ref.hList);
  });
}

// Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns one.
LOGFONT LogFontOf(HFONT hFont) {
  LOGFONT lf;
  EXPECT_GT(GetObject(hFont, sizeof lf, &lf), 0);
  return lf;
}

TEST(WindowFont, SizesArePointsAtTheDisplaysResolution) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateStateWindow("C:\\WORK ");
    wysiwygFonts = FALSE;
    buildFaceList(hwnd);
    SetStateField(hwnd, fontFaceId, static_cast<WORD>(kSysFirstFace + faceCount - 1));
    SetStateField(hwnd, fontWeight, 700);
    SetStateField(hwnd, fontItalic, 0x0101);  // only the low byte counts
    SetStateField(hwnd, fontUnderline, 0x0100);
    struct Case {
      int size, height;
    };
    // Heights are size * 96 / 72, rounded to the nearest: 12 gives 16, 10 gives 13.33 and so 13, 8
    // gives 10.67 and so 11. The minus sign asks for character height rather than cell height; 0
    // leaves the height to the system.
    for (Case c : {Case{12, -16}, Case{10, -13}, Case{8, -11}, Case{0, 0}}) {
      SetStateField(hwnd, fontSize, static_cast<WORD>(c.size));
      HFONT hFont = createWindowFont(HFONT{}, hwnd);
      ASSERT_NE(hFont, HFONT{});
      LOGFONT lf = LogFontOf(hFont);
      EXPECT_EQ(lf.lfHeight, c.height) << c.size << " points";
      EXPECT_EQ(lf.lfWeight, 700);
      EXPECT_EQ(lf.lfItalic, 1);
      EXPECT_EQ(lf.lfUnderline, 0);
      EXPECT_STREQ(lf.lfFaceName, FaceNames().back().c_str());
      DeleteObject(hFont);
    }
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, hwnd, KADU_FONTCHANGED, KADU_FONTCHANGED, PM_REMOVE))
        << "a first font is no change";
    DestroyWindow(hwnd);
  });
}

TEST(WindowFont, ARebuiltFontReplacesTheOldAndTellsTheWindow) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateStateWindow("C:\\WORK ");
    wysiwygFonts = FALSE;
    buildFaceList(hwnd);
    SetStateField(hwnd, fontFaceId, kSysFirstFace);
    SetStateField(hwnd, fontSize, 12);
    HFONT hOld = createWindowFont(HFONT{}, hwnd);
    // Passing the old font hands it over: the call deletes it, and the caller owns only the font
    // returned.
    HFONT hNew = createWindowFont(hOld, hwnd);
    ASSERT_NE(hNew, HFONT{});
    EXPECT_FALSE(DeleteObject(hOld)) << "the old font was deleted";
    MSG msg;
    // The notice waits in the window's queue, and the equal lower and upper limits keep other
    // messages from being taken for it.
    ASSERT_TRUE(PeekMessage(&msg, hwnd, KADU_FONTCHANGED, KADU_FONTCHANGED, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0);
    EXPECT_EQ(msg.lParam, 0);
    DeleteObject(hNew);
    DestroyWindow(hwnd);
  });
}

TEST(WindowFont, AFaceIdThatNamesNoEntryReadsOnlyTheList) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateStateWindow("C:\\WORK ");
    wysiwygFonts = FALSE;
    buildFaceList(hwnd);
    std::string first = FaceNames().front();
    SetStateField(hwnd, fontSize, 10);
    // Ids outside the list on both sides, kSysFirstFace + faceCount being one past the last entry.
    // The window field stores a WORD, so -5 becomes 0xFFFB there, while faceNameOf gets the
    // negative number itself. Each falls back to the first entry.
    for (int id : {0, 99, kSysFirstFace + faceCount, 30000, 0xFFFF, -5}) {
      SetStateField(hwnd, fontFaceId, static_cast<WORD>(id));
      HFONT hFont = createWindowFont(HFONT{}, hwnd);
      ASSERT_NE(hFont, HFONT{}) << id;
      EXPECT_EQ(LogFontOf(hFont).lfFaceName, first) << id;
      DeleteObject(hFont);
      char name[kFaceNameSize];
      faceNameOf(id, name, sizeof name);
      EXPECT_EQ(name, first) << id;
    }
    // Without any list at all, a font is still made, in the system's choice of face.
    releaseFaceList();
    SetStateField(hwnd, fontFaceId, kSysFirstFace);
    HFONT hFont = createWindowFont(HFONT{}, hwnd);
    EXPECT_NE(hFont, HFONT{});
    DeleteObject(hFont);
    // With no list to search, resolveFaceId still gives the first face id, unlike findFaceId,
    // which answers 0 for a name it does not find.
    EXPECT_EQ(resolveFaceId("Arial"), kSysFirstFace);
    DestroyWindow(hwnd);
  });
}

TEST(WindowFont, AFaceNameThatIsNotInstalledGetsTheFaceTheSystemDrawsItWith) {
  TestDesktop desktop;
  // C:\OTHER has no KaDu.ini of its own and takes the default face from this one; C:\WORK has its
  // own file, which names Arial.
  WriteHostFile(desktop.WindowsDirectory() / "KaDu.ini",
                "[DefFonts]\nFaceName=No Such Face Anywhere\n");
  WriteHostFile(desktop.DriveRoot('C') / "WORK" / "KaDu.ini", "[Fonts]\nFaceName=Arial\n");
  RunOnDesktop(desktop, [] {
    HWND other = CreateStateWindow("C:\\OTHER ");
    HWND work = CreateStateWindow("C:\\WORK ");
    wysiwygFonts = FALSE;
    buildFaceList(other);
    std::vector<std::string> names = FaceNames();
    for (HWND hwnd : {other, work}) {
      // The list has to be built by now, because the saved face name is turned into an id that
      // points into it.
      loadWindowOptions(hwnd);
      int id = GetStateNumber(hwnd, fontFaceId);
      ASSERT_GE(id, kSysFirstFace);
      ASSERT_LT(id, kSysFirstFace + faceCount);
      // The entry is the face that drawing with the saved name would give.
      HFONT hFont = createWindowFont(HFONT{}, hwnd);
      HDC hdc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
      HFONT hOld = SelectObject(hdc, hFont);
      char drawn[LF_FACESIZE];
      // GetTextFace gives the face the system really chose for the selected font, which may differ
      // from the name asked for.
      GetTextFace(hdc, sizeof drawn, drawn);
      SelectObject(hdc, hOld);
      DeleteDC(hdc);
      DeleteObject(hFont);
      EXPECT_EQ(names[id - kSysFirstFace], drawn);
    }
    // An installed face is found by its exact name only.
    std::string last = names.back();
    EXPECT_EQ(findFaceId(last.c_str()), kSysFirstFace + faceCount - 1);
    std::string lower = last;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // A name without capitals is unchanged by the lowering and would be found, so the check
    // applies only when the two differ.
    if (lower != last) {
      EXPECT_EQ(findFaceId(lower.c_str()), 0);
    }
    DestroyWindow(work);
    DestroyWindow(other);
  });
}

}  // namespace
}  // namespace kadu_test
