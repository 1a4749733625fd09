/*
 * Reads the key names of a settings section into a block enlarged until they fit, and builds a
 * section's replacement in memory before writing it. A SectionText goes from beginSectionText
 * through any number of addSectionEntry calls to writeSectionText, which releases it. A failure on
 * the way stays in its failed flag, so a caller can add entries unchecked and test only the final
 * result.
 */
#include "core/profile_lists.h"

#include <cstring>

namespace {

constexpr int kFirstKeysSize = 4096;
// 4096 doubled twelve times is exactly this size, so the doubling lands on the limit and stops
// there.
constexpr int kMostKeysSize = 16 << 20;  // beyond any settings file the platform reads

BOOL storableKey(LPCSTR lpKey) {
  if (lpKey[0] == '\0' || lpKey[0] == ';' || lpKey[0] == '[') return FALSE;
  return std::strchr(lpKey, '=') == nullptr;
}

}  // namespace

HGLOBAL readSectionKeys(LPCSTR lpSection, LPCSTR lpFile) {
  for (int size = kFirstKeysSize;; size *= 2) {
    HGLOBAL hKeys = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
    if (hKeys == HGLOBAL{}) return HGLOBAL{};
    auto* keys = static_cast<char*>(GlobalLock(hKeys));
    if (keys == nullptr) {
      GlobalFree(hKeys);
      return HGLOBAL{};
    }
    // A null key asks for the names; a cut list returns size - 2, so 4094 means full at 4096.
    int length = GetPrivateProfileString(lpSection, nullptr, "", keys, size, lpFile);
    // A list that filled the buffer may have been cut: ask again with a larger one.
    if (length >= size - 2 && size < kMostKeysSize) {
      GlobalUnlock(hKeys);
      GlobalFree(hKeys);
      continue;
    }
    if (length >= size - 2) {
      // Still cut: the last name is a part of a name and goes.
      int last = length - 1;
      while (last > 0 && keys[last - 1] != '\0') --last;
      // With "ab", a zero and a cut "cd", length 5 becomes 3 and only "ab" stays; a lone cut name
      // leaves length 0.
      keys[last] = '\0';
      length = last;
    }
    GlobalUnlock(hKeys);
    if (length == 0) {
      GlobalFree(hKeys);
      return HGLOBAL{};
    }
    return hKeys;
  }
}

void beginSectionText(SectionText* text) {
  text->hText = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
  text->used = 0;
  text->capacity = 1;
  text->failed = text->hText == HGLOBAL{};
}

void addSectionEntry(SectionText* text, LPCSTR lpKey, LPCSTR lpValue) {
  if (text->failed || !storableKey(lpKey)) return;
  DWORD keyLength = static_cast<DWORD>(lstrlen(lpKey));
  DWORD valueLength = static_cast<DWORD>(lstrlen(lpValue));
  // The extra bytes are '=', the value's zero and the list's final zero: "a" and "bc" in an empty
  // text need 6.
  DWORD needed = text->used + keyLength + 1 + valueLength + 1 + 1;
  if (needed > text->capacity) {
    DWORD capacity = needed > text->capacity * 2 ? needed : text->capacity * 2;
    HGLOBAL grown = GlobalReAlloc(text->hText, capacity, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (grown == HGLOBAL{}) {
      // The old block survives a failed reallocation and stays in hText for writeSectionText to
      // free.
      text->failed = TRUE;
      return;
    }
    text->hText = grown;
    text->capacity = capacity;
  }
  auto* bytes = static_cast<char*>(GlobalLock(text->hText));
  if (bytes == nullptr) {
    text->failed = TRUE;
    return;
  }
  char* at = bytes + text->used;
  std::memcpy(at, lpKey, keyLength);
  at[keyLength] = '=';
  std::memcpy(at + keyLength + 1, lpValue, valueLength);
  at[keyLength + 1 + valueLength] = '\0';
  at[keyLength + 1 + valueLength + 1] = '\0';
  // The final zero is not counted, so the next entry overwrites it: 5 used after those 6 bytes.
  text->used += keyLength + 1 + valueLength + 1;
  GlobalUnlock(text->hText);
}

BOOL writeSectionText(SectionText* text, LPCSTR lpSection, LPCSTR lpFile) {
  BOOL written = FALSE;
  if (!text->failed && lpFile[0] != '\0') {
    if (text->used == 0) {
      written = WritePrivateProfileString(lpSection, nullptr, nullptr, lpFile);
    } else if (auto* bytes = static_cast<LPCSTR>(GlobalLock(text->hText))) {
      written = WritePrivateProfileSection(lpSection, bytes, lpFile);
      GlobalUnlock(text->hText);
    }
  }
  if (text->hText != HGLOBAL{}) GlobalFree(text->hText);
  text->hText = HGLOBAL{};
  text->used = 0;
  return written;
}
