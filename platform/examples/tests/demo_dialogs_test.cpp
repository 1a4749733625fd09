// The demo's dialogs driven from its right-click popup with the keys a person types: the demo
// dialog (its edits' case and limit, the radio group, the check box, Enter as OK), the
// open-file dialog over a small C: drive, and the message box, once answered by the backend and
// once shown and answered with its button. That last run also writes docs/demo/messagebox.png
// when KADU_DEMO_SNAPSHOTS_DIR names a directory, since a script run never shows a box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/backend/png_file.h"
#include "platform/examples/demo.h"
#include "platform/examples/tests/demo_steps.h"
#include "platform/examples/tests/picture_checks.h"
#include "platform/runtime/run.h"
#include "platform/testing/test_desktop.h"

namespace {

using demo_tests::Hand;
using demo_tests::OnScreen;
using demo_tests::Pointer;
using platform::testing::TestDesktop;

constexpr char kDemoDialogCaption[] = "Demo dialog";
constexpr char kOpenCaption[] = "Open a File";

std::string TextOf(LPCSTR dialogCaption, int id) {
  char text[128] = "";
  GetDlgItemText(FindWindow(kDialogClassName, dialogCaption), id, text, sizeof text);
  return text;
}

UINT CheckOf(int id) {
  return IsDlgButtonChecked(FindWindow(kDialogClassName, kDemoDialogCaption), id);
}

std::string Caption(HWND hwnd) {
  char text[128] = "";
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

// A right click into the text window, then the popup's mnemonic.
void Command(TestDesktop& desktop, const char* mnemonic) {
  desktop.Check(Pointer(
      desktop.Backend(), [] { return OnScreen(hwndDemoText, 280, 150); }, Hand::kClick, 2));
  desktop.Key(mnemonic);
}

TEST(DemoDialog, EditsCaseAndLimitTheirTextAndEnterPressesOk) {
  TestDesktop desktop;
  Command(desktop, "d");
  desktop
      .Check([] {
        HWND dialog = FindWindow(kDialogClassName, kDemoDialogCaption);
        ASSERT_NE(dialog, HWND{0});
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_NAME));
        EXPECT_EQ(CheckOf(IDC_RED), BST_CHECKED);
      })
      .Type("ABC")
      .Key("Tab")
      .Type("xyz")
      .Key("Tab")
      .Type("abcd")
      .Check([&] {
        EXPECT_EQ(TextOf(kDemoDialogCaption, IDC_NAME), "abc");
        EXPECT_EQ(TextOf(kDemoDialogCaption, IDC_CODE), "XYZ");
        EXPECT_EQ(TextOf(kDemoDialogCaption, IDC_SHORT), "abc");  // the fourth is refused
        EXPECT_EQ(desktop.Beeps().size(), 1u);
      })
      .Key("Tab")
      .Key("Down")
      .Key("Tab")
      .Key("Space")
      .Check([] {
        EXPECT_EQ(CheckOf(IDC_RED), BST_UNCHECKED);
        EXPECT_EQ(CheckOf(IDC_GREEN), BST_CHECKED);
        EXPECT_EQ(CheckOf(IDC_IN_CAPTION), BST_CHECKED);
      })
      .Key("Enter")
      .Check([] {
        EXPECT_EQ(FindWindow(kDialogClassName, kDemoDialogCaption), HWND{0});
        ASSERT_FALSE(DemoLines().empty());
        EXPECT_EQ(DemoLines().back(), "Dialog: OK, \"abc\", \"XYZ\", \"abc\", green");
        EXPECT_EQ(Caption(hwndDemoText), "Platform demo: text - abc");
      });
  // It opens again with what OK left; Esc cancels and changes nothing.
  Command(desktop, "d");
  desktop
      .Check([] {
        EXPECT_EQ(TextOf(kDemoDialogCaption, IDC_NAME), "abc");
        EXPECT_EQ(CheckOf(IDC_GREEN), BST_CHECKED);
      })
      .Type("qq")
      .Key("Esc")
      .Check([] {
        EXPECT_EQ(FindWindow(kDialogClassName, kDemoDialogCaption), HWND{0});
        EXPECT_EQ(DemoLines().back(), "Dialog: cancelled");
        EXPECT_EQ(demoChoice.name, "abc");
      });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

TEST(DemoOpenFile, ListsTheFilterAndGivesTheChosenPath) {
  TestDesktop desktop;
  for (const char* name : {"README.TXT", "NOTES.TXT", "DATA.BIN"})
    std::ofstream(desktop.DriveRoot('C') / name) << "demo\r\n";
  Command(desktop, "o");
  desktop
      .Check([] {
        HWND dialog = FindWindow(kDialogClassName, kOpenCaption);
        ASSERT_NE(dialog, HWND{0});
        ASSERT_EQ(SendDlgItemMessage(dialog, kOfnFilterCombo, CB_GETCOUNT, 0, 0), 2);
        char text[64] = "";
        SendDlgItemMessage(dialog, kOfnFilterCombo, CB_GETLBTEXT, 1,
                           reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, "All Files (*.*)");
        // The first pair's pattern: the text files and nothing else.
        ASSERT_EQ(SendDlgItemMessage(dialog, kOfnFileList, LB_GETCOUNT, 0, 0), 2);
        SendDlgItemMessage(dialog, kOfnFileList, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, "readme.txt");
      })
      .Type("readme.txt")
      .Key("Enter")
      .Check([] {
        EXPECT_EQ(FindWindow(kDialogClassName, kOpenCaption), HWND{0});
        ASSERT_FALSE(DemoLines().empty());
        EXPECT_EQ(DemoLines().back(), "Open file: c:\\readme.txt");
      });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

// The headless backend, except that no message box is answered: the box is shown and the
// steps answer it with its buttons, as a person does.
class ShowingBackend final : public platform::Backend {
 public:
  explicit ShowingBackend(platform::backend::HeadlessBackend& inner) : inner_(inner) {}
  std::string_view Name() const override { return "showing"; }
  bool Open(int w, int h) override { return inner_.Open(w, h); }
  void Close() override {}
  void Present(const platform::Surface& s, const platform::Region& d) override {
    inner_.Present(s, d);
  }
  bool NextEvent(platform::InputEvent& out, int timeoutMs) override {
    return inner_.NextEvent(out, timeoutMs);
  }
  void SetCursor(const platform::IconImage* c) override { inner_.SetCursor(c); }
  void Beep(UINT type) override { inner_.Beep(type); }

 private:
  platform::backend::HeadlessBackend& inner_;
};

TEST(DemoMessageBox, ShownBoxIsAnsweredWithItsButton) {
  // The demo's own drive table, as TestDesktop makes one, for a backend TestDesktop cannot hold.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("demo_box_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "c" / "WINDOWS");
  std::ofstream(root / "drives.ini")
      << "[C]\nroot = \"" << (root / "c").string() << "\"\n[settings]\nwindows = C:\\WINDOWS\n";
  const char* saved = std::getenv("KADU_DRIVES");
  std::string savedDrives = saved ? saved : "";
  ::setenv("KADU_DRIVES", (root / "drives.ini").c_str(), 1);

  auto headless = std::make_unique<platform::backend::HeadlessBackend>();
  headless->SetFailureHook([](const std::string& message) { ADD_FAILURE() << message; });
  headless->Open(1024, 768);
  platform::backend::HeadlessBackend& steps = *headless;
  platform::SetActiveBackend(std::make_unique<ShowingBackend>(steps));
  platform::testing::ResetPlatformState();

  const std::string shot = (root / "messagebox.png").string();
  auto add = [&steps](std::function<void()> call) {
    platform::backend::ScriptStep step;
    step.kind = platform::backend::StepKind::kCall;
    step.call = std::move(call);
    steps.AddStep(std::move(step));
  };
  auto key = [&steps](const char* line) {
    std::vector<platform::backend::ScriptStep> parsed;
    std::vector<std::string> errors;
    ASSERT_TRUE(platform::backend::ParseScript(line, "test", parsed, errors));
    steps.AddSteps(std::move(parsed));
  };
  add(Pointer(
      steps, [] { return OnScreen(hwndDemoText, 100, 150); }, Hand::kClick));
  add(Pointer(
      steps, [] { return OnScreen(hwndDemoText, 280, 150); }, Hand::kClick, 2));
  key("key m");
  RECT box{};
  add([&box] {
    HWND hwnd = FindWindow(kDialogClassName, "Platform demo");
    ASSERT_NE(hwnd, HWND{0});
    GetWindowRect(hwnd, &box);
  });
  key(("snapshot \"" + shot + "\"").c_str());
  add(Pointer(
      steps, [] { return demo_tests::Control("Platform demo", IDNO); }, Hand::kClick));
  add([] {
    EXPECT_EQ(FindWindow(kDialogClassName, "Platform demo"), HWND{0});
    EXPECT_EQ(DemoLines(), std::vector<std::string>{"Message box: No"});
  });
  platform::runtime::StartPlatform(1024, 768);
  EXPECT_EQ(platform::runtime::CallEntry(&WinMain, ""), 0);
  EXPECT_EQ(steps.StepsLeft(), 0u);

  // The picture shows the box, the active window: its caption bar, with the question icon's
  // blue below it.
  platform::Surface picture;
  std::string error;
  ASSERT_TRUE(platform::backend::ReadPng(shot, picture, error)) << error;
  EXPECT_EQ(picture.Pixel((box.left + box.right) / 2, box.top + 6),
            platform::ToPixel(GetSysColor(COLOR_ACTIVECAPTION)));
  if (const char* dir = std::getenv("KADU_DEMO_SNAPSHOTS_DIR")) {
    std::filesystem::copy_file(shot, std::filesystem::path(dir) / "messagebox.png",
                               std::filesystem::copy_options::overwrite_existing);
  }

  platform::testing::ResetPlatformState();
  platform::SetActiveBackend(nullptr);
  if (saved) {
    ::setenv("KADU_DRIVES", savedDrives.c_str(), 1);
  } else {
    ::unsetenv("KADU_DRIVES");
  }
  std::filesystem::remove_all(root);
}

}  // namespace
