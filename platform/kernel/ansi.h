// Windows-1252 ("ANSI") character rules for the whole platform: case mapping, the dictionary
// order of lstrcmp and lstrcmpi, and conversion to and from UTF-8 at the host border.
//
// The order (a word sort, as the Windows comparison functions use):
//   1. Hyphen, apostrophe and soft hyphen are ignored at first, so "co-op" sits by "coop".
//   2. The remaining characters compare by class: control characters, then blanks,
//      punctuation and symbols (in code order), then digits (superscripts with their digit),
//      then letters alphabetically. Accented letters sort with their base letter (the
//      ligatures with their first letter, eth with d, thorn after z).
//   3. Strings equal so far: an unaccented letter before its accented forms, which follow one
//      another in code order.
//   4. Still equal: lower case before upper case (lstrcmp only).
//   5. Still equal: the bytes decide (upper-cased for lstrcmpi), so only equal strings give 0.
#pragma once

#include <string>
#include <string_view>

namespace platform {

char AnsiToUpperChar(char c);
char AnsiToLowerChar(char c);
bool AnsiIsAlpha(char c);
bool AnsiIsUpper(char c);
bool AnsiIsLower(char c);

// The upper-case copy, for case-blind lookups in maps.
std::string AnsiFoldCase(std::string_view text);
bool AnsiEqualsIgnoreCase(std::string_view a, std::string_view b);

// -1, 0 or 1 in the order described above.
int AnsiCompare(std::string_view a, std::string_view b, bool ignoreCase);

// Host border. The five codes that Windows-1252 leaves undefined map to the C1 controls of the
// same number, so every byte survives a round trip. Characters without a Windows-1252 form
// become `replacement`; *lossy (when given) tells whether that happened. Malformed UTF-8 bytes
// are taken one by one as Latin-1.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8, char replacement = '?', bool* lossy = nullptr);

}  // namespace platform
