// Moves: a rename within a drive, a copy and then the delete between drives, the "Move Warning"
// prompt, and that no move loses its source before the copy is whole.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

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

// The stages the progress dialog showed, and what a test does to the files after the first
// block was read.
std::vector<CopyStage> stages;
void (*duringCopy)() = nullptr;

void Watch(LPCSTR, LPCSTR, CopyStage stage, DWORD, DWORD, int) {
  stages.push_back(stage);
  if (stage == kCopyWriting && duringCopy != nullptr) std::exchange(duringCopy, nullptr)();
}

struct MoveTest : ::testing::Test {
  void SetUp() override {
    stages.clear();
    duringCopy = nullptr;
    copyProgressProc = Watch;
  }
  void TearDown() override { copyProgressProc = nullptr; }
};

ino_t InodeOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::string Bytes(size_t size, int seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 + seed);
  return bytes;
}

// The Part's examples of a move: a rename within a drive that keeps everything, a copy with its
// dialog between drives and for a drive letter written otherwise, and the answers of the prompt.
TEST_F(MoveTest, RenamesWithinADriveAndCopiesThenDeletesBetweenDrives) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  std::filesystem::path d = desktop.AddDrive('D');
  const std::string report = Bytes(300000, 1);
  WriteDatedFile(c / "A" / "REPORT.TXT", report, 2003, 1, 4, 15, 7);
  WriteDatedFile(c / "A" / "OTHER.TXT", report, 2003, 1, 4, 15, 7);
  WriteDatedFile(c / "A" / "LOWER.TXT", report, 2003, 1, 4, 15, 7);
  WriteHostFile(c / "A" / "KEEP.TXT", "keep me");
  WriteHostFile(c / "B" / "KEEP.TXT", "the old one");
  WriteHostFile(c / "A" / "NEW.TXT", "newer");
  WriteHostFile(c / "B" / "NEW.TXT", "older");
  WriteHostFile(c / "A" / "STOP.TXT", "not moved");
  WriteHostFile(c / "B" / "STOP.TXT", "stays");
  const ino_t inode = InodeOf(c / "A" / "REPORT.TXT");
  desktop.Answer(IDNO).Answer(IDYES).Answer(IDCANCEL);
  RunOnDesktop(desktop, [&] {
    ASSERT_EQ(_dos_setfileattr("C:\\A\\REPORT.TXT", _A_RDONLY | _A_ARCH), 0u);
    const find_t before = DosEntry("C:\\A\\REPORT.TXT");
    EXPECT_EQ(moveFile("C:\\A\\REPORT.TXT", "C:\\B\\REPORT.TXT"), kCopyGoOn);
    EXPECT_TRUE(stages.empty()) << "a rename shows no progress dialog";
    const find_t after = DosEntry("C:\\B\\REPORT.TXT");
    EXPECT_EQ(after.attrib, before.attrib);
    EXPECT_EQ(after.wr_date, before.wr_date);
    EXPECT_EQ(after.wr_time, before.wr_time);

    EXPECT_EQ(moveFile("C:\\A\\OTHER.TXT", "D:\\OTHER.TXT"), kCopyGoOn);
    EXPECT_EQ(stages.back(), kCopyDone);
    stages.clear();
    EXPECT_EQ(moveFile("C:\\A\\LOWER.TXT", "c:\\b\\lower.txt"), kCopyGoOn);
    EXPECT_FALSE(stages.empty()) << "another spelling of the drive copies";

    EXPECT_EQ(moveFile("C:\\A\\KEEP.TXT", "C:\\B\\KEEP.TXT"), kCopyGoOn);  // No
    EXPECT_EQ(moveFile("C:\\A\\NEW.TXT", "C:\\B\\NEW.TXT"), kCopyGoOn);    // Yes
    EXPECT_EQ(moveFile("C:\\A\\STOP.TXT", "C:\\B\\STOP.TXT"), kCopyOverwriteCancelled);
    EXPECT_EQ(moveFile("C:\\A\\GONE.TXT", "C:\\B\\GONE.TXT"), kCopySourceUnreadable);
    EXPECT_NE(moveFile("C:\\B\\NEW.TXT", "C:\\NOWHERE\\NEW.TXT"), kCopyGoOn);
  });
  EXPECT_EQ(InodeOf(c / "B" / "REPORT.TXT"), inode);
  EXPECT_FALSE(std::filesystem::exists(c / "A" / "REPORT.TXT"));
  EXPECT_TRUE(ReadHostFile(d / "OTHER.TXT") == report);
  EXPECT_FALSE(std::filesystem::exists(c / "A" / "OTHER.TXT"));
  EXPECT_TRUE(ReadHostFile(c / "B" / "LOWER.TXT") == report);
  EXPECT_FALSE(std::filesystem::exists(c / "A" / "LOWER.TXT"));
  EXPECT_EQ(ReadHostFile(c / "A" / "KEEP.TXT"), "keep me");
  EXPECT_EQ(ReadHostFile(c / "B" / "KEEP.TXT"), "the old one");
  EXPECT_EQ(ReadHostFile(c / "B" / "NEW.TXT"), "newer");
  EXPECT_FALSE(std::filesystem::exists(c / "A" / "NEW.TXT"));
  EXPECT_EQ(ReadHostFile(c / "A" / "STOP.TXT"), "not moved");
  EXPECT_EQ(ReadHostFile(c / "B" / "STOP.TXT"), "stays");
  ASSERT_EQ(desktop.MessageBoxes().size(), 3u);
  EXPECT_EQ(desktop.MessageBoxes()[0].caption, "Move Warning");
  EXPECT_EQ(desktop.MessageBoxes()[0].text.rfind("Overwrite C:\\B\\KEEP.TXT\n\r\n\rCreated on:", 0),
            0u);
}

// A move between drives deletes its source only after a whole copy: a stop, a cancel, a full
// disk and a read-only destination all leave the source as it was, byte for byte.
TEST_F(MoveTest, AMoveBetweenDrivesThatDoesNotEndWholeKeepsItsSource) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  std::filesystem::path d = desktop.AddDrive('D');
  const std::string bytes = Bytes(300000, 7);
  WriteHostFile(c / "SRC" / "DATA.BIN", bytes);
  WriteHostFile(d / "LOCKED.BIN", "locked");
  desktop.Answer(IDOK);                 // the full disk
  desktop.Answer(IDYES).Answer(IDYES);  // Move Warning, Copy Warning of the read-only file
  desktop.Answer(IDCANCEL);             // its create-error prompt
  RunOnDesktop(desktop, [&] {
    duringCopy = [] { copyAbortState = 1; };
    EXPECT_EQ(moveFile("C:\\SRC\\DATA.BIN", "D:\\DATA.BIN"), kCopyGoOn);
    duringCopy = [] { copyAbortState = 2; };
    EXPECT_EQ(moveFile("C:\\SRC\\DATA.BIN", "D:\\DATA.BIN"), kCopyCancelled);

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 200000;
    signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const WORD full = moveFile("C:\\SRC\\DATA.BIN", "D:\\DATA.BIN");
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(full, kCopyGoOn);  // OK at the write-error prompt

    ASSERT_EQ(_dos_setfileattr("D:\\LOCKED.BIN", _A_RDONLY), 0u);
    EXPECT_EQ(moveFile("C:\\SRC\\DATA.BIN", "D:\\LOCKED.BIN"), kCopyStopped);
  });
  EXPECT_TRUE(ReadHostFile(c / "SRC" / "DATA.BIN") == bytes);
  EXPECT_FALSE(std::filesystem::exists(d / "DATA.BIN"));
  EXPECT_FALSE(std::filesystem::exists(d / "data.bin"));
  EXPECT_EQ(ReadHostFile(d / "LOCKED.BIN"), "locked");
  ASSERT_EQ(desktop.MessageBoxes().size(), 4u);
  EXPECT_EQ(desktop.MessageBoxes()[0].caption, "Error");
  EXPECT_EQ(desktop.MessageBoxes()[1].caption, "Move Warning");
  EXPECT_EQ(desktop.MessageBoxes()[2].caption, "Copy Warning");
  EXPECT_EQ(desktop.MessageBoxes()[3].caption, "Warning");
  // Nothing of the copies is left on D: but the read-only file.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(d))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"LOCKED.BIN"});
}

// A caller's path buffers (the dialogs' program-wide source and target) may be written while
// the copy lets other windows run: the move still deletes the file it copied, and no other.
TEST_F(MoveTest, AMoveActsOnThePathsItWasGivenWhateverTheirBuffersHoldLater) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  std::filesystem::path d = desktop.AddDrive('D');
  const std::string bytes = Bytes(300000, 3);
  WriteHostFile(c / "SRC" / "DATA.BIN", bytes);
  WriteHostFile(c / "SRC" / "OTHER.BIN", "other");
  static char source[256], target[256];
  lstrcpy(source, "C:\\SRC\\DATA.BIN");
  lstrcpy(target, "D:\\DATA.BIN");
  RunOnDesktop(desktop, [&] {
    duringCopy = [] {
      lstrcpy(source, "C:\\SRC\\OTHER.BIN");
      lstrcpy(target, "D:\\OTHER.BIN");
    };
    EXPECT_EQ(moveItem(source, target), kCopyGoOn);
  });
  EXPECT_TRUE(ReadHostFile(d / "DATA.BIN") == bytes);
  EXPECT_FALSE(std::filesystem::exists(c / "SRC" / "DATA.BIN"));
  EXPECT_EQ(ReadHostFile(c / "SRC" / "OTHER.BIN"), "other");
  EXPECT_FALSE(std::filesystem::exists(d / "OTHER.BIN"));
}

// moveItem follows the item rule: files are moved whatever their names, directories stay.
TEST_F(MoveTest, MoveItemMovesFilesAndLeavesDirectories) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  WriteHostFile(c / "DOCS" / "README", "no dot");
  WriteHostFile(c / "V1.1" / "README", "dotted folder");
  std::filesystem::create_directories(c / "OLD.DIR");
  std::filesystem::create_directories(c / "DST");
  RunOnDesktop(desktop, [&] {
    EXPECT_EQ(moveItem("C:\\DOCS\\README", "C:\\DST\\README"), kCopyGoOn);
    EXPECT_EQ(moveItem("C:\\V1.1\\README", "C:\\DST\\README.V11"), kCopyGoOn);
    EXPECT_EQ(moveItem("C:\\OLD.DIR", "C:\\DST\\OLD.DIR"), kCopyGoOn);
    EXPECT_EQ(moveItem("C:\\DOCS", "C:\\DST\\DOCS"), kCopyGoOn);
  });
  EXPECT_EQ(ReadHostFile(c / "DST" / "README"), "no dot");
  EXPECT_EQ(ReadHostFile(c / "DST" / "readme.v11"), "dotted folder");
  EXPECT_TRUE(std::filesystem::is_directory(c / "OLD.DIR"));
  EXPECT_TRUE(std::filesystem::is_directory(c / "DOCS"));
  EXPECT_FALSE(std::filesystem::exists(c / "DST" / "old.dir"));
}

}  // namespace
