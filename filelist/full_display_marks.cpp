// The Full Display marks of folders: which folders a window shows expanded, kept in its
// settings file so that the tree comes back as it was.
#include "filelist/filelist.h"

BOOL readFullDisplayMark(LPCSTR lpSettingsFile, LPCSTR lpFolderPath) {
  char mark[3];
  GetPrivateProfileString("FullDisplay", lpFolderPath, "x", mark, sizeof mark, lpSettingsFile);
  return mark[0] != 'x';
}

BOOL writeFullDisplayMark(LPCSTR lpSettingsFile, LPCSTR lpFolderPath, BOOL expanded) {
  return WritePrivateProfileString("FullDisplay", lpFolderPath, expanded ? "Chip" : nullptr,
                                   lpSettingsFile);
}
