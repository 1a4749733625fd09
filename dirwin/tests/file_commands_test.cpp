// The file commands of a directory window as a person gives them, from the context menus and
// the keys: the attribute toggles, and the Copy, Delete, ReName and New Directory dialogs with
// what follows their "&Ok", "E&xit" and Close; each checked on disk.
#include <sys/stat.h>

#include "core/program.h"
#include "dirwin/tests/command_test.h"
#include "resources/command_dialogs.h"
#include "resources/command_ids.h"

namespace {

using namespace command_test;
namespace fs = std::filesystem;

// Drives a directory window through menus, keys and dialogs inside a running program, then
// compares the files on disk, the shared paths and the beeps with what each command should leave.
// A test first writes its files, then queues its steps, the first of which opens the window. Start
// and the desktop's Run then play the steps while WinMain runs. Checks on a passing state sit
// inside the steps, and checks on the final state follow Run. The window handle is static, so that
// a step without captures can set it for the later ones.
bool HostReadOnly(const fs::path& path) {
  struct stat st {};
  // Just the owner's write bit counts. A path that stat cannot read gives false, so a false result
  // alone does not show that the file is still there.
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

TEST(FileCommands, ReadOnlyFromTheEntryMenuTurnsTheBitOnAndOff) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "plain.txt", "p");
  WriteHostFile(work / "locked.txt", "l");
  ::chmod((work / "locked.txt").c_str(), 0444);
  static HWND hwnd;
  InTurn steps(desktop);
  steps.Do([] { hwnd = OpenAt("C:\\WORK", 40, 40); });
  // plain.txt goes on and later off again, while locked.txt starts at 0444 and goes off at its
  // single toggle. Both directions are thus tried from both starting states.
  steps.ChooseFromEntryMenu(hwnd, "plain.txt", kCmdReadOnly);
  // This has to be checked between the steps, because the second toggle of plain.txt has cleared
  // the bit by the time Run returns.
  steps.Do([&] { EXPECT_TRUE(HostReadOnly(work / "plain.txt")) << "set"; });
  steps.ChooseFromEntryMenu(hwnd, "locked.txt", kCmdReadOnly);
  steps.ChooseFromEntryMenu(hwnd, "plain.txt", kCmdReadOnly);
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_FALSE(HostReadOnly(work / "plain.txt")) << "cleared again";
  EXPECT_FALSE(HostReadOnly(work / "locked.txt"));
  // Shows that the file outlived the toggle with its contents intact, which the read-only check
  // alone would not.
  EXPECT_EQ(ReadHostFile(work / "locked.txt"), "l");
}

TEST(FileCommands, ArchiveHiddenAndSystemFromTheEntryMenuTurnTheirBitOnAndOff) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "bits.txt", "b");
  static HWND hwnd;
  InTurn steps(desktop);
  steps.Do([] {
    // Starts with the attributes cleared, so that the later checks can expect exactly zero outside
    // the toggled bit.
    _dos_setfileattr("C:\\WORK\\BITS.TXT", _A_NORMAL);
    hwnd = OpenAt("C:\\WORK", 40, 40);
  });
  struct Toggle {
    UINT id;
    UINT bit;
  };
  for (Toggle t : {Toggle{kCmdArchive, _A_ARCH}, Toggle{kCmdHidden, _A_HIDDEN},
                   Toggle{kCmdSystem, _A_SYSTEM}}) {
    // Each bit is set and cleared before the next one has its turn. For the archive bit the
    // attributes read _A_ARCH after the first choice and 0 after the second, so the hidden bit
    // starts from 0 again.
    for (bool on : {true, false}) {
      steps.ChooseFromEntryMenu(hwnd, "bits.txt", t.id);
      // The toggle and the expected state are captured by value, since the loop variables are gone
      // when the step runs.
      steps.Do([t, on] {
        UINT attributes = 0xFF;
        ASSERT_EQ(_dos_getfileattr("C:\\WORK\\BITS.TXT", &attributes), 0u);
        EXPECT_EQ((attributes & t.bit) != 0, on) << t.id;
        EXPECT_EQ(attributes & ~t.bit, 0u) << "no other bit moves";
      });
    }
  }
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(BeepsOf(desktop, MB_ICONQUESTION), 0u);
}

TEST(FileCommands, NewDirectoryTakesWhatIsTypedInLowerCaseInTheWindowsDirectory) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  fs::create_directories(work);
  static HWND hwnd;
  static std::vector<std::string> made;
  // The vector is static and would keep its entries if the test ran again in the same process.
  made.clear();
  InTurn steps(desktop);
  steps.Do([] { hwnd = OpenAt("C:\\WORK", 40, 40); });
  // After the directory the field opens with, and alone in place of it.
  steps.ChooseFromWindowMenu(hwnd, kCmdCreateDirectory).Keys({"End"}).Type("\\NEWDIR");
  // The path is noted after each Enter, because the second dialog writes its own name over
  // targetPath.
  steps.Keys({"Enter"}).Do([] { made.push_back(targetPath); });
  // Without the End key the typing replaces the text the field opens with, so the name stands
  // alone.
  steps.ChooseFromWindowMenu(hwnd, kCmdCreateDirectory).Type("FRESH").Keys({"Enter"});
  steps.Do([] { made.push_back(targetPath); });
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  ASSERT_EQ(made.size(), 2u);
  // Compares just the last seven characters, the backslash and "newdir", as the part before them
  // comes from the field's opening text. The typed capitals must have become small letters.
  EXPECT_EQ(made[0].substr(made[0].size() - 7), "\\newdir");
  EXPECT_EQ(made[1], "fresh");
  EXPECT_TRUE(fs::is_directory(work / "newdir"));
  EXPECT_TRUE(fs::is_directory(work / "fresh")) << "a bare name lands in the window's directory";
  EXPECT_EQ(BeepsOf(desktop, MB_ICONQUESTION), 0u);
}

TEST(FileCommands, ANameOf300CharactersStopsAt255AndDeletesNothing) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "keep.txt", "k");
  static HWND hwnd;
  InTurn steps(desktop);
  steps.Do([] { hwnd = OpenAt("C:\\WORK", 40, 40); });
  steps.ChooseFromEntryMenu(hwnd, "keep.txt", kCmdDelete);
  // The typing replaces the path of keep.txt in the field, so the name handed to the delete is a
  // long run of k that matches no file.
  steps.Type(std::string(300, 'k')).Keys({"Enter"});
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  // Equality with 255 characters also shows that the stored text is ended right after them: a
  // longer or unended one would differ.
  EXPECT_EQ(std::string(sourcePath), std::string(255, 'k'));
  EXPECT_TRUE(fs::exists(work / "keep.txt"));
  EXPECT_EQ(BeepsOf(desktop, MB_ICONQUESTION), 1u) << "the refused delete";
}

TEST(FileCommands, TheDeleteDialogAsksForAReadOnlyFileAndSkipsOneReplacedOnDisk) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "gone.txt", "g");
  WriteHostFile(work / "locked.txt", "l");
  WriteHostFile(work / "swapped.txt", "old");
  ::chmod((work / "locked.txt").c_str(), 0444);
  static HWND hwnd;
  InTurn steps(desktop);
  steps.Do([] { hwnd = OpenAt("C:\\WORK", 40, 40); });
  // The read-only file: Cancel keeps it, OK deletes it.
  for (int answer : {IDCANCEL, IDOK}) {
    // The same entry is chosen twice, which works because the Cancel of the first pass leaves the
    // file on disk and in the list. OK has to come last, as it removes the file.
    steps.ChooseFromEntryMenu(hwnd, "locked.txt", kCmdDelete);
    // The answer is lined up before the Enter that brings up the question.
    steps.Answer(answer).Keys({"Enter"});
  }
  steps.ChooseFromEntryMenu(hwnd, "gone.txt", kCmdDelete).Keys({"Enter"});
  // A file put in place of the listed one behind the window's back is not the one to delete.
  steps.ChooseFromEntryMenu(hwnd, "swapped.txt", kCmdDelete).Do([work] {
    // Writing under a second name and renaming puts a different file at the listed path, where
    // writing to swapped.txt itself would have kept the same file. "old" and "new" are both three
    // bytes long, so the size does not tell them apart.
    WriteHostFile(work / "swapped.new", "new");
    fs::rename(work / "swapped.new", work / "swapped.txt");
  });
  // The Enter comes after the swap, so the dialog was opened for the old file and is confirmed
  // with the new one in its place.
  steps.Keys({"Enter"});
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_FALSE(fs::exists(work / "locked.txt"));
  EXPECT_FALSE(fs::exists(work / "gone.txt"));
  EXPECT_EQ(ReadHostFile(work / "swapped.txt"), "new");
  EXPECT_EQ(StopBeeps(desktop), 1u);
  // Two boxes match the two attempts on locked.txt, Cancel and then OK. The ordinary file and the
  // replaced one bring up no question.
  ASSERT_EQ(desktop.MessageBoxes().size(), 2u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text, "C:\\WORK\\locked.txt Is Read Only.  Delete Anyway?");
  EXPECT_EQ(desktop.MessageBoxes()[0].caption, "Warning");
}

TEST(FileCommands, TheRenameDialogRenamesButNeverOverAnotherFileNorToANameDosHasNot) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "first.txt", "1");
  WriteHostFile(work / "other.txt", "2");
  static HWND hwnd;
  InTurn steps(desktop);
  steps.Do([] { hwnd = OpenAt("C:\\WORK", 40, 40); });
  // Typed into the second field in place of what it opens with.
  for (const char* typed : {
           "C:\\WORK\\OTHER.TXT",      // an existing file: refused
           "C:\\WORK\\two words.txt",  // not a DOS name: refused
           "C:\\WORK\\FIRST.TXT",      // the same name in other case
           "C:\\WORK\\renamed.txt",
       }) {
    // The entry is looked up as first.txt in each round, so the three earlier names must leave it
    // listed under that name, and the rename that succeeds has to be the last.
    steps.ChooseFromEntryMenu(hwnd, "first.txt", kCmdRename);
    steps.Keys({"Tab"}).Type(typed).Keys({"Enter"});
  }
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(ReadHostFile(work / "renamed.txt"), "1");
  EXPECT_FALSE(fs::exists(work / "first.txt"));
  EXPECT_EQ(ReadHostFile(work / "other.txt"), "2");
  // One beep each for OTHER.TXT and for the name with a blank. The same name in other case passes
  // without one.
  EXPECT_EQ(BeepsOf(desktop, MB_ICONQUESTION), 2u);
}

TEST(FileCommands, ExitAndTheSystemMenusCloseEndADialogWithThePathsAsTheyWere) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "stay.txt", "s");
  static HWND hwnd;
  InTurn steps(desktop);
  steps.Do([] { hwnd = OpenAt("C:\\WORK", 40, 40); });
  // The second round finds stay.txt listed again, which it could not if the first way out had
  // carried out the rename.
  for (const char* end : {"alt+x", "alt+F4"}) {
    steps.ChooseFromEntryMenu(hwnd, "stay.txt", kCmdRename);
    steps.Do([] {
      // Both fields open with the entry's path; the person edits the second.
      HWND hDlg = FindWindow(kDialogClassName, "ReName");
      ASSERT_NE(hDlg, HWND{});
      char source[300] = "", destination[300] = "";
      GetDlgItemText(hDlg, kDialogSourceEdit, source, sizeof source);
      GetDlgItemText(hDlg, kDialogDestinationEdit, destination, sizeof destination);
      EXPECT_STREQ(source, "C:\\WORK\\stay.txt");
      // The two paths are compared without regard to case, so the second field may show the same
      // path in other letters.
      EXPECT_EQ(lstrcmpi(destination, source), 0) << destination;
    });
    steps.Keys({"Tab"}).Type("C:\\WORK\\moved.txt").Keys({end});
    steps.Do([end] {
      EXPECT_EQ(std::string(sourcePath), "C:\\WORK\\stay.txt") << end;
      // targetPath still holds the window's directory and not the typed C:\WORK\moved.txt, so
      // leaving the dialog this way does not take over the edited field.
      EXPECT_EQ(std::string(targetPath), "C:\\WORK") << end;
      EXPECT_EQ(FindWindow(kDialogClassName, "ReName"), HWND{}) << end;
    });
  }
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(fs::exists(work / "stay.txt"));
  EXPECT_FALSE(fs::exists(work / "moved.txt"));
}

TEST(FileCommands, CtrlCCopiesTheEntryOfTheLastMenuToTheNameTyped) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "source.txt", "contents");
  static HWND hwnd;
  InTurn steps(desktop);
  steps.Do([] { hwnd = OpenAt("C:\\WORK", 40, 40); });
  steps.Settle().Do([&desktop] {
    // The label's position is asked for inside the step, because the window does not exist while
    // the steps are being queued.
    const POINT at = LabelOf(hwnd, "source.txt");
    // Brings up the entry's menu and leaves it with nothing chosen. That is enough to make this
    // entry the one that Ctrl+C works on.
    desktop.Click(at.x, at.y, 2).Key("Esc");
  });
  steps.Keys({"ctrl+c", "Tab"}).Type("C:\\WORK\\copy.txt").Keys({"Enter"});
  // Checked while the program still runs, as the list belongs to the open window.
  steps.Do([] { EXPECT_TRUE(Lists(hwnd, "copy.txt")) << "the window was reloaded"; });
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(ReadHostFile(work / "copy.txt"), "contents");
  // The source must still be there, which tells a copy from a move.
  EXPECT_EQ(ReadHostFile(work / "source.txt"), "contents");
}

// A name typed without a directory is read in the window's own directory; a root window's is
// the drive's root, whatever directory the drive was last left in.
TEST(FileCommands, ANameTypedInARootWindowIsReadInTheRoot) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path root = desktop.DriveRoot('C');
  WriteHostFile(root / "source.txt", "contents");
  static HWND hwnd;
  InTurn steps(desktop);
  steps.Do([] {
    // Leaves the drive's current directory somewhere other than the root. A bare name resolved
    // against it would end up in WINDOWS, which the last check of the test rules out.
    _chdir("C:\\WINDOWS");
    hwnd = OpenAt("C:", 40, 40);
  });
  steps.Settle().Do([&desktop] {
    const POINT at = LabelOf(hwnd, "source.txt");
    desktop.Click(at.x, at.y, 2).Key("Esc");
  });
  steps.Keys({"ctrl+c", "Tab"}).Type("copy.txt").Keys({"Enter"});
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(ReadHostFile(root / "copy.txt"), "contents");
  EXPECT_FALSE(fs::exists(root / "WINDOWS" / "copy.txt"));
}

}  // namespace
