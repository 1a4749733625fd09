// Volume labels and the captions made from them, shared by drive windows, directory windows and
// the scan (which shows an open folder's window by its caption).
#pragma once

#include "platform/win16.h"

// The volume label of the drive named by the letter, as DOS gives it (8.3 form, "DATA.001");
// FALSE when the drive has none or it cannot be read.
BOOL readVolumeLabel(char driveLetter, LPSTR lpLabel, int cbLabel);

// A caption from a head (a drive letter or a directory path) and a volume label: "%s [%s]",
// with a label that holds a dot cut there and joined again without it ("%s [%s%s]"). With no
// label (NULL or empty) the head is formatted with noLabelFormat ("%s" or "%s ").
void captionWithLabel(LPSTR lpCaption, int cbCaption, LPCSTR lpHead, LPCSTR lpLabel,
                      LPCSTR noLabelFormat);
