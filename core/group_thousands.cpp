// groupThousands: the byte counts of every text of the program, with thousands separators.
#include "core/number_text.h"

namespace {

char groupedText[32];  // a sign, 19 digits, 6 commas and the zero fit

}  // namespace

LPCSTR groupThousands(int64_t number) {
  // The digits are made here rather than by wsprintf, whose numbers stop at 32 bits.
  uint64_t magnitude =
      number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);

  // Negative numbers are written without separators, as plainly as numbers below 1000.
  const bool grouped = number >= 1000;
  int out = 0;
  if (number < 0) groupedText[out++] = '-';
  for (int i = count - 1; i >= 0; --i) {
    groupedText[out++] = digits[i];
    if (grouped && i > 0 && i % 3 == 0) groupedText[out++] = ',';
  }
  groupedText[out] = '\0';
  return groupedText;
}
