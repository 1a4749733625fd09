// Options, menus and commands: the settings of windows, the fonts, placements, and what the
// system menus of the main window and of directory windows offer. It sits above the models
// (flashback/ for the FlashBack menu) and below the windows, which call in; it calls no window
// room, and tells a window to refresh by a message (Update Window).
//
//   settings.h/.cpp      the table of option keys (kOptionKeys: key, sections, built-in
//                        default, field), read by loadWindowOptions (a window's options into
//                        its state block, through the defaults file and its own file) and
//                        readStartupSettings (defaultFaceName, wysiwygFonts, wysiwygFlashBack),
//                        and written by the system commands
//   fonts.h/.cpp         the program-wide font face list hFaces / faceCount (buildFaceList at
//                        start with ENUMFONTFAM, the WYSIWYG face bitmaps, releaseFaceList at
//                        the end), the face ids (kSysFirstFace plus the index; findFaceId,
//                        resolveFaceId, faceNameOf), createWindowFont (posts KADU_FONTCHANGED
//                        after a change) and deleteWindowFont
//   option_menus.h/.cpp  buildSystemMenu, the Options and FlashBack popups built, checked,
//                        filled and emptied, and destroyed (destroyOptionMenus); the weight
//                        items (kWeightItems)
//   syscommands.h/.cpp   onSystemCommand: the options and program-wide commands of the system
//                        menus (About with its counts, Help, Exit and Restart Windows; Run is
//                        passed on where the Run dialog opens)
//   placement.h/.cpp     window placement memory (saveWindowPlacement, restoreWindowPlacement)
//   launch.h/.cpp        launchCommand and printRequested: every start of a program or
//                        document, its error box and its FlashBack record; searchAlongPath
//   run_dialog.cpp       the Run dialog (RUNMENUMSGPROC, runDialog) of the system menus'
//                        "Ru&n..." and the context menu's "Run..."
//   associations.h/.cpp  the Associate dialog (ASSOCMENU, openAssociateDialog) and what one
//                        association writes to WIN.INI [Extensions] and the registration
//                        database (associateExtension, deleteAssociation)
#pragma once

#include "options/associations.h"
#include "options/fonts.h"
#include "options/launch.h"
#include "options/option_menus.h"
#include "options/placement.h"
#include "options/settings.h"
#include "options/syscommands.h"
