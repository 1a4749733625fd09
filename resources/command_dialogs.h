// The templates of the command dialogs of directory windows: COPYMENU, DELETEMENU, RENAMEMENU
// and NEWDIRMENU, with the ids of their controls. Their procedures are in options/.
#pragma once

#include <span>

#include "platform/win16.h"

// The control ids the dialogs share: edit 201 holds the source (its case kept), edit 101 the
// destination, the name to delete or the new directory; static 202 is the "to" between them.
enum CommandDialogControl : int {
  kDialogDestinationEdit = 101,
  kDialogSourceEdit = 201,
  kDialogToText = 202,
};

// The longest text each edit control takes: a DOS path.
constexpr int kDialogTextLimit = 255;

// The four dialog resources, for the program's resource table.
std::span<const platform::ResourceEntry> commandDialogResources();
