// FlashBack: what is recorded and how, the file read back at start and written at the close,
// and the FlashBack menu built from the list.
#include <cstring>
#include <sstream>

#include "core/program.h"
#include "core/state_block.h"
#include "filelist/icons.h"
#include "flashback/flashback.h"
#include "options/option_menus.h"
#include "options/settings.h"
#include "platform/image/tests/picture_builder.h"
#include "platform/shellapi/tests/exe_builder.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

namespace {

using namespace kadu_run;

// Copies the entry out so that no caller holds a pointer into the moveable block once it is
// unlocked. An index at or past the count gives a zeroed entry with empty strings, so a comparison
// on it fails instead of reading beyond the list.
FlashBackEntry EntryAt(int index) {
  FlashBackEntry copy{};
  auto* entries = static_cast<FlashBackEntry*>(GlobalLock(runfiles));
  if (entries != nullptr && index < runfileCount) copy = entries[index];
  GlobalUnlock(runfiles);
  return copy;
}

// Compares the bytes exactly, so the path must be given in lower case, as the entries keep it. The
// result holds only until the list is sorted or reloaded, and -1 means the path was not recorded.
int IndexOf(const char* path) {
  for (int i = 0; i < runfileCount; ++i) {
    if (std::strcmp(EntryAt(i).path, path) == 0) return i;
  }
  return -1;
}

// The history as it stands on disk. The tests read it after Run has returned, because the list is
// written when the main window closes.
std::string FlashBackFile(TestDesktop& desktop) {
  return ReadHostFile(desktop.WindowsDirectory() / "kaduflsh.ini");
}

// WYSIWYGflash=N keeps the entries as text, without drawn pictures. Times are small made-up
// numbers, so the checks do not depend on the clock.
TEST(FlashBack, RecordsPlacesAndLaunchesOnceEachAndRefusesScratchFiles) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefFonts]\nWYSIWYGflash=N\n");
  Then(desktop, [] {
    EXPECT_EQ(recordFlashBack("C:\\DOS", kFlashBackPlace, 100), 1);
    // Case, kind and time all differ from the first call. Lower-casing makes the two paths one
    // key, so the count stays 1 and only the time moves, from 100 to 200.
    EXPECT_EQ(recordFlashBack("c:\\dos", kFlashBackLaunch, 200), 1);
    EXPECT_EQ(runfileCount, 1);
    FlashBackEntry dos = EntryAt(0);
    EXPECT_STREQ(dos.path, "c:\\dos");
    EXPECT_EQ(dos.lastUsed, 200);
    EXPECT_EQ(dos.kind, kFlashBackPlace);  // renewing changes only the time
    EXPECT_STREQ(dos.label, " Places");

    // The trailing ".." is cut from the key and the backslash before it stays. A lone ".." is
    // refused below, as the empty item is.
    EXPECT_EQ(recordFlashBack("C:\\WINDOWS\\..", kFlashBackPlace, 1), 1);
    EXPECT_GE(IndexOf("c:\\windows\\"), 0);
    for (const char* refused : {"c:\\a.bak", "c:\\b.tmp", "c:\\~x", "c:\\lib.dll", "c:\\edtemp.bat",
                                "c:\\p.wpj", "c:\\{x}", "..", ""})
      EXPECT_EQ(recordFlashBack(refused, kFlashBackLaunch, 1), 0) << refused;

    // The test creates neither this program nor the batch file, so the groups here come without
    // any file content to read.
    EXPECT_EQ(recordFlashBack("C:\\WIN\\NOTEPAD.EXE", kFlashBackLaunch, 5), 1);
    FlashBackEntry notepad = EntryAt(IndexOf("c:\\win\\notepad.exe"));
    EXPECT_STREQ(notepad.extension, ".exe");
    EXPECT_STREQ(notepad.groupKey, " Programs");
    EXPECT_EQ(recordFlashBack("c:\\go.bat", kFlashBackLaunch, 5), 1);
    EXPECT_STREQ(EntryAt(IndexOf("c:\\go.bat")).groupKey, " DOS Programs");
    // The four are c:\dos, c:\windows\, notepad.exe and go.bat: the renewal and the nine refused
    // items added nothing.
    EXPECT_EQ(runfileCount, 4);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// A host name that is no DOS name is reached by its short alias ("My Projects" is MYPRO~XY):
// its "~" marks no scratch file, so the folder and what is started in it are remembered, while
// names that begin or end with "~", the marks of editors' backups and lock files, stay out.
TEST(FlashBack, ShortAliasesOfLongNamesAreRememberedAndBackupsWithTildesAreNot) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefFonts]\nWYSIWYGflash=N\n");
  Then(desktop, [] {
    // In these names the "~" has at least one character before it and two or more after it, up to
    // the dot or the end of the name. The last item is a command line, whose argument is an alias
    // too.
    for (const char* alias : {"d:\\mypro~xy", "d:\\mypro~xy\\longn~fx.bat",
                              "d:\\docum~k2\\plan~ab.txt", "d:\\a~b7c\\run.exe x~1q.txt"})
      EXPECT_EQ(recordFlashBack(alias, kFlashBackLaunch, 1), 1) << alias;
    // The counterparts: "~" first or last in a name, or with fewer than two characters after it,
    // as in x~.txt and plan~a.txt. In d:\~\x the mark is in a folder, so looking at the last name
    // alone would not be enough to refuse it.
    for (const char* backup :
         {"d:\\~wrl0001", "d:\\plan.txt~", "d:\\plan~", "d:\\~$plan.doc", "d:\\mypro~xy\\~lock.txt",
          "d:\\~\\x", "d:\\x~.txt", "d:\\plan~a.txt"})
      EXPECT_EQ(recordFlashBack(backup, kFlashBackLaunch, 1), 0) << backup;
    EXPECT_EQ(runfileCount, 4);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// Launched items are grouped and labelled by what they are: Windows programs by their
// description and path, old DOS programs, batch files and unreadable programs as DOS or plain
// programs, documents by their type's name, else by the program their association names.
TEST(FlashBack, LaunchedItemsAreGroupedByWhatTheyAre) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefFonts]\nWYSIWYGflash=N\n");
  const std::filesystem::path c = desktop.DriveRoot('C');
  auto writeBytes = [](const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    WriteHostFile(path, std::string(bytes.begin(), bytes.end()));
  };
  std::filesystem::create_directories(c / "TOOLS");
  // The description "Text Editor" is what the cases below expect in three places: in the program's
  // own label, in the group of documents associated with it, and in the group of its command line
  // with an argument.
  writeBytes(c / "TOOLS" / "EDIT.EXE",
             platform::testing::BuildNe(platform::testing::IconResources(
                                            {platform::testing::BuildTestIconDib(32, 32)}, 1, 1),
                                        "Text Editor"));
  // The same bytes are stored as .EXE and as .COM, and both must land in the DOS group.
  std::vector<uint8_t> oldDos = platform::testing::BuildDosProgram();
  oldDos.resize(0x200, 0);
  writeBytes(c / "OLD.EXE", oldDos);
  writeBytes(c / "OLD.COM", oldDos);
  writeBytes(c / "PE.EXE", platform::testing::BuildPe({}));
  WriteHostFile(c / "GO.BAT", "@echo off\r\n");
  WriteHostFile(c / "LETTER.WRI", "Dear...");
  WriteHostFile(c / "NOTES.TXT", "notes");
  // No registry type is set for .prj, so this document can get its group only through the win.ini
  // line below, which leads to edit.exe and its description.
  WriteHostFile(c / "PLAN.PRJ", "plan");
  WriteHostFile(desktop.WindowsDirectory() / "win.ini",
                "[Extensions]\nprj=c:\\tools\\edit.exe ^.prj\n");
  Then(desktop, [] {
    // The type name is found in two steps: .wri names the class wrifile, and the value of wrifile
    // is the text shown. The group key is that text with a blank added, "Write Document ".
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".wri", REG_SZ, "wrifile", 0), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "wrifile", REG_SZ, "Write Document", 0),
              ERROR_SUCCESS);
    struct Case {
      const char* item;
      const char* groupKey;
      const char* label;
    };
    const Case cases[] = {
        {"C:\\TOOLS\\EDIT.EXE", " Programs", "Text Editor  (c:\\tools\\edit.exe)"},
        {"c:\\old.exe", " DOS Programs", " DOS Programs"},
        {"c:\\pe.exe", " Programs", "c:\\pe.exe"},
        {"c:\\missing.exe", " Programs", "c:\\missing.exe"},
        {"c:\\old.com", " DOS Programs", " DOS Programs"},
        {"c:\\go.bat", " DOS Programs", " DOS Programs"},
        {"c:\\letter.wri", "Write Document ", "Write Document "},
        {"c:\\notes.txt", " Other", " Other"},
        {"c:\\plan.prj", "Text Editor ", "Text Editor "},
        // A command line is judged by its program.
        {"c:\\tools\\edit.exe c:\\notes.txt", "Text Editor ", "Text Editor "},
    };
    for (const Case& c : cases) {
      // A refused item would make IndexOf return -1, so the case must stop here before its entry
      // is fetched.
      ASSERT_EQ(recordFlashBack(c.item, kFlashBackLaunch, 7), 1) << c.item;
      char lower[256];
      // Entries are keyed in lower case and IndexOf compares exactly, so C:\TOOLS\EDIT.EXE has to
      // be lowered before the search.
      lstrcpy(lower, c.item);
      AnsiLower(lower);
      FlashBackEntry entry = EntryAt(IndexOf(lower));
      EXPECT_STREQ(entry.groupKey, c.groupKey) << c.item;
      EXPECT_STREQ(entry.label, c.label) << c.item;
      // No picture is made for the entry because kadu.ini turned the drawn menus off.
      EXPECT_EQ(entry.hbitmap, HBITMAP{});
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(FlashBack, TheFileIsReadBackAtStartAndWrittenAtTheClose) {
  TestDesktop desktop;
  std::string file = "[FlashBack]\nc:\\dos=2f5a1c3e 0\nc:\\win\\notepad.exe=2f5a1c40 1\n";
  // Three values lack one or both numbers. The fourth, junk.tmp, is well formed, but recording
  // refuses temporary files. All four still use up places among the names visited.
  file += "c:\\nonumbers=zz\nc:\\nokind=12ab\nc:\\unset=*\nc:\\junk.tmp=1 0\n";
  // The digits are written in decimal but read as hexadecimal: i = 9 writes "10", which loads as
  // 16. The times still rise with i.
  for (int i = 0; i < 130; ++i)
    file += "c:\\d" + std::to_string(i) + "=" + std::to_string(i + 1) + " 0\n";
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini", file);
  Then(desktop, [] {
    // 125 names are visited, the ignored ones included: of the first six two are kept, then
    // the first 119 numbered places.
    EXPECT_EQ(runfileCount, 2 + 119);
    FlashBackEntry dos = EntryAt(IndexOf("c:\\dos"));
    EXPECT_EQ(dos.lastUsed, 0x2f5a1c3e);
    EXPECT_EQ(dos.kind, kFlashBackPlace);
    EXPECT_EQ(EntryAt(IndexOf("c:\\win\\notepad.exe")).kind, kFlashBackLaunch);
    EXPECT_EQ(IndexOf("c:\\nonumbers"), -1);
    EXPECT_EQ(IndexOf("c:\\nokind"), -1);
    // Loading keeps the order of the file: two entries come first, so d118 stands at 2 + 118 =
    // 120. With the six names before it, it is the 125th visited, and d119 is the first left out.
    EXPECT_EQ(IndexOf("c:\\d118"), 120);
    EXPECT_EQ(IndexOf("c:\\d119"), -1);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  std::string saved = FlashBackFile(desktop);
  EXPECT_NE(saved.find("c:\\dos=2f5a1c3e 0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("c:\\win\\notepad.exe=2f5a1c40 1"), std::string::npos);
  // The close rewrites the section from the list, so whatever was not loaded is gone from the file
  // afterwards.
  EXPECT_EQ(saved.find("nonumbers"), std::string::npos);
  EXPECT_EQ(saved.find("c:\\d119="), std::string::npos);
}

// A hand-edited or damaged file: names past a DOS path, values without both numbers, binary
// garbage, keys without values, times in the future, kinds nobody gave. The good entries load,
// the rest is left out, nothing breaks, and the file the close writes reads back whole.
TEST(FlashBack, AHostileFileLosesNoGoodEntryAndIsWrittenBackWhole) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefFonts]\nWYSIWYGflash=N\n");
  std::string garbage;
  for (int c = 1; c < 256; ++c) {
    // Line ends and "=" are left out so that the garbage stays on one line and is split only at
    // the "=" the test puts in.
    if (c != '\n' && c != '\r' && c != '=') garbage += static_cast<char>(c);
  }
  std::string file = "[FlashBack]\nc:\\first=10 0\n";
  file += "c:\\" + std::string(300, 'a') + "=11 0\n";
  file += "c:\\" + std::string(5000, 'b') + "\\x.exe=12 1\n";
  file += garbage + "\n" + garbage + "=" + garbage + "\n";
  // The zero byte is added as a single character, because a string built from a literal would end
  // at it.
  file += std::string("c:\\nul") + '\0' + "byte=13 0\n";
  file += "c:\\novalue\nc:\\empty=\nc:\\blank= \nc:\\letters=zz yy\nc:\\half=14\n";
  // ffffffff fills all 32 bits of the signed time and loads as -1, yet it is written back as
  // ffffffff. The kind 77 is kept as given, not turned into a known one.
  file += "c:\\future=7fffffff 0\nc:\\negative=ffffffff 1\nc:\\odd=15 77\n";
  file += "c:\\huge=123456789abcdef 99999999999\n";
  // The good last entry shows that loading went on past the damage. The key under [Other] must not
  // be loaded as history, but it must survive the rewriting of the [FlashBack] section.
  file += "c:\\last=17 1\n[Other]\nc:\\elsewhere=16 0\n";
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini", file);
  Then(desktop, [] {
    for (const char* kept : {"c:\\first", "c:\\future", "c:\\negative", "c:\\odd", "c:\\last"})
      EXPECT_GE(IndexOf(kept), 0) << kept;
    EXPECT_EQ(EntryAt(IndexOf("c:\\future")).lastUsed, 0x7fffffff);
    EXPECT_EQ(EntryAt(IndexOf("c:\\negative")).lastUsed, -1);
    EXPECT_EQ(EntryAt(IndexOf("c:\\odd")).kind, 77);
    for (const char* dropped : {"c:\\novalue", "c:\\empty", "c:\\blank", "c:\\letters", "c:\\half",
                                "c:\\huge", "c:\\elsewhere"})
      EXPECT_EQ(IndexOf(dropped), -1) << dropped;
    // A name shortened to fit would still hold a run of the same letter, so finding "aaaa" or
    // "bbbb" shows a cut path that names some other place.
    for (int i = 0; i < runfileCount; ++i) {
      FlashBackEntry entry = EntryAt(i);
      EXPECT_LT(std::strlen(entry.path), 256u);
      EXPECT_EQ(std::string(entry.path).find("aaaa"), std::string::npos) << "a cut name was kept";
      EXPECT_EQ(std::string(entry.path).find("bbbb"), std::string::npos) << "a cut name was kept";
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  std::string saved = FlashBackFile(desktop);
  for (const char* line : {"c:\\first=10 0", "c:\\future=7fffffff 0", "c:\\negative=ffffffff 1",
                           "c:\\odd=15 77", "c:\\last=17 1", "[Other]\nc:\\elsewhere=16 0"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
  EXPECT_EQ(saved.find("aaaa"), std::string::npos);
  // Every line the close wrote in the section is a key with both numbers.
  std::istringstream lines(saved.substr(0, saved.find("[Other]")));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line == "[FlashBack]") continue;
    // The values hold no "=", so the last one on the line is the separator even if a key contains
    // one.
    size_t equals = line.rfind('=');
    ASSERT_NE(equals, std::string::npos) << line;
    unsigned long time = 0;
    int kind = 0;
    EXPECT_EQ(std::sscanf(line.c_str() + equals + 1, "%lx %d", &time, &kind), 2) << line;
  }
}

// Ten thousand keys: the first 125 names are visited and the start stays quick.
TEST(FlashBack, TenThousandKeysLoadTheFirstHundredAndTwentyFive) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefFonts]\nWYSIWYGflash=N\n");
  std::string file = "[FlashBack]\n";
  for (int i = 0; i < 10000; ++i)
    file += "c:\\dir" + std::to_string(i) + "=" + std::to_string(i + 1) + " 0\n";
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini", file);
  Then(desktop, [] {
    // Here every visited name is a good one, so the limit on names and the number of entries
    // agree, unlike in the test with ignored keys.
    EXPECT_EQ(runfileCount, kFlashBackMaxLoaded);
    EXPECT_GE(IndexOf("c:\\dir124"), 0);
    EXPECT_EQ(IndexOf("c:\\dir125"), -1);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(FlashBackFile(desktop).find("c:\\dir125="), std::string::npos);
}

TEST(FlashBack, TheCloseWritesTheWholeListInOneReplacement) {
  TestDesktop desktop;
  std::string file = "[FlashBack]\n";
  for (int i = 0; i < 100; ++i)
    file += "c:\\p" + std::to_string(i) + "=" + std::to_string(i + 1) + " 0\n";
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini", file);
  // The watch starts after the test has written its own file and before the program runs, so it
  // counts only what the run does.
  kadu_files::FileChanges changes(desktop.WindowsDirectory(), "kaduflsh.ini");
  ASSERT_TRUE(changes.Watching());
  Then(desktop, [] {
    EXPECT_EQ(runfileCount, 100);
    EXPECT_EQ(recordFlashBack("C:\\NEW", kFlashBackPlace, 0x500), 1);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  // Never deleted, never half written: a kill at any moment leaves the old list or the new.
  changes.Collect();
  EXPECT_EQ(changes.deleted, 0);
  EXPECT_EQ(changes.replaced, 1);
  std::string saved = FlashBackFile(desktop);
  // The list was never sorted in this run, so the new place stays at the end, behind p99. Its time
  // 0x500 is written as 500, and the "100" of p99 comes back unchanged through hexadecimal.
  EXPECT_NE(saved.find("c:\\p99=100 0\nc:\\new=500 0"), std::string::npos) << saved;
}

TEST(FlashBack, AnEmptyHistoryIsSavedAsAnEmptyFile) {
  TestDesktop desktop;
  // The value "*" has no numbers, so nothing is loaded. The close must still write the empty list,
  // or the old key would remain.
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini", "[FlashBack]\nc:\\old=*\n");
  Then(desktop, [] { EXPECT_EQ(runfileCount, 0); });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(FlashBackFile(desktop).find("c:\\old"), std::string::npos);
}

TEST(FlashBack, AFilePathPastADosPathIsRefusedNotCut) {
  char path[kPathBufferSize];
  std::string fits = "C:\\" + std::string(239, 'W');  // 242 + 13 characters fit in 255
  flashBackFileIn(fits.c_str(), path, sizeof path);
  EXPECT_EQ(std::string(path), fits + "\\KaDuFLSH.ini");
  // The first length is the smallest that fails: 243 + 13 = 256. At 255 the directory alone still
  // fits, and only the added name takes it past the limit. The result is then empty, since a cut
  // path would name another file.
  for (size_t length : {243u, 250u, 255u}) {
    std::string directory = "C:\\" + std::string(length - 3, 'W');
    flashBackFileIn(directory.c_str(), path, sizeof path);
    EXPECT_STREQ(path, "") << length;
  }
}

int SubMenuItems(HMENU hMenu, int position) {
  return GetMenuItemCount(GetSubMenu(hMenu, position));
}

TEST(FlashBackMenu, GroupsTheHistoryAndListsItByTimeAndEmptiesWhenClosed) {
  TestDesktop desktop;
  // The folder must exist because the last step opens it as a place.
  std::filesystem::create_directories(desktop.DriveRoot('C') / "WIN");
  WriteHostFile(desktop.WindowsDirectory() / "kaduflsh.ini",
                "[FlashBack]\nc:\\dos=10 0\nc:\\win=30 0\nc:\\win\\calc.exe=20 1\n");
  Then(desktop, [] {
    HMENU hMenu = static_cast<HMENU>(GetStateField(hwndMain, hbkmenu));
    ASSERT_NE(hMenu, HMENU{});
    // The second round shows that closing left nothing behind: a menu that kept its items would
    // hold six instead of three.
    for (int opening = 0; opening < 2; ++opening) {
      // The menu is filled only when this message comes. The high word 1 marks it as part of the
      // system menu, and the low word is its position there.
      SendMessage(hwndMain, WM_INITMENUPOPUP, static_cast<WPARAM>(hMenu), MAKELPARAM(3, 1));
      ASSERT_EQ(GetMenuItemCount(hMenu), 3);  // places, programs, by time
      EXPECT_EQ(SubMenuItems(hMenu, 0), 2);
      EXPECT_EQ(SubMenuItems(hMenu, 1), 1);
      char text[64];
      GetMenuString(hMenu, 1, text, sizeof text, MF_BYPOSITION);
      EXPECT_STREQ(text, "Programs");
      GetMenuString(hMenu, 2, text, sizeof text, MF_BYPOSITION);
      EXPECT_STREQ(text, "By Time");
      HMENU hByTime = GetSubMenu(hMenu, 2);
      ASSERT_EQ(GetMenuItemCount(hByTime), 3);
      EXPECT_EQ(GetMenuItemID(hByTime, 0), 3000u);
      // Newest first, whatever the kind.
      EXPECT_STREQ(EntryAt(0).path, "c:\\win");
      EXPECT_STREQ(EntryAt(1).path, "c:\\win\\calc.exe");
      // A menu selection with 0xFFFF and no menu handle is how Windows reports that the menu was
      // closed, and it is the signal to empty this one.
      SendMessage(hwndMain, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
      EXPECT_EQ(GetMenuItemCount(hMenu), 0);
    }
    // The group items open what they showed: the first place in group order is the newest.
    SendMessage(hwndMain, WM_SYSCOMMAND, kSysFirstGroupItem, 0);
    EXPECT_NE(FindWindow("qrxkaduw", "c:\\win [SYSTEM]"), HWND{});
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// No history file is written here, so this also covers a start where the file is missing and loads
// nothing.
TEST(FlashBackMenu, AnEmptyHistoryShowsOnlyTheEmptyByTimeMenu) {
  TestDesktop desktop;
  Then(desktop, [] {
    HMENU hMenu = static_cast<HMENU>(GetStateField(hwndMain, hbkmenu));
    SendMessage(hwndMain, WM_INITMENUPOPUP, static_cast<WPARAM>(hMenu), MAKELPARAM(3, 1));
    ASSERT_EQ(GetMenuItemCount(hMenu), 1);
    EXPECT_EQ(SubMenuItems(hMenu, 0), 0);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

}  // namespace
