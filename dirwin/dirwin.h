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
//
// Its life: openDirectoryWindow makes it (WM_CREATE refuses a directory that does not exist),
// scans its directory, restores its placement and shows it; showing sizes it, and every size
// runs the relayout (layout values, scroll range); WM_PAINT draws the list (layout.h) and then
// the status text (statusbar.h). "Update Window" (command 2352, F5, KADU_FONTCHANGED) rescans,
// relays out and repaints; dropped files are copied into its directory or the folder a drag
// outlined, moved there, or given to the outlined program (fileops/, options/), and the window
// rescanned. When a scan gave up the window's old list, the window marks the drive's free space
// stale: the scan itself tells no window.
//
//   dirproc.cpp          DIRPROC and its handlers
//   entry_clicks.cpp     handleEntryClick: marks, opening folders, Full Display expansion,
//                        launching, the context menus
//   marks.h/.cpp         the marks of the whole list: unmarkAll, hasMarkedFiles
//   drag.h/.cpp          dragFiles: marked files dragged to any window that takes drops
//   drop_receiver.cpp    receiveDroppedFiles: files dropped on a directory window
//   open_window.cpp      openDirectoryWindow, rescanWindow, reloadWindow,
//                        discardDirectoryWindow, the caption
//   system_commands.cpp  WM_SYSCOMMAND of the main and directory windows: FlashBack places
//                        opened here, every other item handed to onSystemCommand (options/)
//   startup_list.h/.cpp  the start-up list: its path, recording, deleting, reopening
//   layout.h/.cpp        computeLayout and its Layout record; usableHeight
//   paint.cpp            paintFileList and the redraw of one entry
//   statusbar.h/.cpp     STSBARPROC, statusText and its repainting
//   status_text.cpp      the counts text and the drive's free space
//   marking.h/.cpp       Mark All, Delete Marked, the attribute toggles, and whether a listed
//                        entry still names what was listed
//   file_commands.h/.cpp the file commands: the command dialogs (options/) and what follows
//                        their "&Ok", marking, Delete Marked, attributes, the editor's commands
//   rename_editor.h/.cpp the in-place rename editor and ALPHAEDITPROC: opening, finishing,
//                        closing
#pragma once

#include "core/program.h"
#include "platform/win16.h"

// The message a directory window sends itself to recompute its layout and scroll range.
constexpr UINT kRelayoutMessage = 2226;

// ---- Program-wide values the directory windows share ---------------------------------------

// The in-place rename editor, none when no rename runs (at most one in the whole program), and
// the index of the entry it renames in its window's list.
extern HWND renameEditor;
extern int renameIndex;
// A left press in a directory window arms a drag; pressPoint is where it was (client
// coordinates). dragSourceWindow is the window a drag runs from, none otherwise.
extern BOOL dragArmed;
extern POINT pressPoint;
extern HWND dragSourceWindow;
// sourcePath and targetPath, the paths the context menu, the command dialogs and their
// commands share, are program-wide (core/program.h): the dialogs of options/ read and edit them.

// The directory window of the path (a root as "C:", a directory without a trailing
// backslash), made or, when one with the same caption is open, raised and refreshed. The opener
// (a drive or directory window, or 0) is stored in a new window's hwndOpener. 0 when no window
// could be opened (the directory does not exist).
HWND openDirectoryWindow(LPCSTR lpPath, HWND hwndOpenedBy);

// Reads the window's directory again into its file list and sets its caption from the text,
// whose first word is the directory (every caller passes the window's own caption), so the
// caption follows a new volume label. The window, or 0 when the directory could not be read:
// the window has then been asked to close (WM_CLOSE is posted).
HWND rescanWindow(HWND hwnd, LPCSTR lpText);

// The window's directory read again from its own caption, its layout and scroll range computed
// again and everything drawn again: Update Window, and a window whose directory a drop changed.
void reloadWindow(HWND hwnd);

// The window's directory made the current directory of its drive, and that drive the current
// one, so that a name without a drive and a backslash is read there. A root window's caption
// names its drive alone ("C:"), which DOS would read as the drive's current directory: the
// root is meant.
void enterWindowDirectory(HWND hwnd);

// The caption of a directory window for a path: the path and the volume label of its drive,
// "%s [%s]", a label with a dot joined without it, "%s " (path and blank) with no label.
void directoryCaption(LPCSTR lpPath, LPSTR lpCaption, int cbCaption);

// A mouse action in a directory window's client area (the point in client coordinates), acted on
// the entry under it by the rectangles of the last paint: a left press (after the window
// un-marked everything unless Ctrl was held) toggles the entry's mark; a left double click on a
// label starts the in-place rename, on a folder's picture opens the folder's window (in Full
// Display expands or collapses it), on a file's picture launches it; a right press opens the
// entry's context menu, or the window's where no entry is. The status text is then updated.
constexpr int kClickPress = 2503;
constexpr int kClickDouble = 2505;
constexpr int kClickRight = 2506;
void handleEntryClick(HWND hwnd, POINT pt, int code);

LRESULT DIRPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// WM_SYSCOMMAND of the main window (isMain TRUE) and of directory windows: FlashBack items open
// their place here, every other item goes to onSystemCommand; the result of the message.
LRESULT onWindowSystemCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL isMain);

// Releases what a directory window owns (its option menus, file list, font and state block) and
// destroys it, recording nothing: for a window that never came to life (its first scan failed).
void discardDirectoryWindow(HWND hwnd);
