// The progress dialog as a person meets it: what it shows block by block, its buttons and keys
// pressed with the real mouse and keyboard in the middle of a file, the program painting its
// windows meanwhile, and a second file operation refused while a copy runs.
#include <sys/resource.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "dirwin/marking.h"
#include "dirwin/tests/directory_run.h"
#include "fileops/fileops.h"
#include "platform/backend/png_file.h"
#include "platform/testing/unprivileged.h"
#include "resources/command_ids.h"
#include "shell/tests/program_fixture.h"

namespace {

using directory_run::DosEntry;
using kadu_test::ReadHostFile;
using kadu_test::RunOnDesktop;
using kadu_test::WriteHostFile;
using platform::InputEvent;
using platform::InputKind;
using platform::testing::TestDesktop;

// What the dialog showed after each stage, read from its own controls.
struct Shown {
  std::string percent, state;
  bool operator==(const Shown&) const = default;
};
std::vector<Shown> shown;
std::string shownSource, shownTarget, shownCaption;
// What a test does once, at the first block written (or at block actAtWrite), with the dialog
// up.
std::function<void()> atFirstWrite;
int actAtWrite = 1;
int writesSeen = 0;

std::string ControlText(int id) {
  char text[300] = "";
  GetDlgItemText(hwndCopyProgress, id, text, sizeof text);
  return text;
}

void ReadDialog(LPCSTR, LPCSTR, CopyStage stage, DWORD, DWORD, int) {
  ASSERT_TRUE(IsWindow(hwndCopyProgress));
  shown.push_back({ControlText(kCopyPercentText), ControlText(kCopyStateText)});
  shownSource = ControlText(kCopySourceText);
  shownTarget = ControlText(kCopyTargetText);
  char caption[64] = "";
  GetWindowText(hwndCopyProgress, caption, sizeof caption);
  shownCaption = caption;
  if (stage == kCopyWriting && atFirstWrite && ++writesSeen >= actAtWrite) {
    std::exchange(atFirstWrite, nullptr)();
  }
}

struct ProgressTest : ::testing::Test {
  void SetUp() override {
    shown.clear();
    atFirstWrite = nullptr;
    actAtWrite = 1;
    writesSeen = 0;
    copyProgressProc = ReadDialog;
  }
  void TearDown() override {
    copyProgressProc = nullptr;
    atFirstWrite = nullptr;
  }
};

std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + 5);
  return bytes;
}

// The Part's sizes: three blocks of 300,000 bytes, one of exactly 120,000, and an empty file
// that shows no dialog at all.
TEST_F(ProgressTest, ShowsEachBlockThenDoneAndGoesAway) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  WriteHostFile(c / "SRC" / "BIG.DAT", Bytes(300000));
  WriteHostFile(c / "SRC" / "BLOCK.DAT", Bytes(120000));
  WriteHostFile(c / "SRC" / "EMPTY.DAT", "");
  std::filesystem::create_directories(c / "DST");
  struct Case {
    const char* name;
    std::vector<Shown> shown;
  };
  const std::vector<Case> cases = {
      {"BIG.DAT",
       {{"0%", "Reading"},
        {"0%", "Writing"},
        {"40% Complete", "Reading"},
        {"40% Complete", "Writing"},
        {"80% Complete", "Reading"},
        {"80% Complete", "Writing"},
        {"100% Complete", "Reading"},
        {"100%", "Done"}}},
      {"BLOCK.DAT",
       {{"0%", "Reading"}, {"0%", "Writing"}, {"100% Complete", "Reading"}, {"100%", "Done"}}},
      {"EMPTY.DAT", {}},
  };
  RunOnDesktop(desktop, [&] {
    for (const Case& k : cases) {
      shown.clear();
      const std::string source = std::string("C:\\SRC\\") + k.name;
      const std::string target = std::string("C:\\DST\\") + k.name;
      BOOL completed = FALSE;
      EXPECT_EQ(copyFile(source.c_str(), target.c_str(), &completed), kCopyGoOn) << k.name;
      EXPECT_TRUE(completed) << k.name;
      EXPECT_EQ(shown, k.shown) << k.name;
      if (!k.shown.empty()) {
        EXPECT_EQ(shownCaption, "Copy Progress");
        EXPECT_EQ(shownSource, source);
        EXPECT_EQ(shownTarget, target);
      }
      EXPECT_EQ(hwndCopyProgress, HWND{}) << "the dialog is destroyed after each file";
      EXPECT_EQ(FindWindow(nullptr, "Copy Progress"), HWND{});
    }
  });
  for (const Case& k : cases)
    EXPECT_TRUE(ReadHostFile(c / "DST" / k.name) == ReadHostFile(c / "SRC" / k.name)) << k.name;
}

// The events a person makes, posted to the host as the first block is written: a click on a
// button of the dialog, or a key.
void Press(TestDesktop& desktop, int buttonId) {
  RECT r{};
  GetWindowRect(GetDlgItem(hwndCopyProgress, buttonId), &r);
  InputEvent down;
  down.kind = InputKind::kButtonDown;
  down.button = 1;
  down.x = (r.left + r.right) / 2;
  down.y = (r.top + r.bottom) / 2;
  InputEvent up = down;
  up.kind = InputKind::kButtonUp;
  desktop.Backend().PostEvent(down);
  desktop.Backend().PostEvent(up);
}

void Type(TestDesktop& desktop, WORD vk) {
  InputEvent down;
  down.kind = InputKind::kKeyDown;
  down.vk = vk;
  InputEvent up = down;
  up.kind = InputKind::kKeyUp;
  desktop.Backend().PostEvent(down);
  desktop.Backend().PostEvent(up);
}

// "&Stop This Copying " ends this file and lets the caller go on; "&Cancel Copying" and Esc end
// the whole operation. Either way the partial copy is gone and an older file of that name
// stays as it was. In a file of more than a hundred blocks, where most blocks leave the
// percentage as it was and the dialog is not painted again, they are seen at the next block
// all the same.
TEST_F(ProgressTest, StopAndCancelMidwayWithTheMouseAndTheKeys) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  const std::string bytes = Bytes(300000);
  const std::string huge = Bytes(200 * 120000);
  WriteHostFile(c / "SRC" / "BIG.DAT", bytes);
  WriteHostFile(c / "SRC" / "HUGE.DAT", huge);
  WriteHostFile(c / "DST" / "OLD.DAT", "the old file");
  struct Source {
    const char* path;
    int atWrite;  // the block written when the person acts
  };
  const Source sources[] = {{"C:\\SRC\\BIG.DAT", 1}, {"C:\\SRC\\HUGE.DAT", 3}};
  struct Case {
    const char* how;
    std::function<void()> act;
    WORD result;
  };
  const std::vector<Case> cases = {
      {"click on Stop", [&] { Press(desktop, kCopyStopButton); }, kCopyGoOn},
      {"Enter on the default Stop", [&] { Type(desktop, VK_RETURN); }, kCopyGoOn},
      {"click on Cancel", [&] { Press(desktop, kCopyCancelButton); }, kCopyCancelled},
      {"Esc", [&] { Type(desktop, VK_ESCAPE); }, kCopyCancelled},
  };
  for (size_t i = 0; i < cases.size() * std::size(sources); ++i) desktop.Answer(IDYES);
  RunOnDesktop(desktop, [&] {
    for (const Source& source : sources) {
      actAtWrite = source.atWrite;
      for (const Case& k : cases) {
        shown.clear();
        writesSeen = 0;
        atFirstWrite = k.act;
        BOOL completed = TRUE;
        EXPECT_EQ(copyFile(source.path, "C:\\DST\\NEW.DAT", &completed), k.result)
            << k.how << " " << source.path;
        EXPECT_FALSE(completed) << k.how;
        // Reading and writing each block, and the next block's reading is the last.
        EXPECT_EQ(shown.size(), 2u * source.atWrite + 1) << k.how << ": stopped at that block";
        writesSeen = 0;
        atFirstWrite = k.act;  // replacing OLD.DAT, answered Yes
        EXPECT_EQ(copyFile(source.path, "C:\\DST\\OLD.DAT", &completed), k.result)
            << k.how << " " << source.path;
        EXPECT_EQ(hwndCopyProgress, HWND{});
      }
    }
  });
  EXPECT_FALSE(std::filesystem::exists(c / "DST" / "NEW.DAT"));
  EXPECT_EQ(ReadHostFile(c / "DST" / "OLD.DAT"), "the old file");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(c / "DST"))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"OLD.DAT"});
  EXPECT_TRUE(ReadHostFile(c / "SRC" / "BIG.DAT") == bytes);
  EXPECT_TRUE(ReadHostFile(c / "SRC" / "HUGE.DAT") == huge);
}

// A window that counts its paints, to see the program painting while a copy runs.
int paints = 0;
LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    ++paints;
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// While a copy runs the other windows repaint, and a second file operation is refused with a
// message, doing nothing; the copy itself goes on to its end.
TEST_F(ProgressTest, TheProgramPaintsMeanwhileAndASecondOperationIsRefused) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  const std::string bytes = Bytes(300000);
  WriteHostFile(c / "SRC" / "BIG.DAT", bytes);
  WriteHostFile(c / "SRC" / "OTHER.TXT", "other");
  std::filesystem::create_directories(c / "DST");
  desktop.Answer(IDOK).Answer(IDOK).Answer(IDOK);
  RunOnDesktop(desktop, [&] {
    WNDCLASS wc{};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = "counting";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("counting", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200,
                             100, HWND{}, HMENU{}, hInstance, nullptr);
    UpdateWindow(hwnd);
    const int before = paints;
    WORD second = 0, third = 0, fourth = 0;
    atFirstWrite = [&] {
      InvalidateRect(hwnd, nullptr, TRUE);
      second = copyItem("C:\\SRC\\OTHER.TXT", "C:\\DST\\OTHER.TXT");
      third = moveItem("C:\\SRC\\OTHER.TXT", "C:\\DST\\OTHER.TXT");
      fourth = copyFile("C:\\SRC\\OTHER.TXT", "C:\\DST\\OTHER.TXT", nullptr);
      EXPECT_TRUE(copyInProgress());
    };
    EXPECT_EQ(copyItem("C:\\SRC\\BIG.DAT", "C:\\DST\\BIG.DAT"), kCopyGoOn);
    EXPECT_EQ(second, kCopyBusy);
    EXPECT_EQ(third, kCopyBusy);
    EXPECT_EQ(fourth, kCopyBusy);
    EXPECT_GT(paints, before) << "the other window was painted during the copy";
    EXPECT_FALSE(copyInProgress());
    DestroyWindow(hwnd);
  });
  EXPECT_TRUE(ReadHostFile(c / "DST" / "BIG.DAT") == bytes);
  EXPECT_FALSE(std::filesystem::exists(c / "DST" / "OTHER.TXT"));
  EXPECT_EQ(ReadHostFile(c / "SRC" / "OTHER.TXT"), "other");
  ASSERT_EQ(desktop.MessageBoxes().size(), 3u);
  for (const auto& box : desktop.MessageBoxes()) {
    EXPECT_EQ(box.caption, "KaDu");
    EXPECT_EQ(box.text,
              "Files are being copied.\n\rTry again when the copy has ended; nothing was done.");
  }
}

// Faults in the middle of a file lose nothing: the destination directory removed, the source
// deleted or cut short, a full disk over an existing file that has a second name (a hard link),
// which is never written through. Every byte of the source is checked afterwards.
TEST_F(ProgressTest, FaultsMidwayLeaveTheSourceAndTheOldFileWhole) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  const std::string bytes = Bytes(300000);
  static std::filesystem::path source, gone;
  source = c / "SRC" / "BIG.DAT";
  gone = c / "GONE";
  WriteHostFile(source, bytes);
  std::filesystem::create_directories(gone);
  WriteHostFile(c / "DST" / "OLD.DAT", "the old contents");
  std::filesystem::create_hard_link(c / "DST" / "OLD.DAT", c / "DST" / "SECOND.DAT");
  desktop.Answer(IDCANCEL);            // the directory went: Unable To Write, Cancel
  desktop.Answer(IDOK);                // the source was cut: Unable To Read
  desktop.Answer(IDYES).Answer(IDOK);  // replace OLD.DAT, then the disk is full: OK
  desktop.Answer(IDYES);               // replace OLD.DAT with room enough
  RunOnDesktop(desktop, [&] {
    atFirstWrite = [] { std::filesystem::remove_all(gone); };
    EXPECT_EQ(copyFile("C:\\SRC\\BIG.DAT", "C:\\GONE\\BIG.DAT", nullptr), kCopyStopped);

    // Deleted under the copy, the source is still read whole from the open file.
    atFirstWrite = [] { std::filesystem::remove(source); };
    EXPECT_EQ(copyFile("C:\\SRC\\BIG.DAT", "C:\\DST\\KEPT.DAT", nullptr), kCopyGoOn);
    EXPECT_TRUE(ReadHostFile(c / "DST" / "kept.dat") == bytes);
    std::filesystem::remove(c / "DST" / "kept.dat");
    WriteHostFile(source, Bytes(300000));

    atFirstWrite = [] { std::filesystem::resize_file(source, 1000); };
    EXPECT_EQ(copyFile("C:\\SRC\\BIG.DAT", "C:\\DST\\CUT.DAT", nullptr), kCopyReadFailed);
    WriteHostFile(source, Bytes(300000));

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 200000;
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const WORD full = copyFile("C:\\SRC\\BIG.DAT", "C:\\DST\\OLD.DAT", nullptr);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(full, kCopyGoOn);
    EXPECT_EQ(ReadHostFile(c / "DST" / "OLD.DAT"), "the old contents");

    EXPECT_EQ(copyFile("C:\\SRC\\BIG.DAT", "C:\\DST\\OLD.DAT", nullptr), kCopyGoOn);
  });
  EXPECT_TRUE(ReadHostFile(source) == bytes);
  EXPECT_FALSE(std::filesystem::exists(gone));
  EXPECT_FALSE(std::filesystem::exists(c / "DST" / "CUT.DAT"));
  EXPECT_TRUE(ReadHostFile(c / "DST" / "OLD.DAT") == bytes);
  EXPECT_EQ(ReadHostFile(c / "DST" / "SECOND.DAT"), "the old contents");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(c / "DST"))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"OLD.DAT", "SECOND.DAT"}));
  ASSERT_EQ(desktop.MessageBoxes().size(), 5u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text,
            "Unable To Write C:\\GONE\\BIG.DAT.\n\r\n\rIs The Disk Full?\n\r\n\rOK to Continue, "
            "Cancel To Stop Copying");
}

// A destination directory that cannot be written, as an ordinary user: the create-error
// prompt, and nothing anywhere changes.
TEST_F(ProgressTest, AReadOnlyDestinationDirectoryGivesTheCreateErrorPrompt) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  WriteHostFile(c / "SRC" / "NOTE.TXT", "a note");
  std::filesystem::create_directories(c / "LOCKED");
  bool ran = platform::testing::RunUnprivileged({desktop.TempRoot()}, [&] {
    ::chmod((c / "LOCKED").c_str(), 0555);
    desktop.Answer(IDNO).Answer(IDCANCEL);
    RunOnDesktop(desktop, [&] {
      EXPECT_EQ(copyFile("C:\\SRC\\NOTE.TXT", "C:\\LOCKED\\NOTE.TXT", nullptr), kCopyGoOn);
      EXPECT_EQ(copyFile("C:\\SRC\\NOTE.TXT", "C:\\LOCKED\\NOTE.TXT", nullptr), kCopyStopped);
    });
    ::chmod((c / "LOCKED").c_str(), 0755);
    EXPECT_TRUE(std::filesystem::is_empty(c / "LOCKED"));
    ASSERT_EQ(desktop.MessageBoxes().size(), 2u);
    EXPECT_EQ(desktop.MessageBoxes()[0].caption, "Warning");
    EXPECT_EQ(desktop.MessageBoxes()[0].text,
              "Create File C:\\LOCKED\\NOTE.TXT Error.  \n\r\n\rYes to Overwrite, No To SKIP, "
              "Cancel To Stop Copying");
  });
  if (!ran) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(ReadHostFile(c / "SRC" / "NOTE.TXT"), "a note");
}

}  // namespace

namespace {

// In the running program: while a dropped file is copied onto a drive, another program drops
// files on the same drive and on the shredder. Both drops are refused with the message and
// nothing of them is done; the first copy ends whole.
TEST_F(ProgressTest, DropsThatArriveDuringACopyAreRefusedWhole) {
  TestDesktop desktop;
  std::filesystem::path d = desktop.AddDrive('D', "fixed", "DATA");
  std::filesystem::path source = desktop.DriveRoot('C') / "SRC";
  const std::string bytes = Bytes(300000);
  WriteHostFile(source / "big.dat", bytes);
  WriteHostFile(source / "other.txt", "other");
  WriteHostFile(source / "keep.txt", "keep");
  desktop.Answer(IDOK).Answer(IDOK);
  kadu_run::Then(desktop, [&] {
    HWND hwndDrive = FindWindow(kHardDriveClass, "D [DATA]");
    ASSERT_NE(hwndDrive, HWND{});
    atFirstWrite = [hwndDrive] {
      directory_run::DropDosPaths(hwndDrive, {"C:\\SRC\\OTHER.TXT"});
      directory_run::DropDosPaths(hwndMain, {"C:\\SRC\\KEEP.TXT"});
    };
    directory_run::DropDosPaths(hwndDrive, {"C:\\SRC\\BIG.DAT"});
    kadu_run::Settle(desktop);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(ReadHostFile(d / "big.dat") == bytes);
  EXPECT_FALSE(std::filesystem::exists(d / "other.txt"));
  EXPECT_EQ(ReadHostFile(source / "keep.txt"), "keep");
  EXPECT_EQ(ReadHostFile(source / "big.dat"), bytes);
  ASSERT_EQ(desktop.MessageBoxes().size(), 2u);
  for (const auto& box : desktop.MessageBoxes()) {
    EXPECT_EQ(box.text,
              "Files are being copied.\n\rTry again when the copy has ended; nothing was done.");
  }
}

// While a copy runs, a directory window's own file commands wait for it as drops do: Delete
// Marked and the attribute toggles are refused with the message, and nothing is deleted or
// changed.
TEST_F(ProgressTest, FileCommandsDuringACopyAreRefused) {
  TestDesktop desktop;
  std::filesystem::path d = desktop.AddDrive('D', "fixed", "DATA");
  std::filesystem::path source = desktop.DriveRoot('C') / "SRC";
  const std::string bytes = Bytes(300000);
  WriteHostFile(source / "big.dat", bytes);
  WriteHostFile(source / "keep.txt", "keep");
  desktop.Answer(IDOK).Answer(IDOK);
  kadu_run::Then(desktop, [&] {
    HWND hwnd = openDirectoryWindow("C:\\SRC", HWND{});
    ASSERT_NE(hwnd, HWND{});
    atFirstWrite = [hwnd] {
      markAll(hwnd);
      SendMessage(hwnd, WM_COMMAND, kCmdDeleteMarked, 0);
      SendMessage(hwnd, WM_COMMAND, kCmdReadOnly, 0);
    };
    EXPECT_EQ(copyItem("C:\\SRC\\BIG.DAT", "D:\\BIG.DAT"), kCopyGoOn);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_TRUE(ReadHostFile(d / "big.dat") == bytes);
  EXPECT_EQ(ReadHostFile(source / "keep.txt"), "keep");
  EXPECT_EQ(ReadHostFile(source / "big.dat"), bytes);
  struct stat st {};
  ASSERT_EQ(stat((source / "keep.txt").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  ASSERT_EQ(desktop.MessageBoxes().size(), 2u);
  for (const auto& box : desktop.MessageBoxes()) {
    EXPECT_EQ(box.text,
              "Files are being copied.\n\rTry again when the copy has ended; nothing was done.");
  }
}

}  // namespace

namespace {

// The picture of the progress dialog in the README: a file being copied from a directory
// window onto a drive, taken as the dialog shows its first block done. KADU_COPY_PNG names the
// file to write (docs/copy-progress.png); by default a temporary one.
TEST_F(ProgressTest, ThePictureOfTheDialogMidway) {
  TestDesktop desktop(640, 400);
  std::filesystem::path d = desktop.AddDrive('D', "fixed", "DATA");
  std::filesystem::path c = desktop.DriveRoot('C');
  const char* named = std::getenv("KADU_COPY_PNG");
  static std::filesystem::path picture;
  picture = named != nullptr && named[0] != '\0' ? named : desktop.TempRoot() / "copy.png";
  WriteHostFile(c / "REPORTS" / "annual.txt", Bytes(300000));
  WriteHostFile(c / "REPORTS" / "summary.txt", "short");
  static TestDesktop* on;
  on = &desktop;
  kadu_run::Then(desktop, [&] {
    HWND hwnd = openDirectoryWindow("C:\\REPORTS", HWND{});
    ASSERT_NE(hwnd, HWND{});
    MoveWindow(hwnd, 250, 40, 360, 220, TRUE);
    UpdateWindow(hwnd);
    copyProgressProc = [](LPCSTR, LPCSTR, CopyStage stage, DWORD, DWORD, int) {
      static int seen = 0;
      // The second block starts: the first one's "40% Complete" has been painted.
      if (stage == kCopyWriting && ++seen == 2) {
        std::string error;
        EXPECT_TRUE(platform::backend::WritePng(on->Screen(), picture.string(), error)) << error;
      }
    };
    EXPECT_EQ(copyItem("C:\\REPORTS\\ANNUAL.TXT", "D:\\ANNUAL.TXT"), kCopyGoOn);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_GT(std::filesystem::file_size(picture), 0u);
  EXPECT_TRUE(ReadHostFile(d / "annual.txt") == Bytes(300000));
}

}  // namespace

namespace {

// Without its dialog a file with contents is not copied: the stop message, result 9, and
// nothing made. An empty file needs no dialog and is copied.
TEST_F(ProgressTest, WithoutItsDialogNoFileWithContentsIsCopied) {
  TestDesktop desktop;
  std::filesystem::path c = desktop.DriveRoot('C');
  WriteHostFile(c / "SRC" / "DATA.TXT", "contents");
  WriteHostFile(c / "SRC" / "EMPTY.TXT", "");
  std::filesystem::create_directories(c / "DST");
  desktop.Answer(IDOK);
  RunOnDesktop(desktop, [&] {
    // An instance without the program's resources: CreateDialog finds no COPYABORT.
    const HINSTANCE saved = hInstance;
    hInstance = HINSTANCE{};
    const WORD withContents = copyFile("C:\\SRC\\DATA.TXT", "C:\\DST\\DATA.TXT", nullptr);
    const WORD empty = copyFile("C:\\SRC\\EMPTY.TXT", "C:\\DST\\EMPTY.TXT", nullptr);
    hInstance = saved;
    EXPECT_EQ(withContents, kCopyStopped);
    EXPECT_EQ(empty, kCopyGoOn);
  });
  EXPECT_TRUE(std::filesystem::is_empty(c / "DST" / "EMPTY.TXT"));
  EXPECT_FALSE(std::filesystem::exists(c / "DST" / "DATA.TXT"));
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text, "Unable To Create Copy Abort Window");
  EXPECT_EQ(desktop.MessageBoxes()[0].style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
}

}  // namespace
