// TestDesktop: the harness of in-process behaviour tests for any program on the platform.
//
// It makes a temporary drive tree (C: with its WINDOWS directory; more drives on request),
// points KADU_DRIVES at a drives.ini it writes, resets the platform's state, and installs the
// headless backend at a fixed size. The test then queues what a person does (clicks, keys,
// typed text, drops, answers to message boxes) and checks to run between them, runs the
// program's entry until the steps are used up, and reads back what was shown: the screen,
// message boxes, beeps and trace lines. Faults of the run (a message box without an answer, a
// point off the desktop) are reported as test failures.
//
//   platform::testing::TestDesktop desktop;
//   desktop.Click(120, 40).Answer(IDYES).Key("F5").Check([&] { EXPECT_...; });
//   EXPECT_EQ(desktop.Run(&WinMain), 0);
//   EXPECT_EQ(desktop.MessageBoxes().size(), 1u);
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/runtime/winmain.h"

namespace platform::testing {

class TestDesktop {
 public:
  explicit TestDesktop(int width = 1024, int height = 768);
  ~TestDesktop();
  TestDesktop(const TestDesktop&) = delete;
  TestDesktop& operator=(const TestDesktop&) = delete;

  // ---- The drive tree ----
  // Adds a drive (type "fixed", "removable" or "remote") and returns its host directory,
  // made empty under the temporary tree. Call before Run.
  std::filesystem::path AddDrive(char letter, std::string_view type = "fixed",
                                 std::string_view label = "");
  std::filesystem::path DriveRoot(char letter) const;  // the host directory of a drive
  std::filesystem::path WindowsDirectory() const;      // host path of C:\WINDOWS
  const std::filesystem::path& TempRoot() const { return root_; }

  // ---- Steps, each run when the program is idle ----
  // button: 1 left, 2 right, 3 middle; modifiers: kModCtrl | kModShift | kModAlt held around it.
  TestDesktop& Move(int x, int y);
  TestDesktop& Press(int x, int y, int button = 1, WORD modifiers = 0);
  TestDesktop& Release(int x, int y, int button = 1, WORD modifiers = 0);
  TestDesktop& Click(int x, int y, int button = 1, WORD modifiers = 0);
  TestDesktop& DoubleClick(int x, int y, int button = 1, WORD modifiers = 0);
  TestDesktop& Key(std::string_view chord);  // "F5", "ctrl+c", "0xBF": as in scripts
  TestDesktop& Type(std::string_view utf8);
  TestDesktop& Drop(int x, int y, std::vector<std::string> hostPaths);
  TestDesktop& Answer(int answer);  // IDYES...: the answer to the next message box
  TestDesktop& Check(std::function<void()> check, std::string description = "check");
  TestDesktop& Snapshot(const std::string& hostPath);
  TestDesktop& Resize(int width, int height);
  TestDesktop& Wheel(int x, int y, int notches);  // positive up (away from the user)
  TestDesktop& Script(std::string_view text);     // lines of the script language

  // Runs the entry (a WinMain) with the command line until the steps are used up and the
  // program returns; gives its result. Steps left when the program ends fail the test.
  int Run(runtime::EntryPoint entry, std::string_view commandLine = "");

  // ---- What the run showed ----
  const Surface& Screen() const { return backend_->Screen(); }
  std::span<const backend::RecordedMessageBox> MessageBoxes() const {
    return backend_->MessageBoxes();
  }
  std::span<const UINT> Beeps() const { return backend_->Beeps(); }
  std::vector<std::string> TraceLines() const;
  backend::HeadlessBackend& Backend() { return *backend_; }

 private:
  struct Drive {
    char letter;
    std::string type;
    std::string label;
    std::filesystem::path root;
  };
  TestDesktop& Pointer(backend::StepKind kind, const char* verb, int x, int y, int button,
                       WORD modifiers);
  TestDesktop& Add(backend::ScriptStep step);
  void WriteDriveTable();

  std::filesystem::path root_;
  std::vector<Drive> drives_;
  int width_, height_;
  backend::HeadlessBackend* backend_ = nullptr;  // owned by the active-backend slot
  bool hadDrivesVariable_ = false;
  std::string savedDrivesVariable_;
};

// Resets every platform module's state (USER, GDI, DOS, KERNEL) to that of a new process.
void ResetPlatformState();

}  // namespace platform::testing
