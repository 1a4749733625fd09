// Directory windows: one top-level window per directory, captioned with the directory path and
// the volume label of its drive ("C:\WINDOWS [SYSTEM]", "C: " without a label). The caption's
// first word is the window's identity everywhere: the directory it shows, the key of its
// placement (in the directory's own kadu.ini) and of the start-up list.
//
//   window             procedure  class        made by                        found again by
//   directory window   DIRPROC    qrxkaduw     openDirectoryWindow: drive     its whole caption
//                                              windows, folders, FlashBack,   (FindWindow), so a
//                                              the start-up list              directory has one
//   status bar         STSBARPROC StsbarClass  the directory window's         hwndStatus of its
//                                              creation (a child along its    window's state block
//                                              bottom edge)
//
// A directory window owns its state block, its option menus (in its system menu), its font and
// its file list (filelist/), and releases them when it closes. Closing it with close code 2 or
// 3 (the main window's close sequence) first records it in the start-up list.
#pragma once

#include "platform/win16.h"

inline constexpr const char* kDirectoryClass = "qrxkaduw";

// The message a directory window sends itself to recompute its layout and scroll range.
constexpr UINT kRelayoutMessage = 2226;

// The directory window of the path (a root as "C:", a directory without a trailing
// backslash), made or, when one with the same caption is open, raised and refreshed. The opener
// (a drive or directory window, or 0) is stored in a new window's hwndOpener. 0 when no window
// could be opened (the directory does not exist).
HWND openDirectoryWindow(LPCSTR lpPath, HWND hwndOpenedBy);

// The caption of a directory window for a path: the path and the volume label of its drive.
void directoryCaption(LPCSTR lpPath, LPSTR lpCaption, int cbCaption);

LRESULT DIRPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
