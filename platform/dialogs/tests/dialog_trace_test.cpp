// A dialog read from outside: the trace names the dialog and each of its controls as they are
// made (class, id, text, parent), every text the program sets, and where the focus goes.
#include <array>
#include "platform/backend/trace.h"

#include "platform/dialogs/tests/dialog_fixture.h"
#include "platform/testing/trace_records.h"
#include "platform/user/resources.h"

namespace platform::dialogs::testing {
namespace {

using platform::testing::RecordsOf;
using platform::testing::TraceRecord;

constexpr HINSTANCE kInstance{1};

const DialogItemTemplate kItems[] = {
    {"STATIC", -1, "&Rename:", 7, 9, 60, 8, SS_LEFT},
    {"EDIT", 101, "old.txt", 7, 20, 120, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"BUTTON", IDOK, "&Ok", 140, 6, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "E&xit", 140, 24, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate kRename = {
    "Rename", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    40,       40,
    190,      46,
    nullptr,  0,
    kItems};
const std::array<ResourceEntry, 1> kResources = {
    ResourceEntry{ResourceType::kDialog, "RENAMEMENU", &kRename, sizeof kRename}};

HWND g_dialog{};

BOOL RenameProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      g_dialog = hDlg;
      SetDlgItemText(hDlg, 101, "new name.txt");
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(hDlg, wParam == IDOK ? 1 : 0);
      return TRUE;
    default: return FALSE;
  }
}

class DialogTrace : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    RegisterResources(kInstance, kResources);
    StartTraceCapture();
  }
  void TearDown() override {
    StopTrace();
    DialogFixture::TearDown();
  }
};

TEST_F(DialogTrace, TheDialogItsControlsATextChangeAndTheFocusAreTraced) {
  Script("key Tab\nkey Esc");
  EXPECT_EQ(DialogBox(kInstance, "RENAMEMENU", HWND{}, RenameProc), 0);
  const std::vector<std::string> trace = CapturedTraceLines();
  const std::string dialog = TraceHandle(g_dialog);

  std::vector<TraceRecord> created = RecordsOf(trace, "window-created");
  ASSERT_EQ(created.size(), 5u);
  EXPECT_EQ(created[0].handle, dialog);
  EXPECT_EQ(created[0].Get("caption"), "Rename");
  EXPECT_EQ(created[0].Get("parent"), "0x0000");
  struct Want {
    const char* cls;
    const char* id;
    const char* caption;
  } want[] = {{"STATIC", "65535", "&Rename:"},
              {"EDIT", "101", "old.txt"},
              {"BUTTON", "1", "&Ok"},
              {"BUTTON", "2", "E&xit"}};
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(created[i + 1].Get("class"), want[i].cls);
    EXPECT_EQ(created[i + 1].Get("id"), want[i].id);
    EXPECT_EQ(created[i + 1].Get("caption"), want[i].caption);
    EXPECT_EQ(created[i + 1].Get("parent"), dialog);
  }
  const std::string edit = created[2].handle;

  // SetDlgItemText in WM_INITDIALOG, before the dialog is shown.
  bool renamed = false;
  for (const TraceRecord& r : RecordsOf(trace, "window-caption"))
    renamed = renamed || (r.handle == edit && r.Get("caption") == "new name.txt");
  EXPECT_TRUE(renamed);

  // The focus starts on the first tab stop, the field, and Tab moves it to Ok.
  std::vector<TraceRecord> focus = RecordsOf(trace, "focus");
  ASSERT_GE(focus.size(), 2u);
  EXPECT_EQ(focus[0].handle, edit);
  EXPECT_EQ(focus[1].handle, created[3].handle);
  EXPECT_EQ(focus[1].Get("previous"), edit);
  EXPECT_EQ(RecordsOf(trace, "window-activated").front().handle, dialog);
  // Every control goes with the dialog.
  EXPECT_EQ(RecordsOf(trace, "window-destroyed").size(), 5u);
}

}  // namespace
}  // namespace platform::dialogs::testing
