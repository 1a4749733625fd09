// The program's core: what every room of the program shares and no room owns. It calls only the
// platform, and every program folder above it may include it.
//
//   program.h/.cpp          the program-wide values start-up makes (instance, main window,
//                           metrics, built-in icons and shared pictures, pens, fonts, cursors,
//                           menus, accelerators, the defaults file's path, the program-wide
//                           settings) and kProgramName
//   state_block.h/.cpp      the Window state block of every top-level window
//   window_classes.h        the window class names and the close codes windows pass each other
//   settings_files.h/.cpp   a window's identity and own settings file, the paths of the program's
//                           files in the Windows directory, the rules of settings values
//   profile_lists.h/.cpp    lists kept as whole sections of a settings file
//   shell_sort.h/.cpp       shellSort, the in-place sort of every record array of the program
//   number_text.h,          groupThousands, the byte counts of every text
//     group_thousands.cpp
//   volume_label.h/.cpp     volume labels and the captions made from them
#pragma once

#include "core/number_text.h"
#include "core/profile_lists.h"
#include "core/program.h"
#include "core/settings_files.h"
#include "core/shell_sort.h"
#include "core/state_block.h"
#include "core/volume_label.h"
#include "core/window_classes.h"
