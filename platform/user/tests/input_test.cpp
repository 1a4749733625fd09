// Input: double clicks on icons and in client areas, capture and the physical state during a
// polling loop, moving by the caption, keys to the focus.
#include "platform/user/tests/user_fixture.h"

namespace platform::user::testing {
namespace {

// Each test scripts events with Step, runs the message loop until the script is used up, then
// checks the log of messages. The two window classes differ only in CS_DBLCLKS, which decides
// whether client double clicks are reported.
class InputTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    RegisterLoggingClass("Plain");
    RegisterLoggingClass("Doubles", CS_DBLCLKS);
  }
  // A minimised window of class Plain, shown; its icon's centre.
  HWND MakeIcon(POINT& centre) {
    HWND h = Create("Plain", "D [DATA]", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 100, 300, 36, 36);
    ShowWindow(h, SW_SHOWMINIMIZED);
    // The position passed to Create is not where the icon ends up, since minimising puts it in a
    // slot. The centre is therefore taken from the real rectangle.
    RECT r;
    GetWindowRect(h, &r);
    centre = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return h;
  }
  // The click count comes from the event, as a host reports it: 1 for the first press and 2 for
  // the second. No timing is involved.
  void DoubleClick(POINT p, int button) {
    backend->Step({Down(p.x, p.y, button, 1), Up(p.x, p.y, button), Down(p.x, p.y, button, 2),
                   Up(p.x, p.y, button)});
  }
};

TEST_F(InputTest, LeftDoubleClickOnIconAsksQueryOpenAndStaysIconOnZero) {
  for (LRESULT answer : {LRESULT{0}, LRESULT{1}}) {
    SCOPED_TRACE(answer);
    // Each round gets a fresh desktop, so the second answer is not tried on a window the first has
    // already changed.
    SetUp();
    POINT c;
    HWND h = MakeIcon(c);
    handler = [answer](HWND, UINT msg, WPARAM, LPARAM, LRESULT& a) {
      if (msg != WM_QUERYOPEN) return false;
      a = answer;
      return true;
    };
    log.clear();
    DoubleClick(c, 1);
    RunLoop();
    int dbl = Find(WM_NCLBUTTONDBLCLK, h);
    ASSERT_GE(dbl, 0);
    // An icon answers hit tests as caption, which is why the double click arrives as a non-client
    // message and no WM_LBUTTONDBLCLK is logged.
    EXPECT_EQ(log[dbl].wParam, static_cast<WPARAM>(HTCAPTION));
    EXPECT_EQ(Find(WM_LBUTTONDBLCLK), -1);
    // Each search starts at the previous find, so the order is checked as well: double click, then
    // WM_SYSCOMMAND, then WM_QUERYOPEN.
    int sys = Find(WM_SYSCOMMAND, h, dbl);
    ASSERT_GT(sys, dbl);
    // The low four bits of a WM_SYSCOMMAND wParam belong to the system and have to be masked off
    // before comparing.
    EXPECT_EQ(log[sys].wParam & 0xFFF0, SC_RESTORE);
    EXPECT_GT(Find(WM_QUERYOPEN, h, sys), sys);
    EXPECT_EQ(IsIconic(h) != FALSE, answer == 0);
    TearDown();
  }
  // The rounds tore their fixture down, so a live one is set up again for the TearDown that the
  // test framework runs after the body.
  SetUp();
}

TEST_F(InputTest, RightDoubleClickOnIconGivesNcRightDoubleClick) {
  POINT c;
  HWND h = MakeIcon(c);
  log.clear();
  DoubleClick(c, 2);
  RunLoop();
  int dbl = Find(WM_NCRBUTTONDBLCLK, h);
  ASSERT_GE(dbl, 0);
  EXPECT_EQ(log[dbl].wParam, static_cast<WPARAM>(HTCAPTION));
  // The first press still arrives as an ordinary button-down message; only the second becomes the
  // double click.
  EXPECT_LT(Find(WM_NCRBUTTONDOWN, h), dbl);
  EXPECT_TRUE(IsIconic(h));
}

TEST_F(InputTest, ClientDoubleClicksOnlyForClassesThatAskForThem) {
  struct Case {
    const char* cls;
    int doubles, downs;
  } cases[] = {{"Doubles", 1, 1}, {"Plain", 0, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.cls);
    SetUp();
    HWND h = Create(k.cls, "W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    POINT p{50, 50};
    ClientToScreen(h, &p);
    log.clear();
    DoubleClick(p, 1);
    RunLoop();
    EXPECT_EQ(static_cast<int>(LogOf(WM_LBUTTONDBLCLK).size()), k.doubles);
    EXPECT_EQ(static_cast<int>(LogOf(WM_LBUTTONDOWN).size()), k.downs);
    auto downs = LogOf(WM_LBUTTONDOWN);
    ASSERT_FALSE(downs.empty());
    // The events carry screen coordinates, while the message must give the client point (50,50)
    // they were made from.
    EXPECT_EQ(LOWORD(downs[0].lParam), 50);
    EXPECT_EQ(HIWORD(downs[0].lParam), 50);
    EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
    TearDown();
  }
  SetUp();
}

TEST_F(InputTest, PollingLoopSeesThePhysicalStateAndTheEventsStillArriveAfterwards) {
  HWND h = Create("Plain", "W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
  POINT a{20, 20}, b{120, 90};
  ClientToScreen(h, &a);
  ClientToScreen(h, &b);
  std::vector<POINT> seen;
  bool looped = false;
  HWND captured{};
  // The drag loop runs inside the window procedure, on the first press only. While it polls, no
  // messages are read, so progress depends on GetAsyncKeyState and GetCursorPos showing what the
  // host has delivered.
  handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& answer) {
    if (msg != WM_LBUTTONDOWN || looped) return false;
    looped = true;
    SetCapture(hwnd);
    captured = GetCapture();
    // Bounds the polling, so that a button state stuck at down fails the test instead of hanging
    // it.
    int guard = 0;
    // A drag loop: reads no messages until the button is up.
    while (GetAsyncKeyState(VK_LBUTTON) < 0 && ++guard < 10000) {
      POINT p;
      GetCursorPos(&p);
      // Records a position only when it differs from the last one, so seen holds the path and not
      // one entry per poll.
      if (seen.empty() || seen.back().x != p.x || seen.back().y != p.y) seen.push_back(p);
    }
    EXPECT_LT(guard, 10000) << "the button never went up";
    ReleaseCapture();
    answer = 0;
    return true;
  };
  // Press, move and release are separate steps, so the later two are still to come when the
  // handler starts polling.
  backend->Step({Down(a.x, a.y)});
  backend->Step({Move(b.x, b.y)});
  backend->Step({Up(b.x, b.y)});
  RunLoop();
  EXPECT_TRUE(looped);
  EXPECT_EQ(captured, h);
  ASSERT_FALSE(seen.empty());
  // The move comes before the release, so the loop must have seen b by the time the button went
  // up.
  EXPECT_EQ(seen.back().x, b.x);
  EXPECT_EQ(seen.back().y, b.y);
  EXPECT_EQ(GetCapture(), HWND{});
  int down = Find(WM_LBUTTONDOWN, h);
  int up = Find(WM_LBUTTONUP, h);
  // Polling must not swallow events: the move and the release are still found in the log after the
  // press.
  EXPECT_GT(up, down) << "the release still reaches the window as a message";
  EXPECT_GE(Find(WM_MOUSEMOVE, h, static_cast<size_t>(down)), 0);
}

TEST_F(InputTest, CaptureSendsTheMouseToTheCapturingWindow) {
  HWND a = Create("Plain", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  HWND b = Create("Plain", "B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 200, 200);
  SetCapture(a);
  // A point over B and well outside A. The single move must still go to A, measured from A's
  // client origin. Both windows have the same frame, so x is 300 + 50 = 350, beyond A's own width.
  POINT over{50, 50};
  ClientToScreen(b, &over);
  log.clear();
  backend->Step({Move(over.x, over.y)});
  RunLoop();
  auto moves = LogOf(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, a);
  POINT client = over;
  ScreenToClient(a, &client);
  // Client coordinates are signed 16-bit values in lParam; without the cast a point left of the
  // window would read as a large positive number.
  EXPECT_EQ(static_cast<int16_t>(LOWORD(moves[0].lParam)), client.x);
}

TEST_F(InputTest, DraggingTheCaptionMovesTheWindow) {
  HWND h = Create("Plain", "Moving", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200);
  POINT grab{200, 60};  // in the caption
  // Checks the assumption about the frame first, so a change in caption height fails here and not
  // in the movement checks.
  ASSERT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(grab.x, grab.y)), HTCAPTION);
  log.clear();
  backend->Step(
      {Down(grab.x, grab.y), Move(grab.x + 40, grab.y + 30), Up(grab.x + 40, grab.y + 30)});
  RunLoop();
  RECT r;
  GetWindowRect(h, &r);
  // The window moves by the same distance as the mouse: 50 + 40 = 90 and 50 + 30 = 80, with its
  // width unchanged.
  EXPECT_EQ(r.left, 90);
  EXPECT_EQ(r.top, 80);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_GE(Find(WM_MOVE, h), 0);
}

TEST_F(InputTest, DraggingTheFrameSizesTheWindow) {
  HWND h = Create("Plain", "Sizing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200);
  // The window spans 50 to 350 across and 50 to 250 down, so this point is two pixels inside its
  // bottom right corner.
  POINT corner{348, 248};
  ASSERT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
  backend->Step({Down(corner.x, corner.y), Move(corner.x + 50, corner.y + 20),
                 Up(corner.x + 50, corner.y + 20)});
  RunLoop();
  RECT r;
  GetWindowRect(h, &r);
  // The corner follows the mouse: 300 + 50 = 350 wide and 200 + 20 = 220 high.
  EXPECT_EQ(r.right - r.left, 350);
  EXPECT_EQ(r.bottom - r.top, 220);
  auto sizes = LogOf(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  RECT c;
  GetClientRect(h, &c);
  // WM_SIZE carries the client size, not the window size, so the last one is compared with
  // GetClientRect.
  EXPECT_EQ(LOWORD(sizes.back().lParam), c.right);
}

TEST_F(InputTest, AltF4ClosesTheActiveWindow) {
  HWND h = Create("Plain", "Closing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  EXPECT_EQ(GetActiveWindow(), h);
  EXPECT_EQ(GetFocus(), h);
  // The Alt modifier is set on the keys pressed while Alt is down and is gone by the time Alt
  // itself is released.
  backend->Step(
      {KeyDown(VK_MENU, kModAlt), KeyDown(VK_F4, kModAlt), KeyUp(VK_F4, kModAlt), KeyUp(VK_MENU)});
  RunLoop();
  EXPECT_GE(Find(WM_SYSKEYDOWN, h), 0);
  EXPECT_GE(Find(WM_CLOSE, h), 0);
  // The test's handler does not answer WM_CLOSE, so the default handling runs and destroys the
  // window.
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(InputTest, KeysGoToTheFocusAndToAnIconAsSystemKeys) {
  HWND h = Create("Plain", "Typing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  HWND edit = Create("Plain", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, h, 5);
  SetFocus(edit);
  log.clear();
  // Key presses and typed text are separate events. Return yields its character from the key
  // alone, while 'a' and the accented letter come from the text, so there are two WM_KEYDOWN and
  // three WM_CHAR. The two UTF-8 bytes C3 A9 arrive as the single character E9.
  backend->Step(
      {KeyDown(VK_RETURN), KeyUp(VK_RETURN), KeyDown('A'), Text("a\xC3\xA9"), KeyUp('A')});
  RunLoop();
  auto keys = LogOf(WM_KEYDOWN);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].hwnd, edit);
  auto chars = LogOf(WM_CHAR);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].wParam, '\r');
  EXPECT_EQ(chars[1].wParam, 'a');
  EXPECT_EQ(chars[2].wParam, 0xE9) << "Windows-1252";

  SetUp();
  HWND icon = Create("Plain", "Icon", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
  ShowWindow(icon, SW_SHOWMINIMIZED);
  EXPECT_EQ(GetActiveWindow(), icon);
  // With no focus window, keys go to the active window as system keys. That is why F5 arrives as
  // WM_SYSKEYDOWN although Alt is not held.
  EXPECT_EQ(GetFocus(), HWND{}) << "an icon takes no focus";
  log.clear();
  backend->Step({KeyDown(VK_F5), KeyUp(VK_F5)});
  RunLoop();
  auto sys = LogOf(WM_SYSKEYDOWN);
  ASSERT_EQ(sys.size(), 1u);
  EXPECT_EQ(sys[0].hwnd, icon);
  EXPECT_EQ(sys[0].wParam, VK_F5);
}

TEST_F(InputTest, ClickActivatesAndDisabledWindowsGetNoInput) {
  HWND a = Create("Plain", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  HWND b = Create("Plain", "B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 200, 200);
  // The window created last is active, so the click on A has a change to cause.
  EXPECT_EQ(GetActiveWindow(), b);
  POINT pa{50, 50};
  ClientToScreen(a, &pa);
  log.clear();
  backend->Step({Down(pa.x, pa.y), Up(pa.x, pa.y)});
  RunLoop();
  EXPECT_EQ(GetActiveWindow(), a);
  int act = Find(WM_ACTIVATE, a);
  ASSERT_GE(act, 0);
  EXPECT_EQ(LOWORD(log[act].wParam), WA_CLICKACTIVE);
  // Activation must come before the press, so that the window is already active when it handles
  // the click.
  EXPECT_LT(act, Find(WM_LBUTTONDOWN, a));

  SetUp();
  a = Create("Plain", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  EnableWindow(a, FALSE);
  EXPECT_FALSE(IsWindowEnabled(a));
  log.clear();
  // The new window has the same place and style as the first A, so the point worked out earlier
  // still lies in its client area.
  backend->Step({Down(pa.x, pa.y), Up(pa.x, pa.y)});
  RunLoop();
  // Searches the messages of every window: the click must not fall through to another one either.
  EXPECT_EQ(Find(WM_LBUTTONDOWN), -1);
  EXPECT_EQ(Find(WM_LBUTTONUP), -1);
}

// A click on a child of an inactive window: WM_MOUSEACTIVATE goes to the child, whose default
// procedure asks its parent; the answer decides the activation and whether the click is eaten.
TEST_F(InputTest, ClickActivationFollowsTheMouseActivateAnswer) {
  struct Case {
    LRESULT answer;  // the parent's; 0 leaves it to DefWindowProc (MA_ACTIVATE)
    bool activates;
    bool clickArrives;
  };
  // Activation and delivery are independent. MA_ACTIVATEANDEAT activates but drops the press, and
  // MA_NOACTIVATE delivers the press but leaves B active.
  const Case cases[] = {{0, true, true},
                        {MA_ACTIVATE, true, true},
                        {MA_ACTIVATEANDEAT, true, false},
                        {MA_NOACTIVATE, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    SetUp();
    HWND a = Create("Plain", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    HWND child = Create("Plain", "", WS_CHILD | WS_VISIBLE, 10, 10, 80, 80, a, 3);
    HWND b = Create("Plain", "B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 200, 200);
    Drain();
    ASSERT_EQ(GetActiveWindow(), b);
    LRESULT answer = c.answer;
    // Answers only for the parent. The child's message takes the default path, because it is the
    // passing on to the parent that is being tested.
    handler = [a, answer](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& out) {
      if (hwnd != a || msg != WM_MOUSEACTIVATE || answer == 0) return false;
      out = answer;
      return true;
    };
    // Reads a pixel inside the caption of the drawn screen. This shows that both captions were
    // repainted, which GetActiveWindow alone would not tell.
    auto captionAt = [](HWND h) {
      RECT r;
      GetWindowRect(h, &r);
      return ScreenPixel(r.left + 26, r.top + 8);
    };
    POINT p{20, 20};
    ClientToScreen(child, &p);
    log.clear();
    backend->Step({Down(p.x, p.y), Up(p.x, p.y)});
    RunLoop();
    int asked = Find(WM_MOUSEACTIVATE, child);
    ASSERT_GE(asked, 0);
    // The message went to the child, but its wParam names the top-level window that would be
    // activated. lParam holds the hit-test code in the low word and the mouse message in the high
    // word.
    EXPECT_EQ(log[asked].wParam, static_cast<WPARAM>(a)) << "the top-level window";
    EXPECT_EQ(LOWORD(static_cast<uint64_t>(log[asked].lParam)), HTCLIENT);
    EXPECT_EQ(HIWORD(static_cast<uint64_t>(log[asked].lParam)), WM_LBUTTONDOWN);
    EXPECT_GT(Find(WM_MOUSEACTIVATE, a, asked), asked) << "passed up to the parent";
    EXPECT_EQ(GetActiveWindow(), c.activates ? a : b);
    COLORREF active = GetSysColor(COLOR_ACTIVECAPTION),
             inactive = GetSysColor(COLOR_INACTIVECAPTION);
    EXPECT_EQ(captionAt(a), ToPixel(c.activates ? active : inactive));
    EXPECT_EQ(captionAt(b), ToPixel(c.activates ? inactive : active));
    // An eaten click shows as a press missing from the child's log, even though the activation
    // took place.
    EXPECT_EQ(Find(WM_LBUTTONDOWN, child) >= 0, c.clickArrives);
  }
}

TEST_F(InputTest, TheWheelGoesToTheWindowUnderThePointerAndUpToItsParent) {
  HWND top = Create("Plain", "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  HWND child = Create("Plain", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, top, 5);
  HWND other = Create("Plain", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 0, 200, 200);
  ASSERT_EQ(GetActiveWindow(), other) << "the wheel does not follow the focus";
  POINT p{20, 20};
  ClientToScreen(child, &p);
  InputEvent down;
  down.kind = InputKind::kWheel;
  down.x = p.x;
  down.y = p.y;
  // Two notches towards the user. A notch is 120, so the message carries -240, which has to be
  // read as a signed 16-bit value.
  down.wheelDelta = -2 * kWheelNotch;
  log.clear();
  backend->Step({down});
  RunLoop();
  int atChild = Find(WM_MOUSEWHEEL, child);
  ASSERT_GE(atChild, 0);
  EXPECT_EQ(static_cast<int16_t>(log[atChild].wParam), -240);
  // Unlike the button messages, WM_MOUSEWHEEL gives the pointer in screen coordinates, so the
  // point is compared unconverted.
  EXPECT_EQ(log[atChild].lParam, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
  int atTop = Find(WM_MOUSEWHEEL, top, atChild);
  ASSERT_GT(atTop, atChild) << "the default procedure hands it to the parent";
  // The parent gets the same wParam, so the distance turned is neither used up nor changed on the
  // way up.
  EXPECT_EQ(log[atTop].wParam, log[atChild].wParam);
  EXPECT_EQ(Find(WM_MOUSEWHEEL, other), -1);
  EXPECT_EQ(GetActiveWindow(), other) << "turning the wheel activates nothing";
}

}  // namespace
}  // namespace platform::user::testing
