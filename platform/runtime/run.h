// The process around a program: options, the trace, the drive table, the backend, the desktop,
// then WinMain. main() (main.cpp) is only Main(argc, argv, &WinMain); tests and the harness use
// the pieces.
#pragma once

#include <string>

#include "platform/runtime/options.h"
#include "platform/runtime/winmain.h"

namespace platform::runtime {

// Exit codes of the process itself (a program's WinMain result passes through otherwise).
enum : int {
  kExitNoDisplay = 1,      // the backend could not open
  kExitUsage = 2,          // bad options or a bad script: nothing ran
  kExitUnansweredBox = 3,  // headless: a message box had no scripted answer (the backend's)
  kExitScriptFailed = 4,   // headless: a step failed (a point off the desktop, a snapshot), or
                           // the program ended before its script did
};

// The platform's start, in this order: the DOS drive table (and the Windows directory made),
// then, with the backend open at width x height and active, the desktop at that size.
// StartPlatform does both, for callers that installed their backend themselves.
void LoadDriveTable();
// Hooks menus, dialogs and the other modules that extend USER into it, before any window.
void HookPlatformModules();
void StartDesktop(int width, int height);
void StartPlatform(int width, int height);

// Calls the program's entry with its instance, the previous instance and the command line.
int CallEntry(EntryPoint entry, const std::string& commandLine1252);

int Main(int argc, char** argv, EntryPoint entry);

}  // namespace platform::runtime
