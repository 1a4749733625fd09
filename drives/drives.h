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
#pragma once

#include "platform/win16.h"

// The drive classes, by the type the system reports.
inline constexpr const char* kRemovableDriveClass = "qrxkaduremovable";
inline constexpr const char* kHardDriveClass = "qrxkaduhard";
inline constexpr const char* kRemoteDriveClass = "qrxkaduremote";

// The class of a drive window for a drive type; nullptr for a type that gets no window.
LPCSTR driveClassFor(UINT driveType);

// The volume label of the drive named by the letter, as DOS gives it (8.3 form, "DATA.001");
// FALSE when the drive has none or it cannot be read.
BOOL readVolumeLabel(char driveLetter, LPSTR lpLabel, int cbLabel);

// A caption from a head (a drive letter or a directory path) and a volume label: "%s [%s]",
// with a label that holds a dot cut there and joined again without it ("%s [%s%s]"). With no
// label (NULL or empty) the head is formatted with noLabelFormat ("%s" or "%s ").
void captionWithLabel(LPSTR lpCaption, int cbCaption, LPCSTR lpHead, LPCSTR lpLabel,
                      LPCSTR noLabelFormat);

// Creates the window of every drive A: to Z: that the system knows and whose type has a class,
// owned by the main window, each placed as it was last time and shown as an icon.
void createDriveWindows();

LRESULT DISKPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
