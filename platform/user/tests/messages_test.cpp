// The queue: order of posted messages, WM_PAINT and timers, broadcasts, filters, accelerators,
// the end of the session.
#include <cstring>

#include "platform/user/accel.h"
#include "platform/user/resources.h"
#include "platform/user/tests/user_fixture.h"

namespace platform::user::testing {
namespace {

// Drives the message queue through the calls a program makes itself: posting, peeking,
// dispatching, timers, accelerators and ExitWindows. Every test starts from a fixture in which the
// class "Plain" is registered; what its windows receive goes into log, which tests read through
// LogOf and Find, and a test that wants its own answers sets handler. Creating windows logs and
// queues messages too, so several tests call Drain or clear the log before the step they measure.
// Time and input come from the test clock and the scripted backend.
class MessagesTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    RegisterLoggingClass("Plain");
  }
};

TEST_F(MessagesTest, PostedMessagesComeBeforePaintAndTimersAfter) {
  HWND h = Create("Plain", "W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
  Drain();
  // The timer falls due and the window is invalidated before anything is posted, so delivery by
  // age would give the reverse of the order checked here.
  SetTimer(h, 9, 10, nullptr);
  AdvanceClockForTests(20);
  InvalidateRect(h, nullptr, TRUE);
  PostMessage(h, WM_USER + 1, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  ASSERT_TRUE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_PAINT);
  // PM_REMOVE does not take WM_PAINT away while the window has an update region. Dispatching it
  // lets the window procedure validate, and only then can the timer come through.
  DispatchMessage(&m);
  ASSERT_TRUE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 9);
  // The clock moved 20 over a period of 10, yet one WM_TIMER came: missed periods are not made up.
  EXPECT_FALSE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE)) << "the timer waits its time again";
  KillTimer(h, 9);
  AdvanceClockForTests(20);
  EXPECT_FALSE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, FiltersAndNoRemoveLeaveOtherMessagesQueued) {
  HWND a = Create("Plain", "A", WS_POPUP, 0, 0, 10, 10);
  HWND b = Create("Plain", "B", WS_POPUP, 0, 0, 10, 10);
  PostMessage(a, WM_USER + 1, 1, 0);
  PostMessage(b, WM_USER + 2, 2, 0);
  MSG m;
  // The window filter passes over the older message for a. PM_NOREMOVE leaves b's message in place
  // for the next call, which picks it by message range instead.
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 2);
  ASSERT_TRUE(PeekMessage(&m, HWND{}, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b);
  ASSERT_TRUE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  EXPECT_FALSE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, BroadcastReachesEveryTopLevelWindow) {
  HWND a = Create("Plain", "A", WS_OVERLAPPED, 0, 0, 10, 10);
  HWND b = Create("Plain", "B", WS_OVERLAPPED, 0, 0, 10, 10);
  HWND child = Create("Plain", "", WS_CHILD, 0, 0, 5, 5, a, 1);
  log.clear();
  PostMessage(HWND_BROADCAST, WM_WININICHANGE, 0, 0);
  Drain();
  auto got = LogOf(WM_WININICHANGE);
  ASSERT_EQ(got.size(), 2u);
  for (const Logged& l : got) EXPECT_NE(l.hwnd, child);
  EXPECT_TRUE((got[0].hwnd == a && got[1].hwnd == b) || (got[0].hwnd == b && got[1].hwnd == a));
}

TEST_F(MessagesTest, HostQuitEndsTheSessionAndTheLoop) {
  HWND h = Create("Plain", "W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
  // Returning true makes answer the result of the message; false leaves it to the normal handling.
  // WM_DESTROY therefore posts the quit and still goes on its usual way.
  handler = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM, LRESULT& answer) {
    if (msg == WM_ENDSESSION && wp) DestroyWindow(hwnd);
    if (msg == WM_DESTROY) PostQuitMessage(7);
    answer = 0;
    return msg == WM_ENDSESSION;
  };
  // GetMessage returns zero at WM_QUIT but still fills in m, so the exit code can be read after
  // the loop.
  MSG m;
  while (GetMessage(&m, HWND{}, 0, 0)) DispatchMessage(&m);
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 7) << "the program's own quit code is kept";
  // The quit asked for while the host's request was handled is taken at once: a real host has
  // nothing more to send, and a second wait would last for ever.
  EXPECT_EQ(backend->waits, 1);
  EXPECT_LT(Find(WM_QUERYENDSESSION, h), Find(WM_ENDSESSION, h));
  EXPECT_FALSE(IsWindow(h));
}

// ExitWindows asks every top-level window before telling any, then ends the loop; one refusal
// keeps the session going. The restart code may stand in either argument.
TEST_F(MessagesTest, ExitWindowsAsksEveryWindowThenEndsTheLoop) {
  // Static because the lambda below captures nothing and can reach only variables that need no
  // capture.
  static int ends, restarts;
  SetSessionEndHandler([](bool restart) {
    ++ends;
    restarts += restart ? 1 : 0;
  });
  struct Case {
    DWORD returnCode;
    UINT reserved;
    bool restart;
  };
  for (const Case& c : {Case{0, 0, false}, Case{EW_RESTARTWINDOWS, 0, true},
                        Case{0, static_cast<UINT>(EW_RESTARTWINDOWS), true}}) {
    SCOPED_TRACE(c.returnCode + c.reserved);
    // A fresh start for each case, so that the windows and the ended session of the last one do
    // not carry over. The session-end handler set above stays in place through it, as the count of
    // ends shows.
    SetUp();
    ends = restarts = 0;
    HWND a = Create("Plain", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    HWND b = Create("Plain", "B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 100);
    Drain();
    log.clear();
    EXPECT_TRUE(ExitWindows(c.returnCode, c.reserved));
    // Find gives positions in the log, so each WM_ENDSESSION must lie beyond the later of the two
    // queries. If the log ran query a, end a, query b, end b at 0 to 3, lastQuery would be 2 and
    // a's end at 1 would fail.
    int lastQuery = std::max(Find(WM_QUERYENDSESSION, a), Find(WM_QUERYENDSESSION, b));
    for (HWND h : {a, b}) {
      int end = Find(WM_ENDSESSION, h);
      ASSERT_GE(Find(WM_QUERYENDSESSION, h), 0);
      ASSERT_GT(end, lastQuery) << "every window is asked before any is told";
      EXPECT_EQ(log[end].wParam, TRUE);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(restarts, c.restart ? 1 : 0);
    MSG m;
    EXPECT_FALSE(GetMessage(&m, HWND{}, 0, 0));
    // The quit code is 0 in the restart cases too; the wish to restart reaches the session-end
    // handler alone.
    EXPECT_EQ(m.wParam, 0);
    EXPECT_TRUE(IsWindow(a) && IsWindow(b)) << "the windows are not destroyed";
  }

  SetUp();
  ends = 0;
  HWND a = Create("Plain", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
  HWND refuses = Create("Plain", "B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 100);
  handler = [refuses](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& answer) {
    if (hwnd != refuses || msg != WM_QUERYENDSESSION) return false;
    // Zero is the refusal. The other window falls through to the default answer, which agrees.
    answer = 0;
    return true;
  };
  Drain();
  log.clear();
  EXPECT_FALSE(ExitWindows(EW_RESTARTWINDOWS, 0));
  // Windows already asked may be told that the session goes on, so WM_ENDSESSION may appear here,
  // but not with TRUE.
  for (const Logged& l : LogOf(WM_ENDSESSION)) EXPECT_EQ(l.wParam, FALSE);
  EXPECT_EQ(ends, 0);
  PostMessage(a, WM_USER, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER) << "no quit: the session goes on";
  EXPECT_FALSE(PeekMessage(&m, HWND{}, WM_QUIT, WM_QUIT, PM_REMOVE));
  // The handler outlasts SetUp, so it is taken out by hand.
  SetSessionEndHandler(nullptr);
}

// In a second instance FindWindow falls back on the first instance's windows: it hands out a
// stand-in that PostMessage forwards and nothing else treats as a window.
TEST_F(MessagesTest, WindowsOfTheRunningInstanceAreReachedThroughStandIns) {
  struct Posted {
    WORD hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };
  static std::vector<Posted> forwarded;
  forwarded.clear();
  // The first function looks a window up and returns its number in the other instance, or 0 for
  // none; FindWindow may pass a null class, hence the check before strcmp. The second takes the
  // posted messages.
  SetForeignWindowHandlers(
      {[](LPCSTR cls, LPCSTR) -> WORD { return cls && std::strcmp(cls, "Theirs") == 0 ? 77 : 0; },
       [](WORD hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
         forwarded.push_back({hwnd, msg, wParam, lParam});
         return true;
       }});
  HWND mine = Create("Plain", "Mine", WS_OVERLAPPED, 0, 0, 10, 10);
  EXPECT_EQ(FindWindow("Plain", nullptr), mine) << "this process's windows come first";
  EXPECT_EQ(FindWindow("Nobody", nullptr), HWND{});
  HWND theirs = FindWindow("Theirs", nullptr);
  ASSERT_NE(theirs, HWND{});
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(FindWindow("Theirs", nullptr), theirs) << "one stand-in per window";
  EXPECT_FALSE(IsWindow(theirs));
  EXPECT_EQ(SendMessage(theirs, WM_USER, 1, 2), 0);
  EXPECT_TRUE(PostMessage(theirs, WM_USER, 3, 4));
  // One entry, so the SendMessage above was not forwarded.
  ASSERT_EQ(forwarded.size(), 1u);
  EXPECT_EQ(forwarded[0].hwnd, 77);
  EXPECT_EQ(forwarded[0].msg, WM_USER);
  EXPECT_EQ(forwarded[0].wParam, 3);
  EXPECT_EQ(forwarded[0].lParam, 4);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE)) << "nothing was posted here";
  HWND next = Create("Plain", "Next", WS_OVERLAPPED, 0, 0, 10, 10);
  EXPECT_NE(next, theirs) << "no window of this process gets a stand-in's handle";
  SetForeignWindowHandlers({});
  EXPECT_FALSE(PostMessage(theirs, WM_USER, 0, 0));
}

TEST_F(MessagesTest, MessageBeepIsRecordedAndReachesTheBackend) {
  MessageBeep(MB_ICONQUESTION);
  MessageBeep(MB_ICONHAND);
  EXPECT_EQ(backend->beeps, (std::vector<UINT>{MB_ICONQUESTION, MB_ICONHAND}));
  auto lines = CapturedTraceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "beep question");
}

// The accelerators of the program's table shape: Ctrl with the slash key, F5, and Alt with the
// "/" character.
const ACCEL kTable[] = {
    {FVIRTKEY | FCONTROL, 0xBF, 202},
    {FVIRTKEY, VK_F5, 2352},
    {FALT, '/', 202},
    {FVIRTKEY | FALT, 'M', 202},
};
const ResourceEntry kResources[] = {
    {ResourceType::kAccelerators, "MyAcc", kTable, sizeof kTable},
};

TEST_F(MessagesTest, AcceleratorsReachTheFocusedWindowAChildIncluded) {
  HINSTANCE inst = static_cast<HINSTANCE>(7);
  RegisterResources(inst, kResources);
  // The name is registered as "MyAcc"; the lookup ignores case.
  HACCEL acc = LoadAccelerators(inst, "myacc");
  ASSERT_NE(acc, HACCEL{});
  EXPECT_EQ(LoadAccelerators(inst, "Other"), HACCEL{});
  HWND top = Create("Plain", "Dir", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  HWND edit = Create("Plain", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, top, 2365);

  struct Case {
    const char* name;
    std::vector<InputEvent> keys;
    HWND focus;
    WORD command;
  } cases[] = {
      {"Ctrl+0xBF in the editor",
       {KeyDown(VK_CONTROL, kModCtrl), KeyDown(0xBF, kModCtrl), KeyUp(0xBF, kModCtrl),
        KeyUp(VK_CONTROL)},
       edit,
       202},
      {"F5 in the window", {KeyDown(VK_F5), KeyUp(VK_F5)}, top, 2352},
      {"Alt and the / character",
       {KeyDown(VK_MENU, kModAlt), KeyDown(0xBF, kModAlt), KeyUp(0xBF, kModAlt), KeyUp(VK_MENU)},
       edit,
       202},
      {"Alt+M",
       {KeyDown(VK_MENU, kModAlt), KeyDown('M', kModAlt), KeyUp('M', kModAlt), KeyUp(VK_MENU)},
       top,
       202},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFocus(c.focus);
    log.clear();
    backend->Step(c.keys);
    backend->quitWhenDone = false;
    MSG m;
    int guard = 0;
    // Runs until the backend has no input left and the queue is empty. The peek is reached only
    // once the input is used up.
    while (backend->steps.size() + backend->pending.size() > 0 ||
           PeekMessage(&m, HWND{}, 0, 0, PM_NOREMOVE)) {
      ASSERT_LT(++guard, 1000);
      // The queue is empty but input remains, and waiting lets the backend deliver it.
      if (!PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE)) {
        WaitMessage();
        continue;
      }
      // A message turned into a command must not be dispatched as a key as well.
      if (TranslateAccelerator(m.hwnd, acc, &m)) continue;
      // This posts the character message for a key, which meets TranslateAccelerator on a later
      // pass. An entry without FVIRTKEY, such as Alt with '/', is matched on the character.
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    auto commands = LogOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, c.focus);
    EXPECT_EQ(commands[0].wParam, c.command);
    // The high word of lParam is 1 for an accelerator, which tells it from a menu choice with 0.
    EXPECT_EQ(HIWORD(commands[0].lParam), 1);
  }
  // Without Ctrl the slash key is no accelerator.
  MSG plain;
  plain.hwnd = edit;
  plain.message = WM_KEYDOWN;
  plain.wParam = 0xBF;
  // The message carries no modifiers, so Ctrl is judged from the key state, and the last script
  // released its keys.
  EXPECT_EQ(TranslateAccelerator(edit, acc, &plain), 0);
}

// Each part of USER keeps its state in its own file; the reset between tests must reach all of
// them, or one test's windows, messages and settings leak into the next.
TEST_F(MessagesTest, ResetForTestsStartsEveryPartOfUserAfresh) {
  static const ACCEL kKeys[] = {{FVIRTKEY | FCONTROL, 'K', 7}};
  static const ResourceEntry kResources[] = {
      {ResourceType::kAccelerators, "keys", kKeys, sizeof(kKeys)}};
  HINSTANCE inst{0x4242};
  RegisterResources(inst, kResources);
  ASSERT_NE(LoadAccelerators(inst, "keys"), HACCEL{});
  HWND h = Create("Plain", "W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
  SetActiveWindow(h);
  SetFocus(h);
  SetCapture(h);
  CreateCaret(h, HBITMAP{}, 2, 12);
  ShowCaret(h);
  SetCaretPos(5, 7);
  SetTimer(h, 3, 10, nullptr);
  PostMessage(h, WM_USER + 5, 0, 0);
  PostQuitMessage(4);
  ShowCursor(FALSE);
  SetCursorPos(30, 40);
  SetDoubleClickTime(900);
  int index = COLOR_WINDOW;
  COLORREF red = RGB(255, 0, 0);
  // Read before the change to red, as the value the reset must bring back.
  COLORREF window = GetSysColor(COLOR_WINDOW);
  SetSysColors(1, &index, &red);
  // Makes sure the state was really set, or the checks after the reset would prove nothing.
  ASSERT_EQ(GetFocus(), h);

  ResetForTests();

  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(GetActiveWindow(), HWND{});
  EXPECT_EQ(GetFocus(), HWND{});
  EXPECT_EQ(GetCapture(), HWND{});
  WNDCLASS wc;
  EXPECT_FALSE(GetClassInfo(HINSTANCE{}, "Plain", &wc));
  EXPECT_EQ(LoadAccelerators(inst, "keys"), HACCEL{});
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), window);
  EXPECT_EQ(GetDoubleClickTime(), 500u);
  // ShowCursor returns the new count: 0 after a reset becomes 1, while a leftover -1 would give 0.
  EXPECT_EQ(ShowCursor(TRUE), 1);
  // Starts at -1 so that a zero shows GetCursorPos wrote it.
  POINT cursor{-1, -1};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 0);
  EXPECT_EQ(cursor.y, 0);
  POINT caret{-1, -1};
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, 0);
  EXPECT_EQ(caret.y, 0);
  // Five periods of the timer set above, so one that survived would be due by now.
  AdvanceClockForTests(50);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE)) << "no message, timer or quit is left";
}

}  // namespace
}  // namespace platform::user::testing
