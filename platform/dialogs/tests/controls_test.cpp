// The list box and combo box in a dialog (their messages, what a click or a key notifies), and
// the look of the push buttons, checked on the pixels of the desktop.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/dialogs/tests/dialog_fixture.h"

namespace platform::dialogs::testing {
namespace {

// The list box sorts its strings; the combo box has no sort style, so its items keep the order
// they are added in. The tests count on both.
const DialogItemTemplate kItems[] = {
    {"LISTBOX", 10, "", 4, 4, 80, 60, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT},
    {"COMBOBOX", 20, "", 90, 4, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {"BUTTON", IDOK, "OK", 4, 70, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "Cancel", 50, 70, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", 30, "&Check", 100, 70, 60, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
};
const DialogTemplate kLists = {
    "Lists", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 180, 90, nullptr, 0,
    kItems};

// One WM_COMMAND from a control, split into the control's id and its notification code.
struct Notice {
  int id;
  WORD code;
};
// The dialog procedure is a plain function and cannot reach the fixture, so SetUp points this at
// the running test's own vector. It must be set before a dialog runs.
std::vector<Notice>* g_notices = nullptr;
// Set in WM_INITDIALOG. Item depends on it, so use Item only in steps that run while the dialog is
// up.
HWND g_dialog{};

BOOL ListsProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      g_dialog = hDlg;
      // Added out of order so that LBS_SORT has work to do. Sorted, they run Apple, banana,
      // cherry, date, up to pear at index 11.
      for (const char* s : {"pear", "Apple", "fig", "banana", "cherry", "date", "elder", "grape",
                            "kiwi", "lemon", "mango", "olive"}) {
        SendDlgItemMessage(hDlg, 10, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      }
      for (const char* s : {"*.exe", "*.txt", "*.*"}) {
        SendDlgItemMessage(hDlg, 20, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      }
      // Starts the combo box on "*.exe", so that one Down leads to "*.txt".
      SendDlgItemMessage(hDlg, 20, CB_SETCURSEL, 0, 0);
      // TRUE lets the dialog manager set the first focus, which goes to the list box as the first
      // tab stop.
      return TRUE;
    case WM_COMMAND:
      // OK and Cancel end the dialog and are not recorded. The id is all of wParam; the code
      // travels in the high word of lParam.
      if (wParam == IDOK || wParam == IDCANCEL) {
        EndDialog(hDlg, static_cast<int>(wParam));
      } else {
        g_notices->push_back({static_cast<int>(wParam), HIWORD(static_cast<DWORD>(lParam))});
      }
      return TRUE;
    default: return FALSE;
  }
}

// Each test queues its steps with Call, Script and ClickOn, then Run shows the dialog and the
// steps happen in that order. Steps may capture the test's locals by reference, as Run returns
// before the test does.
class ControlsTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    g_notices = &notices_;
  }
  // Returns only when the dialog ends, so the queued steps must close it, which the tests do with
  // a final Esc.
  int Run() { return DialogBoxIndirectParam(HINSTANCE{}, &kLists, HWND{}, ListsProc, 0); }
  static HWND Item(int id) { return GetDlgItem(g_dialog, id); }
  // LB_GETTEXT is given no buffer size, so the 64 characters must hold any string the tests add.
  static std::string ListText(int index) {
    char text[64] = {};
    SendMessage(Item(10), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // Keeps the order of arrival, which some tests check.
  std::vector<WORD> CodesOf(int id) const {
    std::vector<WORD> codes;
    for (const Notice& n : notices_) {
      if (n.id == id) codes.push_back(n.code);
    }
    return codes;
  }
  std::vector<Notice> notices_;
};

TEST_F(ControlsTest, ListBoxMessages) {
  Call([] {
    HWND list = Item(10);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 12);
    EXPECT_EQ(ListText(0), "Apple");                        // sorted without regard to case
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 11, 0), 4);  // "pear"
    // One past the last index, 11, so the call must fail and needs no buffer.
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 12, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    // Starting at -1 searches from the first item; the prefix matches "cherry" at 2 whatever its
    // case.
    EXPECT_EQ(
        SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("CH")),
        2);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 3, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
    // Removing "Apple" leaves 11 items and moves the selected "date" from 3 to 2.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 11);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);  // the selection followed its item
    // LB_INSERTSTRING puts the string where it is told, even in a sorted list: "zz" stays at 0.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zz")), 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  });
  Script("key Esc");
  Run();
  // Changes made with messages are not notified.
  std::vector<WORD> codes = CodesOf(10);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 0);
}

TEST_F(ControlsTest, ListBoxClicksAndKeysNotify) {
  // The third row clicked, then Down and End from there.
  POINT at{6, 0};
  // The row's height is known only once the list exists, so this step fills in the point; the
  // click after it gets the point by address.
  Call([&] {
    RECT r;
    SendMessage(Item(10), LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    at.y = (r.top + r.bottom) / 2;
  });
  ClickOn([] { return Item(10); }, 1, &at);
  int afterClick = -1;
  Call([&] { afterClick = static_cast<int>(SendMessage(Item(10), LB_GETCURSEL, 0, 0)); });
  Script("key Down");
  int afterDown = -1;
  Call([&] { afterDown = static_cast<int>(SendMessage(Item(10), LB_GETCURSEL, 0, 0)); });
  Script("key End\nkey Esc");
  Run();
  // Compares with the row the click chose, so this checks the step Down makes, not the row itself.
  EXPECT_EQ(afterDown, afterClick + 1);
  std::vector<WORD> codes = CodesOf(10);
  std::vector<WORD> changes;
  for (WORD c : codes) {
    if (c == LBN_SELCHANGE) changes.push_back(c);
  }
  EXPECT_EQ(changes.size(), 3u);  // click, Down, End
  // The list takes the focus when the dialog opens, before any selection changes.
  EXPECT_EQ(codes.front(), LBN_SETFOCUS);
}

// Nothing is selected at first, so the double click on the top row has to report a new selection
// as well as LBN_DBLCLK.
TEST_F(ControlsTest, ListBoxDoubleClick) {
  POINT at{6, 4};
  ClickOn([] { return Item(10); }, 2, &at);
  Script("key Esc");
  Run();
  std::vector<WORD> codes = CodesOf(10);
  EXPECT_NE(std::find(codes.begin(), codes.end(), LBN_DBLCLK), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), LBN_SELCHANGE), codes.end());
}

TEST_F(ControlsTest, DropDownListByKeysAndByMouse) {
  std::vector<std::string> shown;
  auto record = [&] {
    char text[32] = {};
    GetWindowText(Item(20), text, sizeof text);
    shown.push_back(text);
  };
  // Down must reach the combo box, and the focus starts on the list box.
  Call([] { SetFocus(Item(20)); });
  Script("key Down");
  Call(record);
  // Open it with a click, then pick the third item in the list below it.
  ClickOn([] { return Item(20); });
  Call([&] { EXPECT_TRUE(SendMessage(Item(20), CB_GETDROPPEDSTATE, 0, 0)); });
  // The dropped list is a top-level window, not a child of the dialog, so it is looked up by class
  // among the visible ones.
  Call([this] {
    HWND list{};
    for (HWND w = GetTopWindow(HWND{}); w != HWND{}; w = GetWindow(w, GW_HWNDNEXT)) {
      char cls[32] = {};
      GetClassName(w, cls, sizeof cls);
      if (std::string(cls) == "ComboLBox" && IsWindowVisible(w)) list = w;
    }
    // A failed ASSERT leaves just this step; the steps after it still run and close the dialog.
    ASSERT_NE(list, HWND{});
    RECT r;
    SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Input events carry screen coordinates, while the item rectangle is in the list's client
    // area.
    ClientToScreen(list, &pt);
    // Posted as backend input rather than sent to the list, so the click takes the way a user's
    // click would.
    for (InputKind kind : {InputKind::kMouseMove, InputKind::kButtonDown, InputKind::kButtonUp}) {
      InputEvent ev{};
      ev.kind = kind;
      ev.x = pt.x;
      ev.y = pt.y;
      ev.button = 1;
      Headless().PostEvent(ev);
    }
  });
  // A separate step, so that the posted click is handled before the list is expected to be closed.
  Call([&] {
    EXPECT_FALSE(SendMessage(Item(20), CB_GETDROPPEDSTATE, 0, 0));
    record();
    char text[32] = {};
    EXPECT_EQ(SendMessage(Item(20), CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text)), 3);
    EXPECT_STREQ(text, "*.*");
  });
  Script("key Esc");
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(shown, (std::vector<std::string>{"*.txt", "*.*"}));
  std::vector<WORD> codes = CodesOf(20);
  // One for Down and one for the click; the CB_SETCURSEL during setup is not notified.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_SELCHANGE), 2);
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_DROPDOWN), codes.end());
}

// The click checks the box and leaves it the focus, so Space clears it; Alt+C, its mnemonic,
// checks it again. Each way must notify exactly once.
TEST_F(ControlsTest, CheckBoxTogglesByClickAndSpace) {
  std::vector<UINT> states;
  auto record = [&] { states.push_back(IsDlgButtonChecked(g_dialog, 30)); };
  ClickOn([] { return Item(30); });
  Call(record);
  Script("key Space");
  Call(record);
  Script("key alt+c");
  Call(record);
  Script("key Esc");
  Run();
  EXPECT_EQ(states, (std::vector<UINT>{1, 0, 1}));
  EXPECT_EQ(CodesOf(30), (std::vector<WORD>{BN_CLICKED, BN_CLICKED, BN_CLICKED}));
}

// The desktop pixel at a point of a window's client area.
COLORREF PixelAt(backend::HeadlessBackend& b, HWND hwnd, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  const Surface& s = b.Screen();
  // A point off the screen gives CLR_INVALID instead of a read outside the surface.
  if (pt.x < 0 || pt.y < 0 || pt.x >= s.Width() || pt.y >= s.Height()) return CLR_INVALID;
  uint32_t p = s.Pixel(pt.x, pt.y);
  // The surface keeps red in the high byte and COLORREF in the low one, so 0x112233 becomes
  // RGB(0x11, 0x22, 0x33).
  return RGB(static_cast<BYTE>((p >> 16) & 0xFF), static_cast<BYTE>((p >> 8) & 0xFF),
             static_cast<BYTE>(p & 0xFF));
}

TEST_F(ControlsTest, DefaultButtonHasTheThickerBorder) {
  COLORREF okInner = 0, cancelInner = 0, okFace = 0, okCorner = 0;
  // The pixels must be read while the dialog is up; they are compared after it has closed.
  Call([&] {
    HWND ok = Item(IDOK), cancel = Item(IDCANCEL);
    RECT r;
    GetClientRect(ok, &r);
    // Half way down the side, the samples stay clear of the rounded corners.
    int midY = r.bottom / 2;
    okInner = PixelAt(Headless(), ok, 1, midY);  // second ring: black on the default button
    cancelInner = PixelAt(Headless(), cancel, 1, midY);
    okFace = PixelAt(Headless(), ok, 6, 3);
    okCorner = PixelAt(Headless(), ok, 0, 0);  // rounded: the corner is not drawn black
  });
  Script("key Esc");
  Run();
  EXPECT_EQ(okInner, RGB(0, 0, 0));
  EXPECT_NE(cancelInner, RGB(0, 0, 0));
  EXPECT_EQ(okFace, GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(okCorner, RGB(0, 0, 0));
}

// A group box listed before the radio buttons it frames: the dialog's background shows inside
// it and the buttons are drawn from the first paint, with no focus change to make them repaint.
const DialogItemTemplate kGroupItems[] = {
    {"BUTTON", 40, "Sort", 4, 4, 120, 50, BS_GROUPBOX},
    {"BUTTON", 41, "&Name", 10, 16, 80, 12, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", 42, "&Date", 10, 32, 80, 12, BS_AUTORADIOBUTTON},
    {"BUTTON", IDOK, "OK", 130, 4, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
};
const DialogTemplate kGroup = {
    "Group", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 180, 64, nullptr, 0, kGroupItems};

// The focus starts on OK, so neither radio button repaints for taking it.
BOOL GroupProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  // WM_INITDIALOG falls through to FALSE, which tells the dialog manager to leave the focus where
  // SetFocus put it.
  if (msg == WM_INITDIALOG) {
    g_dialog = hDlg;
    SetFocus(GetDlgItem(hDlg, IDOK));
  }
  if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
    EndDialog(hDlg, static_cast<int>(wParam));
  }
  return FALSE;
}

TEST_F(ControlsTest, GroupBoxShowsTheDialogInsideAndTheButtonsItFrames) {
  // Were the two colours the same, an interior that was never painted would pass for the dialog's
  // background.
  ASSERT_NE(GetSysColor(COLOR_BACKGROUND), GetSysColor(COLOR_WINDOW));
  std::vector<COLORREF> inside;
  std::vector<bool> circleDrawn;
  Call([&] {
    HWND box = Item(40);
    RECT r;
    GetClientRect(box, &r);
    // Left of the buttons and right of them, inside the frame.
    inside = {PixelAt(Headless(), box, 3, r.bottom / 2),
              PixelAt(Headless(), box, r.right - 4, r.bottom - 4)};
    for (int id : {41, 42}) {
      HWND radio = Item(id);
      GetClientRect(radio, &r);
      bool black = false;
      // Searches the square at the button's left end, as wide as the button is high, and stops at
      // the first black pixel.
      for (int y = 0; y < r.bottom && !black; ++y) {
        for (int x = 0; x < r.bottom && !black; ++x)
          black = PixelAt(Headless(), radio, x, y) == RGB(0, 0, 0);
      }
      circleDrawn.push_back(black);
    }
  });
  Script("key Esc");
  InvalidateRect(HWND{}, nullptr, TRUE);  // the grey desktop under the dialog
  DialogBoxIndirectParam(HINSTANCE{}, &kGroup, HWND{}, GroupProc, 0);
  EXPECT_EQ(inside, (std::vector<COLORREF>(2, GetSysColor(COLOR_WINDOW))));
  EXPECT_EQ(circleDrawn, (std::vector<bool>{true, true}));
}

// The focus rectangle of the focused OK: its top and bottom rows are dots two pixels apart with
// the button face between them, around the text and inside the raised frame.
TEST_F(ControlsTest, FocusedButtonShowsItsDottedRectangle) {
  std::vector<std::vector<int>> dotRows;  // the x of each black pixel, per dotted row
  std::vector<COLORREF> between;
  Call([&] {
    HWND ok = Item(IDOK);
    RECT r;
    GetClientRect(ok, &r);
    // The limits skip the button's border, whose black would otherwise be counted.
    for (int y = 3; y < r.bottom - 3; ++y) {
      std::vector<int> black;
      for (int x = 4; x < r.right - 4; ++x) {
        if (PixelAt(Headless(), ok, x, y) == RGB(0, 0, 0)) black.push_back(x);
      }
      bool dotted = black.size() >= 5;
      // A row counts when it has at least five black pixels, each exactly two from the last: 6, 8,
      // 10, 12, 14 passes, while a row with neighbours 6 and 7 does not. This keeps the label's
      // strokes out.
      for (size_t i = 1; dotted && i < black.size(); ++i) dotted = black[i] - black[i - 1] == 2;
      if (!dotted) continue;
      dotRows.push_back(black);
      // Takes the pixel between each pair of dots, such as 7 between 6 and 8.
      for (size_t i = 1; i < black.size(); ++i)
        between.push_back(PixelAt(Headless(), ok, black[i] - 1, y));
    }
  });
  Script("key Esc");
  DialogBoxIndirectParam(HINSTANCE{}, &kGroup, HWND{}, GroupProc, 0);
  // Must be an ASSERT, as the next line indexes both rows.
  ASSERT_EQ(dotRows.size(), 2u);
  EXPECT_EQ(dotRows[0], dotRows[1]);
  // Two rows of at least five dots leave eight or more gaps, so this never compares empty vectors.
  EXPECT_EQ(between, std::vector<COLORREF>(between.size(), GetSysColor(COLOR_BTNFACE)));
}

}  // namespace
}  // namespace platform::dialogs::testing
