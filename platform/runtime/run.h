// The process around a program: options, the trace, the drive table, the backend, the desktop,
// then WinMain. main() (main.cpp) is only Main(argc, argv, &WinMain); tests and the harness use
// the pieces.
#pragma once

#include <string>

#include "platform/runtime/options.h"
#include "platform/runtime/single_instance.h"
#include "platform/runtime/winmain.h"

namespace platform::runtime {

// Exit codes of the process itself (a program's WinMain result passes through otherwise).
enum : int {
  kExitNoDisplay = 1,      // the backend could not open
  kExitUsage = 2,          // bad options or a bad script: nothing ran
  kExitUnansweredBox = 3,  // headless: a message box had no scripted answer (the backend's)
  kExitScriptFailed = 4,   // headless: a step failed (a point off the desktop, a snapshot), or
                           // the program ended before its script did
  kExitRestartFailed = 5,  // ExitWindows asked for a restart and the program could not start
};

// The platform's start, in this order: the DOS drive table (and the Windows directory made),
// then, with the backend open at width x height and active, the desktop at that size.
// StartPlatform does both, for callers that installed their backend themselves.
void LoadDriveTable();
// Hooks menus, dialogs and the other modules that extend USER into it (drops from the host,
// the end of the session), before any window.
void HookPlatformModules();
void StartDesktop(int width, int height);
void StartPlatform(int width, int height);

// Claims the Windows directory for this process (single_instance.h), from its host path.
InstanceRole ClaimWindowsDirectory();

// ExitWindows ended the session: WinMain's end is the process's, with exit code 0, and with a
// restart the runtime starts the program again (the same executable and arguments) once the
// single-instance lock is released. HookPlatformModules clears both.
bool SessionEndRequested();
bool RestartRequested();
// Hooks the runtime into USER's end of the session and clears the two above.
void InstallSessionEnd();
// Replaces the process with a new run of the same program; returns only when that failed,
// with kExitRestartFailed after saying why.
int RestartProgram(char** argv, const std::string& programName);

// Calls the program's entry with its instance, the previous instance and the command line.
int CallEntry(EntryPoint entry, const std::string& commandLine1252);

int Main(int argc, char** argv, EntryPoint entry);

}  // namespace platform::runtime
