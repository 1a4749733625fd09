// Message boxes: answered from the script (and traced), or shown and run as a dialog: its
// lines, its caption, its default button and what Esc does.
#include <string>
#include <vector>

#include "platform/backend/trace.h"
#include "platform/dialogs/tests/dialog_fixture.h"

namespace platform::dialogs::testing {
namespace {

class MessageBoxTest : public DialogFixture {};

TEST_F(MessageBoxTest, ScriptedAnswerIsReturnedAndTraced) {
  // Capturing has to begin before the boxes run, and the lines are copied out before StopTrace
  // ends it.
  StartTraceCapture();
  int first = 0, second = 0;
  Script("answer No");
  Call([&] {
    first = MessageBox(HWND{}, "Delete The Association?", "TXT", MB_YESNO | MB_ICONSTOP);
  });
  Script("answer OK");
  Call([&] { second = MessageBox(HWND{}, "Unable To Allocate needed memory", nullptr, MB_OK); });
  RunSteps();
  // The lambdas write the answers from steps, so they are checked only after RunSteps. Both locals
  // are captured by reference and have to outlive that call.
  EXPECT_EQ(first, IDNO);
  EXPECT_EQ(second, IDOK);
  ASSERT_EQ(Headless().MessageBoxes().size(), 2u);
  EXPECT_EQ(Headless().MessageBoxes()[0].caption, "TXT");
  EXPECT_EQ(Headless().MessageBoxes()[1].caption, "Error");  // NULL caption
  std::vector<std::string> lines;
  for (const std::string& line : CapturedTraceLines()) {
    // Searching backwards from position 0 can match only at the start, so this keeps the lines
    // that begin with the word and drops other trace output.
    if (line.rfind("messagebox ", 0) == 0) lines.push_back(line);
  }
  StopTrace();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("caption=\"TXT\""), std::string::npos);
  EXPECT_NE(lines[0].find("answer=No"), std::string::npos);
  EXPECT_NE(lines[1].find("caption=\"Error\""), std::string::npos);
}

// Runs each box as a real dialog. MessageBox returns only once the box is closed, so a test queues
// everything beforehand: first Inspect, then the keys that close the box, then the call itself.
// With the keys first, the box would be gone before Inspect could look at it.
class ShownMessageBoxTest : public DialogFixture {
 protected:
  void SetUp() override { StartDesktop(true); }

  // The box's text control and what it shows, from a step while the box runs.
  struct Shown {
    std::string caption;
    std::string text;
    int textHeight = 0;
    int lineHeight = 0;
    std::vector<std::string> buttons;
    int focusId = 0;
  };
  // Queues a look at the active window, which is the box while its loop runs. The result is
  // written through a reference, so `out` must live until MessageBox has returned.
  void Inspect(Shown& out) {
    Call([&out] {
      HWND box = GetActiveWindow();
      // A failed ASSERT leaves only this lambda; the test goes on, with `out` unfilled.
      ASSERT_NE(box, HWND{});
      out.caption = TextOf(box);
      for (HWND w = GetWindow(box, GW_CHILD); w != HWND{}; w = GetWindow(w, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassName(w, cls, sizeof cls);
        std::string name = cls;
        if (name == "BUTTON") out.buttons.push_back(TextOf(w));
        // A static control without text is passed over, so it cannot replace the message already
        // found.
        if (name == "STATIC" && !TextOf(w).empty()) {
          out.text = TextOf(w);
          RECT r;
          GetClientRect(w, &r);
          out.textHeight = r.bottom;
          HDC hdc = GetDC(w);
          // GetTextMetrics reports on the font selected in the device context, so the system font
          // goes in first. The line height found here is the unit in which the tests count the
          // text's height.
          SelectObject(hdc, GetStockFont(SYSTEM_FONT));
          TEXTMETRIC tm;
          GetTextMetrics(hdc, &tm);
          out.lineHeight = tm.tmHeight;
          ReleaseDC(w, hdc);
        }
      }
      out.focusId = GetDlgCtrlID(GetFocus());
    });
  }
};

TEST_F(ShownMessageBoxTest, LineBreaksMakeLinesAndEscCancels) {
  Shown shown;
  Inspect(shown);
  Script("key Esc");
  const char* text =
      "Overwrite C:\\A.TXT\n\r\n\rCreated on:01/04/03\n\r\n\r         With\n\r\n\rC:\\B.TXT";
  // The text has six "\n\r" pairs, and each pair is one break, which makes seven lines.
  EXPECT_EQ(MessageBox(HWND{}, text, "Copy Warning", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
  EXPECT_EQ(shown.caption, "Copy Warning");
  // Seven lines, three of them empty, and no line break left in any of them.
  EXPECT_EQ(shown.text, "Overwrite C:\\A.TXT\n\nCreated on:01/04/03\n\n         With\n\nC:\\B.TXT");
  EXPECT_EQ(shown.text.find('\r'), std::string::npos);
  EXPECT_EQ(shown.textHeight, 7 * shown.lineHeight);
  // Window texts keep their "&" marks; they are removed only for showing. With no default asked
  // for, the first button has the focus.
  EXPECT_EQ(shown.buttons, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
  EXPECT_EQ(shown.focusId, IDYES);
}

TEST_F(ShownMessageBoxTest, DefaultButtonAndTheEmptyCaption) {
  Shown shown;
  Inspect(shown);
  Script("key Enter");
  // Enter presses the button that has the focus, here the second one.
  EXPECT_EQ(MessageBox(HWND{}, "Sure?", "", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(shown.caption, "") << "an empty caption is shown empty";
  EXPECT_EQ(shown.focusId, IDNO);
}

TEST_F(ShownMessageBoxTest, NoCaptionAtAllIsError) {
  Shown shown;
  Inspect(shown);
  Script("key Enter");
  EXPECT_EQ(MessageBox(HWND{}, "Sure?", nullptr, MB_OK), IDOK);
  EXPECT_EQ(shown.caption, "Error");
}

TEST_F(ShownMessageBoxTest, YesNoBoxIgnoresEscAndTakesItsMnemonics) {
  // Esc must leave the box open, or the y after it would find nothing to answer. The y picks
  // "&Yes" by its mnemonic, without Alt.
  Script("key Esc\nkey y");
  EXPECT_EQ(MessageBox(HWND{}, "Delete?", "Sorry", MB_YESNO | MB_ICONSTOP), IDYES);
}

TEST_F(ShownMessageBoxTest, OkBoxClosesWithEscAsOk) {
  // With OK as the only button, Esc cannot mean Cancel and gives the same answer as the button.
  Script("key Esc");
  EXPECT_EQ(MessageBox(HWND{}, "Done", "KaDu", MB_OK | MB_ICONINFORMATION), IDOK);
}

TEST_F(ShownMessageBoxTest, OwnerIsDisabledMeanwhile) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "BoxOwner";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND owner = CreateWindow("BoxOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                            HWND{}, HMENU{}, HINSTANCE{}, nullptr);
  // Starts as true, so the check below fails if the step never ran.
  bool enabled = true;
  // The step is queued before Enter, so it sees the owner while the box is still up. After
  // MessageBox returns, the owner must take input again.
  Call([&] { enabled = IsWindowEnabled(owner) != FALSE; });
  Script("key Enter");
  EXPECT_EQ(MessageBox(owner, "Hello", "KaDu", MB_OKCANCEL), IDOK);
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
}  // namespace platform::dialogs::testing
