// Scrolling a directory window the way a person does: the mouse wheel over it, quick clicks on
// its scroll arrow, and the scroll position after its list shrinks in a rescan or the window
// grows when maximised.
#include "core/program.h"
#include "dirwin/tests/directory_run.h"

namespace {

using namespace directory_run;

constexpr int kFiles = 40;

// A directory of 40 files and the parent entry, listed one per row, in a window of a few rows.
HWND OpenLongWindow() {
  HWND hwnd = openDirectoryWindow("C:\\LONG", HWND{});
  if (hwnd == HWND{}) return hwnd;
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  int frame = (window.bottom - window.top) - client.bottom;
  MoveWindow(hwnd, 100, 60, 420, frame + 8 * GetStateNumber(hwnd, rowHeight) + statusBarHeight,
             TRUE);
  return hwnd;
}

void MakeLongDirectory(TestDesktop& desktop) {
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini",
                "[DefDisplay]\nType=0\nIcon=0\nSHOWassoc=1\n");
  for (int i = 0; i < kFiles; ++i)
    WriteHostFile(desktop.DriveRoot('C') / "LONG" / ("file" + std::to_string(i) + ".txt"), "x");
}

TEST(ScrollInput, TheWheelScrollsTheWindowUnderThePointerThreeRowsANotch) {
  TestDesktop desktop;
  MakeLongDirectory(desktop);
  std::filesystem::create_directories(desktop.DriveRoot('C') / "OTHER");
  static HWND hwnd, hwndOther;
  static POINT over;
  Then(desktop, [&] {
    hwnd = OpenLongWindow();
    ASSERT_NE(hwnd, HWND{});
    ASSERT_GT(GetStateNumber(hwnd, scrollMax), 20);
    // Another window is active: the wheel goes by the pointer, not by the focus.
    hwndOther = openDirectoryWindow("C:\\OTHER", HWND{});
    MoveWindow(hwndOther, 600, 60, 200, 200, TRUE);
    SetActiveWindow(hwndOther);
    over = Centre(hwnd);
    struct Turn {
      int notches;
      int topRow;  // -1: the end of the range
    };
    for (Turn turn : {Turn{-1, 3}, Turn{-2, 9}, Turn{1, 6}, Turn{5, 0}, Turn{-100, -1}}) {
      desktop.Wheel(over.x, over.y, turn.notches);
      Then(desktop, [turn]() mutable {
        if (turn.topRow == -1) turn.topRow = GetStateNumber(hwnd, scrollMax);
        EXPECT_EQ(GetStateNumber(hwnd, topRow), turn.topRow) << turn.notches << " notch(es)";
        EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), turn.topRow);
      });
    }
    Then(desktop, [] { EXPECT_EQ(GetActiveWindow(), hwndOther) << "the wheel activates nothing"; });
    // Over the bare desktop the wheel does nothing at all.
    desktop.Wheel(5, 5, -3);
    Then(desktop, [] { EXPECT_EQ(GetStateNumber(hwnd, topRow), GetStateNumber(hwnd, scrollMax)); });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
  EXPECT_EQ(StopBeeps(desktop), 0u);
}

TEST(ScrollInput, QuickClicksOnTheScrollArrowEachScrollARow) {
  TestDesktop desktop;
  MakeLongDirectory(desktop);
  static HWND hwnd;
  Then(desktop, [&] {
    hwnd = OpenLongWindow();
    ASSERT_NE(hwnd, HWND{});
    RECT client;
    GetClientRect(hwnd, &client);
    POINT corner{client.right, client.bottom};
    ClientToScreen(hwnd, &corner);
    // The down arrow sits at the foot of the bar right of the client area.
    int arrow = GetSystemMetrics(SM_CXVSCROLL);
    POINT down{corner.x + arrow / 2, corner.y - arrow / 2};
    // Six clicks in quick succession come as three pairs, the second of each a double click.
    for (int i = 0; i < 3; ++i) desktop.DoubleClick(down.x, down.y);
    Then(desktop, [] { EXPECT_EQ(GetStateNumber(hwnd, topRow), 6) << "every click a row"; });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(ScrollInput, TopRowStaysWithinTheListAfterARescanShrinksItAndAfterMaximising) {
  TestDesktop desktop;
  MakeLongDirectory(desktop);
  static HWND hwnd;
  std::filesystem::path dir = desktop.DriveRoot('C') / "LONG";
  Then(desktop, [&, dir] {
    hwnd = OpenLongWindow();
    ASSERT_NE(hwnd, HWND{});
    SetActiveWindow(hwnd);
    SetFocus(hwnd);
    desktop.Key("End");
    Then(desktop, [&, dir] {
      ASSERT_EQ(GetStateNumber(hwnd, topRow), GetStateNumber(hwnd, scrollMax));
      ASSERT_GT(GetStateNumber(hwnd, topRow), 20);
      // Files deleted from outside, then F5: 10 entries are left.
      for (int i = 9; i < kFiles; ++i)
        std::filesystem::remove(dir / ("file" + std::to_string(i) + ".txt"));
      desktop.Key("F5");
      Then(desktop, [&] {
        ASSERT_EQ(GetStateNumber(hwnd, fileCount), 10);
        EXPECT_EQ(GetStateNumber(hwnd, topRow), GetStateNumber(hwnd, scrollMax));
        EXPECT_LT(GetStateNumber(hwnd, firstVisible), 10) << "the painted rows show entries";
        EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), GetStateNumber(hwnd, topRow));
        // Scrolled to the end again and maximised: every entry fits, from the top.
        desktop.Key("End");
        Then(desktop, [] {
          ShowWindow(hwnd, SW_SHOWMAXIMIZED);
          EXPECT_EQ(GetStateNumber(hwnd, topRow), 0);
          EXPECT_EQ(GetStateNumber(hwnd, scrollMax), 0);
        });
        Settle(desktop);
        Then(desktop, [] { EXPECT_EQ(GetStateNumber(hwnd, firstVisible), 0); });
      });
    });
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

}  // namespace
