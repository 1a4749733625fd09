// The program's resource table: the packed pictures (icons, cursors, the SMLICO strip), the two
// context menus RIGHTMENU and RIGHTMENU2 and the accelerator table MyAcc. WinMain registers it
// before it loads anything, exactly as a 16-bit program finds these in its own executable.
#pragma once

#include <span>

#include "platform/win16.h"

// Command ids that the context menus and the accelerators send to a directory window.
enum ProgramCommand : UINT {
  kCmdHelp = 2,
  kCmdCopy = 105,
  kCmdDelete = 106,
  kCmdMarkAll = 202,
  kCmdUnmarkAll = 203,
  kCmdDeleteMarked = 2350,
  kCmdUpdateWindow = 2352,
  kCmdCreateDirectory = 2353,
  kCmdRename = 2354,
  kCmdSizeLine = 2356,
  kCmdReadOnly = 2357,
  kCmdHidden = 2358,
  kCmdSystem = 2359,
  kCmdArchive = 2360,
  kCmdCreatedOnLine = 2361,
  kCmdDateLine = 2362,
  kCmdRun = 2363,
  kCmdAssociate = 2364,
  kCmdRenameEditor = 2365,
  kCmdFinishRename = 2366,
  kCmdCloseEditor = 2367,
};

// The whole table, pictures first; it lives as long as the program.
std::span<const platform::ResourceEntry> ProgramResources();

// Makes the table the instance's resources.
void registerProgramResources(HINSTANCE hInstance);
