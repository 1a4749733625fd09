/*
 * Runs a program's entry point on a headless desktop inside the test process. The constructor
 * builds a temporary drive C:, makes the backend active, starts the trace and resets the
 * platform's subsystems. Click, Key, Check and the like do nothing at once: they append steps to
 * the backend's script in the order of the calls. Run then starts the platform and the program and
 * fails the test if steps are left over, so the script has to be complete before Run is called.
 */
#include "platform/testing/test_desktop.h"
#include "platform/dos/dos_reset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/backend/headless/key_names.h"
#include "platform/backend/trace.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/dialogs_internal.h"
#include "platform/dos/dos.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel/product.h"
#include "platform/kernel/profile_store.h"
#include "platform/kernel/services.h"
#include "platform/menus/menus_internal.h"
#include "platform/runtime/run.h"
#include "platform/shellapi/host_drops.h"
#include "platform/user/user_internal.h"

namespace platform::testing {
namespace {

std::filesystem::path MakeTempRoot() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(ProductName()) + "-desktop-XXXXXX"))
          .string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    // ADD_FAILURE marks the test as failed without leaving the function, so an empty path is
    // returned for the caller.
    ADD_FAILURE() << "cannot make a temporary directory under "
                  << std::filesystem::temp_directory_path();
    return {};
  }
  return pattern;
}

std::string Quoted(const std::string& value) {
  return "\"" + value + "\"";
}

}  // namespace

void ResetPlatformState() {
  // The kernel and DOS first, as the others live on them; USER expects GDI reset before it.
  ResetKernelForTests();
  ResetProfilesForTests();
  dos::ResetForTests();
  gdi::ResetGdi();
  user::ResetForTests();
  // Menus and dialogs keep records of USER's windows and hook into USER: forget the records,
  // then hook in again as the platform's start does.
  menus::ResetMenus();
  ResetDialogsForTests();
  menus::InstallMenus();
  RegisterDialogClasses();
  shell::InstallHostDrops();
  user::InstallDesktopDump();
}

TestDesktop::TestDesktop(int width, int height) : width_(width), height_(height) {
  root_ = MakeTempRoot();
  std::filesystem::path c = root_ / "c";
  std::filesystem::create_directories(c / "WINDOWS");
  // C: must be in the list before the table is written, as the table's settings place the Windows
  // directory on it.
  drives_.push_back({'C', "fixed", "SYSTEM", c});
  // The earlier value is kept for the destructor. The separate flag tells a variable that was
  // unset from one that was set but empty.
  if (const char* old = std::getenv(ProductVariable("DRIVES").c_str())) {
    hadDrivesVariable_ = true;
    savedDrivesVariable_ = old;
  }
  WriteDriveTable();

  auto backend = std::make_unique<backend::HeadlessBackend>();
  // Failures the backend reports through this hook become failures of the running test.
  backend->SetFailureHook([](const std::string& message) { ADD_FAILURE() << message; });
  backend->Open(width, height);
  // Ownership moves away on the next line, so a plain pointer is kept for adding steps; it is good
  // until the destructor replaces the active backend.
  backend_ = backend.get();
  SetActiveBackend(std::move(backend));
  StartTraceCapture();
  // Comes last so that the subsystems start over with the new drive table, backend and trace in
  // place.
  ResetPlatformState();
}

TestDesktop::~TestDesktop() {
  // The subsystems are reset while the backend they were using is still active; only then is it
  // taken away.
  ResetPlatformState();
  SetActiveBackend(nullptr);
  StopTrace();
  if (hadDrivesVariable_) {
    ::setenv(ProductVariable("DRIVES").c_str(), savedDrivesVariable_.c_str(), 1);
  } else {
    ::unsetenv(ProductVariable("DRIVES").c_str());
  }
  std::error_code ignored;
  // An empty root_ means that no directory was made, so there is nothing to remove.
  if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
}

// Writes the whole table from drives_ each time, so a change of drives is a change of that list
// followed by this call.
void TestDesktop::WriteDriveTable() {
  std::filesystem::path table = root_ / "drives.ini";
  std::ofstream out(table);
  for (const Drive& drive : drives_) {
    out << "[" << drive.letter << "]\n"
        << "root = " << Quoted(drive.root.string()) << "\n"
        << "type = " << drive.type << "\n";
    if (!drive.label.empty()) out << "label = " << Quoted(drive.label) << "\n";
  }
  out << "[settings]\nwindows = C:\\WINDOWS\n";
  out.close();
  // Checked after the close, because buffered output may fail only when it is flushed.
  if (!out) ADD_FAILURE() << "cannot write " << table;
  ::setenv(ProductVariable("DRIVES").c_str(), table.c_str(), 1);
}

std::filesystem::path TestDesktop::AddDrive(char letter, std::string_view type,
                                            std::string_view label) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  // Letters are capitals in the table and small in the directory names: 'e' is listed as E and
  // lives in root_/e.
  std::filesystem::path dir = root_ / std::string(1, static_cast<char>(letter - 'A' + 'a'));
  std::filesystem::create_directories(dir);
  // Adding a letter again replaces its entry, so the table never holds two sections for one drive;
  // files already in the directory stay.
  std::erase_if(drives_, [&](const Drive& d) { return d.letter == letter; });
  drives_.push_back({letter, std::string(type), std::string(label), dir});
  WriteDriveTable();
  // DOS must forget the old table for the new drive to count; the other subsystems keep their
  // state.
  dos::ResetForTests();
  return dir;
}

std::filesystem::path TestDesktop::DriveRoot(char letter) const {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (const Drive& drive : drives_) {
    if (drive.letter == letter) return drive.root;
  }
  // The failure does not stop the test, which goes on with an empty path.
  ADD_FAILURE() << "no drive " << letter << ": in the test's drive table";
  return {};
}

std::filesystem::path TestDesktop::WindowsDirectory() const {
  return DriveRoot('C') / "WINDOWS";
}

// Returns the desktop itself, as the other step methods do, so that a script can be written as one
// chain of calls.
TestDesktop& TestDesktop::Add(backend::ScriptStep step) {
  backend_->AddStep(std::move(step));
  return *this;
}

TestDesktop& TestDesktop::Pointer(backend::StepKind kind, const char* verb, int x, int y,
                                  int button, WORD modifiers) {
  backend::ScriptStep step;
  step.kind = kind;
  step.x = x;
  step.y = y;
  step.button = button;
  step.modifiers = modifiers;
  step.description = std::string(verb) + " " + std::to_string(x) + " " + std::to_string(y) +
                     " button " + std::to_string(button);
  // A negative position fails the test and adds no step, so the rest of the script runs without
  // it.
  if (x < 0 || y < 0) {
    ADD_FAILURE() << step.description << ": negative coordinates";
    return *this;
  }
  return Add(std::move(step));
}

TestDesktop& TestDesktop::Move(int x, int y) {
  // The button has no part in a move but is in the shared description, so Move(5, 6) reads "move 5
  // 6 button 1".
  return Pointer(backend::StepKind::kMove, "move", x, y, 1, 0);
}
TestDesktop& TestDesktop::Press(int x, int y, int button, WORD modifiers) {
  return Pointer(backend::StepKind::kPress, "press", x, y, button, modifiers);
}
TestDesktop& TestDesktop::Release(int x, int y, int button, WORD modifiers) {
  return Pointer(backend::StepKind::kRelease, "release", x, y, button, modifiers);
}
TestDesktop& TestDesktop::Click(int x, int y, int button, WORD modifiers) {
  return Pointer(backend::StepKind::kClick, "click", x, y, button, modifiers);
}
TestDesktop& TestDesktop::DoubleClick(int x, int y, int button, WORD modifiers) {
  return Pointer(backend::StepKind::kDoubleClick, "dblclick", x, y, button, modifiers);
}

TestDesktop& TestDesktop::Key(std::string_view chord) {
  // The chord is parsed while the script is being built, so a misspelt key is reported here, not
  // in the middle of the program's run.
  std::optional<backend::KeyChord> parsed = backend::ParseKeyChord(chord);
  if (!parsed) {
    ADD_FAILURE() << "unknown key \"" << chord << "\"";
    return *this;
  }
  backend::ScriptStep step;
  step.kind = backend::StepKind::kKey;
  step.vk = parsed->vk;
  step.modifiers = parsed->modifiers;
  step.description = "key " + std::string(chord);
  return Add(std::move(step));
}

TestDesktop& TestDesktop::Type(std::string_view utf8) {
  backend::ScriptStep step;
  step.kind = backend::StepKind::kType;
  step.text = std::string(utf8);
  step.description = "type " + step.text;
  return Add(std::move(step));
}

TestDesktop& TestDesktop::Drop(int x, int y, std::vector<std::string> hostPaths) {
  backend::ScriptStep step;
  step.kind = backend::StepKind::kDrop;
  step.x = x;
  step.y = y;
  step.files = std::move(hostPaths);
  // The count comes from the step, as hostPaths has already been moved from.
  step.description = "drop " + std::to_string(x) + " " + std::to_string(y) + " (" +
                     std::to_string(step.files.size()) + " files)";
  return Add(std::move(step));
}

TestDesktop& TestDesktop::Answer(int answer) {
  backend::ScriptStep step;
  step.kind = backend::StepKind::kAnswer;
  step.answer = answer;
  step.description = "answer " + std::to_string(answer);
  return Add(std::move(step));
}

// The function runs at its place in the script, while the program is running, so it can look at
// the state between two inputs. Whatever it captures by reference must live until Run returns.
TestDesktop& TestDesktop::Check(std::function<void()> check, std::string description) {
  backend::ScriptStep step;
  step.kind = backend::StepKind::kCall;
  step.call = std::move(check);
  step.description = std::move(description);
  return Add(std::move(step));
}

TestDesktop& TestDesktop::Snapshot(const std::string& hostPath) {
  backend::ScriptStep step;
  step.kind = backend::StepKind::kSnapshot;
  // The path travels in the same text field that holds the characters of a Type step.
  step.text = hostPath;
  step.description = "snapshot " + hostPath;
  return Add(std::move(step));
}

TestDesktop& TestDesktop::Resize(int width, int height) {
  backend::ScriptStep step;
  step.kind = backend::StepKind::kResize;
  step.width = width;
  step.height = height;
  step.description = "resize " + std::to_string(width) + " " + std::to_string(height);
  return Add(std::move(step));
}

TestDesktop& TestDesktop::Wheel(int x, int y, int notches) {
  backend::ScriptStep step;
  step.kind = backend::StepKind::kWheel;
  step.x = x;
  step.y = y;
  step.notches = notches;
  step.description =
      "wheel " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(notches);
  return Add(std::move(step));
}

TestDesktop& TestDesktop::Script(std::string_view text) {
  std::vector<backend::ScriptStep> steps;
  std::vector<std::string> errors;
  // A script is taken whole or not at all: one bad line reports its error, and none of the steps
  // are added.
  if (!backend::ParseScript(text, "script", steps, errors)) {
    for (const std::string& error : errors) ADD_FAILURE() << error;
    return *this;
  }
  backend_->AddSteps(std::move(steps));
  return *this;
}

int TestDesktop::Run(runtime::EntryPoint entry, std::string_view commandLine) {
  // Started here rather than in the constructor, so drives and files can still be prepared between
  // the two.
  runtime::StartPlatform(width_, height_);
  int result = runtime::CallEntry(entry, std::string(commandLine));
  // Checks that never ran must not pass in silence.
  if (backend_->StepsLeft() > 0) {
    ADD_FAILURE() << "the program ended with " << backend_->StepsLeft() << " step(s) not run";
  }
  return result;
}

std::vector<std::string> TestDesktop::TraceLines() const {
  return CapturedTraceLines();
}

}  // namespace platform::testing
