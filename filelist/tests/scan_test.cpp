// The directory scan over fixture trees: which items a view lists, the filters, Full Display
// with its expanded folders, the kinds and the pictures of the entries.
#include "dirwin/dirwin.h"
#include "filelist/icons.h"
#include "filelist/tests/scan_fixture.h"
#include "platform/shellapi/tests/exe_builder.h"

namespace filelist_test {
namespace {

namespace fs = std::filesystem;
using Names_ = std::vector<std::string>;

// The tree is laid out on the host before Run starts the program, and the checks are queued ahead
// of it with Then. The same folder is scanned in all three views, so that the parent entry shows
// as a matter of view and of place: a root has none in any case, a subdirectory has one in views 0
// and 1 but not in view 2.
TEST(Scan, ARootHasNoParentEntryAndASubdirectoryHasOneExceptInFullDisplay) {
  TestDesktop desktop;
  fs::path c = desktop.DriveRoot('C');
  // The five bytes of "hello" are the size checked on the entry below.
  WriteHostFile(c / "a.txt", "hello");
  WriteHostFile(c / "sub" / "b.txt");
  fs::create_directories(c / "sub" / "deep");
  Then(desktop, [] {
    HWND root = CreateListWindow("C: [SYSTEM]");
    ASSERT_EQ(scanDirectory(root), 1);
    // No line of this test makes the "windows" folder; the desktop's drive C comes with it. Both
    // folders stand before a.txt, as this view lists folders first.
    EXPECT_EQ(Names(root), (Names_{"sub", "windows", "a.txt"}));
    FileEntry a = EntryNamed(root, "a.txt");
    EXPECT_STREQ(a.path, "C:\\a.txt");
    EXPECT_STREQ(a.label, "a.txt");
    // The depth agrees with the number of backslashes in the path: one in C:\a.txt, two in
    // C:\Sub\.. further down.
    EXPECT_EQ(a.depth, 1);
    EXPECT_EQ(a.size, 5u);
    EXPECT_EQ(a.attributes & _A_SUBDIR, 0);

    for (int view : {0, 1}) {
      // The caption's case is kept in the paths; the names are lower case.
      HWND sub = CreateListWindow("C:\\Sub [SYSTEM]", {.view = view});
      ASSERT_EQ(scanDirectory(sub), 1);
      EXPECT_EQ(Names(sub), (Names_{"..", "deep", "b.txt"})) << view;
      FileEntry parent = EntryNamed(sub, "..");
      // The parent entry keeps the two dots in its path instead of the resolved C:\, which is why
      // its depth is 2 and not 1.
      EXPECT_STREQ(parent.path, "C:\\Sub\\..");
      EXPECT_EQ(parent.depth, 2);
      EXPECT_EQ(parent.kind, kKindFolder);
      EXPECT_STREQ(EntryNamed(sub, "deep").path, "C:\\Sub\\deep");
      discardDirectoryWindow(sub);
    }
    // Full Display differs in two ways here: there is no ".." entry, and b.txt comes before the
    // folder deep, because the order goes by path and does not put folders first.
    HWND full = CreateListWindow("C:\\SUB [SYSTEM]", {.view = 2});
    ASSERT_EQ(scanDirectory(full), 1);
    EXPECT_EQ(Names(full), (Names_{"b.txt", "deep"}));
    discardDirectoryWindow(full);
    discardDirectoryWindow(root);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  // A message box raised on the way fails the test even when the lists came out right.
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

// The expansion is driven by the settings file in the scanned directory itself. The test first
// checks the sorted list, where each expanded folder is followed by its contents, then scans the
// same window unsorted, which lays bare the order in which the entries are gathered.
TEST(Scan, FullDisplayListsTheContentsOfMarkedFoldersRightAfterThem) {
  TestDesktop desktop;
  fs::path tree = desktop.DriveRoot('C') / "TREE";
  WriteHostFile(tree / "a" / "inner" / "x.txt");
  WriteHostFile(tree / "a" / "y.txt");
  WriteHostFile(tree / "a" / "sec.txt");
  WriteHostFile(tree / "b" / "z.txt");
  WriteHostFile(tree / "c" / "w.txt");
  WriteHostFile(tree / "top.txt");
  WriteHostFile(tree / "hid.txt");
  // Each folder has a key of its own, by full path, and inner needs one although its parent has
  // one. Only the value Chip expands a folder here: b has another value and c has no key, so z.txt
  // and w.txt must stay out of the list.
  WriteHostFile(tree / "kadu.ini",
                "[FullDisplay]\nC:\\TREE\\a=Chip\nC:\\TREE\\a\\inner=Chip\nC:\\TREE\\b=x\n");
  Then(desktop, [] {
    // Hidden files are left out of the window's own directory, not of its expanded folders.
    ASSERT_EQ(_dos_setfileattr("C:\\TREE\\a\\sec.txt", _A_HIDDEN), 0u);
    ASSERT_EQ(_dos_setfileattr("C:\\TREE\\hid.txt", _A_HIDDEN), 0u);
    HWND hwnd = CreateListWindow("C:\\TREE [SYSTEM]", {.view = 2, .showDll = 0});
    ASSERT_EQ(scanDirectory(hwnd), 1);
    // Full paths are compared because names alone would not show which folder an item came from.
    // The directory's own kadu.ini is missing from the expected list as well, though it is neither
    // hidden nor a library.
    std::vector<std::string> paths;
    for (const FileEntry& entry : Entries(hwnd)) paths.push_back(entry.path);
    EXPECT_EQ(paths, (Names_{"C:\\TREE\\a", "C:\\TREE\\a\\inner", "C:\\TREE\\a\\inner\\x.txt",
                             "C:\\TREE\\a\\sec.txt", "C:\\TREE\\a\\y.txt", "C:\\TREE\\b",
                             "C:\\TREE\\c", "C:\\TREE\\top.txt"}));
    EXPECT_EQ(EntryNamed(hwnd, "a").expanded, 1);
    EXPECT_EQ(EntryNamed(hwnd, "inner").expanded, 1);
    EXPECT_EQ(EntryNamed(hwnd, "b").expanded, 0);
    EXPECT_EQ(EntryNamed(hwnd, "c").expanded, 0);
    // Four backslashes in C:\TREE\a\inner\x.txt give depth 4, so entries from expanded folders are
    // indented by their own path and not by the window's directory.
    EXPECT_EQ(EntryNamed(hwnd, "x.txt").depth, 4);

    // Not sorted: the window's own items in the order DOS gives them, expansions after them.
    SetStateField(hwnd, sortBy, 5);
    // The window already holds a list from the first scan. The new one replaces it: eight entries
    // are expected again, not sixteen.
    ASSERT_EQ(scanDirectory(hwnd), 1);
    // The contents of a (inner, sec.txt, y.txt) follow all four of the window's own items, and
    // x.txt from inner comes last. An expanded folder's items are thus added at the end of the
    // list, and only sorting brings them up behind their folder.
    EXPECT_EQ(Names(hwnd),
              (Names_{"a", "b", "c", "top.txt", "inner", "sec.txt", "y.txt", "x.txt"}));
    discardDirectoryWindow(hwnd);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

// The file's name is written in two mixtures of case, and both must be recognized in each view.
TEST(Scan, TheDirectorysSettingsFileIsNeverListed) {
  TestDesktop desktop;
  fs::path c = desktop.DriveRoot('C');
  WriteHostFile(c / "one" / "KADU.INI");
  WriteHostFile(c / "two" / "Kadu.Ini");
  // This file shares the stem but not the extension, so it must stay listed: the whole name is
  // what counts.
  WriteHostFile(c / "two" / "kadu.txt");
  Then(desktop, [] {
    for (const char* caption : {"C:\\ONE [SYSTEM]", "C:\\TWO [SYSTEM]"}) {
      for (int view : {0, 1, 2}) {
        HWND hwnd = CreateListWindow(caption, {.view = view});
        ASSERT_EQ(scanDirectory(hwnd), 1);
        // The search is for the lower-case name, since entries hold their names in lower case
        // whatever the host file is called.
        EXPECT_FALSE(Listed(hwnd, "kadu.ini")) << caption << " view " << view;
        discardDirectoryWindow(hwnd);
      }
    }
    // Absence alone would also be true of an empty list, so the full content of one list is
    // checked too.
    HWND two = CreateListWindow("C:\\TWO [SYSTEM]", {.view = 2});
    ASSERT_EQ(scanDirectory(two), 1);
    EXPECT_EQ(Names(two), (Names_{"kadu.txt"}));
    discardDirectoryWindow(two);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(Scan, TheLibraryFilterHidesLibrariesAndHiddenAndSystemFiles) {
  TestDesktop desktop;
  fs::path libs = desktop.DriveRoot('C') / "LIBS";
  for (const char* name :
       {"lib.dll", "desk.cpl", "vdd.386", "lib.drv", "prog.exe", "hid.txt", "sys.txt", "plain.txt"})
    WriteHostFile(libs / name);
  Then(desktop, [] {
    ASSERT_EQ(_dos_setfileattr("C:\\LIBS\\HID.TXT", _A_HIDDEN), 0u);
    ASSERT_EQ(_dos_setfileattr("C:\\LIBS\\SYS.TXT", _A_SYSTEM), 0u);
    struct Case {
      int view, showDll;
      Names_ names;
    };
    // The cases separate two rules that overlap. With showDll at 1, view 0 lists all eight files
    // and "..", nine names, while view 1 lists seven: hid.txt and sys.txt are missing there
    // although the filter is off.
    const Case cases[] = {
        {0, 0, {"..", "lib.drv", "plain.txt", "prog.exe"}},
        {2, 0, {"lib.drv", "plain.txt", "prog.exe"}},
        {0,
         1,
         {"..", "desk.cpl", "hid.txt", "lib.dll", "lib.drv", "plain.txt", "prog.exe", "sys.txt",
          "vdd.386"}},
        // The icon view never finds hidden and system files.
        {1, 1, {"..", "desk.cpl", "lib.dll", "lib.drv", "plain.txt", "prog.exe", "vdd.386"}},
        {1, 0, {"..", "lib.drv", "plain.txt", "prog.exe"}},
    };
    for (const Case& c : cases) {
      HWND hwnd = CreateListWindow("C:\\LIBS [SYSTEM]", {.view = c.view, .showDll = c.showDll});
      ASSERT_EQ(scanDirectory(hwnd), 1);
      EXPECT_EQ(Names(hwnd), c.names) << "view " << c.view << " showDll " << c.showDll;
      discardDirectoryWindow(hwnd);
    }
    // The attributes must also reach the entries, not just steer the filter. View 0 with showDll 1
    // is used because both files are listed there.
    HWND hwnd = CreateListWindow("C:\\LIBS [SYSTEM]", {.view = 0, .showDll = 1});
    ASSERT_EQ(scanDirectory(hwnd), 1);
    EXPECT_EQ(EntryNamed(hwnd, "hid.txt").attributes & _A_HIDDEN, _A_HIDDEN);
    EXPECT_EQ(EntryNamed(hwnd, "sys.txt").attributes & _A_SYSTEM, _A_SYSTEM);
    discardDirectoryWindow(hwnd);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// A directory of documents with and without associations, programs and folders. The programs
// of the associations are in the Windows directory, without icons of their own, except the one
// of ".mis", which is nowhere.
void WriteKindsTree(TestDesktop& desktop) {
  // The keys differ in case from the files they serve: WRI has to match b.wri, and txt has to
  // match up.TXT. The extension of d.qqq has no key, and readme has no extension to look up.
  WriteHostFile(desktop.WindowsDirectory() / "win.ini",
                "[windows]\nload=\n[Extensions]\ntxt=notepad.exe ^.txt\nWRI=write.exe ^.wri\n"
                "xyz=*odd\nmis=missing.exe ^.mis\n");
  for (const char* program : {"notepad.exe", "write.exe"}) {
    std::vector<uint8_t> ne = platform::testing::BuildNe({}, program);
    // The string is built from the range of bytes and not from a C string, so zero bytes inside
    // the program image do not cut the file short.
    WriteHostFile(desktop.WindowsDirectory() / program, std::string(ne.begin(), ne.end()));
  }
  fs::path kinds = desktop.DriveRoot('C') / "KINDS";
  for (const char* name : {"a.txt", "b.wri", "c.xyz", "d.qqq", "readme", "prog.exe", "go.bat",
                           "x.com", "lib.dll", "vdd.386", "desk.cpl", "lib.drv", "up.TXT", "e.mis"})
    WriteHostFile(kinds / name);
  fs::create_directories(kinds / "box");
  // These two folders have a dot in their own names. PROJ.V2 checks that such a dot is not taken
  // for the file's extension, TOOLS.EXE that a program extension in the folder's name does count.
  WriteHostFile(desktop.DriveRoot('C') / "PROJ.V2" / "a.txt");
  WriteHostFile(desktop.DriveRoot('C') / "PROJ.V2" / "c.xyz");
  WriteHostFile(desktop.DriveRoot('C') / "TOOLS.EXE" / "doc.xyz");
}

// A document whose association names a program that is nowhere shows the plain document icon
// too, and is hidden with the others.
TEST(Scan, TheUnassociatedFilterHidesDocumentsWithoutAnAssociation) {
  TestDesktop desktop;
  WriteKindsTree(desktop);
  Then(desktop, [] {
    HWND hwnd = CreateListWindow("C:\\KINDS [SYSTEM]", {.showUnassoc = 0});
    ASSERT_EQ(scanDirectory(hwnd), 1);
    // Four of the fourteen files are gone: c.xyz, d.qqq, readme and e.mis. lib.drv stays although
    // its kind is kKindUnassociated, because it is shown with the program picture; the filter goes
    // by the picture, so kind and filter must not be taken for the same rule.
    EXPECT_EQ(Names(hwnd), (Names_{"..", "box", "a.txt", "b.wri", "desk.cpl", "go.bat", "lib.dll",
                                   "lib.drv", "prog.exe", "up.txt", "vdd.386", "x.com"}));
    discardDirectoryWindow(hwnd);
    // ".exe" in the folder's name makes everything in it a program, which is always listed.
    hwnd = CreateListWindow("C:\\TOOLS.EXE [SYSTEM]", {.showUnassoc = 0});
    ASSERT_EQ(scanDirectory(hwnd), 1);
    EXPECT_EQ(Names(hwnd), (Names_{"..", "doc.xyz"}));
    discardDirectoryWindow(hwnd);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(Scan, EveryEntryGetsItsKind) {
  TestDesktop desktop;
  WriteKindsTree(desktop);
  Then(desktop, [] {
    struct Case {
      const char* caption;
      const char* name;
      short kind;
    };
    const Case cases[] = {
        {"C:\\KINDS", "box", kKindFolder},
        {"C:\\KINDS", "..", kKindFolder},
        {"C:\\KINDS", "a.txt", kKindDocument},
        {"C:\\KINDS", "up.txt", kKindDocument},
        {"C:\\KINDS", "b.wri", kKindDocument},
        {"C:\\KINDS", "c.xyz", kKindUnassociated},  // its value begins with "*"
        {"C:\\KINDS", "d.qqq", kKindUnassociated},
        {"C:\\KINDS", "readme", kKindUnassociated},
        {"C:\\KINDS", "lib.drv", kKindUnassociated},
        {"C:\\KINDS", "prog.exe", kKindProgram},
        {"C:\\KINDS", "go.bat", kKindProgram},
        {"C:\\KINDS", "x.com", kKindProgram},
        {"C:\\KINDS", "lib.dll", kKindProgram},
        {"C:\\KINDS", "vdd.386", kKindProgram},
        {"C:\\KINDS", "desk.cpl", kKindProgram},
        // The name's extension decides, not the text after a dot in the directory's name.
        {"C:\\PROJ.V2", "a.txt", kKindDocument},
        {"C:\\PROJ.V2", "c.xyz", kKindUnassociated},
        // A window opened from a folder entry has its lower-case name in the caption.
        {"C:\\tools.exe", "doc.xyz", kKindProgram},
    };
    for (const Case& c : cases) {
      // The kind is worked out from the path, which begins with the caption's directory, so each
      // case opens a window of its own on the directory it names.
      HWND hwnd = CreateListWindow(std::string(c.caption) + " [SYSTEM]");
      ASSERT_EQ(scanDirectory(hwnd), 1);
      EXPECT_EQ(EntryNamed(hwnd, c.name).kind, c.kind) << c.caption << "\\" << c.name;
      discardDirectoryWindow(hwnd);
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// Entries must hold the very handles of sharedPictures, not copies that look alike. As many
// entries and windows use one bitmap, releasing a list must not delete it, which the last loop
// checks after four lists are gone.
TEST(Scan, PicturesAreTheSharedOnesOfTheIconSizeAndOutliveTheList) {
  TestDesktop desktop;
  WriteKindsTree(desktop);
  Then(desktop, [] {
    struct Case {
      const char* name;
      int icon;
    };
    const Case cases[] = {{"box", kFolderIcon},   {"..", kPFolderIcon},    {"prog.exe", kFileEIcon},
                          {"go.bat", kFileEIcon}, {"lib.drv", kFileEIcon}, {"a.txt", kFileAIcon},
                          {"c.xyz", kFileIcon},   {"readme", kFileIcon}};
    // Indexed by the window's icons setting: 1 is normal, 2 small, 3 large. The element at 0 only
    // fills the place, as the loop starts at 1 and the setting 0, without pictures, is checked on
    // its own.
    const PictureSize sizes[] = {kNormalPicture, kNormalPicture, kSmallPicture, kLargePicture};
    for (int icons = 1; icons <= 3; ++icons) {
      HWND hwnd = CreateListWindow("C:\\KINDS [SYSTEM]", {.icons = icons});
      ASSERT_EQ(scanDirectory(hwnd), 1);
      for (const Case& c : cases) {
        FileEntry entry = EntryNamed(hwnd, c.name);
        EXPECT_EQ(entry.hBitmap, sharedPictures[sizes[icons]][c.icon]) << c.name << " " << icons;
        EXPECT_EQ(entry.hIcon, HICON{});
      }
      discardDirectoryWindow(hwnd);  // releases the list
    }
    HWND hwnd = CreateListWindow("C:\\KINDS [SYSTEM]", {.icons = 0});
    ASSERT_EQ(scanDirectory(hwnd), 1);
    for (const FileEntry& entry : Entries(hwnd)) EXPECT_EQ(entry.hBitmap, HBITMAP{}) << entry.name;
    discardDirectoryWindow(hwnd);
    // GetObject returns 0 for a handle that no longer names an object, so a shared picture deleted
    // together with one of the lists shows up here.
    for (auto& pictures : sharedPictures) {
      for (HBITMAP picture : pictures) {
        BITMAP info;
        EXPECT_NE(GetObject(picture, sizeof info, &info), 0);
      }
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

// Documents of one extension show the same picture and meet the same filter, but only while
// their paths hold no program extension: inside an expanded folder named like a program the
// same extensions are programs, listed with the program picture.
TEST(Scan, AnExtensionMetAgainInsideAProgramNamedFolderIsAProgramThere) {
  TestDesktop desktop;
  WriteKindsTree(desktop);
  fs::path mix = desktop.DriveRoot('C') / "MIX";
  // The slashes make subfolders, so both extensions occur in the window's own directory, in a
  // folder named like a program and in a plain folder.
  for (const char* name : {"a.xyz", "b.xyz", "n1.txt", "n2.txt", "tools.exe/c.xyz",
                           "tools.exe/m.txt", "sub/d.xyz", "sub/n3.txt"})
    WriteHostFile(mix / name);
  WriteHostFile(mix / "kadu.ini", "[FullDisplay]\nC:\\MIX\\tools.exe=Chip\nC:\\MIX\\sub=Chip\n");
  Then(desktop, [] {
    for (int showUnassoc : {0, 1}) {
      HWND hwnd = CreateListWindow("C:\\MIX [SYSTEM]", {.view = 2, .showUnassoc = showUnassoc});
      ASSERT_EQ(scanDirectory(hwnd), 1);
      // With the filter on, a.xyz, b.xyz and d.xyz go but c.xyz stays, since tools.exe in its path
      // makes it a program. An answer kept for the extension xyz alone would wrongly drop it.
      Names_ expected = showUnassoc != 0 ? Names_{"a.xyz", "b.xyz",  "n1.txt",    "n2.txt", "sub",
                                                  "d.xyz", "n3.txt", "tools.exe", "c.xyz",  "m.txt"}
                                         : Names_{"n1.txt",    "n2.txt", "sub",  "n3.txt",
                                                  "tools.exe", "c.xyz",  "m.txt"};
      EXPECT_EQ(Names(hwnd), expected) << showUnassoc;
      for (const FileEntry& entry : Entries(hwnd)) {
        // Each path is asked for anew and must give the handle the scan stored. Two fixed pictures
        // are checked after the loop, since this comparison alone would pass if both sides were
        // wrong in the same way.
        EXPECT_EQ(entry.hBitmap, fileBitmap(entry.path, entry.attributes, kNormalPicture))
            << entry.path;
      }
      EXPECT_EQ(EntryNamed(hwnd, "c.xyz").hBitmap, sharedPictures[kNormalPicture][kFileEIcon]);
      EXPECT_EQ(EntryNamed(hwnd, "n3.txt").hBitmap, sharedPictures[kNormalPicture][kFileAIcon]);
      discardDirectoryWindow(hwnd);
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST(Scan, AFolderKnowsTheDirectoryWindowOpenOnIt) {
  TestDesktop desktop;
  desktop.AddDrive('D', "fixed", "");  // no label: captions end in a single blank
  fs::create_directories(desktop.DriveRoot('C') / "SUB" / "deep");
  fs::create_directories(desktop.DriveRoot('C') / "SUB" / "shut");
  fs::create_directories(desktop.DriveRoot('D') / "box");
  Then(desktop, [] {
    // The inner windows are opened before those of their parents, because the entries of C:\SUB
    // and D: are made when these open and must find the windows that already exist.
    HWND deep = openDirectoryWindow("C:\\SUB\\deep", HWND{});
    HWND box = openDirectoryWindow("D:\\box", HWND{});
    ASSERT_NE(deep, HWND{});
    ASSERT_NE(box, HWND{});
    HWND sub = openDirectoryWindow("C:\\SUB", HWND{});
    ASSERT_NE(sub, HWND{});
    EXPECT_EQ(EntryNamed(sub, "deep").hwndOpen, deep);
    EXPECT_EQ(EntryNamed(sub, "shut").hwndOpen, HWND{});
    EXPECT_EQ(EntryNamed(sub, "..").hwndOpen, HWND{});
    HWND d = openDirectoryWindow("D:", HWND{});
    ASSERT_NE(d, HWND{});
    EXPECT_EQ(kadu_test::Caption(d), "D: ");
    EXPECT_EQ(EntryNamed(d, "box").hwndOpen, box);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// F5 reads the directory again into fresh entries: nothing of the old list's marks or drop target
// is carried over.
TEST(Scan, ARescanStartsFromFreshEntries) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefDisplay]\nSHOWassoc=1\n");
  WriteHostFile(desktop.DriveRoot('C') / "SUB" / "b.txt");
  // Static, so that the inner lambda, which captures nothing, can still reach the window after the
  // outer one has returned.
  static HWND hwnd;
  Then(desktop, [&desktop] {
    hwnd = openDirectoryWindow("C:\\SUB", HWND{});
    ASSERT_NE(hwnd, HWND{});
    HGLOBAL first = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
    auto* lpList = static_cast<FileEntry*>(GlobalLock(first));
    // Entry 0 is ".." and entry 1 is b.txt. The check by name below confirms this; without it the
    // zeros expected after the rescan could pass for the wrong reason.
    entryAt(lpList, 1)->selected = 1;
    entryAt(lpList, 1)->dropTarget = 1;
    GlobalUnlock(first);
    ASSERT_EQ(EntryNamed(hwnd, "b.txt").selected, 1);
    WriteHostFile(desktop.DriveRoot('C') / "SUB" / "c.txt");
    // The key goes to the window that has the focus, so this one is made active and focused before
    // F5 is pressed.
    SetActiveWindow(hwnd);
    SetFocus(hwnd);
    desktop.Key("F5");
    kadu_test::Settle(desktop);
    Then(desktop, [] {
      // c.txt was written after the first scan, so finding it shows that the directory was really
      // read again and the marks were not merely cleared in the old list.
      ASSERT_TRUE(Listed(hwnd, "c.txt"));
      FileEntry again = EntryNamed(hwnd, "b.txt");
      EXPECT_EQ(again.selected, 0);
      EXPECT_EQ(again.dropTarget, 0);
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

}  // namespace
}  // namespace filelist_test
