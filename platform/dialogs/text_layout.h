// Laying out control texts without drawing them: line breaks, word wrapping to a width, and
// the "&" mnemonic mark. Static texts, buttons and message boxes share these, so a message
// box is sized by exactly the lines its text control then draws.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dialogs {

// Width in pixels of a piece of text, in the font the caller draws with.
using MeasureText = std::function<int(std::string_view)>;

// The text cut at its line breaks. "\r\n" and "\n\r" are one break each, as is a lone "\n"
// or "\r"; so "a\n\r\n\rb" is three lines, the middle one empty.
std::vector<std::string> SplitLines(std::string_view text);

// Each line of SplitLines, then wrapped at blanks so that no line is wider than maxWidth
// (a single word wider than that is cut between characters). maxWidth <= 0: no wrapping.
std::vector<std::string> WrapLines(std::string_view text, int maxWidth, const MeasureText& measure);

// The text as shown, without the mnemonic marks: "&&" shows one "&", "&x" shows x and makes
// it the mnemonic. mnemonicIndex receives the index of the mnemonic in the result, -1 none.
std::string StripMnemonic(std::string_view text, int* mnemonicIndex);
// The mnemonic character (upper case, Windows-1252), 0 when the text has none.
char MnemonicOf(std::string_view text);

}  // namespace platform::dialogs
