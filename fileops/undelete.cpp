// The undelete program: started by a right double click on the main window, a drive window or
// a directory window. It lies outside the program; it is only started and not watched.
#include "core/program.h"
#include "fileops/fileops.h"

void readUndeleteProgram(LPSTR lpCommand, int cbCommand) {
  GetPrivateProfileString("Undelete", "Prog", "*", lpCommand, cbCommand, defaultsFilePath);
  if (lpCommand[0] == '*') {
    lstrcpyn(lpCommand, "mwundel.exe", cbCommand);
    WritePrivateProfileString("Undelete", "Prog", lpCommand, defaultsFilePath);
  }
}

void startUndeleteProgram() {
  char command[256];
  readUndeleteProgram(command, sizeof command);
  HCURSOR hPrevious = SetCursor(waitCursor);
  WinExec(command, SW_SHOWNORMAL);
  SetCursor(hPrevious);
}
