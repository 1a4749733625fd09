// Every command id of the program, named once: the WM_COMMAND ids of the context menus, the
// accelerators and the main window, and the WM_SYSCOMMAND ids of the system menus and their
// option popups. Menus are built from these names and handlers switch on them; no room
// spells an id as a number.
#pragma once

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

// WM_COMMAND ids the main window receives.
constexpr UINT kCmdBuildSystemMenu = 100;  // posted once by WinMain before the loop

// System-menu command ids of the program (WM_SYSCOMMAND).
enum SystemMenuCommand : UINT {
  kSysAbout = 1,
  kSysHelp = 2,
  kSysReserved3 = 3,  // handled, and nothing done
  kSysReserved4 = 4,
  kSysExitWindows = 5,
  kSysRestartWindows = 6,
  kSysRun = 7,
  kSysFirstSize = 15,  // sizes 6 to 38 points are ids 16 to 48: the size plus kSysSizeOffset
  kSysLastSize = 49,
  kSysItalic = 50,
  kSysUnderline = 51,
  kSysStrikeOut = 52,
  kSysWysiwygFonts = 53,
  kSysThin = 54,  // the weights: 54, 55, 57 to 62 (56 sits between 55 and 57)
  kSysExtraLight = 55,
  kSysWysiwygFlashBack = 56,
  kSysNormal = 57,
  kSysMedium = 58,
  kSysSemiBold = 59,
  kSysBold = 60,
  kSysExtraBold = 61,
  kSysHeavy = 62,
  kSysLastStyle = 63,  // handled with a font rebuild, and nothing changed
  kSysFullDisplay = 64,
  kSysIconDisplay = 65,
  kSysListDisplay = 66,
  kSysViewReserved67 = 67,  // handled, and nothing done
  kSysShowDll = 68,
  kSysShowUnassoc = 69,
  kSysSortByName = 70,  // 70 to 74: name, extension, date, size, not sorted
  kSysSortByExtension = 71,
  kSysSortByDate = 72,
  kSysSortBySize = 73,
  kSysNotSorted = 74,
  kSysInternalSmall = 75,  // 75 to 78: internal small, actual, small, large icons
  kSysActualIcons = 76,
  kSysSmallIcons = 77,
  kSysLargeIcons = 78,
  kSysFullNames = 79,
  kSysDescriptions = 80,
  kSysFirstViewReserved = 81,  // 81 to 89: handled, and nothing done
  kSysLastView = 89,
  kSysFirstFace = 100,
  kSysLastFace = 1999,
  kSysFirstGroupItem = 2000,  // FlashBack items in group order
  kSysLastGroupItem = 2124,
  kSysFirstTimeItem = 3000,  // FlashBack items in time order ("By Time")
  kSysLastTimeItem = 3124,
};
// A size item's id is its point size plus this.
constexpr UINT kSysSizeOffset = 10;

// Controls of the Run dialog (RUNMENU); its "&Ok" and "E&xit" are IDOK and IDCANCEL.
enum RunDialogControl : int {
  kRunCommandLine = 101,
  kRunBrowse = 102,
  kRunRun = 1000,
  kRunPrint = 1001,
};
