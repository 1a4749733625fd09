// Starting programs and documents. Every way of starting something ends in launchCommand: a
// double click on a file, a file dropped on a program, a launched FlashBack item, the Run
// dialog. It chooses between WinExec (a program word), FindExecutable, the WIN.INI
// [extensions] associations and ShellExecute ("open", or "print" from the Run dialog), runs the
// target in the owner window's directory, reports a failure in words in a message box and
// records every successful launch in FlashBack as a launched item.
#pragma once

#include "platform/win16.h"

// Set (1) only by the Run dialog's "&Print" just before it launches; launchCommand reads and
// clears it first thing, so the next launch from anywhere opens again.
extern int printRequested;

// The command line: a program or document, possibly followed by a blank and one document or
// argument (further words are dropped). The owner parents the error box and ShellExecute, and
// the first word of its caption is the working directory. 1 when started, 0 when it failed
// (the failure has been shown). The text is not changed. A line longer than 255 characters is
// refused whole rather than cut into another name.
int launchCommand(HWND hwndOwner, LPCSTR lpCommandLine);

// The reason text of a launch error code, as the error box words it after "because ".
void launchErrorReason(UINT code, LPSTR lpReason, int cbReason);

// The first match of a name along the directories of the DOS PATH ("dir\\name"), or an empty
// text when none holds it.
void searchAlongPath(LPCSTR lpName, LPSTR lpResult, int cbResult);

// The Run dialog ("RUNMENU"), started modally over the owner: its edit starts with sourcePath;
// "&Ok" launches the line (printing with "&Print") and ends the dialog only when the launch
// succeeded; "&Browse" fills the line from the open-file dialog. The dialog's result: 1 after
// a launch, 0 for "E&xit".
BOOL RUNMENUMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
int runDialog(HWND hwndOwner);
