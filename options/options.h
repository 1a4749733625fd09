// Options, menus and commands: the settings files, the fonts, and what the system menus of the
// main window and of directory windows offer.
//
// No window lives here: the main window (shell/) and the directory windows (dirwin/) call in.
//
//   settings.h  the settings files. windowSettingsPath (a window's own file: its directory's
//               kadu.ini, or the defaults file KaDu.ini), loadWindowOptions (a window's options
//               into its state block, read through the defaults file and its own file),
//               buildSettingsPaths and readStartupSettings (at start: the paths of KaDu.ini and
//               KaDuSTRT.ini, defaultFaceName, wysiwygFonts, wysiwygFlashBack),
//               reopenStartupWindows (the directory windows of the start-up list), the settings
//               number and yes/no rules, and the Full Display marks of folders.
//   fonts.h     the program-wide font face list hFaces / faceCount (buildFaceList at start with
//               ENUMFONTFAM, the WYSIWYG face bitmaps, releaseFaceList at the end), the face ids
//               (100 plus the index; findFaceId, resolveFaceId, faceNameOf), and
//               createWindowFont, which makes a window's font from its state block and posts
//               KADU_FONTCHANGED after a change.
#pragma once

#include "options/fonts.h"
#include "options/option_menus.h"
#include "options/settings.h"
