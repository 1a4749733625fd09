// Lists kept as whole sections of a settings file (the start-up list, FlashBack): read whole
// however long they grow, and written in one call so that a crash or a kill leaves either the
// old list or the new one, never a part.
#pragma once

#include "platform/win16.h"

// The key names of the section, each ended by a zero and the list by one more, in a moveable
// block the caller frees; NULL when the section has none. A list longer than the largest
// buffer tried loses its last, cut, name: no cut name is ever handed out.
HGLOBAL readSectionKeys(LPCSTR lpSection, LPCSTR lpFile);

// A section's new contents, built entry by entry: "key=value" strings in a moveable block.
struct SectionText {
  HGLOBAL hText;
  DWORD used;      // bytes written, without the final zero
  DWORD capacity;  // bytes the block holds
  BOOL failed;     // out of memory: the text is incomplete and must not be written
};
void beginSectionText(SectionText* text);
// Adds one entry; a key that a settings file cannot hold (with '=', or starting with ';' or
// '[') is left out, as a single write would refuse it.
void addSectionEntry(SectionText* text, LPCSTR lpKey, LPCSTR lpValue);
// Writes the section in one replacement (an empty list deletes the section) and frees the
// text. FALSE when nothing was written.
BOOL writeSectionText(SectionText* text, LPCSTR lpSection, LPCSTR lpFile);
