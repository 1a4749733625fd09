// The open-file dialog over a temporary drive table: moving to another drive and directory
// with the lists, filtering by a typed pattern, refusing a missing file, and the results.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/commdlg/commdlg.h"
#include "platform/dialogs/tests/dialog_fixture.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_reset.h"

namespace platform::commdlg {
namespace {

namespace fs = std::filesystem;

// Gives each test a private tree with drives C and E, described by a drives.ini that KADU_DRIVES
// points to. The steps given to Call, Script and ClickOn are queued first and run while
// GetOpenFileName keeps the dialog open.
class OpenFileDialogTest : public dialogs::testing::DialogFixture {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("kadu_ofn_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id and test name may have left behind.
    fs::remove_all(root_);
    fs::create_directories(root_ / "c" / "windows");
    fs::create_directories(root_ / "e" / "tools" / "bin");
    fs::create_directories(root_ / "e" / "docs");
    Touch(root_ / "c" / "windows" / "notepad.exe");
    Touch(root_ / "e" / "tools" / "run.exe");
    Touch(root_ / "e" / "tools" / "readme.txt");
    Touch(root_ / "e" / "tools" / "setup.exe");
    std::ofstream ini(root_ / "drives.ini");
    ini << "[C]\nroot = " << (root_ / "c").string() << "\ntype = fixed\nlabel = SYSTEM\n"
        << "[E]\nroot = " << (root_ / "e").string() << "\ntype = fixed\nlabel = DATA\n"
        << "[settings]\nwindows = C:\\WINDOWS\n";
    // Closed here so that the text is on disk before the drive table is read from it.
    ini.close();
    const char* old = std::getenv("KADU_DRIVES");
    // The value is copied before setenv, which may invalidate the pointer from getenv. The flag
    // tells an unset variable from one set to an empty string.
    if (old) saved_ = old, hadVariable_ = true;
    setenv("KADU_DRIVES", (root_ / "drives.ini").c_str(), 1);
    // The reset follows setenv so that the new table counts, and _chdir follows the reset because
    // its path lies on the temporary C drive. That directory is where the dialog opens.
    dos::ResetForTests();
    _chdir("C:\\WINDOWS");
    DialogFixture::SetUp();
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the base fixture ends first, then the variable is restored, and the
    // files go last.
    DialogFixture::TearDown();
    if (hadVariable_) {
      setenv("KADU_DRIVES", saved_.c_str(), 1);
    } else {
      unsetenv("KADU_DRIVES");
    }
    dos::ResetForTests();
    fs::remove_all(root_);
  }
  static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }

  // The record as the program's Browse buttons fill it.
  void Prepare(DWORD flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_SHOWHELP |
                             OFN_HIDEREADONLY) {
    ofn_.hwndOwner = HWND{};
    ofn_.lpstrFilter = kFilter;
    ofn_.nFilterIndex = 1;
    ofn_.lpstrFile = file_;
    ofn_.nMaxFile = sizeof file_;
    ofn_.lpstrTitle = "Find A File To Run";
    ofn_.Flags = flags;
  }
  static HWND Dialog() { return GetActiveWindow(); }
  // Looked up afresh on each call, because the dialog is the active window only while the queued
  // steps run.
  static HWND Item(int id) { return GetDlgItem(GetActiveWindow(), id); }
  static std::vector<std::string> Rows(int id) {
    std::vector<std::string> rows;
    HWND list = Item(id);
    int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // LB_GETTEXT takes no buffer size, so this array must be longer than the longest row.
      char text[300] = {};
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.push_back(text);
    }
    return rows;
  }
  // Double click on the row of the directory list that reads `row` (blanks trimmed).
  void DoubleClickDirectory(const std::string& row) {
    // The row text is captured by value, since this step runs after DoubleClickDirectory has
    // returned.
    Call([this, row] {
      std::vector<std::string> rows = Rows(kOfnDirList);
      int index = -1;
      for (size_t i = 0; i < rows.size(); ++i) {
        // Rows are indented by depth, so the leading blanks are skipped before comparing. If two
        // rows read the same, the last one wins.
        if (rows[i].substr(rows[i].find_first_not_of(' ')) == row) index = static_cast<int>(i);
      }
      ASSERT_GE(index, 0) << row;
      RECT r;
      SendMessage(Item(kOfnDirList), LB_GETITEMRECT, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(&r));
      // A point inside the row, in the list's client coordinates: 8 pixels from its left edge and
      // halfway down.
      point_ = POINT{r.left + 8, (r.top + r.bottom) / 2};
    });
    // The address of point_ is passed, not its value, because the step above fills it in only when
    // the queue runs. The 2 asks for a double click.
    ClickOn([] { return Item(kOfnDirList); }, 2, &point_);
  }

  static constexpr char kFilter[] = "Executable Files(*.exe)\0*.exe\0All Files(*.*)\0*.*\0";
  fs::path root_;
  std::string saved_;
  bool hadVariable_ = false;
  OPENFILENAME ofn_;
  char file_[256] = {};
  POINT point_{};
};

TEST_F(OpenFileDialogTest, ChoosesAFileInADirectoryOfAnotherDrive) {
  Prepare();
  std::vector<std::string> startFiles, startDirs, drives, toolsFiles;
  std::string title, startDirText;
  // The locals are captured by reference and stay empty until GetOpenFileName runs the queue, so
  // they are compared only after that call.
  Call([&] {
    title = TextOf(Dialog());
    startFiles = Rows(kOfnFileList);
    startDirs = Rows(kOfnDirList);
    startDirText = TextOf(Item(kOfnDirText));
    HWND combo = Item(kOfnDriveCombo);
    int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      drives.push_back(text);
    }
    // Visibility is checked within the step because the controls are gone once the dialog closes.
    EXPECT_FALSE(IsWindowVisible(Item(kOfnReadOnlyCheck)));  // OFN_HIDEREADONLY
    EXPECT_TRUE(IsWindowVisible(Item(kOfnHelpButton)));      // OFN_SHOWHELP
  });
  // Alt+V goes to the drive list; Down picks the next drive, E:.
  Script("key alt+v\nkey Down");
  DoubleClickDirectory("tools");
  Call([&] { toolsFiles = Rows(kOfnFileList); });
  // A click on the second file puts its name in the field; Enter chooses it.
  Call([this] {
    RECT r;
    // Rows count from 0, so 1 is setup.exe; readme.txt is not listed under the *.exe filter.
    SendMessage(Item(kOfnFileList), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    point_ = POINT{r.left + 8, (r.top + r.bottom) / 2};
  });
  ClickOn([] { return Item(kOfnFileList); }, 1, &point_);
  Script("key Enter");
  EXPECT_TRUE(GetOpenFileName(&ofn_));
  EXPECT_STREQ(file_, "e:\\tools\\setup.exe");
  EXPECT_EQ(ofn_.nFileOffset, 9u);
  EXPECT_EQ(ofn_.nFileExtension, 15u);
  EXPECT_EQ(ofn_.nFilterIndex, 1u);
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  EXPECT_EQ(title, "Find A File To Run");
  EXPECT_EQ(startDirText, "c:\\windows");
  EXPECT_EQ(startFiles, std::vector<std::string>{"notepad.exe"});
  EXPECT_EQ(startDirs, (std::vector<std::string>{"c:\\", "  windows"}));
  EXPECT_EQ(drives, (std::vector<std::string>{"c: [system]", "e: [data]"}));
  EXPECT_EQ(toolsFiles, (std::vector<std::string>{"run.exe", "setup.exe"}));
}

TEST_F(OpenFileDialogTest, TypedPatternsAndDirectoriesAndAMissingFile) {
  Prepare();
  std::vector<std::string> txtFiles;
  std::string dirText;
  // A typed pattern moves the dialog to e:\tools and filters its list, but does not close it.
  Script("type e:\\tools\\*.txt\nkey Enter");
  Call([&] {
    txtFiles = Rows(kOfnFileList);
    dirText = TextOf(Item(kOfnDirText));
  });
  // The answer is scripted ahead of Enter, because that key brings up the message box that needs
  // it.
  Script("type nosuch.exe\nanswer OK\nkey Enter");
  Call([&] { EXPECT_NE(Dialog(), HWND{}); });  // still open after the refusal
  Script("key Esc");
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  // A cancelled dialog returns FALSE with error 0, which tells it apart from a failure.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(txtFiles, std::vector<std::string>{"readme.txt"});
  EXPECT_EQ(dirText, "e:\\tools");
  ASSERT_EQ(Headless().MessageBoxes().size(), 1u);
  EXPECT_EQ(Headless().MessageBoxes()[0].text,
            "nosuch.exe\nFile not found.\nPlease verify the correct filename was given.");
  EXPECT_EQ(Headless().MessageBoxes()[0].caption, "Find A File To Run");
}

TEST_F(OpenFileDialogTest, TypedFullPathAndATooSmallBuffer) {
  Prepare();
  // Too small on purpose: the path needs 19 characters and a zero, 20 bytes in all.
  ofn_.nMaxFile = 8;
  Script("type e:\\tools\\readme.txt\nkey Enter");
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  // The needed size comes back in the first two bytes of the buffer, low byte first, here 20 and
  // 0. The BYTE casts keep a value above 127 from being sign-extended.
  WORD needed = static_cast<WORD>(static_cast<BYTE>(file_[0]) | (static_cast<BYTE>(file_[1]) << 8));
  EXPECT_EQ(needed, sizeof("e:\\tools\\readme.txt"));
}

TEST_F(OpenFileDialogTest, BadRecordsAreRefused) {
  Prepare();
  ofn_.lStructSize = 12;
  // No steps are queued, since a refused record must return without waiting for input.
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  Prepare();
  // Prepare does not touch lStructSize, so the bad size is put right here; otherwise the null
  // buffer would not be what is tested.
  ofn_.lStructSize = sizeof(OPENFILENAME);
  ofn_.lpstrFile = nullptr;
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

}  // namespace
}  // namespace platform::commdlg
