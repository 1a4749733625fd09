// The program's windows by name: their class names, and the codes its windows pass each other
// when the program or Windows ends. Any room may find a window by its class; only the room that
// owns a class registers it and carries out its procedure.
#pragma once

#include "platform/win16.h"

inline constexpr const char* kMainClass = "qrxkadu";                     // MAINPROC, shell/
inline constexpr const char* kDirectoryClass = "qrxkaduw";               // DIRPROC, dirwin/
inline constexpr const char* kStatusBarClass = "StsbarClass";            // STSBARPROC, dirwin/
inline constexpr const char* kRemovableDriveClass = "qrxkaduremovable";  // DISKPROC, drives/
inline constexpr const char* kHardDriveClass = "qrxkaduhard";
inline constexpr const char* kRemoteDriveClass = "qrxkaduremote";

// The second message parameter of WM_CLOSE that asks the main window to prepare for Windows
// ending: close every other window, record them, and stay alive.
constexpr LPARAM kPrepareForExit = 43;
// The close codes the main window passes to every directory and drive window in WM_CLOSE's
// first parameter: the program ends, or Windows ends.
constexpr WPARAM kCloseProgram = 2;
constexpr WPARAM kCloseForWindowsExit = 3;
