// File operations: copying one file (copyFile, the single place where file contents are
// copied) with its modeless progress dialog COPYABORT; copying and moving a dropped or typed
// item (copyItem, moveItem), which decide what a path means and end in copyFile or moveFile;
// and starting the undelete program.
//
//   copy_file.cpp      copyFile, its prompts, the transfer of blocks, describeFileForPrompt
//   copy_progress.cpp  the progress dialog (COPYABORTMSGPROC), pumpCopyMessages, the refusal
//                      of a second file operation while a copy runs
//   copy_item.cpp      copyItem, moveItem and the groups of files a pattern names
//   move_file.cpp      moveFile: a rename within a drive, else a copy and then the delete
//   undelete.cpp       readUndeleteProgram, startUndeleteProgram
//
// The callers are the receivers of dropped files (DIRPROC in dirwin/, DISKPROC in drives/),
// the drag between windows and the Copy dialog. Each caller copies one path after another and
// stops at the first result that is not 0.
//
// One copy at a time: while a file is copied, pumpCopyMessages lets every window run between
// blocks, so a drop or a command may arrive meanwhile; every item operation refuses to start
// then, with a message, before it touches anything (refuseWhileCopying).
//
// Safety rules of the engine:
//   - the source is held open from the start of a copy to its end;
//   - a copy is written into a new file that has no name yet; it takes the destination's name
//     only once it holds every byte of the source, replacing an old file of that name (after
//     the user agreed) in one step, so an existing destination is never emptied in place, and
//     a copy that does not end whole (a failed read, a source that shrank, a full disk, a
//     stop, a directory gone meanwhile) leaves nothing behind and the old file as it was;
//   - a read-only destination is never replaced;
//   - a destination that is the source itself, under any of its names (the same path written
//     otherwise, a linked folder, overlapping drives, a hard link), is left alone;
//   - a move deletes its source only after the copy was complete and is on the disk;
//   - long names are data: a copy named by its source's DOS name (its alias) arrives under the
//     source's host name, and only a file of that name is offered for overwriting, never
//     another long name that happens to hold the same alias there; the copy keeps the
//     source's read and run permissions.
#pragma once

#include "platform/win16.h"
#include "resources/dialogs.h"

// What copyFile, moveFile, copyItem and moveItem give. 0 lets the caller go on with its next file;
// every other result stops the caller's whole operation.
enum CopyResult : WORD {
  kCopyGoOn = 0,                 // copied, skipped (No at a prompt), or this file stopped
  kCopyCancelled = 1,            // the whole operation was cancelled during the copy
  kCopyDateUnreadable = 4,       // the source's date and time cannot be read
  kCopySourceUnreadable = 5,     // the source does not exist or cannot be opened for reading
  kCopyOverwriteCancelled = 8,   // Cancel at the overwrite prompt
  kCopyStopped = 9,              // Cancel at the create-error or the write-error prompt
  kCopyNoMemory = 10,            // no transfer buffer: nothing was written
  kCopyReadFailed = 11,          // a read failed or the source shrank midway: copy removed
  kCopyBusy = 12,                // a copy is running: refused with a message, nothing done
  kCopyTargetNotDirectory = 13,  // a group of files needs an existing directory as its target
  kMoveRenameFailed = 14,        // a move within a drive could not rename (nothing changed)
};

// The largest block read and written at once; smaller files go in one read and one write.
constexpr DWORD kCopyBlockSize = 120000;

// 0 while a copy runs; set to 1 to stop the file being copied (the caller goes on with its
// next file) or to 2 to cancel the whole operation. copyFile sets it to 0 for every file.
extern WORD copyAbortState;

// The progress dialog of the file being copied, 0 between files.
extern HWND hwndCopyProgress;

// The stages of one file that the progress dialog shows.
enum CopyStage { kCopyReading, kCopyWriting, kCopyDone };
// Told after the dialog showed each stage (its texts are set); tests and benchmarks watch
// copies through it. NULL (the default) is nobody. It may set copyAbortState.
using CopyProgressProc = void (*)(LPCSTR lpSource, LPCSTR lpDestination, CopyStage stage,
                                  DWORD done, DWORD size, int percent);
extern CopyProgressProc copyProgressProc;

// The procedure of COPYABORT: the focus on "&Stop This Copying ", the path and percentage
// texts emptied at the start; button 7 sets copyAbortState to 1, button 2 (and Esc) to 2.
BOOL COPYABORTMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Copies the file at lpSource to lpDestination (full DOS paths of at most 255 characters) and
// gives the copy the source's date and time and its archive bit alone (never read-only,
// hidden or system). An existing destination is first offered for overwriting ("Copy
// Warning": Yes, No to skip, Cancel). *lpCompleted (when not NULL) becomes TRUE only when the
// destination was made and holds every byte of the source.
WORD copyFile(LPCSTR lpSource, LPCSTR lpDestination, BOOL* lpCompleted);

// Gives every waiting message of the program its turn, the progress dialog's keys to the
// dialog first, as long as copyAbortState is 0; TRUE when the copy may go on. A quit request
// is put back for the main loop; a progress dialog closed from outside cancels.
BOOL pumpCopyMessages();

// Whether a copy is running (a file operation started now would run inside it).
BOOL copyInProgress();
// When a copy is running: says so in a message box owned by hwndOwner (0 for none) and gives
// TRUE, and the caller must start nothing. FALSE otherwise.
BOOL refuseWhileCopying(HWND hwndOwner);

// Moves one file (full DOS paths of at most 255 characters). An existing destination is first
// offered for replacing ("Move Warning": Yes, No to skip, Cancel). When both paths begin with
// the same character (one drive letter written alike) the file is renamed and keeps its
// attributes, date and time; otherwise it is copied with copyFile and the source deleted only
// when the copy is complete. 0 when moved or skipped.
WORD moveFile(LPCSTR lpSource, LPCSTR lpDestination);

// Copy or move what a path names: a file (hidden and system files too) goes to copyFile or
// moveFile; a directory is passed over with 0, as the engine copies files only; a path that
// names nothing gives kCopySourceUnreadable. A source with "*" or "?" is a group: each file it
// matches goes into the target, which must then be an existing directory. Both refuse, with a
// message and kCopyBusy, while a copy runs.
WORD copyItem(LPCSTR lpSource, LPCSTR lpTarget);
WORD moveItem(LPCSTR lpSource, LPCSTR lpTarget);

// The overwrite prompt's description of a file: "Created on:MM/DD/YY At HH:MM am  1,234 Bytes".
void describeFileForPrompt(WORD date, WORD time, DWORD size, LPSTR lpText, int cbText);
// The whole prompt before a file is replaced: "Overwrite <existing>", its line, "With", the
// source and its line, and the answers. Copies and moves ask it under their own captions.
void formatReplacePrompt(LPCSTR lpExisting, const find_t* lpOld, LPCSTR lpSource,
                         const find_t* lpNew, LPSTR lpText, int cbText);

// ---- The undelete program ------------------------------------------------------------------

// The undelete program's command line: Undelete Prog of the defaults file; an unset value ("*"
// or anything starting with "*") becomes "mwundel.exe", which is written back.
void readUndeleteProgram(LPSTR lpCommand, int cbCommand);
// Starts the undelete program with the hourglass shown; the result is not examined.
void startUndeleteProgram();
