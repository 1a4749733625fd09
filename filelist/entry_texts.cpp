// The detail texts of an entry (size, date and time, attributes): measured by the scan for the
// column widths and drawn by painting, so both see the very same text.
#include <cstring>

#include "core/number_text.h"
#include "filelist/filelist.h"

namespace {

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

}  // namespace

int entryDateText(WORD date, WORD time, LPSTR lpText, int cbText) {
  // "%B %d, %Y  %I:%M %p": the month's name, a two-digit day, the year, two blanks and the
  // time on a twelve-hour clock. The month names are the program's own, so the text does not
  // change with the host's locale. A month outside 1 to 12 (a damaged date) has no name.
  int month = (date >> 5) & 0x0F;
  int day = date & 0x1F;
  int year = 1980 + (date >> 9);
  int hour = time >> 11;
  int minute = (time >> 5) & 0x3F;
  const char* monthName = month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
  int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char text[64];
  wsprintf(text, "%s %02d, %d  %02d:%02d %s", monthName, day, year, hour12, minute,
           hour < 12 ? "AM" : "PM");
  lstrcpyn(lpText, text, cbText);
  return lstrlen(lpText);
}

int entrySizeText(const FileEntry* lpEntry, LPSTR lpText, int cbText) {
  if ((lpEntry->attributes & _A_SUBDIR) != 0) {
    if (cbText > 0) lpText[0] = '\0';
    return 0;
  }
  char text[48];
  wsprintf(text, "%s Bytes", groupThousands(static_cast<int64_t>(lpEntry->size)));
  lstrcpyn(lpText, text, cbText);
  return lstrlen(lpText);
}

int entryAttributeText(short attributes, LPSTR lpText, int cbText) {
  char text[64];
  wsprintf(text, "%s%s%s%s%s", (attributes & _A_SUBDIR) != 0 ? "Directory " : "File ",
           (attributes & _A_RDONLY) != 0 ? "Read Only " : "",
           (attributes & _A_SYSTEM) != 0 ? "System " : "",
           (attributes & _A_HIDDEN) != 0 ? "Hidden " : "",
           (attributes & _A_ARCH) != 0 ? "Modified " : "");
  lstrcpyn(lpText, text, cbText);
  return lstrlen(lpText);
}
