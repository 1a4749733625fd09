// The program's dialogs: the control ids of each dialog template and the templates themselves,
// which the resource table (program_resources.cpp) names so that DialogBox finds them as a
// 16-bit program finds its DIALOG resources. One section per dialog.
#pragma once

#include <span>

#include "platform/win16.h"

// ---- ASSOCMENU: the Associate dialog -------------------------------------------------------

enum AssociateControl : int {
  kAssocCommandLine = 101,  // the command line, typed in lower case, at most 255 characters
  kAssocBrowse = 102,
  kAssocWith = 103,         // the "With" label
  kAssocExtension = 104,    // the extension without its dot, typed in upper case, at most 3
  kAssocDescription = 105,  // the description, case kept
};

extern const DialogTemplate kAssocMenuTemplate;

// ---- COPYABORT: the progress dialog of the file being copied --------------------------------

enum CopyAbortControl : int {
  kCopyStopButton = 7,      // "&Stop This Copying ": this file, then the next
  kCopyCancelButton = 2,    // "&Cancel Copying" (and Esc): the whole operation
  kCopySourceText = 1003,   // the source path
  kCopyTargetText = 1004,   // the destination path
  kCopyPercentText = 1005,  // "0%", "40% Complete"..., "100%"
  kCopyStateText = 1006,    // "Reading", "Writing", "Done"
  kCopyIcon = 1007,         // the source file's icon
};

extern const DialogTemplate kCopyAbortTemplate;

// The dialog entries of the resource table.
std::span<const platform::ResourceEntry> DialogResources();
