// Launching: which WinExec or ShellExecute a command line comes to, read at the platform's
// launch border (the trace) in a dry run that starts nothing; the error box of a failed launch;
// the FlashBack record of a successful one; and one real start of a host program with names
// that a shell would have read as code.
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/program.h"
#include "dirwin/dirwin.h"
#include "flashback/flashback.h"
#include "options/launch.h"
#include "platform/backend/trace.h"
#include "platform/shellapi/spawn.h"
#include "platform/testing/trace_records.h"
#include "resources/command_ids.h"
#include "shell/tests/program_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace kadu_run;
using platform::testing::RecordsOf;
using platform::testing::TraceRecord;

void MakeProgram(const fs::path& path, const std::string& body = "#!/bin/sh\nexit 0\n") {
  WriteHostFile(path, body);
  fs::permissions(path, fs::perms::owner_all);
}

std::vector<std::string> FlashBackPaths() {
  std::vector<std::string> paths;
  auto* entries = static_cast<FlashBackEntry*>(GlobalLock(runfiles));
  for (int i = 0; entries != nullptr && i < runfileCount; ++i) {
    if (entries[i].kind == kFlashBackLaunch) paths.push_back(entries[i].path);
  }
  GlobalUnlock(runfiles);
  return paths;
}

// The launch records of the trace: the WinExec and ShellExecute lines, in order.
std::vector<TraceRecord> LaunchRecords() {
  std::vector<TraceRecord> records;
  for (const std::string& line : platform::CapturedTraceLines()) {
    if (line.rfind("winexec ", 0) == 0 || line.rfind("shellexecute ", 0) == 0) {
      records.push_back(platform::testing::ParseTraceLine(line));
    }
  }
  return records;
}

class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path c = desktop.DriveRoot('C');
    fs::create_directories(c / "DOCS");
    WriteHostFile(c / "DOCS" / "LETTER.WRI", "Dear...");
    WriteHostFile(c / "DOCS" / "MEMO.XYZ", "memo");
    WriteHostFile(c / "DOCS" / "PLAIN.QQQ", "plain");
    MakeProgram(c / "WINDOWS" / "NOTEPAD.EXE");
    MakeProgram(c / "WINDOWS" / "WRITE");
    WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefFonts]\nWYSIWYGflash=N\n");
    WriteHostFile(desktop.WindowsDirectory() / "win.ini",
                  "[Extensions]\nwri=write ^.wri\nxyz=nosuchprogram ^.xyz\n");
  }

  TestDesktop desktop;
};

TEST_F(Launch, EachCommandLineComesToItsWinExecOrShellExecuteInTheOwnersDirectory) {
  struct Case {
    const char* line;
    int print;
    const char* call;  // the trace line it comes to
    const char* file;  // WinExec: the command; ShellExecute: the file
    const char* parameters;
  };
  const Case cases[] = {
      // One word without a dot is a program for WinExec, unchanged.
      {"notepad", 0, "winexec", "notepad", nullptr},
      // A document with a path is opened by ShellExecute.
      {"c:\\docs\\letter.wri", 0, "shellexecute", "c:\\docs\\letter.wri", ""},
      // A program and a document: only the first word after the program goes with it.
      {"write letter.wri extra", 0, "shellexecute", "write", "letter.wri"},
      // The program test is case-sensitive: an upper-case program goes the document way.
      {"C:\\WINDOWS\\NOTEPAD.EXE", 0, "shellexecute", "C:\\WINDOWS\\NOTEPAD.EXE", ""},
      // A document without a path that the PATH does not hold stays itself, found in the
      // working directory.
      {"letter.wri", 0, "shellexecute", "letter.wri", ""},
      // Blanks around a single name are not part of it.
      {"  c:\\docs\\letter.wri ", 0, "shellexecute", "c:\\docs\\letter.wri", ""},
      // A program word that is not in the working directory, without an association of its
      // extension: ShellExecute finds it along the PATH.
      {"notepad.exe", 0, "shellexecute", "notepad.exe", ""},
      // "&Print" prints, minimized; the launch after it opens again.
      {"c:\\docs\\letter.wri", 1, "shellexecute", "c:\\docs\\letter.wri", ""},
      {"write", 0, "winexec", "write", nullptr},
      // Quotes keep a word whole and are not part of the name; after a program in quotes every
      // word is its argument, quotes kept for the platform to read the words by.
      {"\"c:\\docs\\letter.wri\"", 0, "shellexecute", "c:\\docs\\letter.wri", ""},
      {"write \"letter.wri\" extra", 0, "shellexecute", "write", "\"letter.wri\""},
      {"\"c:\\windows\\write\" letter.wri \"two words\" ", 0, "shellexecute", "c:\\windows\\write",
       "letter.wri \"two words\""},
      {"\"write\"", 0, "winexec", "\"write\"", nullptr},
  };
  Then(desktop, [&] {
    HWND owner = openDirectoryWindow("C:\\DOCS", HWND{});
    ASSERT_NE(owner, HWND{});
    platform::shell::SetDryLaunch(true);
    const size_t before = LaunchRecords().size();
    for (const Case& c : cases) {
      printRequested = c.print;
      EXPECT_EQ(launchCommand(owner, c.line), 1) << c.line;
      EXPECT_EQ(printRequested, 0) << "read and cleared by every launch";
    }
    // A root window's caption names the drive alone: its launches run in the root.
    _chdir("C:\\WINDOWS");
    HWND root = openDirectoryWindow("C:", HWND{});
    ASSERT_NE(root, HWND{});
    EXPECT_EQ(launchCommand(root, "notepad"), 1);
    EXPECT_EQ(launchCommand(root, "c:\\docs\\letter.wri"), 1);
    platform::shell::SetDryLaunch(false);

    std::vector<TraceRecord> records = LaunchRecords();
    ASSERT_EQ(records.size(), before + std::size(cases) + 2);
    EXPECT_EQ(records[before + std::size(cases)].Get("directory"), "C:\\");
    EXPECT_EQ(records[before + std::size(cases) + 1].Get("directory"), "C:\\");
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      const TraceRecord& r = records[before + i];
      SCOPED_TRACE(c.line);
      EXPECT_EQ(r.kind, c.call);
      EXPECT_EQ(r.Get("result"), "33");
      EXPECT_EQ(r.Get("directory"), "C:\\DOCS") << "the owner's directory";
      const int show = c.print ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
      EXPECT_EQ(r.Get("show"), std::to_string(show));
      if (r.kind == "winexec") {
        EXPECT_EQ(r.Get("command"), c.file);
      } else {
        EXPECT_EQ(r.Get("verb"), c.print ? "print" : "open");
        EXPECT_EQ(r.Get("file"), c.file);
        EXPECT_EQ(r.Get("parameters"), c.parameters);
      }
    }
    // Every launch is in FlashBack under its command line, documents included.
    std::vector<std::string> launched = FlashBackPaths();
    for (const char* expected : {"notepad", "c:\\docs\\letter.wri", "write letter.wri extra",
                                 "c:\\windows\\notepad.exe"}) {
      EXPECT_NE(std::find(launched.begin(), launched.end(), expected), launched.end()) << expected;
    }
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST_F(Launch, AFailedLaunchSaysWhyInWordsStartsNothingAndIsNotRemembered) {
  const std::string longLine = "c:\\docs\\" + std::string(292, 'a');
  struct Case {
    std::string line;
    std::string text;
  };
  const Case cases[] = {
      {"c:\\docs\\memo.xyz", "Cannot open 'c:\\docs\\memo.xyz', because the File was not found."},
      {"c:\\docs\\plain.qqq",
       "Cannot open 'c:\\docs\\plain.qqq', because the File has NO Associations."},
      {"nosuchprogram", "Cannot open 'nosuchprogram', because the File was not found."},
      {longLine, "Cannot open '" + longLine.substr(0, 255) +
                     "', because the Command line is longer than 255 characters."},
      // A Windows program with nothing to run it: the cause is named.
      {"c:\\docs\\tool.exe",
       "Cannot open 'c:\\docs\\tool.exe', because no Runner for Windows programs was found (set "
       "KADU_WINRUNNER, to wine for example)."},
  };
  WriteHostFile(desktop.DriveRoot('C') / "DOCS" / "TOOL.EXE", std::string("MZ\x90\0", 4));
  const char* runner = std::getenv("KADU_WINRUNNER");
  const bool hadRunner = runner != nullptr;
  const std::string oldRunner = hadRunner ? runner : "";
  unsetenv("KADU_WINRUNNER");
  for (size_t i = 0; i < std::size(cases); ++i) desktop.Answer(IDOK);
  Then(desktop, [&] {
    HWND owner = openDirectoryWindow("C:\\DOCS", HWND{});
    ASSERT_NE(owner, HWND{});
    for (const Case& c : cases) EXPECT_EQ(launchCommand(owner, c.line.c_str()), 0) << c.line;
    EXPECT_TRUE(FlashBackPaths().empty());
    EXPECT_TRUE(RecordsOf(platform::CapturedTraceLines(), "process-start").empty());
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  ASSERT_EQ(desktop.MessageBoxes().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(desktop.MessageBoxes()[i].text, cases[i].text);
    EXPECT_EQ(desktop.MessageBoxes()[i].caption, "KaDu");
    EXPECT_EQ(desktop.MessageBoxes()[i].style & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
  }
  if (hadRunner) setenv("KADU_WINRUNNER", oldRunner.c_str(), 1);
}

HWND RunDialog() {
  return FindWindow(kDialogClassName, "Run");
}

std::string RunLine() {
  char text[256] = "";
  GetDlgItemText(RunDialog(), kRunCommandLine, text, sizeof text);
  return text;
}

// The Run dialog from a directory window's keys and from the main window's system menu: it
// starts with sourcePath, stays after a failed launch, lowers what is typed, prints with
// "&Print"; "E&xit" launches nothing.
TEST_F(Launch, TheRunDialogStaysAfterAFailureAndPrintsWhenAsked) {
  desktop.Answer(IDOK);  // the box of the failed launch
  HWND owner{};
  size_t before = 0;
  Then(desktop, [&] {
    owner = openDirectoryWindow("C:\\DOCS", HWND{});
    ASSERT_NE(owner, HWND{});
    lstrcpy(sourcePath, "c:\\docs\\memo.xyz");
    platform::shell::SetDryLaunch(true);
    before = LaunchRecords().size();
  });
  // Shift+Enter in a directory window is its "Run..." (plain Enter finishes a rename).
  desktop.Key("shift+Enter");
  Then(desktop, [&] {
    ASSERT_NE(RunDialog(), HWND{});
    EXPECT_EQ(RunLine(), "c:\\docs\\memo.xyz");
    EXPECT_EQ(IsDlgButtonChecked(RunDialog(), kRunRun), BST_CHECKED);
    EXPECT_EQ(GetFocus(), GetDlgItem(RunDialog(), kRunCommandLine));
  });
  desktop.Key("Return");
  Then(desktop, [&] {
    EXPECT_NE(RunDialog(), HWND{}) << "a failed launch keeps the dialog open";
    EXPECT_EQ(desktop.MessageBoxes().size(), 1u);
  });
  // "&Browse" puts the chosen file's path in the line, and launches nothing yet.
  desktop.Key("alt+b");
  Then(desktop, [&] { EXPECT_NE(FindWindow(kDialogClassName, "Find A File To Run"), HWND{}); });
  desktop.Type("c:\\docs\\plain.qqq").Key("Return");
  Then(desktop, [&] {
    EXPECT_EQ(FindWindow(kDialogClassName, "Find A File To Run"), HWND{});
    EXPECT_EQ(RunLine(), "c:\\docs\\plain.qqq");
    EXPECT_EQ(LaunchRecords().size(), before + 1);
  });
  // What is typed is lowered.
  desktop.Key("End").Key("shift+Home").Type("C:\\DOCS\\LETTER.WRI").Key("Tab").Key("Right");
  Then(desktop, [&] {
    EXPECT_EQ(RunLine(), "c:\\docs\\letter.wri");
    EXPECT_EQ(IsDlgButtonChecked(RunDialog(), kRunPrint), BST_CHECKED);
  });
  desktop.Key("Return");
  Then(desktop, [&] {
    EXPECT_EQ(RunDialog(), HWND{}) << "a launch ends the dialog";
    std::vector<TraceRecord> records = LaunchRecords();
    ASSERT_EQ(records.size(), before + 2);
    EXPECT_EQ(records[before].Get("file"), "c:\\docs\\memo.xyz");
    EXPECT_EQ(records[before + 1].Get("verb"), "print");
    EXPECT_EQ(records[before + 1].Get("file"), "c:\\docs\\letter.wri");
    EXPECT_EQ(records[before + 1].Get("show"), std::to_string(SW_SHOWMINIMIZED));
    PostMessage(hwndMain, WM_SYSCOMMAND, kSysRun, 0);
  });
  Settle(desktop);
  Then(desktop, [&] { EXPECT_NE(RunDialog(), HWND{}); });
  desktop.Key("Escape");
  Then(desktop, [&] {
    EXPECT_EQ(RunDialog(), HWND{});
    EXPECT_EQ(LaunchRecords().size(), before + 2) << "E&xit launches nothing";
    platform::shell::SetDryLaunch(false);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(LaunchReasons, CodesOutsideTheTableStillGetASentence) {
  char reason[256];
  launchErrorReason(11, reason, sizeof reason);
  EXPECT_STREQ(reason,
               "the Executable file was invalid. Either it was not a Windows application or there "
               "was an error in the .EXE image.");
  launchErrorReason(0, reason, sizeof reason);
  EXPECT_STREQ(reason, "the System was out of memory or resources.");
  launchErrorReason(27, reason, sizeof reason);
  EXPECT_STREQ(reason, "an Unknown error (code 27) occurred.");
}

// The one real start: a document whose host name holds blanks, quotes and ';' opens in the
// host program its association names, which gets the name whole as one argument; a program's
// argument that a shell would run as commands arrives as plain text.
TEST_F(Launch, ADocumentOpensInItsRealHostProgramAndNoNameIsReadAsCode) {
  const fs::path c = desktop.DriveRoot('C');
  fs::copy_file(ARG_RECORDER_PATH, c / "WINDOWS" / "record");
  fs::permissions(c / "WINDOWS" / "record", fs::perms::owner_all);
  const fs::path odd = c / "DOCS" / "we \"said\";hi $(touch pwned).txt";
  WriteHostFile(odd, "odd");
  WriteHostFile(desktop.WindowsDirectory() / "win.ini", "[Extensions]\ntxt=record -v ^.txt\n");
  const fs::path output = desktop.TempRoot() / "args.rec";
  setenv("ARGREC_FILE", output.c_str(), 1);
  const fs::path hostBin = desktop.TempRoot() / "bin";
  fs::create_directories(hostBin);
  fs::copy_file(ARG_RECORDER_PATH, hostBin / "arg recorder");
  fs::permissions(hostBin / "arg recorder", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (hostBin.string() + ":" + oldPath).c_str(), 1);

  auto recorded = [&] {
    for (int i = 0; i < 200 && !fs::exists(output); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::ifstream in(output, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> parts;
    for (size_t at = 0; at < all.size();) {
      size_t end = all.find('\0', at);
      parts.push_back(all.substr(at, end - at));
      at = end + 1;
    }
    fs::remove(output);
    return parts;
  };

  Then(desktop, [&] {
    HWND owner = openDirectoryWindow("C:\\DOCS", HWND{});
    ASSERT_NE(owner, HWND{});
    // The document as a double click names it: its DOS path from the listing.
    find_t found{};
    ASSERT_EQ(_dos_findfirst("C:\\DOCS\\*.TXT", _A_NORMAL, &found), 0u);
    _dos_findclose(&found);
    std::string document = std::string("c:\\docs\\") + found.name;
    AnsiLower(document.data());
    EXPECT_EQ(launchCommand(owner, document.c_str()), 1);
    EXPECT_EQ(recorded(), (std::vector<std::string>{fs::canonical(c / "DOCS").string(), "-v",
                                                    fs::canonical(odd).string()}));

    EXPECT_EQ(launchCommand(owner, "record a;touch${IFS}pwned|`touch${IFS}pwned`"), 1);
    EXPECT_EQ(recorded(), (std::vector<std::string>{fs::canonical(c / "DOCS").string(),
                                                    "a;touch${IFS}pwned|`touch${IFS}pwned`"}));

    // A program whose name holds a blank, found along the host PATH, written in quotes with
    // its arguments; a quoted argument stays one, and nothing is read as code.
    EXPECT_EQ(launchCommand(owner, "\"arg recorder\" -v \"two words\" $(touch${IFS}pwned)"), 1);
    EXPECT_EQ(recorded(), (std::vector<std::string>{fs::canonical(c / "DOCS").string(), "-v",
                                                    "two words", "$(touch${IFS}pwned)"}));
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  unsetenv("ARGREC_FILE");
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
  EXPECT_FALSE(fs::exists(c / "DOCS" / "pwned"));
  EXPECT_FALSE(fs::exists(c / "WINDOWS" / "pwned"));
}

}  // namespace
