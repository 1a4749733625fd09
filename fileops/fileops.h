// File operations: copying one file (copyFile, the single place where file contents are
// copied) and copying a dropped or typed item (copyItem), which decides what a path means and
// ends in copyFile; and starting the undelete program.
//
//   copy_file.cpp  copyFile, its prompts, pumpCopyMessages, describeFileForPrompt
//   copy_item.cpp  copyItem
//   undelete.cpp   readUndeleteProgram, startUndeleteProgram
//
// No window lives here yet. The callers are the receivers of dropped files (DIRPROC in
// dirwin/, DISKPROC in drives/) and, later, the Copy dialog. Each caller copies one path after
// another and stops at the first result that is not 0.
//
// The engine talks to its user only through results, the message boxes of its prompts and
// copyProgressProc, so that it runs and is tested without a progress window; the progress
// window, when there is one, hangs on copyProgressProc and sets copyAbortState.
//
// Safety rules of the engine:
//   - the source is held open from the start of a copy to its end;
//   - a destination is only ever a file the engine made itself: an existing one is deleted
//     first (after the user agreed), never emptied in place, and a file that cannot be deleted
//     (read-only) is never written;
//   - a destination that does not end as a full copy of the source (a failed read, a source
//     that shrank, a failed or short write, a stop) is deleted again, so no half-written copy
//     is ever left under the file's name;
//   - a destination that is the source itself, under any of its names (the same path written
//     otherwise, a linked folder, overlapping drives, a hard link), is left alone;
//   - long names are data: a copy named by its source's DOS name (its alias) arrives under the
//     source's host name, and only a file of that name is offered for overwriting, never
//     another long name that happens to hold the same alias there; the copy keeps the
//     source's read and run permissions.
#pragma once

#include "platform/win16.h"

// What copyFile and copyItem give. 0 lets the caller go on with its next file; every other
// result stops the caller's whole operation.
enum CopyResult : WORD {
  kCopyGoOn = 0,                 // copied, skipped (No at a prompt), or this file stopped
  kCopyCancelled = 1,            // the whole operation was cancelled during the copy
  kCopyDateUnreadable = 4,       // the source's date and time cannot be read
  kCopySourceUnreadable = 5,     // the source does not exist or cannot be opened for reading
  kCopyOverwriteCancelled = 8,   // Cancel at the overwrite prompt
  kCopyStopped = 9,              // Cancel at the create-error or the write-error prompt
  kCopyNoMemory = 10,            // no transfer buffer: nothing was written
  kCopyReadFailed = 11,          // a read failed or the source shrank midway: copy removed
  kCopyBusy = 12,                // another copy is running (the engine copies one at a time)
  kCopyTargetNotDirectory = 13,  // a group of files needs an existing directory as its target
};

// The largest block read and written at once; smaller files go in one read and one write.
constexpr DWORD kCopyBlockSize = 120000;

// 0 while a copy runs; set to 1 to stop the file being copied (the caller goes on with its
// next file) or to 2 to cancel the whole operation. copyFile sets it to 0 for every file.
extern WORD copyAbortState;

// The stages of one file that a progress window shows.
enum CopyStage { kCopyReading, kCopyWriting, kCopyDone };
// Told at every stage of a file that has contents: the bytes written so far, the source's size
// and the percentage. NULL (the default) shows nothing. It may set copyAbortState.
using CopyProgressProc = void (*)(LPCSTR lpSource, LPCSTR lpDestination, CopyStage stage,
                                  DWORD done, DWORD size, int percent);
extern CopyProgressProc copyProgressProc;

// Copies the file at lpSource to lpDestination (full DOS paths of at most 255 characters) and
// gives the copy the source's date and time and its archive bit alone (never read-only,
// hidden or system). An existing destination is first offered for overwriting ("Copy
// Warning": Yes, No to skip, Cancel). *lpCompleted (when not NULL) becomes TRUE only when the
// destination was made and holds every byte of the source.
WORD copyFile(LPCSTR lpSource, LPCSTR lpDestination, BOOL* lpCompleted);

// Gives every waiting message of the program its turn, as long as copyAbortState is 0; TRUE
// when the copy may go on. A quit request is put back for the main loop.
BOOL pumpCopyMessages();

// Copies what a path names: a file (hidden and system files too) goes to copyFile; a directory
// is passed over with 0, as the engine copies files only; a path that names nothing gives
// kCopySourceUnreadable. A source with "*" or "?" is a group: each file it matches is copied
// into the target, which must then be an existing directory.
WORD copyItem(LPCSTR lpSource, LPCSTR lpTarget);

// The overwrite prompt's description of a file: "Created on:MM/DD/YY At HH:MM am  1,234 Bytes".
void describeFileForPrompt(WORD date, WORD time, DWORD size, LPSTR lpText, int cbText);

// ---- The undelete program ------------------------------------------------------------------

// The undelete program's command line: Undelete Prog of the defaults file; an unset value ("*"
// or anything starting with "*") becomes "mwundel.exe", which is written back.
void readUndeleteProgram(LPSTR lpCommand, int cbCommand);
// Starts the undelete program with the hourglass shown; the result is not examined.
void startUndeleteProgram();
