// The in-place rename editor as a person uses it: a double click on a label opens it over the
// label, typed characters are filtered, Enter renames, Esc, a click elsewhere and scrolling leave
// the name, Delete inside it deletes nothing, and in Full Display an entry of an expanded folder
// is renamed inside that folder; each checked on disk.
#include "dirwin/rename_editor.h"
#include "core/program.h"
#include "dirwin/statusbar.h"
#include "dirwin/tests/command_test.h"

namespace {

using namespace command_test;
namespace fs = std::filesystem;

std::string EditorText() {
  char text[300] = "";
  if (renameEditor != HWND{}) GetWindowText(renameEditor, text, sizeof text);
  return text;
}

// A double click on the entry's label where it is painted.
void DoubleClickLabel(InTurn& steps, TestDesktop& desktop, const HWND& hwnd, std::string label) {
  steps.Settle().Do([&desktop, &hwnd, label] {
    const POINT at = LabelOf(hwnd, label);
    desktop.DoubleClick(at.x, at.y);
  });
}

TEST(RenameEditor, OpensOverTheLabelRefusesSomeCharactersAndEnterRenames) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "old.txt", "o");
  static HWND hwnd;
  InTurn steps(desktop);
  steps.Do([] { hwnd = OpenAt("C:\\WORK", 40, 40); });
  DoubleClickLabel(steps, desktop, hwnd, "old.txt");
  steps.Do([] {
    ASSERT_NE(renameEditor, HWND{});
    EXPECT_EQ(GetParent(renameEditor), hwnd);
    EXPECT_EQ(GetFocus(), renameEditor);
    EXPECT_EQ(EditorText(), "old.txt");
    const FileEntry entry = EntryNamed(hwnd, "old.txt");
    RECT editor;
    GetWindowRect(renameEditor, &editor);
    POINT corner{entry.labelRect.left, entry.labelRect.top};
    ClientToScreen(hwnd, &corner);
    EXPECT_EQ(editor.left, corner.x);
    EXPECT_EQ(editor.top, corner.y);
    EXPECT_EQ(editor.right - editor.left, entry.labelRect.right - entry.labelRect.left);
    EXPECT_EQ(std::string(statusText), "Renaming C:\\WORK\\old.txt");
  });
  // The apostrophe, control characters and characters from 127 to 159 (the euro sign is 128
  // and Y with diaeresis 159 in Windows-1252) each beep and leave the text as it was.
  for (const char* refused : {"'", "\x01", "\x7f", "\xe2\x82\xac", "\xc5\xb8"}) {
    steps.Type(refused).Do([refused] {
      EXPECT_EQ(EditorText(), "old.txt")
          << static_cast<int>(static_cast<unsigned char>(refused[0]));
    });
  }
  steps.Keys({"End", "Backspace", "Backspace", "Backspace", "Backspace"});
  steps.Type("-\xc3\xa9t\xc3\xa9.txt").Keys({"Enter"}).Settle();
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(ReadHostFile(work / "old-\xc3\xa9t\xc3\xa9.txt"), "o");
  EXPECT_FALSE(fs::exists(work / "old.txt"));
  size_t defaultBeeps = 0;
  for (UINT beep : desktop.Beeps()) defaultBeeps += beep == 0;
  EXPECT_EQ(defaultBeeps, 5u);
}

TEST(RenameEditor, EscAClickElsewhereScrollingAndDeleteLeaveTheName) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "first.txt", "1");
  WriteHostFile(work / "second.txt", "2");
  // Enough files below them for the wheel to scroll the window.
  for (int i = 0; i < 30; ++i) WriteHostFile(work / ("z" + std::to_string(i) + ".txt"), "z");
  static HWND hwnd;
  InTurn steps(desktop);
  steps.Do([] { hwnd = OpenAt("C:\\WORK", 40, 40); });
  for (const char* how : {"esc", "click", "delete", "wheel"}) {
    DoubleClickLabel(steps, desktop, hwnd, "first.txt");
    steps.Type("gone.txt");
    steps.Do([&desktop, how] {
      ASSERT_NE(renameEditor, HWND{}) << how;
      const std::string way = how;
      const POINT empty = EmptySpotOf(hwnd);
      if (way == "esc") desktop.Key("Esc");
      if (way == "click") desktop.Click(empty.x, empty.y);
      if (way == "wheel") desktop.Wheel(empty.x, empty.y, -1);
      if (way == "delete") desktop.Key("Delete").Key("Esc");
    });
    steps.Do([how] {
      EXPECT_EQ(renameEditor, HWND{}) << how;
      EXPECT_TRUE(Lists(hwnd, "first.txt")) << how;
    });
  }
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(fs::exists(work / "first.txt"));
  EXPECT_TRUE(fs::exists(work / "second.txt"));
  EXPECT_FALSE(fs::exists(work / "gone.txt"));
  EXPECT_TRUE(desktop.MessageBoxes().empty()) << "Delete in the editor asks nothing";
}

TEST(RenameEditor, RefusesAnExistingNameAndANameDosHasNotAndTakesOneDifferingInCase) {
  TestDesktop desktop;
  WriteListDefaults(desktop);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "mine.txt", "m");
  WriteHostFile(work / "theirs.txt", "t");
  static HWND hwnd;
  InTurn steps(desktop);
  steps.Do([] { hwnd = OpenAt("C:\\WORK", 40, 40); });
  for (const char* typed : {"theirs.txt", "my file.txt", "MINE.TXT"}) {
    DoubleClickLabel(steps, desktop, hwnd, "mine.txt");
    steps.Type(typed).Keys({"Enter"});
  }
  steps.Settle();
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(ReadHostFile(work / "mine.txt"), "m");
  EXPECT_EQ(ReadHostFile(work / "theirs.txt"), "t");
  EXPECT_EQ(BeepsOf(desktop, MB_ICONQUESTION), 2u);
}

TEST(RenameEditor, InFullDisplayAnEntryOfAnExpandedFolderIsRenamedInThatFolder) {
  TestDesktop desktop;
  WriteListDefaults(desktop, 2);
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  WriteHostFile(work / "SUB" / "inner.txt", "i");
  WriteHostFile(work / ".kadu.ini", "[FullDisplay]\nC:\\WORK\\sub=Chip\n");
  static HWND hwnd;
  InTurn steps(desktop);
  steps.Do([] {
    hwnd = OpenAt("C:\\WORK", 40, 40);
    ASSERT_TRUE(Lists(hwnd, "inner.txt")) << "the folder is shown expanded";
  });
  DoubleClickLabel(steps, desktop, hwnd, "inner.txt");
  steps.Type("moved.txt").Keys({"Enter"}).Settle();
  steps.Start();
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(ReadHostFile(work / "SUB" / "moved.txt"), "i");
  EXPECT_FALSE(fs::exists(work / "moved.txt"));
  EXPECT_FALSE(fs::exists(work / "SUB" / "inner.txt"));
}

}  // namespace
