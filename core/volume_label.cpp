// Volume labels and the captions made from them, shared by drive and directory windows.
#include <algorithm>
#include <cstring>

#include "core/volume_label.h"

BOOL readVolumeLabel(char driveLetter, LPSTR lpLabel, int cbLabel) {
  if (cbLabel > 0) lpLabel[0] = '\0';
  char pattern[8];
  wsprintf(pattern, "%c:\\*.*", driveLetter);
  find_t found{};
  UINT error = _dos_findfirst(pattern, _A_VOLID, &found);
  _dos_findclose(&found);
  if (error != 0 || (found.attrib & _A_VOLID) == 0) return FALSE;
  found.name[sizeof found.name - 1] = '\0';
  lstrcpyn(lpLabel, found.name, cbLabel);
  return lpLabel[0] != '\0';
}

void captionWithLabel(LPSTR lpCaption, int cbCaption, LPCSTR lpHead, LPCSTR lpLabel,
                      LPCSTR noLabelFormat) {
  char caption[1024];
  if (lpLabel == nullptr || lpLabel[0] == '\0') {
    wsprintf(caption, noLabelFormat, lpHead);
  } else if (const char* dot = std::strchr(lpLabel, '.')) {
    // Labels of more than eight characters come back with a dot after the eighth, as a file
    // name would; the caption shows them whole again.
    char name[16];
    lstrcpyn(name, lpLabel, static_cast<int>(std::min<size_t>(dot - lpLabel + 1, sizeof name)));
    wsprintf(caption, "%s [%s%s]", lpHead, name, dot + 1);
  } else {
    wsprintf(caption, "%s [%s]", lpHead, lpLabel);
  }
  lstrcpyn(lpCaption, caption, cbCaption);
}
