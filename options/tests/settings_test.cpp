// Settings files: the value rules, which file is a window's own, the two-step reading of a
// window's options, hostile and unwritable files.
#include "options/settings.h"
#include "filelist/filelist.h"

#include "core/program.h"
#include "core/settings_files.h"
#include "shell/tests/program_fixture.h"

namespace kadu_test {
namespace {

using platform::testing::TestDesktop;
using namespace std::string_literals;

// Reads a whole value as one number: leading white space is skipped, one sign may follow, and the
// digits end at the first other character.
TEST(SettingsValues, NumbersAreSignedDecimalsCutTo16Bits) {
  struct Case {
    const char* text;
    int value;
  };
  // The rules differ from those of readPlacementNumber: there 1-2 gives -12 and a tab ends a
  // number, here 1-2 stops at 1 and a tab is skipped. Too large a value keeps its low 16 bits:
  // 70000 - 65536 = 4464, and 65535 becomes -1.
  const Case cases[] = {
      {"12", 12},         {"  -7", -7},  {"+5", 5},  {"14px", 14},    {"", 0},
      {"abc", 0},         {"- 3", 0},    {"\t3", 3}, {"70000", 4464}, {"32768", -32768},
      {"-32768", -32768}, {"65535", -1}, {"1-2", 1}, {"007", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(readSettingsNumber(c.text), c.value) << c.text;
}

// The value must be that one letter, so even a blank behind it turns the flag off, and so does the
// 1 that other settings use for on.
TEST(SettingsValues, OnlyALoneYIsYes) {
  for (const char* on : {"y", "Y"}) EXPECT_TRUE(readSettingsFlag(on)) << on;
  for (const char* off : {"yes", "Yes", "N", "n", "", "1", "y ", "YY"})
    EXPECT_FALSE(readSettingsFlag(off)) << off;
}

// Checks the two steps that lead from a caption to a file: the identity is the caption without its
// label, and a colon in it decides between the directory's own file and the defaults file.
TEST(WindowSettingsPath, ACaptionWithAColonNamesItsDirectorysFile) {
  TestDesktop desktop;
  RunOnDesktop(desktop, [] {
    EXPECT_STREQ(defaultsFilePath, "C:\\WINDOWS\\KaDu.ini");
    EXPECT_STREQ(startupListPath, "C:\\WINDOWS\\KaDuSTRT.ini");
    // 3 + 245 characters make 248, and the 9 of \KaDu.ini bring the path to 257, more than the
    // 256-byte buffer below can hold.
    std::string deep = "C:\\" + std::string(245, 'D');
    struct Case {
      std::string caption;
      std::string identity;
      std::string file;
    };
    // A drive's root is written without a backslash in the caption, but its file path needs one.
    // The drive letter alone, as in D, has no colon and so gets the defaults file.
    const Case cases[] = {
        {"C:\\WORK [DATA]", "C:\\WORK", "C:\\WORK\\KaDu.ini"},
        {"C: [SYSTEM]", "C:", "C:\\KaDu.ini"},
        {"C:\\WORK", "C:\\WORK", "C:\\WORK\\KaDu.ini"},
        {"KaDu", "KaDu", "C:\\WINDOWS\\KaDu.ini"},
        {"D [DATA001]", "D", "C:\\WINDOWS\\KaDu.ini"},
        {"", "", "C:\\WINDOWS\\KaDu.ini"},
        // The file of so deep a directory does not fit a path: none, rather than a cut name.
        {deep + " [X]", deep, ""},
    };
    for (const Case& c : cases) {
      HWND hwnd = CreateStateWindow(c.caption.c_str());
      char identity[256], file[256];
      // The length returned leaves out the closing zero. It is 0 for an empty caption and, for the
      // path, when the file does not fit.
      EXPECT_EQ(windowIdentity(hwnd, identity, sizeof identity),
                static_cast<int>(c.identity.size()));
      EXPECT_EQ(identity, c.identity) << c.caption;
      EXPECT_EQ(windowSettingsPath(hwnd, file, sizeof file), static_cast<int>(c.file.size()));
      EXPECT_EQ(file, c.file) << c.caption;
      DestroyWindow(hwnd);
    }
  });
}

// A copy of a window's options, so that several windows can be compared after they have been
// loaded.
struct Options {
  int viewType, iconKind, showDll, showUnassoc, showLong, showLongExe, sortBy;
  int size, weight, italic, underline, strikeout;
};

// The values are matched to the struct's members by position and all are int, so the compiler
// would not notice a swap: both lists must be kept in the same order.
Options OptionsOf(HWND hwnd) {
  auto field = [&](StateField f) { return GetStateNumber(hwnd, f); };
  return {field(viewType),   field(iconKind),    field(showDll),       field(showUnassoc),
          field(showLong),   field(showLongExe), field(sortBy),        field(fontSize),
          field(fontWeight), field(fontItalic),  field(fontUnderline), field(fontStrikeout)};
}

// Which face is chosen depends on the fonts present, so the id is checked against the range of the
// list. buildFaceList has to run first, as an empty list leaves no valid id.
void ExpectValidFace(HWND hwnd) {
  int id = GetStateNumber(hwnd, fontFaceId);
  EXPECT_GE(id, kSysFirstFace);
  EXPECT_LT(id, kSysFirstFace + faceCount);
}

TEST(LoadWindowOptions, WithoutAnySettingsFileEveryWindowGetsTheBuiltInDefaults) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WORK");
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateStateWindow("C:\\WORK [SYSTEM]");
    // The face list comes before the options, because the face id loaded with them has to lie
    // within it.
    buildFaceList(hwnd);
    ASSERT_GT(faceCount, 0);
    loadWindowOptions(hwnd);
    Options o = OptionsOf(hwnd);
    EXPECT_EQ(o.viewType, 1);
    EXPECT_EQ(o.iconKind, 1);
    EXPECT_EQ(o.sortBy, 1);
    // One sum stands for the four flags, all expected to be 0.
    EXPECT_EQ(o.showDll + o.showUnassoc + o.showLong + o.showLongExe, 0);
    EXPECT_EQ(o.size, 12);
    EXPECT_EQ(o.weight, 400);
    EXPECT_EQ(o.italic + o.underline + o.strikeout, 0);
    ExpectValidFace(hwnd);
    readStartupSettings();
    EXPECT_STREQ(defaultFaceName, "Arial");
    EXPECT_TRUE(wysiwygFonts);
    EXPECT_TRUE(wysiwygFlashBack);
    DestroyWindow(hwnd);
  });
  // Looked up after the run, so it covers the loading and the startup reading alike.
  EXPECT_FALSE(std::filesystem::exists(desktop.WindowsDirectory() / "KaDu.ini"))
      << "reading writes nothing";
}

// Three windows read the same two files: the main window, a directory with its own file and one
// without. Comparing them shows which section applies to which window.
TEST(LoadWindowOptions, TheDirectorysFileOverridesTheDefaultsFileKeyByKey) {
  TestDesktop desktop;
  // Def sections hold the values inherited by all three windows. The plain sections beside them
  // are the test: Size=20 is used by no window, while Icon=3 counts for the main window alone.
  WriteHostFile(desktop.WindowsDirectory() / "KaDu.ini",
                "[DefFonts]\nSize=14\nItalic=1\nWYSIWYG=yes\nWYSIWYGflash=Y\n"
                "[Fonts]\nSize=20\n"
                "[DefDisplay]\nType=2\nSHOWdll=1\nSHOWby=abc\n"
                "[Display]\nIcon=3\n");
  WriteHostFile(desktop.DriveRoot('C') / "WORK" / "kadu.ini",
                "[Fonts]\nsize=9\n[display]\nType=0\n[DefFonts]\nWeight=900\n");
  std::filesystem::create_directories(desktop.DriveRoot('C') / "OTHER");
  RunOnDesktop(desktop, [] {
    HWND main = CreateStateWindow("KaDu", WS_OVERLAPPEDWINDOW | WS_MINIMIZE);
    // Set by hand, as these steps create the windows themselves.
    hwndMain = main;
    HWND work = CreateStateWindow("C:\\WORK [SYSTEM]");
    HWND other = CreateStateWindow("C:\\OTHER [SYSTEM]");
    buildFaceList(main);
    // Both start as the opposite of what the file should make of them, so the checks below cannot
    // pass on leftovers.
    wysiwygFonts = TRUE;
    wysiwygFlashBack = FALSE;
    for (HWND hwnd : {main, work, other}) loadWindowOptions(hwnd);

    Options w = OptionsOf(work), o = OptionsOf(other), m = OptionsOf(main);
    EXPECT_EQ(w.size, 9) << "its own Fonts section, key names in any case";
    EXPECT_EQ(o.size, 14) << "DefFonts of the defaults file";
    EXPECT_EQ(m.size, 14) << "the main window reads DefFonts only";
    // The own file has a Fonts section but no Italic in it: the fallback works for single keys,
    // not for whole sections.
    EXPECT_EQ(w.italic, 1) << "a key missing from its own file falls back to the defaults file";
    EXPECT_EQ(w.weight, 400) << "DefFonts of a directory's file means nothing";
    EXPECT_EQ(w.viewType, 0);
    EXPECT_EQ(o.viewType, 2);
    EXPECT_EQ(m.viewType, 2);
    EXPECT_EQ(m.iconKind, 3) << "Display of the defaults file overrides for the main window";
    // With no Icon in DefDisplay, both directory windows get the built-in 1; the main window's 3
    // is not passed on.
    EXPECT_EQ(o.iconKind, 1);
    EXPECT_EQ(w.iconKind, 1);
    EXPECT_EQ(o.showDll, 1);
    EXPECT_EQ(o.sortBy, 0) << "a value that is no number reads 0";
    EXPECT_FALSE(wysiwygFonts) << "yes is not y";
    EXPECT_TRUE(wysiwygFlashBack);
    for (HWND hwnd : {main, work, other}) ExpectValidFace(hwnd);
    // Cleared before the windows go, so that the global does not keep the handle of a destroyed
    // window.
    hwndMain = HWND{};
    for (HWND hwnd : {main, work, other}) DestroyWindow(hwnd);
  });
}

TEST(LoadWindowOptions, AHostileOrUnreadableDefaultsFileGivesDefaultsWithoutHarm) {
  TestDesktop desktop;
  std::string hostile;
  // 37 is odd, so the products run through all 256 byte values, 16 times in 4096 steps. Zeros and
  // line ends are among them.
  for (int i = 0; i < 4096; ++i) hostile.push_back(static_cast<char>((i * 37) & 0xFF));
  hostile += "\n[DefFonts]\nSize=" + std::string(200000, '7');
  // The s suffix makes this a std::string of full length; a plain literal would be cut at the zero
  // byte when appended.
  hostile += "\nWeight=\x01\x02\x00 600\n"s;  // a zero byte inside a value
  hostile += "FaceName=" + std::string(5000, 'Q') + "\n[DefDisplay]\n" + std::string(300000, '[');
  hostile += "\nType=\xFF\xFE\n";
  WriteHostFile(desktop.WindowsDirectory() / "KaDu.ini", hostile);
  // A directory's file that cannot be read at all: a directory of that name.
  std::filesystem::create_directories(desktop.DriveRoot('C') / "LOCKED" / "KaDu.ini");
  RunOnDesktop(desktop, [] {
    HWND hwnd = CreateStateWindow("C:\\LOCKED ");
    buildFaceList(hwnd);
    loadWindowOptions(hwnd);
    Options o = OptionsOf(hwnd);
    // The value starts with a byte that is neither white space, sign nor digit, so it reads 0. The
    // key is there, so the built-in 400 does not step in.
    EXPECT_EQ(o.weight, 0);
    EXPECT_EQ(o.iconKind, 1);
    ExpectValidFace(hwnd);
    readStartupSettings();
    // The name of 5000 letters is cut to the buffer, with one place kept for the closing zero.
    EXPECT_EQ(std::string(defaultFaceName), std::string(kFaceNameSize - 1, 'Q'));
    DestroyWindow(hwnd);
  });
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

// Reading must go on working while writing fails, and the failure shows in the return value alone.
TEST(SettingsFiles, AReadOnlyWindowsDirectoryLosesSettingsSilently) {
  TestDesktop desktop;
  std::filesystem::path windows = desktop.WindowsDirectory();
  // Written while the directory still allows it; the permissions are taken away just after.
  WriteHostFile(windows / "KaDu.ini", "[DefFonts]\nSize=14\n");
  std::filesystem::permissions(
      windows, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  RunOnDesktop(desktop, [] {
    // No colon in the caption, so this window's settings are those of the defaults file in the
    // locked directory.
    HWND hwnd = CreateStateWindow("D [DATA]");
    buildFaceList(hwnd);
    loadWindowOptions(hwnd);
    EXPECT_EQ(OptionsOf(hwnd).size, 14) << "still read";
    EXPECT_FALSE(writeFullDisplayMark(defaultsFilePath, "c:\\x", TRUE));
    DestroyWindow(hwnd);
  });
  std::filesystem::permissions(windows, std::filesystem::perms::owner_all);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
  // The failed write must leave the old text whole, neither emptied nor half replaced.
  EXPECT_EQ(ReadHostFile(windows / "KaDu.ini"), "[DefFonts]\nSize=14\n");
}

}  // namespace
}  // namespace kadu_test
