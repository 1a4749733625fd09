// Drive windows: captions from volume labels, classes by drive type, and what the icon does
// when it is opened, closed and right double-clicked on the running program.
#include <cstring>

#include "core/program.h"
#include "core/state_block.h"
#include "core/volume_label.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "dirwin/tests/directory_run.h"
#include "drives/drives.h"
#include "flashback/flashback.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

namespace {

using namespace kadu_run;

// An empty label and a null one both give the head through noLabelFormat alone, while a real label
// goes in brackets behind the head whichever format is passed. The two formats match the callers:
// createDriveWindows passes "%s", refreshCaption "%s " with a trailing blank.
TEST(DriveCaption, ShowsTheLabelWholeWithItsDotTakenOut) {
  struct Case {
    const char* head;
    const char* label;
    const char* noLabelFormat;
    const char* caption;
  };
  const Case cases[] = {
      {"D", "DATA.001", "%s", "D [DATA001]"},
      {"D", "SYSTEM", "%s", "D [SYSTEM]"},
      {"D", "", "%s", "D"},
      {"D", nullptr, "%s ", "D "},
      {"C:", "PROGRAMS.ABC", "%s ", "C: [PROGRAMSABC]"},
      {"C:\\WORK", "A.B", "%s ", "C:\\WORK [AB]"},
  };
  for (const Case& c : cases) {
    char caption[64];
    captionWithLabel(caption, sizeof caption, c.head, c.label, c.noLabelFormat);
    EXPECT_STREQ(caption, c.caption) << c.head << " " << (c.label ? c.label : "(none)");
  }
  // A caption longer than its buffer is cut, never overrun.
  std::string longHead(300, 'x');
  char small[16];
  // The head alone is 300 characters, so the caption must fill the 16 bytes exactly: 15 characters
  // and the terminating zero.
  captionWithLabel(small, sizeof small, longHead.c_str(), "LABEL", "%s");
  EXPECT_EQ(std::strlen(small), sizeof small - 1);
}

TEST(DriveClasses, FollowTheDriveTypeAndOtherTypesGetNoWindow) {
  EXPECT_STREQ(driveClassFor(DRIVE_REMOVABLE), "qrxkaduremovable");
  EXPECT_STREQ(driveClassFor(DRIVE_FIXED), "qrxkaduhard");
  EXPECT_STREQ(driveClassFor(DRIVE_REMOTE), "qrxkaduremote");
  // Type 0 means an unknown drive, which createDriveWindows skips before it asks for a class; the
  // other values reach the default case and give nullptr.
  for (UINT other : {0u, 1u, 5u, 6u}) EXPECT_EQ(driveClassFor(other), nullptr) << other;
}

TEST(DriveWindows, EachDriveIsAnIconOfItsClassCaptionedWithItsLabel) {
  TestDesktop desktop;
  // Drives must be added before Run, because createDriveWindows looks through A: to Z: once, at
  // start. C: is not added here, yet it is expected below with the label SYSTEM.
  desktop.AddDrive('A', "removable", "FLOPPY");
  desktop.AddDrive('D', "fixed", "DATA.001");
  desktop.AddDrive('E', "fixed");
  desktop.AddDrive('N', "remote", "SERVER");
  Then(desktop, [] {
    struct Expected {
      LPCSTR className;
      const char* caption;
      char letter;
    };
    // E: has no label, so its caption is the bare letter. It would become "E " after an open
    // request, when refreshCaption rebuilds it with the other format.
    const Expected expected[] = {{"qrxkaduremovable", "A [FLOPPY]", 'A'},
                                 {"qrxkaduhard", "C [SYSTEM]", 'C'},
                                 {"qrxkaduhard", "D [DATA001]", 'D'},
                                 {"qrxkaduhard", "E", 'E'},
                                 {"qrxkaduremote", "N [SERVER]", 'N'}};
    for (const Expected& e : expected) {
      HWND hwnd = FindWindow(e.className, e.caption);
      ASSERT_NE(hwnd, HWND{}) << e.caption;
      EXPECT_TRUE(IsIconic(hwnd)) << e.caption;
      EXPECT_EQ(GetWindow(hwnd, GW_OWNER), hwndMain) << e.caption;
      EXPECT_EQ(GetStateField(hwnd, driveLetter), static_cast<WORD>(e.letter));
      EXPECT_EQ(GetStateField(hwnd, hwndLinked), 0);
    }
    // C:, D: and E: make the three fixed drives. The exact counts also show that no letter without
    // a drive got a window.
    EXPECT_EQ(WindowsOfClass("qrxkaduhard").size(), 3u);
    EXPECT_EQ(WindowsOfClass("qrxkaduremovable").size(), 1u);
    EXPECT_EQ(WindowsOfClass("qrxkaduremote").size(), 1u);
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(DriveWindows, OpeningTheIconShowsTheRootOnceAndAfterItClosesANewOne) {
  TestDesktop desktop;
  desktop.AddDrive('D', "fixed", "DATA.001");
  // Static, because the nested steps run after the step that queued them has returned, and the
  // innermost one captures nothing.
  static HWND hwndDrive, hwndRoot;
  Then(desktop, [&] {
    hwndDrive = FindWindow("qrxkaduhard", "D [DATA001]");
    ASSERT_NE(hwndDrive, HWND{});
    POINT icon = Centre(hwndDrive);
    // A double click on an icon makes Windows send WM_QUERYOPEN. DISKPROC opens the root's window
    // and answers 0, which refuses the restore and keeps the drive iconic.
    desktop.DoubleClick(icon.x, icon.y);
    // The checks wait in a step of their own so that the click is handled first. The point is
    // captured by value, as it is a local of the outer step.
    Then(desktop, [&, icon] {
      hwndRoot = FindWindow(kDirectoryClass, "D: [DATA001]");
      ASSERT_NE(hwndRoot, HWND{});
      EXPECT_TRUE(IsWindowVisible(hwndRoot));
      EXPECT_TRUE(IsIconic(hwndDrive));  // the drive window itself stays an icon
      EXPECT_EQ(static_cast<HWND>(GetStateField(hwndDrive, hwndLinked)), hwndRoot);
      // The link runs both ways: the drive holds the window it opened, and that window holds the
      // drive as its opener, through which it can clear the link on closing.
      EXPECT_EQ(static_cast<HWND>(GetStateField(hwndRoot, hwndOpener)), hwndDrive);
      EXPECT_EQ(runfileCount, 1);  // the root is a FlashBack place
      // The link is still live, so this request takes the raising branch of onOpenRequest and
      // neither creates a window nor records a place.
      desktop.DoubleClick(icon.x, icon.y);
      Then(desktop, [&, icon] {
        EXPECT_EQ(WindowsOfClass(kDirectoryClass).size(), 1u);
        // SendMessage returns after the close has been handled, so the next two checks need no
        // step of their own.
        SendMessage(hwndRoot, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(hwndRoot));
        EXPECT_EQ(GetStateField(hwndDrive, hwndLinked), 0);
        desktop.DoubleClick(icon.x, icon.y);
        Then(desktop, [] {
          HWND hwndAgain = FindWindow(kDirectoryClass, "D: [DATA001]");
          EXPECT_NE(hwndAgain, HWND{});
          EXPECT_EQ(static_cast<HWND>(GetStateField(hwndDrive, hwndLinked)), hwndAgain);
          EXPECT_EQ(runfileCount, 1);  // the same place, renewed
        });
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  // A window the user closed is not in the start-up list; the one open at the end is.
  std::string startup = ReadHostFile(desktop.WindowsDirectory() / "kadustrt.ini");
  EXPECT_NE(startup.find("D:="), std::string::npos) << startup;
}

TEST(DriveWindows, ASecondOpenRequestRaisesTheRootWindowAndReadsItAgain) {
  TestDesktop desktop;
  std::filesystem::path d = desktop.AddDrive('D', "fixed", "DATA");
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefDisplay]\nSHOWassoc=1\n");
  WriteHostFile(d / "old.txt", "old");
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  static HWND hwndRoot;
  Then(desktop, [&] {
    POINT icon = Centre(FindWindow(kHardDriveClass, "D [DATA]"));
    desktop.DoubleClick(icon.x, icon.y);
    Then(desktop, [&, icon] {
      hwndRoot = FindWindow(kDirectoryClass, "D: [DATA]");
      ASSERT_NE(hwndRoot, HWND{});
      // A second directory window, opened without a drive as its opener, covers the root's window.
      // Without it the later check that the root is in front would prove nothing.
      ASSERT_NE(openDirectoryWindow("C:\\DOCS", HWND{}), HWND{});
      ASSERT_NE(WindowsOfClass(kDirectoryClass).front(), hwndRoot);
      WriteHostFile(d / "new.txt", "new");
      // The listing is a stored one and does not follow the disk by itself; the second open
      // request sends kCmdUpdateWindow, which reads it again.
      EXPECT_FALSE(directory_run::Lists(hwndRoot, "new.txt"));
      desktop.DoubleClick(icon.x, icon.y);
      Then(desktop, [] {
        EXPECT_EQ(WindowsOfClass(kDirectoryClass).size(), 2u);
        EXPECT_EQ(WindowsOfClass(kDirectoryClass).front(), hwndRoot);
        EXPECT_TRUE(directory_run::Lists(hwndRoot, "new.txt"));
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// A drop on a drive icon copies into the drive's root, whatever keys are held, and stops at the
// first file that cannot be copied.
TEST(DriveWindows, DroppedFilesAreCopiedIntoTheRootUntilOneFails) {
  TestDesktop desktop;
  std::filesystem::path d = desktop.AddDrive('D', "fixed", "DATA");
  std::filesystem::path source = desktop.DriveRoot('C') / "SRC";
  // An old date tells a copy that keeps its source's time from one stamped with the time of
  // copying.
  directory_run::WriteDatedFile(source / "a.txt", "first", 2003, 1, 4, 15, 7);
  WriteHostFile(source / "b.txt", "second");
  WriteHostFile(source / "c.txt", "third");
  Then(desktop, [&] {
    HWND hwndDrive = FindWindow(kHardDriveClass, "D [DATA]");
    POINT icon = Centre(hwndDrive);
    desktop.Drop(icon.x, icon.y, {(source / "a.txt").string()});  // from the host desktop
    Then(desktop, [&, hwndDrive] {
      const find_t from = directory_run::DosEntry("C:\\SRC\\A.TXT");
      const find_t copy = directory_run::DosEntry("D:\\A.TXT");
      EXPECT_EQ(copy.wr_date, from.wr_date);
      EXPECT_EQ(copy.wr_time, from.wr_time);
      // Another program drops a path too long for DOS, which is passed over, and three
      // files, the second of which has gone by the time the drop arrives: the person is told.
      desktop.Answer(IDOK);
      // The first path has 7 + 300 = 307 characters, over the 255 that fit the buffer in
      // onDropFiles, so it gets a beep and the loop goes on. B.TXT is copied, GONE.TXT gives a
      // result other than kCopyGoOn, and the loop ends before C.TXT.
      directory_run::DropDosPaths(hwndDrive, {"C:\\SRC\\" + std::string(300, 'B'), "C:\\SRC\\B.TXT",
                                              "C:\\SRC\\GONE.TXT", "C:\\SRC\\C.TXT"});
      Settle(desktop);
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(ReadHostFile(d / "a.txt"), "first");
  EXPECT_EQ(ReadHostFile(d / "b.txt"), "second");
  EXPECT_FALSE(std::filesystem::exists(d / "c.txt"));
  EXPECT_FALSE(std::filesystem::exists(d / "gone.txt"));
  // One box, for GONE.TXT: the overlong path is passed over without a message.
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].text,
            "Unable To Read C:\\SRC\\GONE.TXT.\n\r\n\rNo copy was made.");
}

TEST(DriveWindows, RightDoubleClickStartsTheUndeleteProgramOnThatDrive) {
  TestDesktop desktop;
  desktop.AddDrive('D', "fixed", "DATA");
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[Undelete]\nProg=*unset\n");
  Then(desktop, [&] {
    POINT icon = Centre(FindWindow("qrxkaduhard", "D [DATA]"));
    // The last argument selects the right button. The click lands on the icon, which is non-client
    // area, so it arrives as WM_NCRBUTTONDBLCLK.
    desktop.DoubleClick(icon.x, icon.y, 2);
    Then(desktop, [] {
      EXPECT_EQ(Profile("Undelete", "Prog", defaultsFilePath), "mwundel.exe");
      // _getdrive counts from A: as 1. onUndelete gets the same number from the caption's first
      // letter, 'D' being 68 and 68 - 64 = 4, and changes drive before it starts the program.
      EXPECT_EQ(_getdrive(), 4);  // D:
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

}  // namespace
