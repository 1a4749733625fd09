// Dialogs made from templates and run modally: the keys of the dialog manager (Enter, Esc,
// Tab, arrows, mnemonics), the edit control's typed text, and the owner while a dialog runs.
#include <array>
#include <string>
#include <vector>

#include "platform/dialogs/tests/dialog_fixture.h"
#include "platform/menus/menus.h"
#include "platform/user/resources.h"

namespace platform::dialogs::testing {
namespace {

constexpr HINSTANCE kInstance{1};

// A dialog shaped like a program's command dialog: a label, a lower-case field, a group of
// two radio buttons, an upper-case field and three buttons.
const DialogItemTemplate kItems[] = {
    {"STATIC", -1, "Enter &Command Line:", 7, 9, 150, 8, SS_LEFT},
    {"EDIT", 101, "", 7, 25, 157, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_LOWERCASE},
    {"BUTTON", 1000, "&Run", 12, 44, 35, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", 1001, "&Print", 83, 44, 35, 10, BS_AUTORADIOBUTTON},
    {"EDIT", 104, "", 130, 44, 32, 12, WS_BORDER | WS_TABSTOP | WS_GROUP | ES_UPPERCASE},
    {"BUTTON", IDOK, "&Ok", 172, 6, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", 102, "&Browse", 172, 24, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", 2, "E&xit", 172, 43, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate kRun = {
    "Run",   WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    57,      62,
    217,     62,
    "Arial", 9,
    kItems};
const std::array<ResourceEntry, 1> kResources = {
    ResourceEntry{ResourceType::kDialog, "RUNMENU", &kRun, sizeof kRun}};

// What the dialog procedure saw, for the checks.
struct Seen {
  std::vector<int> commands;
  std::string text101;
  std::string text104;
  int closes = 0;
  HWND dialog{};
};
Seen* g_seen = nullptr;

// As the program writes its dialog procedures: Ok reads the field and ends with 1, Exit ends
// with 0, WM_CLOSE posts the Exit command.
BOOL RunProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      g_seen->dialog = hDlg;
      SendDlgItemMessage(hDlg, 101, EM_LIMITTEXT, 255, 0);
      CheckRadioButton(hDlg, 1000, 1001, 1000);
      return TRUE;
    case WM_CLOSE:
      ++g_seen->closes;
      PostMessage(hDlg, WM_COMMAND, 2, 0);
      return TRUE;
    case WM_COMMAND: {
      // The fields' own notifications are not commands.
      if (wParam == 101 || wParam == 104) return TRUE;
      g_seen->commands.push_back(wParam);
      char text[300] = {};
      if (wParam == IDOK) {
        GetDlgItemText(hDlg, 101, text, sizeof text);
        g_seen->text101 = text;
        GetDlgItemText(hDlg, 104, text, sizeof text);
        g_seen->text104 = text;
        EndDialog(hDlg, 1);
      } else if (wParam == 2) {
        EndDialog(hDlg, 0);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

class DialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    RegisterResources(kInstance, kResources);
    g_seen = &seen_;
  }
  int Run(HWND owner = HWND{}) { return DialogBox(kInstance, "runmenu", owner, RunProc); }
  // The field's text once the dialog is up, as WM_INITDIALOG would set it.
  void SetDlgItemTextOnInit(const std::string& text) {
    Call([this, text] {
      SetDlgItemText(seen_.dialog, 101, text.c_str());
      SetFocus(Item(101));
    });
  }
  HWND Item(int id) { return GetDlgItem(seen_.dialog, id); }
  Seen seen_;
};

TEST_F(DialogTest, EnterPressesTheDefaultButtonWithTheTypedText) {
  Script("type C:\\DOS\\EDIT.COM\nkey Enter");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(seen_.text101, "c:\\dos\\edit.com");  // ES_LOWERCASE
  EXPECT_EQ(seen_.commands, std::vector<int>{IDOK});
  EXPECT_FALSE(IsWindow(seen_.dialog));
}

TEST_F(DialogTest, EscapeSendsIdCancel) {
  Script("type abc\nkey Esc");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(seen_.commands, std::vector<int>{IDCANCEL});
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne) {
  EXPECT_EQ(DialogBox(kInstance, "NOSUCHDIALOG", HWND{}, RunProc), -1);
  EXPECT_EQ(CreateDialog(kInstance, "NOSUCHDIALOG", HWND{}, RunProc), HWND{});
}

TEST_F(DialogTest, CloseFromTheSystemMenuReachesWmClose) {
  Call([this] { PostMessage(seen_.dialog, WM_SYSCOMMAND, SC_CLOSE, 0); });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(seen_.closes, 1);
  EXPECT_EQ(seen_.commands, std::vector<int>{2});
}

TEST_F(DialogTest, CloseChosenInTheSystemMenu) {
  int items = 0;
  Call([&] { items = GetMenuItemCount(GetSystemMenu(seen_.dialog, FALSE)); });
  Script("key alt+Space\nkey c");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(items, 3);  // Move, a separator, Close
  EXPECT_EQ(seen_.closes, 1);
}

TEST_F(DialogTest, OwnerIsDisabledWhileTheDialogRuns) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "TestOwner";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND owner = CreateWindow("TestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400,
                            300, HWND{}, HMENU{}, kInstance, nullptr);
  bool enabledDuring = true;
  HWND activeDuring{};
  Call([&] {
    enabledDuring = IsWindowEnabled(owner) != FALSE;
    activeDuring = GetActiveWindow();
  });
  Script("key Esc");
  EXPECT_EQ(Run(owner), 0);
  EXPECT_FALSE(enabledDuring);
  EXPECT_EQ(activeDuring, seen_.dialog);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  // The template's 57,62 is relative to the owner's client area.
  POINT origin{0, 0};
  ClientToScreen(owner, &origin);
  EXPECT_GT(origin.x, 10);
}

TEST_F(DialogTest, TabOrderFollowsTheTabStops) {
  std::vector<int> order;
  auto focusId = [&] { order.push_back(GetDlgCtrlID(GetFocus())); };
  Call(focusId);  // the first tab stop has the focus at the start
  for (int i = 0; i < 6; ++i) {
    Script("key Tab");
    Call(focusId);
  }
  Script("key shift+Tab");
  Call(focusId);
  Script("key Esc");
  Run();
  // The Print radio button has no tab stop of its own: it is reached with the arrows.
  EXPECT_EQ(order, (std::vector<int>{101, 1000, 104, IDOK, 102, 2, 101, 2}));
}

TEST_F(DialogTest, ArrowsMoveWithinTheRadioGroupAndCheck) {
  std::vector<UINT> run, print;
  auto record = [&] {
    run.push_back(IsDlgButtonChecked(seen_.dialog, 1000));
    print.push_back(IsDlgButtonChecked(seen_.dialog, 1001));
  };
  Call(record);  // Run checked by WM_INITDIALOG
  Script("key Tab\nkey Right");
  Call(record);
  Script("key Down");  // wraps round the group of two, back to Run
  Call(record);
  Call([&] { CheckRadioButton(seen_.dialog, 1000, 1001, 1001); });
  Call(record);
  Script("key Esc");
  Run();
  EXPECT_EQ(run, (std::vector<UINT>{1, 0, 1, 0}));
  EXPECT_EQ(print, (std::vector<UINT>{0, 1, 0, 1}));
}

TEST_F(DialogTest, EditLimitStopsTypingAt255WithABeep) {
  Script("type \"" + std::string(300, 'a') + "\"\nkey Enter");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(seen_.text101.size(), 255u);
  EXPECT_FALSE(Headless().Beeps().empty());
}

TEST_F(DialogTest, UpperCaseFieldAndMnemonics) {
  // Alt+P picks the Print radio button; the mnemonic of a label would focus its field.
  std::vector<int> focus;
  Script("key alt+p");
  Call([&] { focus.push_back(GetDlgCtrlID(GetFocus())); });
  Script("key alt+c");
  Call([&] { focus.push_back(GetDlgCtrlID(GetFocus())); });
  Call([&] { SetFocus(Item(104)); });
  Script("type txt\nkey alt+b\nkey Enter");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(focus, (std::vector<int>{1001, 101}));
  EXPECT_EQ(seen_.text104, "TXT");
  // The radio button reported its click; Alt+B pressed Browse; Enter then pressed Ok, the
  // default button.
  EXPECT_EQ(seen_.commands, (std::vector<int>{1001, 102, IDOK}));
}

TEST_F(DialogTest, EnterOnAFocusedPushButtonPressesThatButton) {
  Call([&] { SetFocus(Item(102)); });
  Call([&] {
    // The focused push button shows the thick border; Ok gives it up meanwhile.
    EXPECT_EQ(GetWindowLong(Item(102), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLong(Item(IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  });
  Script("key Enter\nkey Space\nkey Esc");
  Run();
  EXPECT_EQ(seen_.commands, (std::vector<int>{102, 102, IDCANCEL}));
}

// A subclass procedure as the program installs on its rename field: it swallows some
// characters and passes the others on.
WNDPROC g_editProc = nullptr;
LRESULT NoDigits(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CHAR && wParam >= '0' && wParam <= '9') {
    MessageBeep(0);
    return 0;
  }
  return CallWindowProc(g_editProc, hwnd, msg, wParam, lParam);
}

TEST_F(DialogTest, SubclassProcedureSeesEveryTypedCharacter) {
  Call([&] { g_editProc = SubclassWindow(Item(101), NoDigits); });
  Script("type a1b2c3\nkey Backspace\nkey Enter");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(seen_.text101, "ab");
  EXPECT_EQ(Headless().Beeps().size(), 3u);
}

TEST_F(DialogTest, KillFocusNotifiesTheParentWith0x200) {
  std::vector<LPARAM> notes;
  static std::vector<LPARAM>* s_notes;
  s_notes = &notes;
  DLGPROC proc = [](HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) -> BOOL {
    if (msg == WM_COMMAND && wParam == 101) s_notes->push_back(HIWORD(static_cast<DWORD>(lParam)));
    if (msg == WM_COMMAND && wParam == IDCANCEL) EndDialog(hDlg, 7);
    return msg == WM_INITDIALOG || msg == WM_COMMAND;
  };
  Script("type x\nkey Tab\nkey Esc");
  EXPECT_EQ(DialogBox(kInstance, "RUNMENU", HWND{}, proc), 7);
  // Focus at the start, the typed change, then the focus moving on.
  ASSERT_GE(notes.size(), 3u);
  EXPECT_EQ(notes.front(), EN_SETFOCUS);
  EXPECT_NE(std::find(notes.begin(), notes.end(), EN_CHANGE), notes.end());
  EXPECT_EQ(notes.back(), EN_KILLFOCUS);
}

TEST_F(DialogTest, ModelessDialogGetsItsKeysThroughIsDialogMessage) {
  HWND hDlg = CreateDialog(kInstance, "RUNMENU", HWND{}, RunProc);
  ASSERT_NE(hDlg, HWND{});
  EXPECT_TRUE(IsWindowVisible(hDlg));
  Script("type Hello\nkey Enter");
  MSG msg;
  while (IsWindow(hDlg) && IsWindowVisible(hDlg) && GetMessage(&msg, HWND{}, 0, 0)) {
    if (!IsDialogMessage(hDlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  EXPECT_EQ(seen_.text101, "hello");
  EXPECT_FALSE(IsWindowVisible(hDlg));  // EndDialog hides a modeless dialog
  DestroyWindow(hDlg);
}

TEST_F(DialogTest, ShiftArrowsSelectAndTypingReplaces) {
  SetDlgItemTextOnInit("c:\\dos\\edit.com");
  Script(
      "key End\nkey shift+Left\nkey shift+Left\nkey shift+Left\ntype EXE\nkey Home\n"
      "key Delete\ntype d\nkey Enter");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(seen_.text101, "d:\\dos\\edit.exe");
}

// A progress dialog as a copy loop runs it: modeless, the focus given by its procedure, its
// keys routed through IsDialogMessage by a PeekMessage loop.
const DialogItemTemplate kProgressItems[] = {
    {"STATIC", 1005, "0%", 8, 8, 100, 8, SS_LEFT},
    {"BUTTON", 2, "&Cancel Copying", 8, 60, 80, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", 7, "&Stop This Copying ", 100, 60, 80, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate kProgress = {
    "Copy Progress", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 188, 114, "MS Sans Serif", 8,
    kProgressItems};
int g_abortState = 0;
BOOL ProgressProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    SetFocus(GetDlgItem(hDlg, 7));
    return FALSE;
  }
  if (msg == WM_COMMAND && wParam == 7) g_abortState = 1;
  if (msg == WM_COMMAND && wParam == 2) g_abortState = 2;
  return msg == WM_COMMAND;
}

TEST_F(DialogTest, ModelessProgressDialogKeepsTheFocusItsProcedureGave) {
  g_abortState = 0;
  HWND hDlg = CreateDialogIndirectParam(kInstance, &kProgress, HWND{}, ProgressProc, 0);
  ASSERT_NE(hDlg, HWND{});
  ShowWindow(hDlg, SW_SHOWNORMAL);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 7);
  Script("key Esc");
  MSG msg;
  for (int spins = 0; g_abortState == 0 && spins < 1000; ++spins) {
    if (!PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    if (!IsDialogMessage(hDlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  EXPECT_EQ(g_abortState, 2);  // Esc is "&Cancel Copying"
  DestroyWindow(hDlg);
}

TEST_F(DialogTest, DialogItemNumbers) {
  Call([&] {
    BOOL ok = FALSE;
    SetDlgItemInt(seen_.dialog, 101, static_cast<UINT>(-42), TRUE);
    EXPECT_EQ(static_cast<int16_t>(GetDlgItemInt(seen_.dialog, 101, &ok, TRUE)), -42);
    EXPECT_TRUE(ok);
    SetDlgItemText(seen_.dialog, 101, "12x");
    GetDlgItemInt(seen_.dialog, 101, &ok, FALSE);
    EXPECT_FALSE(ok);
    SetDlgItemText(seen_.dialog, 101, "70000");
    GetDlgItemInt(seen_.dialog, 101, &ok, FALSE);
    EXPECT_FALSE(ok);
    RECT r{0, 0, 4, 8};
    MapDialogRect(seen_.dialog, &r);
    EXPECT_GT(r.right, 0);
    EXPECT_GT(r.bottom, 0);
  });
  Script("key Esc");
  Run();
}

}  // namespace
}  // namespace platform::dialogs::testing
