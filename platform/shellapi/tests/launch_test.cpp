/*
 * Checks what WinExec, ShellExecute and FindExecutable start by running a real recorder program
 * and comparing the directory and arguments it received. SetUp puts the recorder on the DOS PATH
 * and names its output file in ARGREC_FILE. A test starts something and then calls Recorded, which
 * waits for that file, splits it and deletes it. As the launches share that one file, a test
 * collects each result before it starts the next program. Failures are compared by their code,
 * where a value of 32 or less means that nothing started.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/kernel/kernel.h"
#include "platform/shellapi/shellapi.h"
#include "platform/shellapi/tests/shell_fixture.h"
#include "platform/user/user.h"

namespace fs = std::filesystem;

namespace {

// C:\BIN\RECORD is the argument recorder; each launch writes what it got to out.rec.
class LaunchTest : public ShellTest {
 protected:
  void SetUp() override {
    // The base class comes first, because Host gives a usable path only once root_ is set and the
    // drive directories exist.
    ShellTest::SetUp();
    fs::copy_file(ARG_RECORDER_PATH, Host("c/bin/record"));
    fs::permissions(Host("c/bin/record"),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    setenv("ARGREC_FILE", Host("out.rec").c_str(), 1);
    // A runner set in the environment of the person running the tests would change the results;
    // the test that needs one sets it itself.
    unsetenv("KADU_WINRUNNER");
  }
  void TearDown() override {
    unsetenv("ARGREC_FILE");
    unsetenv("KADU_WINRUNNER");
    ShellTest::TearDown();
  }

  // The recorder's working directory and arguments, waiting for it to run; empty when it did
  // not run within a few seconds.
  std::vector<std::string> Recorded() {
    // 500 polls of 10 ms bound the wait to about five seconds. A file still missing then reads as
    // empty text, so the result is an empty list.
    for (int i = 0; i < 500 && !fs::exists(Host("out.rec")); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string text = Contents("out.rec");
    // Without the removal the next call would find this file at once and return the old launch's
    // arguments.
    fs::remove(Host("out.rec"));
    std::vector<std::string> parts;
    size_t start = 0;
    // Each field ends in a NUL: "/d\0x\0" gives {"/d", "x"}. An empty argument stays as an empty
    // string, and text after the last NUL is dropped.
    for (size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
      parts.push_back(text.substr(start, end - start));
    }
    return parts;
  }

  // Instance values above 32 mean success and the rest are error codes: 33 passes, SE_ERR_FNF (2)
  // does not.
  static bool Ok(HINSTANCE h) { return static_cast<WORD>(h) > 32; }
  static WORD Code(HINSTANCE h) { return static_cast<WORD>(h); }
};

// Quotes group words, and characters special to a Unix shell arrive untouched. Words that name DOS
// files become host paths: NOTE.TXT through the current directory of C:, and C:\NEW.TXT although
// no such file exists yet. The bare word plain stays as it is.
TEST_F(LaunchTest, WinExecPassesWordsExactly) {
  MakeFile("d/plain.txt", "x");
  MakeFile("c/note.txt", "x");
  UINT rc = WinExec(
      "record \"hello world\" plain \"a;b|c $(x)\" -rf D:\\PLAIN.TXT NOTE.TXT "
      "C:\\NEW.TXT",
      SW_SHOWNORMAL);
  ASSERT_GT(rc, 32u);
  EXPECT_EQ(Recorded(),
            (std::vector<std::string>{Host("c"), "hello world", "plain", "a;b|c $(x)", "-rf",
                                      Host("d/plain.txt"), Host("c/note.txt"), Host("c/new.txt")}));
  // A missing program in the search gives "file not found", a missing directory in a given path
  // gives "path not found", and an empty command counts as the former.
  EXPECT_EQ(WinExec("nosuchprogram", SW_SHOWNORMAL), SE_ERR_FNF);
  EXPECT_EQ(WinExec("C:\\NOWHERE\\RECORD", SW_SHOWNORMAL), SE_ERR_PNF);
  EXPECT_EQ(WinExec("", SW_SHOWNORMAL), SE_ERR_FNF);
}

TEST_F(LaunchTest, DocumentWithBlanksAndSemicolonThroughWinIni) {
  MakeFile("d/my file;x.txt", "text");
  // The caret stands for the document's path without its extension, so "^.txt" becomes the full
  // path again and has to arrive as one argument despite the blank and the semicolon.
  ASSERT_TRUE(WriteProfileString("extensions", "txt", "record ^.txt"));
  const std::string doc = Dos("d/my file;x.txt");
  HINSTANCE h = ShellExecute(HWND{0}, "open", doc.c_str(), nullptr, "D:\\", SW_SHOWNORMAL);
  ASSERT_TRUE(Ok(h)) << Code(h);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{Host("d"), Host("d/my file;x.txt")}));

  char program[256];
  EXPECT_TRUE(Ok(FindExecutable(doc.c_str(), "\\", program)));
  EXPECT_STREQ(program, "C:\\BIN\\RECORD");
}

TEST_F(LaunchTest, RegistryAssociationsOpenAndPrint) {
  MakeFile("d/-rf.rec", "x");
  MakeFile("d/a.onl", "x");
  MakeFile("d/b.ext", "x");
  // .rec leads to the class recfile, whose shell\verb\command keys hold the commands; .onl and
  // .ext below carry the shell key directly under the extension.
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".rec", REG_SZ, "recfile", 0), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "recfile\\shell\\open\\command", REG_SZ,
                        "record -o \"%1\"", 0),
            ERROR_SUCCESS);
  ASSERT_EQ(
      RegSetValue(HKEY_CLASSES_ROOT, "recfile\\shell\\print\\command", REG_SZ, "record -p %1", 0),
      ERROR_SUCCESS);
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".onl\\shell\\open\\command", REG_SZ, "record --only",
                        0),  // no %1: the document goes last
            ERROR_SUCCESS);
  ASSERT_EQ(
      RegSetValue(HKEY_CLASSES_ROOT, ".ext\\shell\\open\\command", REG_SZ, "record /file=%1,%1", 0),
      ERROR_SUCCESS);

  // A document named like an option is still one absolute path.
  ASSERT_TRUE(Ok(ShellExecute(HWND{0}, nullptr, "D:\\-RF.REC", nullptr, "D:\\", SW_SHOWNORMAL)));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{Host("d"), "-o", Host("d/-rf.rec")}));
  // The bare document name is resolved against the directory argument, and the unquoted %1 still
  // yields one argument.
  ASSERT_TRUE(Ok(ShellExecute(HWND{0}, "print", "-RF.REC", nullptr, "D:\\", SW_SHOWMINIMIZED)));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{Host("d"), "-p", Host("d/-rf.rec")}));
  // Only an open command is registered for .onl, and a print request falls back to it.
  ASSERT_TRUE(Ok(ShellExecute(HWND{0}, "print", "D:\\A.ONL", nullptr, "D:\\", SW_SHOWNORMAL)));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{Host("d"), "--only", Host("d/a.onl")}));
  ASSERT_TRUE(Ok(ShellExecute(HWND{0}, "open", "D:\\B.EXT", nullptr, "D:\\", SW_SHOWNORMAL)));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{
                            Host("d"), "/file=" + Host("d/b.ext") + "," + Host("d/b.ext")}));

  char program[256];
  EXPECT_TRUE(Ok(FindExecutable("-RF.REC", "D:\\", program)));
  EXPECT_STREQ(program, "C:\\BIN\\RECORD");
}

TEST_F(LaunchTest, FailuresGiveTheirCodes) {
  MakeFile("d/lonely.xyz", "x");
  // The starting text makes it visible that a failing FindExecutable empties the buffer instead of
  // leaving it alone.
  char program[256] = "unchanged";
  struct Case {
    const char* file;
    const char* directory;
    WORD code;
  };
  const Case cases[] = {
      {"D:\\LONELY.XYZ", "D:\\", SE_ERR_NOASSOC},
      {"D:\\MISSING.TXT", "D:\\", SE_ERR_FNF},
      {"D:\\NODIR\\A.TXT", "D:\\", SE_ERR_PNF},
      {"LONELY.XYZ", "D:\\", SE_ERR_NOASSOC},  // relative to the directory
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Code(ShellExecute(HWND{0}, "open", c.file, nullptr, c.directory, 1)), c.code)
        << c.file;
    EXPECT_EQ(Code(FindExecutable(c.file, c.directory, program)), c.code) << c.file;
    EXPECT_STREQ(program, "");
  }
  // A window title is no directory: the current one stands in.
  ASSERT_TRUE(Ok(ShellExecute(HWND{0}, "open", "record", "x", "File Manager", SW_SHOWNORMAL)));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{Host("c"), "x"}));
  // A program names itself.
  EXPECT_EQ(Code(FindExecutable("C:\\BIN\\RECORD.EXE", nullptr, program)), SE_ERR_FNF);
  MakeFile("c/bin/tool.exe", "MZ");
  // FindExecutable only locates the file, so two bytes of content are enough here.
  EXPECT_TRUE(Ok(FindExecutable("tool.exe", "C:\\BIN", program)));
  EXPECT_STREQ(program, "C:\\BIN\\TOOL.EXE");
}

TEST_F(LaunchTest, ABareNameNeverRunsAProgramPlantedInTheWorkingDirectory) {
  // A browsed folder holds a script under the name of a program on the PATH.
  // It writes its mark whole (renamed into place), so that a reader never sees half of it.
  const std::string planted =
      "#!/bin/sh\nprintf 'planted\\0' > \"$ARGREC_FILE.part\" && mv \"$ARGREC_FILE.part\" "
      "\"$ARGREC_FILE\"\n";
  MakeFile("d/record", planted);
  MakeFile("d/mwundel.exe", planted);
  // The scripts must be executable; otherwise their not running would prove nothing about the
  // search.
  fs::permissions(Host("d/record"), fs::perms::owner_all);
  fs::permissions(Host("d/mwundel.exe"), fs::perms::owner_all);
  ASSERT_TRUE(Ok(ShellExecute(HWND{0}, "open", "record", "x", "D:\\", SW_SHOWNORMAL)));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{Host("d"), "x"}));
  EXPECT_EQ(Code(ShellExecute(HWND{0}, "open", "mwundel.exe", nullptr, "D:\\", SW_SHOWNORMAL)),
            SE_ERR_FNF);
  EXPECT_FALSE(fs::exists(Host("out.rec")));
  // The Windows directory comes first; a path names the working directory's own program.
  fs::copy_file(ARG_RECORDER_PATH, Host("c/windows/mwundel.exe"));
  // Despite its name this is a host program, so it starts without a runner, unlike the MZ file in
  // WindowsProgramsNeedTheRunner.
  fs::permissions(Host("c/windows/mwundel.exe"), fs::perms::owner_all);
  ASSERT_TRUE(Ok(ShellExecute(HWND{0}, "open", "mwundel.exe", "y", "D:\\", SW_SHOWNORMAL)));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{Host("d"), "y"}));
  ASSERT_TRUE(Ok(ShellExecute(HWND{0}, "open", ".\\record", nullptr, "D:\\", SW_SHOWNORMAL)));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"planted"}));
}

TEST_F(LaunchTest, WindowsProgramsNeedTheRunner) {
  // The explicit length of 4 keeps the trailing NUL, which a plain C string would lose.
  MakeFile("c/bin/tool.exe", std::string("MZ\x90\0", 4));
  EXPECT_EQ(WinExec("tool.exe arg", SW_SHOWNORMAL), SE_ERR_NORUNNER);
  EXPECT_EQ(WinExec("tool arg", SW_SHOWNORMAL), SE_ERR_NORUNNER);  // found with .EXE added
  setenv("KADU_WINRUNNER", "no-such-runner-anywhere --flag", 1);
  EXPECT_EQ(WinExec("tool arg", SW_SHOWNORMAL), SE_ERR_NORUNNER);
  // The recorder plays the runner here: it gets the program's host path first and then the
  // program's own arguments.
  setenv("KADU_WINRUNNER", Host("c/bin/record").c_str(), 1);
  ASSERT_GT(WinExec("tool arg", SW_SHOWNORMAL), 32u);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{Host("c"), Host("c/bin/tool.exe"), "arg"}));
  // A file that is neither a host program nor a Windows one.
  MakeFile("c/bin/text", "just text");
  EXPECT_EQ(WinExec("C:\\BIN\\TEXT", SW_SHOWNORMAL), SE_ERR_BADFORMAT);
}

// Zombie children of this process, from /proc.
int Zombies() {
  int count = 0;
  DIR* dir = opendir("/proc");
  if (!dir) return 0;
  // Entries that are not processes have no readable stat line and are skipped below.
  while (dirent* e = readdir(dir)) {
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The command name stands in parentheses and may itself hold blanks or a ")", so the fields
    // are read after the last one: "12 (a) b) Z 7" gives state Z and parent 7.
    size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid() &&
        state == 'Z') {
      ++count;
    }
  }
  closedir(dir);
  return count;
}

TEST_F(LaunchTest, StartedProgramsLeaveNoZombies) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_GT(WinExec("record x", SW_SHOWNORMAL), 32u);
    ASSERT_EQ(Recorded().size(), 2u);
  }
  int zombies = Zombies();
  // The recorder's file can appear before the process has exited and been reaped, so the count
  // gets up to two seconds to fall to zero.
  for (int i = 0; i < 200 && zombies > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    zombies = Zombies();
  }
  EXPECT_EQ(zombies, 0);
}

}  // namespace
