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

// The dialog entries of the resource table.
std::span<const platform::ResourceEntry> DialogResources();
