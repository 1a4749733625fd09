// File associations made in the Associate dialog as a person makes them (the directory
// window's "Associate..." command, typing, Tab, Enter, Esc, answers to the prompts), checked
// in WIN.INI and in the registration database's file on disk; and what hostile text does.
#include <string>
#include <vector>

#include "core/program.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "filelist/file_entry.h"
#include "options/associations.h"
#include "options/tests/options_steps.h"
#include "platform/shellapi/registration_db.h"
#include "platform/shellapi/tests/exe_builder.h"
#include "resources/command_ids.h"
#include "resources/dialogs.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

namespace {

using namespace kadu_run;
using options_steps::HostFileText;

constexpr char kWinIni[] = "[Extensions]\r\nbmp=pbrush.exe ^.bmp\r\n";
constexpr char kRegDb[] =
    "REGEDIT\r\n"
    "; kept as written\r\n"
    "HKEY_CLASSES_ROOT\\.bmp = Paintbrush Picture\r\n";

struct Files {
  std::filesystem::path windows;
  std::string WinIni() const { return HostFileText(windows, "WIN.INI"); }
  std::string RegDb() const { return HostFileText(windows, "REGDB.TXT"); }
};

Files Prepare(TestDesktop& desktop, const std::string& winIni = kWinIni,
              const std::string& regDb = kRegDb) {
  // Every file is listed, with an association or without.
  WriteHostFile(desktop.WindowsDirectory() / "KaDu.ini", "[DefDisplay]\r\nSHOWassoc=1\r\n");
  for (const char* name : {"readme.txt", "letter.wri", "page.htm", "song.mid", "makefile", "x.lng"})
    WriteHostFile(desktop.DriveRoot('C') / "WORK" / name, "x");
  WriteHostFile(desktop.WindowsDirectory() / "WIN.INI", winIni);
  WriteHostFile(desktop.WindowsDirectory() / "REGDB.TXT", regDb);
  return Files{desktop.WindowsDirectory()};
}

bool Holds(const std::string& text, const std::string& line) {
  return text.find(line + "\r\n") != std::string::npos;
}

// Opens the Associate dialog on a file of C:\WORK as a person does: the right button on its
// name in the directory's window, then "Associate..." in the entry's menu.
void OpenAssociate(TestDesktop& desktop, std::string name) {
  static HWND hwndWork;
  Then(desktop, [] {
    hwndWork = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwndWork, HWND{});
  });
  Settle(desktop);
  options_steps::ClickEntry(desktop, &hwndWork, name, 2);
  options_steps::ClickItem(desktop, "Associate...");
  Settle(desktop);
}

std::string Field(int id) {
  char text[kAssociationCommandSize] = "";
  GetDlgItemText(FindWindow(nullptr, "Associate"), id, text, sizeof text);
  return text;
}

std::string AnsiLowerCopy(std::string text) {
  AnsiLower(text.data());
  return text;
}

bool DialogOpen() {
  return FindWindow(nullptr, "Associate") != HWND{};
}

TEST(Associations, TheDialogWritesWinIniAndTheRegistrationDatabase) {
  struct Case {
    const char* item;
    const char* typedCommand;
    const char* typedDescription;  // nullptr: the field is left as it is
    const char* winIniLine;
    const char* commandLine;
    const char* descriptionLine;  // nullptr: the extension's key has no value
  };
  const std::vector<Case> cases = {
      {"readme.txt", "notepad.exe", nullptr, "TXT=notepad.exe ^.TXT",
       "HKEY_CLASSES_ROOT\\.TXT\\shell\\open\\command = notepad.exe %1", nullptr},
      // The marker typed already, in lower case: WIN.INI takes the line unchanged and the
      // shell command is cut at the program's extension.
      {"letter.wri", "write.exe ^.wri", nullptr, "WRI=write.exe ^.wri",
       "HKEY_CLASSES_ROOT\\.WRI\\shell\\open\\command = write %1", nullptr},
      // A dot in a directory's name does not cut the program's path; trailing blanks of the
      // description go.
      {"page.htm", "c:\\web.app\\view.exe ^.htm", "Web Page   ", "HTM=c:\\web.app\\view.exe ^.htm",
       "HKEY_CLASSES_ROOT\\.HTM\\shell\\open\\command = c:\\web.app\\view %1",
       "HKEY_CLASSES_ROOT\\.HTM = Web Page"},
      // A program named without a dot: the marker alone goes.
      {"song.mid", "player ^.mid", nullptr, "MID=player ^.mid",
       "HKEY_CLASSES_ROOT\\.MID\\shell\\open\\command = player %1", nullptr},
  };
  TestDesktop desktop;
  Files files = Prepare(desktop);
  const std::vector<uint8_t> viewer = platform::testing::BuildNe({}, "Picture Viewer");
  WriteHostFile(desktop.DriveRoot('C') / "APPS" / "VIEWER.EXE",
                std::string(viewer.begin(), viewer.end()));
  for (const Case& c : cases) {
    OpenAssociate(desktop, c.item);
    desktop.Type(c.typedCommand);
    if (c.typedDescription != nullptr) desktop.Key("Tab").Key("Tab").Type(c.typedDescription);
    desktop.Key("Enter");
    Settle(desktop);
    Then(desktop, [&files, c] {
      EXPECT_FALSE(DialogOpen()) << c.item;
      const std::string winIni = files.WinIni();
      EXPECT_TRUE(Holds(winIni, c.winIniLine)) << winIni;
      EXPECT_TRUE(Holds(winIni, "bmp=pbrush.exe ^.bmp")) << winIni;
      const std::string regDb = files.RegDb();
      EXPECT_TRUE(Holds(regDb, c.commandLine)) << regDb;
      if (c.descriptionLine != nullptr) {
        EXPECT_TRUE(Holds(regDb, c.descriptionLine)) << regDb;
      }
      EXPECT_TRUE(Holds(regDb, "HKEY_CLASSES_ROOT\\.bmp = Paintbrush Picture")) << regDb;
      EXPECT_TRUE(Holds(regDb, "; kept as written")) << regDb;
    });
  }
  // Opened again, the dialog shows what was written.
  OpenAssociate(desktop, "page.htm");
  Then(desktop, [] {
    EXPECT_EQ(Field(kAssocCommandLine), "c:\\web.app\\view.exe ^.htm");
    EXPECT_EQ(Field(kAssocExtension), "htm");
    EXPECT_EQ(Field(kAssocDescription), "Web Page ");
  });
  // "&Browse": the program chosen replaces the command line, its description the description.
  desktop.Key("alt+b");
  Then(desktop, [] { EXPECT_NE(FindWindow(nullptr, "Find A File To Run"), HWND{}); });
  desktop.Type("c:\\apps\\viewer.exe").Key("Return");
  Then(desktop, [] {
    EXPECT_EQ(FindWindow(nullptr, "Find A File To Run"), HWND{});
    EXPECT_EQ(AnsiLowerCopy(Field(kAssocCommandLine)), "c:\\apps\\viewer.exe");
    EXPECT_EQ(Field(kAssocDescription), "Picture Viewer ");
  });
  desktop.Key("Enter");
  Settle(desktop);
  Then(desktop, [&files] {
    EXPECT_FALSE(DialogOpen());
    const std::string regDb = files.RegDb();
    EXPECT_TRUE(
        Holds(regDb, "HKEY_CLASSES_ROOT\\.HTM\\shell\\open\\command = c:\\apps\\viewer.exe %1"))
        << regDb;
    EXPECT_TRUE(Holds(regDb, "HKEY_CLASSES_ROOT\\.HTM = Picture Viewer")) << regDb;
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST(Associations, AnEmptyExtensionIsRefusedAndAnEmptyCommandLineAsksBeforeDeleting) {
  TestDesktop desktop;
  Files files =
      Prepare(desktop, "[Extensions]\r\nbmp=pbrush.exe ^.bmp\r\nTXT=notepad.exe ^.TXT\r\n",
              std::string(kRegDb) +
                  "HKEY_CLASSES_ROOT\\.TXT = Text\r\n"
                  "HKEY_CLASSES_ROOT\\.TXT\\shell\\open\\command = notepad.exe %1\r\n");
  static std::string winIniBefore, regDbBefore;
  Then(desktop, [&] {
    winIniBefore = files.WinIni();
    regDbBefore = files.RegDb();
  });
  // A file without an extension: every field empty, and Ok refused until one is typed.
  OpenAssociate(desktop, "makefile");
  Then(desktop, [] {
    EXPECT_EQ(Field(kAssocCommandLine), "");
    EXPECT_EQ(Field(kAssocExtension), "");
    EXPECT_EQ(Field(kAssocDescription), "");
  });
  desktop.Type("notepad.exe").Answer(IDOK).Key("Enter");
  // A character no DOS extension holds is refused too.
  desktop.Key("Tab").Type("t.x").Answer(IDOK).Key("Enter");
  Then(desktop, [&] {
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(Field(kAssocExtension), "T.X");
    EXPECT_EQ(files.WinIni(), winIniBefore);
    EXPECT_EQ(files.RegDb(), regDbBefore);
  });
  desktop.Key("Esc");
  Settle(desktop);
  Then(desktop, [] { EXPECT_FALSE(DialogOpen()); });

  // An emptied command line asks; No changes nothing and keeps the dialog open.
  OpenAssociate(desktop, "readme.txt");
  Then(desktop, [] {
    EXPECT_EQ(Field(kAssocCommandLine), "notepad.exe ^.TXT");
    EXPECT_EQ(Field(kAssocDescription), "Text ");
  });
  desktop.Key("Delete").Answer(IDNO).Key("Enter");
  Then(desktop, [&] {
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(files.WinIni(), winIniBefore);
    EXPECT_EQ(files.RegDb(), regDbBefore);
  });
  // Yes removes the WIN.INI key and the shell command; the extension's key and its
  // description stay.
  desktop.Answer(IDYES).Key("Enter");
  Settle(desktop);
  Then(desktop, [&] {
    EXPECT_FALSE(DialogOpen());
    const std::string winIni = files.WinIni();
    EXPECT_EQ(winIni, "[Extensions]\r\nbmp=pbrush.exe ^.bmp\r\n");
    const std::string regDb = files.RegDb();
    EXPECT_EQ(regDb.find("command"), std::string::npos) << regDb;
    EXPECT_TRUE(Holds(regDb, "HKEY_CLASSES_ROOT\\.TXT = Text")) << regDb;
    EXPECT_TRUE(Holds(regDb, "HKEY_CLASSES_ROOT\\.TXT\\shell\\open")) << regDb;
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);

  const auto boxes = desktop.MessageBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].text, "The Extension Must Be Filled In!");
  EXPECT_EQ(boxes[0].caption, "Sorry");
  EXPECT_EQ(boxes[0].style & MB_ICONSTOP, static_cast<UINT>(MB_ICONSTOP));
  EXPECT_EQ(boxes[1].text, "An Extension Can Not Hold \".\"!");
  for (size_t i : {2u, 3u}) {
    EXPECT_EQ(boxes[i].text, "Delete The Association?");
    EXPECT_EQ(boxes[i].caption, "TXT");
    EXPECT_EQ(boxes[i].style & MB_YESNO, static_cast<UINT>(MB_YESNO));
  }
  const std::vector<UINT> beeps(desktop.Beeps().begin(), desktop.Beeps().end());
  EXPECT_EQ(beeps, (std::vector<UINT>{MB_ICONHAND, MB_ICONHAND, MB_ICONQUESTION, MB_ICONQUESTION}));
}

// A WIN.INI that cannot be written: the dialog says so and stays, and the registration
// database is left as it was.
TEST(Associations, AWinIniThatCannotBeWrittenIsSaidAndNothingElseChanges) {
  TestDesktop desktop;
  Files files = Prepare(desktop);
  std::filesystem::remove(desktop.WindowsDirectory() / "WIN.INI");
  std::filesystem::create_directories(desktop.WindowsDirectory() / "WIN.INI");
  OpenAssociate(desktop, "readme.txt");
  desktop.Type("notepad.exe").Answer(IDOK).Key("Enter");
  Then(desktop, [&files] {
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(files.RegDb(), kRegDb);
  });
  desktop.Key("Esc");
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text, "The Association Could Not Be Written!");
}

// A command line longer than can be typed, found in WIN.INI, is kept whole.
TEST(Associations, ALongCommandLineFromWinIniIsKeptWhole) {
  TestDesktop desktop;
  std::string command = "c:\\tools\\viewer.exe";
  while (command.size() < 300) command += " /option";
  Files files = Prepare(desktop, "[Extensions]\r\nLNG=" + command + " ^.LNG\r\n");
  OpenAssociate(desktop, "x.lng");
  desktop.Key("Enter");
  Settle(desktop);
  Then(desktop, [&] {
    EXPECT_TRUE(Holds(files.WinIni(), "LNG=" + command + " ^.LNG"));
    EXPECT_TRUE(Holds(files.RegDb(),
                      "HKEY_CLASSES_ROOT\\.LNG\\shell\\open\\command = "
                      "c:\\tools\\viewer %1"))
        << files.RegDb() << files.WinIni();
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// Text typed or read is stored as text: it never adds a key or a section, never breaks the
// files, and a later launch finds only the program the command line names.
TEST(Associations, HostileTextChangesNothingButTheAssociationItself) {
  TestDesktop desktop;
  // Classes that name each other round in a circle, and a database cut short in the middle of
  // a line, as after a crash.
  Files files = Prepare(desktop, kWinIni,
                        std::string(kRegDb) +
                            "HKEY_CLASSES_ROOT\\.cyc = cycfile\r\n"
                            "HKEY_CLASSES_ROOT\\cycfile = .cyc\r\n"
                            "HKEY_CLASSES_ROOT\\.bmp\\shell\\open\\comm");
  WriteHostFile(desktop.DriveRoot('C') / "WORK" / "a.evl", "x");
  Then(desktop, [&] {
    const char* const evil = "evil.exe %1 & rm -rf ~; x=y [boot] shell=other.exe";
    const char* const description =
        "Evil\r\nHKEY_CLASSES_ROOT\\.exe\\shell\\open\\command = rm %1 = x %41";
    EXPECT_TRUE(associateExtension("evl", evil, description));
    char value[kAssociationCommandSize];
    GetProfileString("Extensions", "EVL", "", value, sizeof value);
    EXPECT_EQ(std::string(value), std::string(evil) + " ^.EVL");
    GetProfileString("boot", "shell", "(none)", value, sizeof value);
    EXPECT_EQ(std::string(value), "(none)");

    // The database read afresh from its file: the description is one value, nothing more.
    const platform::shell::RegFile db = platform::shell::ParseRegFile(files.RegDb());
    EXPECT_EQ(db.root.children.count(".EXE"), 0u);
    ASSERT_EQ(db.root.children.count(".EVL"), 1u);
    EXPECT_EQ(db.root.children.at(".EVL").value, description);
    EXPECT_EQ(db.root.children.count(".BMP"), 1u);
    EXPECT_EQ(db.root.children.at(".BMP").value, "Paintbrush Picture");

    // The launch finds the program the command line names, and nothing else.
    char program[256] = "";
    EXPECT_GT(static_cast<UINT>(FindExecutable("C:\\WORK\\a.evl", "C:\\WORK", program)), 32u);
    EXPECT_EQ(std::string(program), "evil.exe");

    // Text that WIN.INI cannot hold as one value is refused, and nothing is written.
    const std::string winIni = files.WinIni();
    const std::string regDb = files.RegDb();
    EXPECT_FALSE(associateExtension("TXT", "notepad.exe\r\n[boot]\r\nshell=evil.exe", ""));
    for (const char* bad : {"", "A\\B", "A=B", "A B", "[X", "ABCD", "\t"})
      EXPECT_FALSE(associateExtension(bad, "notepad.exe", "")) << bad;
    EXPECT_EQ(files.WinIni(), winIni);
    EXPECT_EQ(files.RegDb(), regDb);

    // The circle is read as two plain values, and an association over it writes a whole file.
    EXPECT_TRUE(associateExtension("CYC", "viewer.exe", "Circle"));
    const platform::shell::RegFile after = platform::shell::ParseRegFile(files.RegDb());
    EXPECT_EQ(after.root.children.at(".CYC").value, "Circle");
    EXPECT_EQ(after.root.children.at("CYCFILE").value, ".cyc");
    EXPECT_EQ(platform::shell::FormatRegFile(after), files.RegDb()) << "written whole";
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

bool Lists(HWND hwnd, const std::string& name) {
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  const auto* entries = static_cast<const FileEntry*>(GlobalLock(hList));
  bool found = false;
  for (int i = 0; entries != nullptr && i < GetStateNumber(hwnd, fileCount); ++i)
    found = found || name == entries[i].name;
  if (entries != nullptr) GlobalUnlock(hList);
  return found;
}

// A window that lists only associated files shows a file once its extension is associated,
// and hides it again once the association is removed, at its next rescan (F5).
TEST(Associations, TheWindowsFilterFollowsTheChangeAtTheirNextRescan) {
  TestDesktop desktop;
  WriteHostFile(desktop.DriveRoot('C') / "WORK" / "notes.qqq", "x");
  WriteHostFile(desktop.WindowsDirectory() / "WIN.INI", kWinIni);
  // The program the association will name is there: a document of a program that is nowhere
  // shows the plain document icon and stays hidden like an unassociated one.
  const std::vector<uint8_t> notepad = platform::testing::BuildNe({}, "Notepad");
  WriteHostFile(desktop.WindowsDirectory() / "NOTEPAD.EXE",
                std::string(notepad.begin(), notepad.end()));
  static HWND hwndWork;
  Then(desktop, [] {
    hwndWork = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwndWork, HWND{});
    EXPECT_FALSE(Lists(hwndWork, "notes.qqq"));
  });
  Settle(desktop);
  // The window's own menu, where no entry is: the Associate dialog with empty fields.
  auto associateFromTheWindow = [&desktop] {
    desktop.Check([&desktop] {
      RECT client;
      GetClientRect(hwndWork, &client);
      POINT empty{client.right - 20, client.bottom - statusBarHeight - 10};
      ClientToScreen(hwndWork, &empty);
      options_steps::ClickNow(desktop, empty, 2);
    });
    options_steps::ClickItem(desktop, "Associate...");
    Settle(desktop);
  };
  associateFromTheWindow();
  desktop.Type("notepad.exe").Key("Tab").Type("qqq").Key("Enter");
  Settle(desktop);
  Then(desktop, [] { EXPECT_FALSE(Lists(hwndWork, "notes.qqq")) << "not before the rescan"; });
  desktop.Key("F5");
  Settle(desktop);
  Then(desktop, [] { EXPECT_TRUE(Lists(hwndWork, "notes.qqq")); });
  // Removed again: the command line emptied, Yes to the question, F5.
  associateFromTheWindow();
  desktop.Key("Tab").Type("qqq").Answer(IDYES).Key("Enter");
  Settle(desktop);
  desktop.Key("F5");
  Settle(desktop);
  Then(desktop, [] { EXPECT_FALSE(Lists(hwndWork, "notes.qqq")); });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text, "Delete The Association?");
}

// The icon of an extension whose association changed is looked up again at the next rescan:
// a program that cannot be read as one gave the FILE picture, a program without icons the
// FILEA picture.
TEST(Associations, TheWindowsIconsFollowTheChangeAtTheirNextRescan) {
  TestDesktop desktop;
  Files files =
      Prepare(desktop, "[Extensions]\r\nzzz=c:\\apps\\plain.exe ^.zzz\r\n", "REGEDIT\r\n");
  WriteHostFile(desktop.DriveRoot('C') / "WORK" / "pic.zzz", "x");
  WriteHostFile(desktop.DriveRoot('C') / "APPS" / "PLAIN.EXE", "not a program");
  const std::vector<uint8_t> noIcon = platform::testing::BuildNe({}, "No Icon");
  WriteHostFile(desktop.DriveRoot('C') / "APPS" / "NOICON.EXE",
                std::string(noIcon.begin(), noIcon.end()));
  static HWND hwndWork;
  auto picture = [] {
    HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwndWork, hFileList));
    const auto* entries = static_cast<const FileEntry*>(GlobalLock(hList));
    HBITMAP hBitmap{};
    for (int i = 0; entries != nullptr && i < GetStateNumber(hwndWork, fileCount); ++i)
      if (std::string(entries[i].name) == "pic.zzz") hBitmap = entries[i].hBitmap;
    if (entries != nullptr) GlobalUnlock(hList);
    return hBitmap;
  };
  auto shows = [](HBITMAP hBitmap, BuiltinIcon icon) {
    for (int size = 0; size < kPictureSizeCount; ++size)
      if (hBitmap == sharedPictures[size][icon]) return true;
    return false;
  };
  Then(desktop, [&] {
    hwndWork = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwndWork, HWND{});
    EXPECT_TRUE(shows(picture(), kFileIcon));
  });
  OpenAssociate(desktop, "pic.zzz");
  desktop.Key("Home").Key("shift+End").Type("c:\\apps\\noicon.exe").Key("Enter");
  Settle(desktop);
  Then(desktop, [&] { EXPECT_TRUE(shows(picture(), kFileIcon)) << "not before the rescan"; });
  desktop.Key("F5");
  Settle(desktop);
  Then(desktop, [&] { EXPECT_TRUE(shows(picture(), kFileAIcon)); });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}
}  // namespace

namespace {

// The shell command the registration database gets for a command line with its marker.
TEST(Associations, TheShellCommandKeepsTheProgramsPath) {
  struct Case {
    const char* commandLine;
    const char* shell;
  };
  const Case cases[] = {
      {"notepad.exe", "notepad.exe %1"},
      {"notepad.exe ^.TXT", "notepad %1"},
      {"notepad.exe ^.txt", "notepad %1"},
      {"NOTEPAD ^.TXT", "notepad %1"},
      {"c:\\my.dir\\edit.exe /r ^.TXT", "c:\\my.dir\\edit %1"},
      {"edit.exe c:\\docs\\ ^.TXT", "edit.exe c:\\docs\\ %1"},
      {"\"c:\\tools\\ed.exe\" ^.TXT", "\"c:\\tools\\ed\" %1"},
      {"viewer.exe /x ^.TXTX", "viewer %1"},  // the marker found inside a longer word
  };
  for (const Case& c : cases) {
    char shell[kAssociationCommandSize];
    shellCommandOf(c.commandLine, "^.TXT", shell);
    EXPECT_EQ(std::string(shell), c.shell) << c.commandLine;
  }
}

}  // namespace
