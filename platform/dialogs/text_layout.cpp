/*
 * Cuts control texts into lines and reads their mnemonic marks, leaving all drawing to the caller.
 * WrapLines takes the lines of SplitLines and fits each through WrapOne with the caller's measure,
 * and MnemonicOf builds on StripMnemonic. Nothing is kept between calls.
 */
#include "platform/dialogs/text_layout.h"

#include "platform/kernel/kernel.h"

namespace platform::dialogs {

// Starts with one empty line, so the result is never empty, and a break at the very end adds an
// empty last line. A zero byte ends the text.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\0') break;
    if (c == '\n' || c == '\r') {
      // Only the other break character completes a pair, so "\n\n" stays two breaks.
      char pair = c == '\n' ? '\r' : '\n';
      if (i + 1 < text.size() && text[i + 1] == pair) ++i;
      lines.emplace_back();
      continue;
    }
    lines.back() += c;
  }
  return lines;
}

namespace {

// Wraps one line (no breaks inside) into out.
void WrapOne(const std::string& line, int maxWidth, const MeasureText& measure,
             std::vector<std::string>& out) {
  if (maxWidth <= 0 || measure(line) <= maxWidth) {
    out.push_back(line);
    return;
  }
  size_t start = 0;
  while (start < line.size()) {
    // The longest run from start that fits, preferably ending at a blank.
    size_t end = start;
    // The run is measured anew as a whole for each added character, so the measure may depend on
    // neighbouring characters.
    size_t lastBlank = std::string::npos;
    while (end < line.size() &&
           measure(std::string_view(line).substr(start, end - start + 1)) <= maxWidth) {
      if (line[end] == ' ') lastBlank = end;
      ++end;
    }
    if (end >= line.size()) {
      out.push_back(line.substr(start));
      return;
    }
    size_t cut = end;
    if (line[end] == ' ') {
      cut = end;
    } else if (lastBlank != std::string::npos && lastBlank > start) {
      cut = lastBlank;
    } else if (end == start) {
      cut = start + 1;  // not even one character fits: show it anyway
    }
    // Blanks on both sides of the cut are dropped. "one two three" with room for seven characters
    // stops at the blank at index 7, yields "one two" and goes on at index 8.
    size_t trimmed = cut;
    while (trimmed > start && line[trimmed - 1] == ' ') --trimmed;
    out.push_back(line.substr(start, trimmed - start));
    start = cut;
    while (start < line.size() && line[start] == ' ') ++start;
  }
}

}  // namespace

std::vector<std::string> WrapLines(std::string_view text, int maxWidth,
                                   const MeasureText& measure) {
  std::vector<std::string> out;
  for (const std::string& line : SplitLines(text)) WrapOne(line, maxWidth, measure, out);
  return out;
}

std::string StripMnemonic(std::string_view text, int* mnemonicIndex) {
  std::string shown;
  int mnemonic = -1;
  for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      // The first mark wins, and the index counts characters already shown: "A && &B" becomes "A &
      // B" with index 4.
      if (text[i] != '&' && mnemonic < 0) mnemonic = static_cast<int>(shown.size());
    }
    shown += text[i];
  }
  if (mnemonicIndex) *mnemonicIndex = mnemonic;
  return shown;
}

char MnemonicOf(std::string_view text) {
  int index = -1;
  std::string shown = StripMnemonic(text, &index);
  // StripMnemonic appends the marked character right after noting its index, so the index lies
  // inside the result.
  return index < 0 ? '\0' : AnsiUpper(shown[static_cast<size_t>(index)]);
}

}  // namespace platform::dialogs
