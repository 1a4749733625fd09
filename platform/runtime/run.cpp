#include "platform/runtime/run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/make_sdl_backend.h"
#include "platform/backend/trace.h"
#include "platform/dos/host_paths.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/product.h"
#include "platform/runtime/end_signals.h"
#include "platform/runtime/first_start.h"
#include "platform/runtime/host_arguments.h"
#include "platform/runtime/host_window_size.h"
#include "platform/runtime/program_version.h"
#include "platform/shellapi/spawn.h"

namespace platform::runtime {

static_assert(kExitUnansweredBox == backend::kExitUnansweredMessageBox);

namespace {

void PrintError(const std::string& programName, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", programName.c_str(), message.c_str());
}

// The headless backend with the script's steps and, last, the snapshot and the dump; nullptr
// after printing every bad line of the script. A run that will dump records what its paints
// draw from the start.
std::unique_ptr<backend::HeadlessBackend> MakeHeadless(const Options& options,
                                                       const std::string& programName) {
  auto headless = std::make_unique<backend::HeadlessBackend>();
  if (!options.script.empty()) {
    std::vector<backend::ScriptStep> steps;
    std::vector<std::string> errors;
    if (!backend::LoadScriptFile(options.script, steps, errors)) {
      for (const std::string& e : errors) PrintError(programName, e);
      return nullptr;
    }
    if (backend::StepsDump(steps)) ExpectDesktopDump();
    headless->AddSteps(std::move(steps));
  }
  auto addFinal = [&](backend::StepKind kind, const std::string& path, const char* verb) {
    if (path.empty()) return;
    backend::ScriptStep step;
    step.kind = kind;
    step.text = path;
    step.description = std::string(verb) + " " + path;
    headless->AddStep(std::move(step));
  };
  addFinal(backend::StepKind::kSnapshot, options.snapshot, "snapshot");
  addFinal(backend::StepKind::kDump, options.dump, "dump");
  if (!options.dump.empty()) ExpectDesktopDump();
  return headless;
}

// The mark a restart leaves for the new run of the program (see RestartProgram): taken once,
// so nothing the program starts inherits it.
bool TakeRestartMark() {
  const std::string variable = ProductVariable("RESTARTED");
  bool restarted = std::getenv(variable.c_str()) != nullptr;
  ::unsetenv(variable.c_str());
  return restarted;
}

// The end signals are answered from here to the process's end (end_signals.h).
struct EndSignalsAnswered {
  EndSignalsAnswered() { ListenForEndSignals(); }
  ~EndSignalsAnswered() { StopListeningForEndSignals(); }
  EndSignalsAnswered(const EndSignalsAnswered&) = delete;
  EndSignalsAnswered& operator=(const EndSignalsAnswered&) = delete;
};

std::string NoDisplayMessage(const std::string& error) {
  return "no display available (SDL: " + error +
         "); run with --backend headless to work without one";
}

}  // namespace

int CallEntry(EntryPoint entry, const std::string& commandLine1252) {
  std::vector<char> commandLine(commandLine1252.begin(), commandLine1252.end());
  commandLine.push_back('\0');
  return entry(ProgramModule(), PreviousInstance(), commandLine.data(), 1 /* SW_SHOWNORMAL */);
}

int Main(int argc, char** argv, EntryPoint entry) {
  std::string programName =
      argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "program";
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  Options options;
  std::string error;
  if (!ParseOptions(arguments, ProductSetting("BACKEND"), options, error)) {
    PrintError(programName, error);
    std::fputs(UsageText(programName).c_str(), stderr);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(UsageText(programName).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::optional<std::string> version = ProgramVersionText();
    if (!version) {
      PrintError(programName, "the program file carries no version information");
      return kExitUsage;
    }
    std::printf("%s %s\n", std::string(ProductName()).c_str(), version->c_str());
    return 0;
  }
  // From here a signal to end is a closed host window: what the program saves at its end is
  // saved before the process goes.
  EndSignalsAnswered endSignals;
  // Restart Windows starts the program again with the same arguments: its script already ran
  // and its trace goes on in the same file.
  const bool restarted = TakeRestartMark();
  if (restarted) {
    options.script.clear();
    options.snapshot.clear();
    options.dump.clear();
  }

  // Everything that can be refused is checked before the program starts.
  std::unique_ptr<Backend> chosen;
  backend::HeadlessBackend* headless = nullptr;
  if (options.backend == BackendChoice::kHeadless) {
    auto made = MakeHeadless(options, programName);
    if (!made) return kExitUsage;
    headless = made.get();
    chosen = std::move(made);
  } else {
    // The host window is made while the program starts; a display named but not there after
    // all ends the run as one that could not open.
    chosen = backend::MakeSdlBackend(programName, [programName](const std::string& error) {
      PrintError(programName, NoDisplayMessage(error));
      StopTrace();
      ReleaseInstance();
      std::_Exit(kExitNoDisplay);
    });
  }
  if (!options.trace.empty() && !StartTraceFile(options.trace, error, restarted)) {
    PrintError(programName, error);
    return kExitUsage;
  }
  if (restarted) TraceLine("restarted");
  shell::SetDryLaunch(options.dryLaunch);
  LoadDriveTable();
  // The places named on the command line, as DOS paths; those no drive reaches are said here.
  const std::string commandLine = DosCommandLine(options.programArguments, programName, stderr);
  const bool second = ClaimWindowsDirectory() == InstanceRole::kSecond;
  if (!second) WriteFirstWinIni();
  if (second && headless == nullptr) {
    // One desktop per Windows directory: a second start shows no host window of its own, it
    // only tells the running instance and ends.
    chosen = std::make_unique<backend::HeadlessBackend>();
  }
  // A host window opens as large as the user left it, or lets the backend choose.
  int width = options.width, height = options.height;
  const bool hostWindow = headless == nullptr && !second;
  if (hostWindow && !options.sizeGiven) {
    std::optional<HostWindowSize> last = LoadHostWindowSize();
    width = last ? last->width : 0;
    height = last ? last->height : 0;
  }
  if (!chosen->Open(width, height)) {
    if (headless == nullptr) {
      PrintError(programName, NoDisplayMessage(chosen->OpenError()));
    } else {
      PrintError(programName, "the headless desktop could not be made");
    }
    StopTrace();
    ReleaseInstance();
    return kExitNoDisplay;
  }
  chosen->HostSize(width, height);
  SetActiveBackend(std::move(chosen));
  HookPlatformModules();
  StartDesktop(width, height);
  int result = CallEntry(entry, commandLine);
  if (SessionEndRequested()) result = 0;  // ExitWindows ended the session
  if (second && headless != nullptr && headless->StepsRun() == 0 && result == 0) {
    // The second start handed over to the running one and ended without waiting for input:
    // that was its whole job, and the script was for a desktop this process never had.
    TraceLine("handed-over steps=" + std::to_string(headless->StepsLeft()));
  } else if (headless != nullptr && headless->StepsLeft() > 0) {
    PrintError(programName, "the program ended before its script: " +
                                std::to_string(headless->StepsLeft()) + " step(s) not run");
    if (result == 0) result = kExitScriptFailed;
  }
  if (headless != nullptr && headless->Failed() && result == 0) result = kExitScriptFailed;
  if (hostWindow && ActiveBackend().HostSize(width, height))
    SaveHostWindowSize(HostWindowSize{width, height});
  // The trace is whole before the host window goes: a display lost while it is taken down ends
  // the process there.
  StopTrace();
  SetActiveBackend(nullptr);
  ReleaseInstance();
  if (RestartRequested()) {
    StopListeningForEndSignals();
    return RestartProgram(argv, programName);
  }
  return result;
}

}  // namespace platform::runtime
