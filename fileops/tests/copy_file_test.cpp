// The copy engine: what a copy carries over, its blocks and progress, its result codes, its
// prompts, and that no half-written copy survives a failed read, a full disk or a stop.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dirwin/tests/directory_run.h"
#include "fileops/fileops.h"
#include "shell/tests/program_fixture.h"

namespace {

using directory_run::DosEntry;
using directory_run::WriteDatedFile;
using kadu_test::ReadHostFile;
using kadu_test::RunOnDesktop;
using kadu_test::WriteHostFile;
using platform::testing::TestDesktop;

struct ProgressCall {
  CopyStage stage;
  DWORD done;
  int percent;
};
std::vector<ProgressCall> progressCalls;
// What a test does to the files while a copy runs, after the first block was read.
void (*duringCopy)() = nullptr;

void RecordProgress(LPCSTR, LPCSTR, CopyStage stage, DWORD done, DWORD, int percent) {
  progressCalls.push_back({stage, done, percent});
  if (stage == kCopyWriting && duringCopy != nullptr) {
    void (*action)() = duringCopy;
    duringCopy = nullptr;
    action();
  }
}

// Every test starts with no observer and ends without one.
struct EngineTest : ::testing::Test {
  void SetUp() override {
    progressCalls.clear();
    duringCopy = nullptr;
    copyProgressProc = RecordProgress;
  }
  void TearDown() override { copyProgressProc = nullptr; }
};

WORD Copy(LPCSTR source, LPCSTR destination, BOOL* completed = nullptr) {
  BOOL ignored = FALSE;
  return copyFile(source, destination, completed != nullptr ? completed : &ignored);
}

TEST(CopyPrompt, DescribesAFileByDateTwelveHourTimeAndGroupedSize) {
  struct Case {
    int year, month, day, hour, minute;
    DWORD size;
    const char* text;
  };
  const Case cases[] = {
      {2003, 1, 4, 15, 7, 1234, "Created on:01/04/03 At 03:07 pm  1,234 Bytes"},
      {1980, 1, 1, 0, 0, 0, "Created on:01/01/80 At 12:00 am  0 Bytes"},
      {2000, 12, 31, 12, 30, 1000000, "Created on:12/31/00 At 12:30 pm  1,000,000 Bytes"},
      {1999, 7, 9, 11, 59, 999, "Created on:07/09/99 At 11:59 am  999 Bytes"},
  };
  for (const Case& c : cases) {
    char text[96];
    WORD date = static_cast<WORD>(((c.year - 1980) << 9) | (c.month << 5) | c.day);
    WORD time = static_cast<WORD>((c.hour << 11) | (c.minute << 5));
    describeFileForPrompt(date, time, c.size, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(EngineTest, CopiesContentsDateTimeAndTheArchiveBitAloneInBlocks) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  struct Case {
    const char* name;
    size_t size;
    UINT attributes;
    std::vector<int> percents;  // of the blocks written, then the end
  };
  const std::vector<Case> cases = {
      {"BIG.DAT", 300000, _A_RDONLY | _A_HIDDEN | _A_ARCH, {40, 80, 100, 100}},
      {"BLOCK.DAT", 120000, _A_SYSTEM, {100, 100}},
      {"EMPTY.DAT", 0, _A_ARCH, {}},
  };
  for (const Case& k : cases) {
    std::string bytes(k.size, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    WriteDatedFile(c / "SRC" / k.name, bytes, 2003, 1, 4, 15, 7);
  }
  std::filesystem::create_directories(c / "DST");
  RunOnDesktop(desktop, [&] {
    for (const Case& k : cases) {
      const std::string source = std::string("C:\\SRC\\") + k.name;
      const std::string destination = std::string("C:\\DST\\") + k.name;
      ASSERT_EQ(_dos_setfileattr(source.c_str(), k.attributes), 0u);
      progressCalls.clear();
      BOOL completed = FALSE;
      EXPECT_EQ(Copy(source.c_str(), destination.c_str(), &completed), kCopyGoOn) << k.name;
      EXPECT_TRUE(completed) << k.name;
      const find_t from = DosEntry(source.c_str()), to = DosEntry(destination.c_str());
      EXPECT_EQ(to.size, k.size) << k.name;
      EXPECT_EQ(to.wr_date, from.wr_date) << k.name;
      EXPECT_EQ(to.wr_time, from.wr_time) << k.name;
      EXPECT_EQ(static_cast<UINT>(to.attrib), k.attributes & _A_ARCH) << k.name;
      std::vector<int> percents;
      for (const ProgressCall& call : progressCalls) {
        if (call.stage != kCopyWriting) percents.push_back(call.percent);
      }
      if (!percents.empty()) percents.erase(percents.begin());  // the 0% before the first read
      EXPECT_EQ(percents, k.percents) << k.name;
      _dos_setfileattr(source.c_str(), 0);
    }
  });
  // Copied under their own DOS names, the copies keep their sources' host names.
  for (const Case& k : cases) {
    EXPECT_TRUE(ReadHostFile(c / "DST" / k.name) == ReadHostFile(c / "SRC" / k.name)) << k.name;
  }
}

// A destination that exists is offered for overwriting; one that cannot be replaced is never
// written; a source that is not there gives 5 without a word.
TEST_F(EngineTest, GivesTheResultCodesOfItsPromptsAndFailures) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  WriteDatedFile(c / "SRC" / "NEW.TXT", "new contents", 2003, 1, 4, 15, 7);
  WriteDatedFile(c / "DST" / "OLD.TXT", "old", 1999, 12, 31, 9, 5);
  WriteHostFile(c / "DST" / "LOCKED.TXT", "locked");
  struct Case {
    const char* source;
    const char* destination;
    std::vector<int> answers;
    WORD result;
    const char* destinationAfter;  // nullptr: it must not exist
  };
  const std::vector<Case> cases = {
      {"C:\\SRC\\MISSING.TXT", "C:\\DST\\MISSING.TXT", {}, kCopySourceUnreadable, nullptr},
      {"C:\\SRC\\NEW.TXT", "C:\\DST\\OLD.TXT", {IDNO}, kCopyGoOn, "old"},
      {"C:\\SRC\\NEW.TXT", "C:\\DST\\OLD.TXT", {IDCANCEL}, kCopyOverwriteCancelled, "old"},
      {"C:\\SRC\\NEW.TXT", "C:\\DST\\LOCKED.TXT", {IDYES, IDCANCEL}, kCopyStopped, "locked"},
      {"C:\\SRC\\NEW.TXT", "C:\\DST\\LOCKED.TXT", {IDYES, IDNO}, kCopyGoOn, "locked"},
      {"C:\\SRC\\NEW.TXT", "c:\\dst\\..\\src\\new.txt", {}, kCopyGoOn, "new contents"},
      {"C:\\SRC\\NEW.TXT", "C:\\DST\\OLD.TXT", {IDYES}, kCopyGoOn, "new contents"},
  };
  for (const Case& k : cases)
    for (int answer : k.answers) desktop.Answer(answer);
  RunOnDesktop(desktop, [&] {
    ASSERT_EQ(_dos_setfileattr("C:\\DST\\LOCKED.TXT", _A_RDONLY), 0u);
    for (const Case& k : cases) {
      EXPECT_EQ(Copy(k.source, k.destination), k.result) << k.source << " " << k.destination;
      OFSTRUCT of{};
      if (k.destinationAfter == nullptr) {
        EXPECT_EQ(OpenFile(k.destination, &of, OF_EXIST), HFILE_ERROR) << k.destination;
      } else {
        HFILE h = _lopen(k.destination, OF_READ);
        char bytes[64] = "";
        ASSERT_NE(h, HFILE_ERROR) << k.destination;
        _lread(h, bytes, sizeof bytes - 1);
        _lclose(h);
        EXPECT_STREQ(bytes, k.destinationAfter) << k.source << " " << k.destination;
      }
    }
    EXPECT_EQ(DosEntry("C:\\DST\\LOCKED.TXT").attrib & _A_RDONLY, _A_RDONLY);
  });
  const auto boxes = desktop.MessageBoxes();
  ASSERT_EQ(boxes.size(), 7u);
  EXPECT_EQ(boxes[0].caption, "Copy Warning");
  EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
  EXPECT_EQ(boxes[0].text,
            "Overwrite C:\\DST\\OLD.TXT\n\r\n\rCreated on:12/31/99 At 09:05 am  3 Bytes\n\r\n\r"
            "         With\n\r\n\rC:\\SRC\\NEW.TXT\n\r\n\rCreated on:01/04/03 At 03:07 pm  12 "
            "Bytes\n\r\n\rYes to Overwrite, No To SKIP, Cancel To Stop Copying");
  EXPECT_EQ(boxes[3].caption, "Warning");
  EXPECT_EQ(boxes[3].text,
            "Create File C:\\DST\\LOCKED.TXT Error.  \n\r\n\rYes to Overwrite, No To SKIP, "
            "Cancel To Stop Copying");
}

TEST_F(EngineTest, NeverLeavesAHalfWrittenCopy) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  static std::filesystem::path big;
  big = c / "SRC" / "BIG.DAT";
  WriteHostFile(big, std::string(300000, 'b'));
  std::filesystem::create_directories(c / "DST");
  desktop.Answer(IDOK).Answer(IDOK).Answer(IDCANCEL);
  RunOnDesktop(desktop, [&] {
    // The source is cut short by someone else while it is copied.
    duringCopy = [] { std::filesystem::resize_file(big, 1000); };
    EXPECT_EQ(Copy("C:\\SRC\\BIG.DAT", "C:\\DST\\CUT.DAT"), kCopyReadFailed);
    EXPECT_FALSE(std::filesystem::exists(c / "DST" / "cut.dat"));
    WriteHostFile(big, std::string(300000, 'b'));

    // The user stops this file, then cancels everything.
    duringCopy = [] { copyAbortState = 1; };
    EXPECT_EQ(Copy("C:\\SRC\\BIG.DAT", "C:\\DST\\STOP.DAT"), kCopyGoOn);
    duringCopy = [] { copyAbortState = 2; };
    EXPECT_EQ(Copy("C:\\SRC\\BIG.DAT", "C:\\DST\\STOP.DAT"), kCopyCancelled);
    EXPECT_FALSE(std::filesystem::exists(c / "DST" / "stop.dat"));

    // The disk fills up after 200,000 bytes: OK goes on with the next file, Cancel stops.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 200000;
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    WORD first = Copy("C:\\SRC\\BIG.DAT", "C:\\DST\\FULL.DAT");
    WORD second = Copy("C:\\SRC\\BIG.DAT", "C:\\DST\\FULL.DAT");
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(first, kCopyGoOn);
    EXPECT_EQ(second, kCopyStopped);
    EXPECT_FALSE(std::filesystem::exists(c / "DST" / "full.dat"));
  });
  ASSERT_EQ(desktop.MessageBoxes().size(), 3u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text,
            "Unable To Read C:\\SRC\\BIG.DAT.\n\r\n\rNo copy was made.");
  EXPECT_EQ(desktop.MessageBoxes()[1].caption, "Error");
  EXPECT_EQ(desktop.MessageBoxes()[1].text,
            "Unable To Write C:\\DST\\FULL.DAT.\n\r\n\rIs The Disk Full?\n\r\n\rOK to Continue, "
            "Cancel To Stop Copying");
  EXPECT_TRUE(ReadHostFile(big) == std::string(300000, 'b'));
}

// What a dropped or typed path means: files are copied whatever their names, directories are
// passed over, a pattern copies what it matches into a directory.
TEST_F(EngineTest, CopyItemCopiesFilesPassesOverDirectoriesAndExpandsPatterns) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  WriteHostFile(c / "SRC" / "README", "no extension");
  WriteHostFile(c / "SRC" / "a.txt", "a");
  WriteHostFile(c / "SRC" / "b.txt", "b");
  WriteHostFile(c / "SRC" / "c.doc", "c");
  WriteHostFile(c / "SRC" / ".hidden.txt", "hidden");
  std::filesystem::create_directories(c / "SRC" / "OLD.DIR");
  std::filesystem::create_directories(c / "SRC" / "SUB.TXT");
  std::filesystem::create_directories(c / "DST");
  std::filesystem::create_directories(c / "GROUP");
  RunOnDesktop(desktop, [&] {
    struct Case {
      const char* source;
      const char* target;
      WORD result;
    };
    const Case cases[] = {
        {"C:\\SRC\\README", "C:\\DST\\README", kCopyGoOn},
        {"C:\\SRC\\OLD.DIR", "C:\\DST\\OLD.DIR", kCopyGoOn},
        {"C:\\SRC", "C:\\DST\\SRC", kCopyGoOn},
        {"C:\\SRC\\GONE.TXT", "C:\\DST\\GONE.TXT", kCopySourceUnreadable},
        {"C:\\SRC\\", "C:\\DST\\X", kCopySourceUnreadable},
        {"C:\\SRC\\*.TXT", "C:\\GROUP", kCopyGoOn},
        {"C:\\SRC\\*.TXT", "C:\\GROUP\\NOPE", kCopyTargetNotDirectory},
        {"C:\\SRC\\*.XYZ", "C:\\GROUP", kCopySourceUnreadable},
    };
    for (const Case& k : cases) EXPECT_EQ(copyItem(k.source, k.target), k.result) << k.source;
  });
  EXPECT_EQ(ReadHostFile(c / "DST" / "README"), "no extension");  // its own host name
  EXPECT_FALSE(std::filesystem::exists(c / "DST" / "old.dir"));
  EXPECT_FALSE(std::filesystem::exists(c / "DST" / "src"));
  std::vector<std::string> grouped;
  for (const auto& entry : std::filesystem::directory_iterator(c / "GROUP"))
    grouped.push_back(entry.path().filename().string());
  std::sort(grouped.begin(), grouped.end());
  // The hidden file is matched by the pattern too; the folder SUB.TXT is not copied.
  EXPECT_EQ(grouped, (std::vector<std::string>{".hidden.txt", "a.txt", "b.txt"}));
}

}  // namespace

namespace {

// One file under a second name: a linked folder, a hard link. Nothing is asked, nothing changes.
TEST_F(EngineTest, ACopyOntoItselfUnderAnotherNameDoesNothing) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  WriteHostFile(c / "SRC" / "DATA.TXT", "the only data");
  std::filesystem::create_directory_symlink("SRC", c / "LINKED");
  std::filesystem::create_hard_link(c / "SRC" / "DATA.TXT", c / "SRC" / "HARD.TXT");
  RunOnDesktop(desktop, [&] {
    for (const char* other :
         {"C:\\LINKED\\DATA.TXT", "C:\\SRC\\HARD.TXT", "C:\\LINKED\\HARD.TXT"}) {
      BOOL completed = TRUE;
      EXPECT_EQ(Copy("C:\\SRC\\DATA.TXT", other, &completed), kCopyGoOn) << other;
      EXPECT_FALSE(completed) << other;
      EXPECT_EQ(Copy(other, "C:\\SRC\\DATA.TXT"), kCopyGoOn) << other;
    }
  });
  EXPECT_TRUE(desktop.MessageBoxes().empty());
  EXPECT_EQ(ReadHostFile(c / "SRC" / "DATA.TXT"), "the only data");
  EXPECT_EQ(std::filesystem::hard_link_count(c / "SRC" / "DATA.TXT"), 2u);
}

// Long names are data. "Long File 1007.txt" and "Long File 1119.txt" meet on LONGF~BP.TXT: a
// copy of 1007 into a folder where 1119 holds that alias is no overwrite of 1119.
TEST_F(EngineTest, CopiesArriveUnderTheirLongNamesAndOnlyTheirOwnNameIsEverReplaced) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  WriteHostFile(c / "SRC" / "Report Final.docx", "report");
  WriteHostFile(c / "SRC" / "Long File 1007.txt", "copied");
  WriteHostFile(c / "SRC" / "run me", "#!/bin/sh\n");
  std::filesystem::permissions(c / "SRC" / "run me", std::filesystem::perms(0755));
  WriteHostFile(c / "DST" / "Long File 1119.txt", "unrelated");
  desktop.Answer(IDNO);
  RunOnDesktop(desktop, [&] {
    EXPECT_EQ(copyItem("C:\\SRC\\REPOR~T5.DOC", "C:\\DST\\REPOR~T5.DOC"), kCopyGoOn);
    EXPECT_EQ(copyItem("C:\\SRC\\RUNME~8N", "C:\\DST\\RUNME~8N"), kCopyGoOn);
    EXPECT_EQ(Copy("C:\\SRC\\LONGF~BP.TXT", "C:\\DST\\LONGF~BP.TXT"), kCopyGoOn);
    EXPECT_TRUE(desktop.MessageBoxes().empty());
    // Again: now the copy itself is there, and it is what the prompt is about.
    EXPECT_EQ(Copy("C:\\SRC\\LONGF~BP.TXT", "C:\\DST\\LONGF~BP.TXT"), kCopyGoOn);
  });
  EXPECT_EQ(ReadHostFile(c / "DST" / "Report Final.docx"), "report");
  EXPECT_EQ(ReadHostFile(c / "DST" / "Long File 1007.txt"), "copied");
  EXPECT_EQ(ReadHostFile(c / "DST" / "Long File 1119.txt"), "unrelated");
  EXPECT_EQ(
      std::filesystem::status(c / "DST" / "run me").permissions() & std::filesystem::perms::all,
      std::filesystem::perms(0755));
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text.rfind("Overwrite C:\\DST\\LONG~BPM.TXT\n", 0), 0u)
      << desktop.MessageBoxes()[0].text;
}

}  // namespace
