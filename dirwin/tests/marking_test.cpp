// Marking and deleting on the running program: Mark All and Delete Marked from the keys, the
// read-only question answered per file, folders that hold only their settings file and folders
// that hold more, and entries that changed on disk after the window listed them.
#include <sys/stat.h>

#include <fstream>

#include "core/program.h"
#include "dirwin/marks.h"
#include "dirwin/tests/directory_run.h"
#include "platform/testing/unprivileged.h"

namespace {

using namespace directory_run;
namespace fs = std::filesystem;

void WriteListDefaults(TestDesktop& desktop) {
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini",
                "[DefDisplay]\nType=0\nIcon=0\nSHOWassoc=1\n");
}

void MakeReadOnly(const fs::path& path) {
  ::chmod(path.c_str(), 0444);
}

int MarkedCount(HWND hwnd) {
  int marked = 0;
  HGLOBAL hList = static_cast<HGLOBAL>(GetStateField(hwnd, hFileList));
  const auto* entries = static_cast<const FileEntry*>(GlobalLock(hList));
  for (int i = 0; entries != nullptr && i < GetStateNumber(hwnd, fileCount); ++i)
    marked += entries[i].selected;
  GlobalUnlock(hList);
  return marked;
}

std::vector<std::string> BoxTexts(const TestDesktop& desktop) {
  std::vector<std::string> texts;
  for (const auto& box : desktop.MessageBoxes()) texts.push_back(box.text);
  return texts;
}

TEST(Marking, MarkAllMarksEveryEntryButTheParentAndUnMarkAllClearsThem) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  for (const char* name : {"a.txt", "b.txt"}) WriteHostFile(work / name, "x");
  fs::create_directories(work / "SUB");
  static HWND hwnd;
  Then(desktop, [&] {
    hwnd = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwnd, HWND{});
    ASSERT_EQ(GetStateNumber(hwnd, fileCount), 4);  // "..", sub, a.txt, b.txt
  });
  // The slash and the backslash are the keys of a US keyboard (0xBF, 0xDC).
  for (const char* chord : {"alt+m", "alt+u", "ctrl+0xBF", "ctrl+0xDC", "alt+0xBF", "alt+0xDC"}) {
    desktop.Key(chord);
    Then(desktop, [chord] {
      const std::string key = chord;
      const bool marking = key == "alt+m" || key == "ctrl+0xBF" || key == "alt+0xBF";
      EXPECT_EQ(MarkedCount(hwnd), marking ? 3 : 0) << chord;
      EXPECT_EQ(hasMarkedFiles(hwnd), marking ? TRUE : FALSE) << chord;
    });
  }
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(Marking, DeleteMarkedAsksForEachReadOnlyFileAndCancelKeepsIt) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteHostFile(work / name, name);
  MakeReadOnly(work / "b.txt");
  Then(desktop, [] { ASSERT_NE(openDirectoryWindow("C:\\WORK", HWND{}), HWND{}); });
  desktop.Key("alt+m").Answer(IDYES).Answer(IDCANCEL).Key("Delete");
  Settle(desktop);
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_FALSE(fs::exists(work / "a.txt"));
  EXPECT_TRUE(fs::exists(work / "b.txt"));
  EXPECT_FALSE(fs::exists(work / "c.txt"));
  EXPECT_EQ(BoxTexts(desktop), (std::vector<std::string>{
                                   "Delete Marked Files?",
                                   "C:\\WORK\\b.txt Is Read Only.  Delete Anyway?",
                               }));
}

TEST(Marking, DeleteMarkedWithOkClearsReadOnlyAndNoLeavesEverything) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "locked.txt", "x");
  MakeReadOnly(work / "locked.txt");
  Then(desktop, [] { ASSERT_NE(openDirectoryWindow("C:\\WORK", HWND{}), HWND{}); });
  // No at the confirmation deletes nothing; then Yes and OK delete the read-only file.
  desktop.Key("alt+m").Answer(IDNO).Key("ctrl+x");
  Then(desktop, [&] { EXPECT_TRUE(fs::exists(work / "locked.txt")); });
  desktop.Key("alt+m").Answer(IDYES).Answer(IDOK).Key("Delete");
  Settle(desktop);
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_FALSE(fs::exists(work / "locked.txt"));
}

TEST(Marking, AFolderHoldingOnlyItsSettingsFileIsRemovedAndAFullOneIsReported) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  // The settings file as the program keeps it (hidden) and as a DOS disk has it (visible).
  WriteHostFile(work / "HIDDEN" / ".kadu.ini", "[Display]\nType=0\n");
  WriteHostFile(work / "VISIBLE" / "kadu.ini", "[Display]\nType=0\n");
  // Both forms at once: a visible file from before beside the hidden one written since.
  WriteHostFile(work / "BOTH" / "kadu.ini", "[Display]\nType=0\n");
  WriteHostFile(work / "BOTH" / ".kadu.ini", "[Display]\nType=1\n");
  WriteHostFile(work / "FULL" / ".kadu.ini", "[Display]\nType=0\n");
  WriteHostFile(work / "FULL" / "keep.txt", "kept");
  Then(desktop, [] { ASSERT_NE(openDirectoryWindow("C:\\WORK", HWND{}), HWND{}); });
  desktop.Key("alt+m").Answer(IDYES).Answer(IDOK).Key("Delete");
  Settle(desktop);
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_FALSE(fs::exists(work / "HIDDEN"));
  EXPECT_FALSE(fs::exists(work / "VISIBLE"));
  EXPECT_FALSE(fs::exists(work / "BOTH"));
  EXPECT_TRUE(fs::exists(work / "FULL" / "keep.txt"));
  EXPECT_FALSE(fs::exists(work / "FULL" / ".kadu.ini"));
  EXPECT_TRUE(fs::exists(work)) << "the parent entry is never removed";
  ASSERT_EQ(desktop.MessageBoxes().size(), 2u);
  EXPECT_EQ(desktop.MessageBoxes()[1].text, "Unable To Remove C:\\WORK\\full");
  EXPECT_EQ(desktop.MessageBoxes()[1].caption, "Sorry");
}

// Deleting a link deletes the link: its target keeps its settings file and all it holds.
TEST(Marking, DeleteMarkedOnALinkToAFolderRemovesOnlyTheLink) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  const fs::path target = desktop.DriveRoot('C') / "TARGET";
  WriteHostFile(target / ".kadu.ini", "[Display]\nType=1\n");
  WriteHostFile(target / "kept.txt", "kept");
  fs::create_directories(work);
  fs::create_directory_symlink("../TARGET", work / "LINK");
  Then(desktop, [] {
    HWND hwnd = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_TRUE(Lists(hwnd, "link"));
  });
  desktop.Key("alt+m").Answer(IDYES).Key("Delete");
  Settle(desktop);
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(work / "LINK")));
  EXPECT_EQ(ReadHostFile(target / ".kadu.ini"), "[Display]\nType=1\n");
  EXPECT_EQ(ReadHostFile(target / "kept.txt"), "kept");
  EXPECT_EQ(BoxTexts(desktop), std::vector<std::string>{"Delete Marked Files?"});
}

// In Full Display an expanded folder is listed before what it holds; its contents go first,
// the emptied folder after them, and nothing is reported.
TEST(Marking, DeleteMarkedInFullDisplayEmptiesExpandedFoldersBeforeRemovingThem) {
  TestDesktop desktop;
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefDisplay]\nType=2\nSHOWassoc=1\n");
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / ".kadu.ini",
                "[FullDisplay]\nC:\\WORK\\sub=Chip\nC:\\WORK\\sub\\deep=Chip\n");
  WriteHostFile(work / "SUB" / ".kadu.ini", "[Display]\nType=0\n");
  WriteHostFile(work / "SUB" / "inner.txt", "i");
  WriteHostFile(work / "SUB" / "DEEP" / "deep.txt", "d");
  WriteHostFile(work / "SUB" / "zz.txt", "z");
  WriteHostFile(work / "after.txt", "a");
  Then(desktop, [] {
    HWND hwnd = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_TRUE(Lists(hwnd, "deep.txt")) << "both folders are shown expanded";
  });
  desktop.Key("alt+m").Answer(IDYES).Key("Delete");
  Settle(desktop);
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_FALSE(fs::exists(work / "SUB"));
  EXPECT_FALSE(fs::exists(work / "after.txt"));
  EXPECT_TRUE(fs::exists(work / ".kadu.ini")) << "the window's own settings stay";
  EXPECT_EQ(BoxTexts(desktop), std::vector<std::string>{"Delete Marked Files?"});
}

TEST(Marking, AnEntryGoneOrReplacedOnDiskSinceTheListingIsLeftWithTheStopBeep) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  for (const char* name : {"gone.txt", "plain.txt", "swapped.txt"}) WriteHostFile(work / name, "x");
  fs::create_directories(work / "FOLDER");
  Then(desktop, [] { ASSERT_NE(openDirectoryWindow("C:\\WORK", HWND{}), HWND{}); });
  desktop.Key("alt+m");
  Then(desktop, [&] {
    // Another program changes the directory behind the window's back.
    // Each new one is made before the old one goes, so it cannot take the old one's inode.
    fs::remove(work / "gone.txt");
    WriteHostFile(work / "swapped.new", "a different file under the same name");
    fs::rename(work / "swapped.new", work / "swapped.txt");
    WriteHostFile(work / "FOLDER2" / ".kadu.ini", "[Display]\nType=0\n");
    fs::remove(work / "FOLDER");
    fs::rename(work / "FOLDER2", work / "FOLDER");
  });
  desktop.Answer(IDYES).Key("Delete");
  Settle(desktop);
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_FALSE(fs::exists(work / "plain.txt"));
  EXPECT_EQ(ReadHostFile(work / "swapped.txt"), "a different file under the same name");
  EXPECT_TRUE(fs::exists(work / "FOLDER" / ".kadu.ini"));
  EXPECT_EQ(StopBeeps(desktop), 3u);
  EXPECT_EQ(desktop.MessageBoxes().size(), 1u) << "nothing reported but the question";
}

// The file system may give a new file the identity of one deleted a moment before: a file
// deleted and made again under its name, or one written since the listing, is not what the
// user marked either.
TEST(Marking, AFileMadeAgainOrWrittenSinceTheListingIsLeftWithTheStopBeep) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  for (const char* name : {"again.txt", "grown.txt", "plain.txt"}) WriteHostFile(work / name, "x");
  Then(desktop, [] { ASSERT_NE(openDirectoryWindow("C:\\WORK", HWND{}), HWND{}); });
  desktop.Key("alt+m");
  Then(desktop, [&] {
    fs::remove(work / "again.txt");
    WriteHostFile(work / "again.txt", "made again after the listing");
    std::ofstream(work / "grown.txt", std::ios::app) << " and more written since";
  });
  desktop.Answer(IDYES).Key("Delete");
  Settle(desktop);
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_FALSE(fs::exists(work / "plain.txt"));
  EXPECT_EQ(ReadHostFile(work / "again.txt"), "made again after the listing");
  EXPECT_EQ(ReadHostFile(work / "grown.txt"), "x and more written since");
  EXPECT_EQ(StopBeeps(desktop), 2u);
}

// A read-only file in a directory the user may not change: OK to the question, the delete is
// refused, and the file keeps the protection it had.
TEST(Marking, AReadOnlyFileThatCannotBeDeletedStaysReadOnly) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "locked.txt", "kept");
  MakeReadOnly(work / "locked.txt");
  const bool ran = platform::testing::RunUnprivileged({desktop.TempRoot()}, [&] {
    ::chmod(work.c_str(), 0555);
    Then(desktop, [] { ASSERT_NE(openDirectoryWindow("C:\\WORK", HWND{}), HWND{}); });
    desktop.Key("alt+m").Answer(IDYES).Answer(IDOK).Answer(IDOK).Key("Delete");
    Settle(desktop);
    EXPECT_EQ(desktop.Run(&WinMain), 0);
    ::chmod(work.c_str(), 0755);
    EXPECT_EQ(ReadHostFile(work / "locked.txt"), "kept");
    struct stat st {};
    EXPECT_EQ(::stat((work / "locked.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u) << "still read-only";
    EXPECT_EQ(BoxTexts(desktop), (std::vector<std::string>{
                                     "Delete Marked Files?",
                                     "C:\\WORK\\locked.txt Is Read Only.  Delete Anyway?",
                                     "Unable To Delete C:\\WORK\\locked.txt",
                                 }));
  });
  if (!ran) GTEST_SKIP() << "no unprivileged user to run as";
}

}  // namespace
