// Windows: creation and its refusal, destruction order, words, texts and the trace, placement.
#include "platform/user/tests/user_fixture.h"

namespace platform::user::testing {
namespace {

class WindowsTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // The four extra bytes per window are what the window words test writes to.
    RegisterLoggingClass("TestWindow", 0, 4);
  }
};

TEST_F(WindowsTest, CreateRefusedByMinusOneDestroysTheWindow) {
  // Returning false passes the message on to DefWindowProc, so WM_NCCREATE still succeeds and
  // creation gets as far as WM_CREATE.
  handler = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& answer) {
    if (msg != WM_CREATE) return false;
    answer = -1;
    return true;
  };
  HWND h = Create("TestWindow", "Refused", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100);
  EXPECT_EQ(h, HWND{});
  ASSERT_FALSE(log.empty());
  // Create gave back no handle, so the one the window had for a while is taken from the first
  // logged message.
  HWND made = log.front().hwnd;
  EXPECT_FALSE(IsWindow(made));
  // Find gives -1 for a message that never came, so a missing WM_CREATE, WM_DESTROY or
  // WM_NCDESTROY breaks the rising order checked below.
  int create = Find(WM_CREATE), destroy = Find(WM_DESTROY), ncdestroy = Find(WM_NCDESTROY);
  EXPECT_LT(Find(WM_NCCREATE), create);
  EXPECT_LT(create, destroy);
  EXPECT_LT(destroy, ncdestroy);
  EXPECT_EQ(Find(WM_SHOWWINDOW), -1) << "a refused window is never shown";
  for (const std::string& line : CapturedTraceLines())
    EXPECT_EQ(line.find("window-created"), std::string::npos) << line;
}

TEST_F(WindowsTest, DestroyGoesToOwnedWindowsFirstAndToChildrenAfterTheParent) {
  HWND owner = Create("TestWindow", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  // Without WS_CHILD the parent argument names an owner; with it, as for the next two windows, a
  // real parent.
  HWND owned = Create("TestWindow", "Owned", WS_OVERLAPPED | WS_VISIBLE, 50, 50, 100, 100, owner);
  HWND child = Create("TestWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, owner, 7);
  HWND grandchild = Create("TestWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, child, 8);
  ASSERT_NE(grandchild, HWND{});
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
  EXPECT_EQ(GetParent(child), owner);
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  log.clear();
  EXPECT_TRUE(DestroyWindow(owner));
  std::vector<HWND> destroyed, ncdestroyed;
  for (const Logged& l : log) {
    if (l.msg == WM_DESTROY) destroyed.push_back(l.hwnd);
    if (l.msg == WM_NCDESTROY) ncdestroyed.push_back(l.hwnd);
  }
  // WM_DESTROY travels from parent to child, while WM_NCDESTROY comes back from the innermost
  // child to the parent. The owned window is not part of that tree and comes first in both lists.
  EXPECT_EQ(destroyed, (std::vector<HWND>{owned, owner, child, grandchild}));
  EXPECT_EQ(ncdestroyed, (std::vector<HWND>{owned, grandchild, child, owner}));
  for (HWND h : {owner, owned, child, grandchild}) EXPECT_FALSE(IsWindow(h));
  auto lines = CapturedTraceLines();
  int destroyedLines = 0;
  for (const std::string& line : lines)
    if (line.rfind("window-destroyed", 0) == 0) ++destroyedLines;
  EXPECT_EQ(destroyedLines, 4) << "children too";
}

TEST_F(WindowsTest, OwnedWindowsStayAboveTheirOwner) {
  HWND owner = Create("TestWindow", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  HWND owned = Create("TestWindow", "Owned", WS_OVERLAPPED | WS_VISIBLE, 50, 50, 100, 100, owner);
  HWND other = Create("TestWindow", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200);
  EXPECT_EQ(GetTopWindow(HWND{}), other);
  // Raising the owner lifts its owned window too: the order becomes owned, owner, other.
  // Activation still goes to the owner, although it is not the topmost window.
  BringWindowToTop(owner);
  EXPECT_EQ(GetTopWindow(HWND{}), owned);
  EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), owner);
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(WindowsTest, WindowWordsExtraBytesAndSubclassing) {
  HWND h = Create("TestWindow", "Words", WS_OVERLAPPED, 0, 0, 100, 100);
  // The setter returns the previous value, and extra bytes start out as zero.
  EXPECT_EQ(SetWindowWord(h, 0, 0x1234), 0);
  EXPECT_EQ(GetWindowWord(h, 0), 0x1234);
  SetWindowWord(h, 2, 0xABCD);
  // The word at offset 2 is the upper half of the long at 0: 0xABCD above 0x1234. The cast is
  // needed because the top bit makes the LONG negative.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(h, 0)), 0xABCD1234u);
  // A word at offset 3 would need bytes 3 and 4, and the last extra byte is number 3.
  EXPECT_EQ(GetWindowWord(h, 3), 0) << "past the four extra bytes";
  EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_CAPTION) << "overlapped windows get a caption";

  // Static, so that the lambda needs no capture and converts to a WNDPROC. It is zeroed separately
  // because a repeated run in the same process would keep the old count.
  static int subclassCalls = 0;
  subclassCalls = 0;
  WNDPROC sub = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    ++subclassCalls;
    return CallWindowProc(&UserTest::LoggingProc, hwnd, msg, wp, lp);
  };
  // Zero is no token, so the call is refused; SubclassWindow below still finds LoggingProc in
  // place.
  LONG oldToken = SetWindowLong(h, GWL_WNDPROC, 0);
  EXPECT_EQ(oldToken, 0) << "an unknown token changes nothing";
  WNDPROC before = SubclassWindow(h, sub);
  EXPECT_EQ(before, &UserTest::LoggingProc);
  SendMessage(h, WM_USER, 0, 0);
  EXPECT_EQ(subclassCalls, 1);
  // The token is read while sub is installed, then the first procedure is put back, so the final
  // check passes just when the token itself brings sub back.
  LONG token = GetWindowLong(h, GWL_WNDPROC);
  SubclassWindow(h, before);
  SetWindowLong(h, GWL_WNDPROC, token);
  EXPECT_EQ(GetWindowProc(h), sub) << "the token stands for the procedure";
}

TEST_F(WindowsTest, SetWindowTextChangesTheCaptionAndTheTrace) {
  HWND h = Create("TestWindow", "C:\\DOCS", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  SetWindowText(h, "C:\\DOCS [DATA]");
  char text[64];
  // The length leaves out the terminating null: 7 characters for the path, a space and 6 for the
  // bracketed part.
  EXPECT_EQ(GetWindowText(h, text, sizeof text), 14);
  EXPECT_STREQ(text, "C:\\DOCS [DATA]");
  // A buffer of 4 holds 3 characters and the null, and the result counts the characters copied.
  EXPECT_EQ(GetWindowText(h, text, 4), 3);
  EXPECT_STREQ(text, "C:\\");
  EXPECT_EQ(GetWindowTextLength(h), 14);
  EXPECT_EQ(FindWindow("testwindow", "c:\\docs [data]"), h) << "names match without case";
  // A null class name matches windows of whatever class, so it is the old caption that no longer
  // finds anything.
  EXPECT_EQ(FindWindow(nullptr, "C:\\DOCS"), HWND{});
  auto lines = CapturedTraceLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[0].find("window-created"), std::string::npos);
  // The trace doubles a backslash inside quotes, and the C++ literal doubles it again, hence four
  // here for one in the caption.
  EXPECT_NE(lines[0].find("caption=\"C:\\\\DOCS\""), std::string::npos) << lines[0];
  EXPECT_NE(lines.back().find("window-caption"), std::string::npos);
  EXPECT_NE(lines.back().find("caption=\"C:\\\\DOCS [DATA]\""), std::string::npos) << lines.back();
}

TEST_F(WindowsTest, PlacementRoundTripKeepsNormalAndIconPositions) {
  HWND a = Create("TestWindow", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 200, 150);
  ShowWindow(a, SW_SHOWMINIMIZED);
  ASSERT_TRUE(IsIconic(a));
  WINDOWPLACEMENT wp;
  ASSERT_TRUE(GetWindowPlacement(a, &wp));
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
  EXPECT_TRUE(wp.flags & WPF_SETMINPOSITION);
  EXPECT_EQ(wp.rcNormalPosition.left, 10);
  // The normal rectangle is kept while the window is an icon: top 20 plus height 150 gives 170.
  EXPECT_EQ(wp.rcNormalPosition.bottom, 170);
  RECT icon;
  GetWindowRect(a, &icon);
  EXPECT_EQ(wp.ptMinPosition.x, icon.left);
  EXPECT_EQ(wp.ptMinPosition.y, icon.top);

  // Another window given the record (as a saved placement is read back) sits at the same place.
  HWND b = Create("TestWindow", "B", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50);
  WINDOWPLACEMENT moved = wp;
  // Three words, two points of two words and a rectangle of four make 11 words, or 22 bytes. The
  // call has to accept this length although the structure here is larger.
  moved.length = 22;  // the 16-bit size, as the program stores it
  // The flags copied from wp include WPF_SETMINPOSITION, which asks for this icon position to be
  // used.
  moved.ptMinPosition = POINT{300, 200};
  ASSERT_TRUE(SetWindowPlacement(b, &moved));
  EXPECT_TRUE(IsIconic(b));
  // The window was created without WS_VISIBLE, so it is the record's show command that makes it
  // visible.
  EXPECT_TRUE(IsWindowVisible(b));
  RECT r;
  GetWindowRect(b, &r);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 200);
  // Restoring uses the rectangle from the record, 10,20 to 210,170, and not the 50 by 50 the
  // window was created with.
  ShowWindow(b, SW_RESTORE);
  GetWindowRect(b, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 210);
  EXPECT_EQ(r.bottom, 170);
  ShowWindow(b, SW_MINIMIZE);
  GetWindowRect(b, &r);
  EXPECT_EQ(r.left, 300) << "the icon goes back to its own place";

  WINDOWPLACEMENT normal;
  GetWindowPlacement(a, &normal);
  // The window is still an icon here, so one call has to both restore it and give it the new
  // rectangle.
  normal.showCmd = SW_SHOWNORMAL;
  normal.rcNormalPosition = RECT{22, 22, 400, 300};
  SetWindowPlacement(a, &normal);
  EXPECT_FALSE(IsIconic(a));
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 22);
  EXPECT_EQ(r.bottom, 300);
}

TEST_F(WindowsTest, IconsTakeFreeSlotsAlongTheBottom) {
  HWND a = Create("TestWindow", "A", WS_OVERLAPPED, 0, 0, 100, 100);
  HWND b = Create("TestWindow", "B", WS_OVERLAPPED, 0, 0, 100, 100);
  ShowWindow(a, SW_SHOWMINIMIZED);
  ShowWindow(b, SW_SHOWMINIMIZED);
  RECT ra, rb;
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  EXPECT_EQ(ra.right - ra.left, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(ra.top, rb.top);
  // The second icon takes the next slot in the same row, one icon spacing to the right of the
  // first.
  EXPECT_EQ(rb.left - ra.left, GetSystemMetrics(SM_CXICONSPACING));
  EXPECT_GT(ra.top, GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICONSPACING));
  // A window created minimised at a given place keeps it.
  HWND c = Create("TestWindow", "C", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 576, 416, 36, 36);
  // SW_SHOW makes the window visible without restoring it, so the rectangle measured is still the
  // icon's, at the position passed to Create and not in the next free slot.
  ShowWindow(c, SW_SHOW);
  RECT rc;
  GetWindowRect(c, &rc);
  EXPECT_EQ(rc.left, 576);
  EXPECT_EQ(rc.top, 416);
}

TEST_F(WindowsTest, DefaultPositionsCascadeAndChildrenStartAtZero) {
  // CW_USEDEFAULT as x or width leaves the choice to the system, and the y or height given beside
  // it is not used.
  HWND a = Create("TestWindow", "A", WS_OVERLAPPED, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
  HWND b = Create("TestWindow", "B", WS_OVERLAPPED, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
  RECT ra, rb;
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  EXPECT_GT(rb.left, ra.left);
  EXPECT_GT(rb.top, ra.top);
  EXPECT_GT(ra.right - ra.left, GetSystemMetrics(SM_CXSCREEN) / 2);
  EXPECT_LE(rb.right, GetSystemMetrics(SM_CXSCREEN));
  // Default placement is for overlapped windows; a child asking for it gets zeros, so its client
  // area has no width.
  HWND c = Create("TestWindow", "", WS_CHILD, CW_USEDEFAULT, 5, CW_USEDEFAULT, 5, a, 1);
  RECT rc;
  GetClientRect(c, &rc);
  EXPECT_EQ(rc.right, 0);
  EXPECT_EQ(Create("TestWindow", "", WS_CHILD, 0, 0, 5, 5, HWND{}, 1), HWND{})
      << "a child needs a parent";
}

TEST_F(WindowsTest, ClassesMatchWithoutCaseAndRefuseDuplicates) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "TESTWINDOW";
  // SetUp has already registered this name in another case, which counts as a duplicate, and 0
  // reports the refusal.
  EXPECT_EQ(RegisterClass(&wc), 0);
  wc.lpszClassName = "Second";
  ATOM atom = RegisterClass(&wc);
  // Atoms made from strings start at 0xC000; lower values are integer atoms.
  EXPECT_GE(atom, 0xC000);
  // Class names and registered messages draw on the same table, so the same text in another case
  // gives the same number.
  EXPECT_EQ(RegisterWindowMessage("second"), atom) << "one atom table";
  UINT m = RegisterWindowMessage("KADU_FONTCHANGED");
  EXPECT_GE(m, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage("kadu_fontchanged"), m);
  HWND h = Create("Second", "", WS_POPUP, 0, 0, 10, 10);
  char name[16];
  EXPECT_EQ(GetClassName(h, name, sizeof name), 6);
  EXPECT_STREQ(name, "Second");
  // The window still exists, so its class has to stay; after DestroyWindow the same call succeeds
  // and the name can no longer create windows.
  EXPECT_FALSE(UnregisterClass("second", HINSTANCE{})) << "in use";
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClass("second", HINSTANCE{}));
  EXPECT_EQ(Create("Second", "", WS_POPUP, 0, 0, 10, 10), HWND{});
}

}  // namespace
}  // namespace platform::user::testing
