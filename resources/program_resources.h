// The program's resource table: the packed pictures (icons, cursors, the SMLICO strip), the two
// context menus RIGHTMENU and RIGHTMENU2, the accelerator table MyAcc, the Run dialog RUNMENU
// and the dialogs of dialogs.h (ASSOCMENU, COPYABORT). WinMain registers it before it loads
// anything, exactly as a 16-bit program finds these in its own executable.
//
//   command_ids.h          every command id of the program, named once
//   program_resources.cpp  the resource table: the two context menus, the accelerators, the
//                          Run dialog, the pictures
//   dialogs.h, dialog_templates.cpp
//                          the other dialogs' templates and control ids, one section per
//                          dialog, joined to the table by DialogResources
//   command_dialogs.h/.cpp the templates of COPYMENU, DELETEMENU, RENAMEMENU and NEWDIRMENU
//                          and their control ids
//   pictures.h             the packed pictures' table, made at build time by tools/picpack from
//                          the text pictures in pictures/
#pragma once

#include <span>

#include "platform/win16.h"
#include "resources/command_ids.h"

// The whole table, pictures first; it lives as long as the program.
std::span<const platform::ResourceEntry> ProgramResources();

// Makes the table the instance's resources.
void registerProgramResources(HINSTANCE hInstance);
