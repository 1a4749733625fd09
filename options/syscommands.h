// onSystemCommand: the option items and program-wide commands of the system menus of the main
// window and of directory windows (the FlashBack items are opened by the windows themselves).
#pragma once

#include "platform/win16.h"

// WM_SYSCOMMAND of the main window (isMain TRUE) and of directory windows. TRUE when the caller
// must still pass the message to the default window procedure.
BOOL onSystemCommand(HWND hwnd, WPARAM command, BOOL isMain);
