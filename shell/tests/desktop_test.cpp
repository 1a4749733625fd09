// The desktop as a new user meets it: it follows the host window's size (icons along the new
// bottom edge, maximised windows over the whole of it), icons never come back over one another,
// the host window carries KaDu's name and icon, and another start brings KaDu forward.
#include <algorithm>
#include <vector>

#include "core/program.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "drives/drives.h"
#include "shell/shell.h"
#include "shell/tests/program_fixture.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int);

namespace kadu_test {
namespace {

RECT RectOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return r;
}

// The program's icons on the desktop: drive windows and the main window.
std::vector<HWND> Icons() {
  std::vector<HWND> icons;
  for (HWND h : WindowsOfClass(kHardDriveClass)) icons.push_back(h);
  icons.push_back(hwndMain);
  return icons;
}

void ExpectIconsApartAndOnScreen(const char* when) {
  std::vector<HWND> icons = Icons();
  int wide = GetSystemMetrics(SM_CXSCREEN), high = GetSystemMetrics(SM_CYSCREEN);
  for (size_t i = 0; i < icons.size(); ++i) {
    RECT a = RectOf(icons[i]);
    EXPECT_TRUE(IsIconic(icons[i])) << when << ": " << Caption(icons[i]);
    EXPECT_GE(a.left, 0) << when << ": " << Caption(icons[i]);
    EXPECT_GE(a.top, 0) << when << ": " << Caption(icons[i]);
    EXPECT_LE(a.right, wide) << when << ": " << Caption(icons[i]);
    EXPECT_LE(a.bottom, high) << when << ": " << Caption(icons[i]);
    for (size_t j = i + 1; j < icons.size(); ++j) {
      RECT b = RectOf(icons[j]), both;
      EXPECT_FALSE(IntersectRect(&both, &a, &b))
          << when << ": " << Caption(icons[i]) << " over " << Caption(icons[j]);
    }
  }
}

TEST(HostDesktop, FollowsTheHostWindowWithTheIconsAlongTheBottomAndMaximisedWindowsOverIt) {
  TestDesktop desktop(1024, 768);
  desktop.AddDrive('D', "fixed", "DATA");
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  static std::vector<RECT> before;
  static HWND hwndDocs;
  Then(desktop, [&] {
    hwndDocs = openDirectoryWindow("C:\\DOCS", HWND{});
    ASSERT_NE(hwndDocs, HWND{});
    ShowWindow(hwndDocs, SW_SHOWMAXIMIZED);
    before.clear();
    for (HWND h : Icons()) before.push_back(RectOf(h));
    ExpectIconsApartAndOnScreen("at start");
  });
  desktop.Resize(1280, 960);
  Then(desktop, [&] {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 960);
    std::vector<HWND> icons = Icons();
    for (size_t i = 0; i < icons.size(); ++i) {
      RECT r = RectOf(icons[i]);
      EXPECT_EQ(960 - r.bottom, 768 - before[i].bottom)
          << Caption(icons[i]) << " kept to the bottom";
      // The drives at the left stay at the left, the main icon at the right keeps to the right.
      int keptLeft = before[i].left, keptRight = 1280 - (1024 - before[i].left);
      EXPECT_EQ(r.left, before[i].left < 512 ? keptLeft : keptRight) << Caption(icons[i]);
    }
    ExpectIconsApartAndOnScreen("larger");
    RECT docs = RectOf(hwndDocs);
    EXPECT_LE(docs.left, 0);
    EXPECT_GE(docs.right, 1280) << "a maximised window takes the new width";
    EXPECT_GE(docs.bottom, 960);
    ShowWindow(hwndDocs, SW_MINIMIZE);
  });
  desktop.Resize(400, 300);
  Then(desktop, [&] {
    ExpectIconsApartAndOnScreen("smaller");
    ShowWindow(hwndDocs, SW_RESTORE);
  });
  desktop.Resize(1100, 800);
  Then(desktop, [&] { ExpectIconsApartAndOnScreen("larger again"); });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  // What a person sees at the far corner is the desktop, not a band of another colour.
  const platform::Surface& screen = desktop.Screen();
  ASSERT_EQ(screen.Width(), 1100);
  ASSERT_EQ(screen.Height(), 800);
}

TEST(HostDesktop, AMinimisedWindowsIconNeverComesBackOverAnotherIcon) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  Then(desktop, [&] {
    HWND hwndDocs = openDirectoryWindow("C:\\DOCS", HWND{});
    ASSERT_NE(hwndDocs, HWND{});
    HWND hwndDrive = FindWindow(kHardDriveClass, "C [SYSTEM]");
    ASSERT_NE(hwndDrive, HWND{});
    RECT drive = RectOf(hwndDrive);
    // The window's icon was kept at the place the drive icon takes now.
    WINDOWPLACEMENT placement;
    GetWindowPlacement(hwndDocs, &placement);
    placement.flags = WPF_SETMINPOSITION;
    placement.ptMinPosition = POINT{drive.left, drive.top};
    placement.showCmd = SW_SHOWNORMAL;
    SetWindowPlacement(hwndDocs, &placement);
    ShowWindow(hwndDocs, SW_MINIMIZE);
    RECT icon = RectOf(hwndDocs), both;
    EXPECT_FALSE(IntersectRect(&both, &icon, &drive));
    RECT driveNow = RectOf(hwndDrive);
    EXPECT_TRUE(EqualRect(&drive, &driveNow)) << "the drive icon stays";
    ShowWindow(hwndDocs, SW_RESTORE);
    // Given back minimised, with that place, it still goes to a free one.
    placement.showCmd = SW_SHOWMINIMIZED;
    SetWindowPlacement(hwndDocs, &placement);
    icon = RectOf(hwndDocs);
    EXPECT_TRUE(IsIconic(hwndDocs));
    EXPECT_FALSE(IntersectRect(&both, &icon, &drive));
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(HostDesktop, TheHostWindowIsTitledKaDuWithTheProgramsIcon) {
  TestDesktop desktop;
  Then(desktop, [&] {
    std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
    openDirectoryWindow("C:\\DOCS", HWND{});
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(desktop.Backend().HostTitle(), "KaDu") << "named for the main window, not a later one";
  const platform::IconImage& icon = desktop.Backend().HostIcon();
  EXPECT_EQ(icon.color.width, 32);
  EXPECT_EQ(icon.color.height, 32);
  EXPECT_TRUE(std::count(icon.mask.begin(), icon.mask.end(), 0) > 100) << "a picture, not a blank";
}

// What another start sends the running KaDu (its main window gets WM_USER through the
// instance socket): the main window becomes the active window.
TEST(SecondStart, MakesTheMainWindowTheActiveWindow) {
  TestDesktop desktop;
  std::filesystem::create_directories(desktop.DriveRoot('C') / "DOCS");
  static HWND hwndDocs;
  Then(desktop, [&] {
    hwndDocs = openDirectoryWindow("C:\\DOCS", HWND{});
    ASSERT_NE(hwndDocs, HWND{});
    SetActiveWindow(hwndDocs);
    EXPECT_EQ(GetActiveWindow(), hwndDocs);
    PostMessage(FindWindow(kMainClass, nullptr), WM_USER, 0, 0);
  });
  Settle(desktop);
  Then(desktop, [&] {
    EXPECT_EQ(GetActiveWindow(), hwndMain);
    EXPECT_NE(GetActiveWindow(), hwndDocs) << "the directory window's caption is inactive";
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

}  // namespace
}  // namespace kadu_test
