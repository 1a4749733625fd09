// The program's resource table: the packed pictures (icons, cursors, the SMLICO strip), the two
// context menus RIGHTMENU and RIGHTMENU2, the accelerator table MyAcc and the Run dialog
// RUNMENU. WinMain registers it
// before it loads anything, exactly as a 16-bit program finds these in its own executable.
//
//   command_ids.h          every command id of the program, named once
//   program_resources.cpp  the resource table: the two context menus, the accelerators, the
//                          dialogs, the pictures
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
