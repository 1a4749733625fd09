// Marking every entry of a directory window and the commands on marked entries: Mark All,
// Delete Marked and the four attribute toggles of the context menu.
//
// Marks are the entries' `selected` words and live in the current list only: a rescan builds a
// list in which nothing is marked. Painting shows them in the highlight colours.
//
// What is deleted is what the user saw marked: each marked entry is deleted only while its path
// still names the very file or folder the scan listed (its identity, fileId), and a file only
// while it has the size and time of last write it was listed with. An entry gone, replaced or
// written on disk since is left alone with the stop beep, and the walk goes on.
//
//   marking.cpp        markAll, deleteMarked, toggleAttribute, entryStillOnDisk,
//                      listedEntryChanged
//   file_commands.cpp  the directory window's file commands: the command dialogs and what
//                      follows their "&Ok", the marking and attribute commands, Delete Marked
//                      with its question
#pragma once

#include "filelist/file_entry.h"
#include "platform/win16.h"

// Marks every entry but the parent (".."), folders too, repaints the window and the status
// text. Un-Mark All and the drag test are unmarkAll and hasMarkedFiles (marks.h).
void markAll(HWND hwnd);

// Deletes the marked files and removes the marked folders, in list order, with the hourglass
// shown: a read-only file only after "%s Is Read Only.  Delete Anyway?" is answered OK (Cancel
// keeps it); a folder that will not go is tried once more after its own settings file is
// deleted, then reported with "Unable To Remove %s"; a file that will not go with "Unable To
// Delete %s". The parent entry is never touched, nor an entry whose path no longer names what
// was listed. The drive's free space is read again at the next status update. The caller
// reloads the window.
void deleteMarked(HWND hwnd);

// Flips one DOS attribute bit (_A_RDONLY, _A_HIDDEN, _A_SYSTEM or _A_ARCH) of sourcePath; a
// failed write beeps with the question sound. The caller reloads the window.
void toggleAttribute(HWND hwnd, UINT bit);

// Whether the entry's path still names the very file or folder its scan found: FALSE when it
// is gone, replaced by another, a file written since, or its identity was never known.
BOOL entryStillOnDisk(const FileEntry* lpEntry);
// TRUE when the path is one the window lists (any case) and it no longer names what was
// listed; FALSE for a path the list does not hold (typed by the user) or one that is unchanged.
BOOL listedEntryChanged(HWND hwnd, LPCSTR lpPath);
