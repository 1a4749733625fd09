// Drive windows: one top-level window per disk drive, always an icon, captioned with the drive
// letter and the volume label ("D [DATA001]"). Opening the icon opens (or raises) the directory
// window of the drive's root, files dropped on it are copied into the root, and a right double
// click starts the undelete program on that drive.
//
//   window          procedure  classes                                  made by
//   drive window    DISKPROC   qrxkaduremovable, qrxkaduhard,           createDriveWindows, at
//                              qrxkaduremote (by the drive's type)      start (WinMain)
//
// A drive window is found again by its class (the main window's close sequence closes them
// class by class). Its Window state block holds `driveLetter` and `hwndLinked` (the directory
// window it opened, or 0; the directory window clears it when it closes). Its placement is
// kept in the defaults file under the drive letter.
//
//   diskwin.cpp     DISKPROC, driveClassFor and createDriveWindows. The volume labels and the
//                   captions made from them are shared with directory windows
//                   (core/volume_label.h).
//   open_place.cpp  findDriveWindow and openPlaceFromDrive, for places named from outside.
#pragma once

#include "core/window_classes.h"
#include "platform/win16.h"

// The class of a drive window for a drive type; nullptr for a type that gets no window.
LPCSTR driveClassFor(UINT driveType);

// Creates the window of every drive A: to Z: that the system knows and whose type has a class,
// owned by the main window, each placed as it was last time and shown as an icon.
void createDriveWindows();

// The drive window of a letter (any case); 0 when the drive has none.
HWND findDriveWindow(char letter);

// Opens (or brings forward) the directory window of a DOS path as if the user had opened it
// from its drive: a root through the drive window's own open request, a folder with the drive
// window as its opener, recorded in FlashBack as a place. A file's path opens the folder that
// holds it. The window, or 0 when the place could not be opened.
HWND openPlaceFromDrive(LPCSTR lpPath);

LRESULT DISKPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
