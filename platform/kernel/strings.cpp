// The ANSI string procedures of the API, over the Windows-1252 rules of ansi.h.
#include <cstring>

#include "platform/kernel/ansi.h"
#include "platform/kernel/kernel.h"

// Folds the string in place, so it must be writable, and hands back the same pointer; null gives
// null.
LPSTR AnsiUpper(LPSTR lpString) {
  if (lpString == nullptr) return nullptr;
  for (char* p = lpString; *p; ++p) *p = platform::AnsiToUpperChar(*p);
  return lpString;
}

LPSTR AnsiLower(LPSTR lpString) {
  if (lpString == nullptr) return nullptr;
  for (char* p = lpString; *p; ++p) *p = platform::AnsiToLowerChar(*p);
  return lpString;
}

char AnsiUpper(char c) {
  return platform::AnsiToUpperChar(c);
}
char AnsiLower(char c) {
  return platform::AnsiToLowerChar(c);
}

// The count alone ends the loop: a zero byte inside is passed over, and the buffer needs no
// terminator but must hold cbLength bytes.
UINT AnsiUpperBuff(LPSTR lpString, UINT cbLength) {
  if (lpString == nullptr) return 0;
  for (UINT i = 0; i < cbLength; ++i) lpString[i] = platform::AnsiToUpperChar(lpString[i]);
  return cbLength;
}

UINT AnsiLowerBuff(LPSTR lpString, UINT cbLength) {
  if (lpString == nullptr) return 0;
  for (UINT i = 0; i < cbLength; ++i) lpString[i] = platform::AnsiToLowerChar(lpString[i]);
  return cbLength;
}

// Windows-1252 has one byte per character, so stepping is by one byte, never past the zero
// nor before the start.
LPSTR AnsiNext(LPCSTR lpCurrent) {
  if (lpCurrent == nullptr) return nullptr;
  return const_cast<LPSTR>(*lpCurrent ? lpCurrent + 1 : lpCurrent);
}

// A position at or before lpStart comes back unchanged.
LPSTR AnsiPrev(LPCSTR lpStart, LPCSTR lpCurrent) {
  if (lpCurrent == nullptr) return nullptr;
  return const_cast<LPSTR>(lpCurrent > lpStart ? lpCurrent - 1 : lpCurrent);
}

int lstrcmp(LPCSTR lpString1, LPCSTR lpString2) {
  if (lpString1 == nullptr || lpString2 == nullptr) {
    // Null sorts before every string, even an empty one: null against "a" gives 0 - 1 = -1, and
    // two nulls give 0.
    return (lpString1 != nullptr) - (lpString2 != nullptr);
  }
  return platform::AnsiCompare(lpString1, lpString2, false);
}

int lstrcmpi(LPCSTR lpString1, LPCSTR lpString2) {
  if (lpString1 == nullptr || lpString2 == nullptr) {
    return (lpString1 != nullptr) - (lpString2 != nullptr);
  }
  return platform::AnsiCompare(lpString1, lpString2, true);
}

LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2) {
  if (lpString1 == nullptr || lpString2 == nullptr) return nullptr;
  // The + 1 carries the terminator along; memmove allows the two strings to overlap.
  std::memmove(lpString1, lpString2, std::strlen(lpString2) + 1);
  return lpString1;
}

LPSTR lstrcpyn(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
  if (lpString1 == nullptr || lpString2 == nullptr || iMaxLength <= 0) return nullptr;
  // Reads at most iMaxLength - 1 bytes of the source and leaves one for the zero: "123456" with 4
  // gives n = 3 and "123"; with 1 the result is empty.
  size_t n = strnlen(lpString2, static_cast<size_t>(iMaxLength - 1));
  std::memmove(lpString1, lpString2, n);
  lpString1[n] = '\0';
  return lpString1;
}

LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2) {
  if (lpString1 == nullptr || lpString2 == nullptr) return nullptr;
  // Both lengths are taken before memmove writes, so appending a string to itself works: "ab"
  // becomes "abab".
  std::memmove(lpString1 + std::strlen(lpString1), lpString2, std::strlen(lpString2) + 1);
  return lpString1;
}

int lstrlen(LPCSTR lpString) {
  return lpString == nullptr ? 0 : static_cast<int>(std::strlen(lpString));
}
