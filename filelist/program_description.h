// programDescription: a short readable text for a file. A document gets the name of its type
// from the registration database, a Windows program the module description its NE header
// holds, an old DOS program " DOS Programs", anything else " Other". The directory scan shows
// it under "Descriptions (EXE)", FlashBack labels and groups its items with it, and the
// Associate dialog fills its description field from it.
#pragma once

#include "platform/win16.h"

enum DescriptionCode {
  kNoDescription = 0,  // " Other", the raw bytes of an unreadable description, or " "
  kProgramDescription = 1,
  kDocumentTypeDescription = 2,
};

constexpr int kDescriptionSize = 256;

// The text is a path, possibly followed by a blank and arguments; only its first word names the
// file, and a command line is judged by its program alone. The text is not changed. The output
// (cbOutput characters, 256 as every caller gives) receives the text the code describes:
//   1: " DOS Programs", or the module description with a blank appended, cut to 45 characters
//      and then just after its last blank, so it ends with a blank and breaks no word;
//   2: the type's readable name, or the class name when the class has none, and one blank;
//   0: " Other" (not a program, a file that cannot be read, a broken header), the raw bytes
//      of a description with a character outside 0x20 to 0x7F, or " " for a type whose name
//      is empty.
int programDescription(LPCSTR lpText, LPSTR lpOutput, int cbOutput = kDescriptionSize);
