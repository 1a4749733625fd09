// launchCommand: how a command line becomes a WinExec or a ShellExecute, and the error box of a
// failed start. The platform starts host programs itself, never through a shell, so nothing in
// a name (quotes, blanks, ';') can change what runs: the words only choose the program and its
// one argument, or, after a program written in quotes, its arguments.
#include <cstring>

#include "options/launch.h"

#include "core/program.h"
#include "flashback/flashback.h"

int printRequested = 0;

namespace {

constexpr int kLaunchTextSize = 256;  // every text of a launch, as the DOS paths it holds
constexpr int kMaxCommandLine = kLaunchTextSize - 1;

// The reasons, in words, of the codes WinExec and ShellExecute answer; the table ends with a
// code 0 entry without text, where the search stops.
struct LaunchError {
  UINT code;
  LPCSTR reason;
};
constexpr LaunchError kLaunchErrors[] = {
    {2, "the File was not found."},
    {3, "the Path was not found."},
    {5,
     "the Attempt was made to dynamically link to a task, or there was a sharing or "
     "network-protection error."},
    {6, "the Library required separate data segments for each task."},
    {8, "There was insufficient memory to start the application."},
    {10, "the Windows version was incorrect."},
    {11,
     "the Executable file was invalid. Either it was not a Windows application or there was an "
     "error in the .EXE image."},
    {12, "the Application was designed for a different operating system."},
    {13, "the Application was designed for MS-DOS 4.0."},
    {14, "the Type of executable file was unknown."},
    {15,
     "an Attempt was made to load a real-mode application (developed for an earlier version of "
     "Windows)."},
    {16,
     "an Attempt was made to load a second instance of an executable file containing multiple "
     "data segments that were not marked read-only."},
    {19,
     "an Attempt was made to load a compressed executable file. The file must be decompressed "
     "before it can be loaded."},
    {20,
     "the Dynamic-link library (DLL) file was invalid. One of the DLLs required to run this "
     "application was corrupt."},
    {21, "the Application requires Microsoft Windows 32-bit extensions."},
    {31, "the File has NO Associations."},
    // The platform's own: a Windows program, and nothing here to run it with.
    {SE_ERR_NORUNNER,
     "no Runner for Windows programs was found (set KADU_WINRUNNER, to wine for example)."},
    {0, nullptr},
};

bool contains(LPCSTR lpText, LPCSTR lpPart) {
  return std::strstr(lpText, lpPart) != nullptr;
}

bool containsChar(LPCSTR lpText, char c) {
  for (LPCSTR p = lpText; *p != '\0'; ++p) {
    if (*p == c) return true;
  }
  return false;
}

// The next blank-separated word of the text from *lpAt on, into lpWord as written; false when
// only blanks are left. Several blanks in a row separate as one, and a blank between double
// quotes belongs to the word ("c:\\my dir\\x" is one word, its quotes kept).
bool nextWord(LPCSTR lpText, int* lpAt, LPSTR lpWord, int cbWord) {
  int at = *lpAt;
  while (lpText[at] == ' ') ++at;
  if (lpText[at] == '\0') return false;
  int length = 0;
  bool quoted = false;
  while (lpText[at] != '\0' && (quoted || lpText[at] != ' ')) {
    if (lpText[at] == '"') quoted = !quoted;
    if (length < cbWord - 1) lpWord[length++] = lpText[at];
    ++at;
  }
  lpWord[length] = '\0';
  *lpAt = at;
  return true;
}

// The word without its quotes: the name it stands for.
void unquote(LPCSTR lpWord, LPSTR lpName, int cbName) {
  int length = 0;
  for (LPCSTR p = lpWord; *p != '\0' && length < cbName - 1; ++p) {
    if (*p != '"') lpName[length++] = *p;
  }
  lpName[length] = '\0';
}

// The rest of the line after *lpAt, without the blanks around it.
void restOfLine(LPCSTR lpText, int at, LPSTR lpRest, int cbRest) {
  while (lpText[at] == ' ') ++at;
  lstrcpyn(lpRest, lpText + at, cbRest);
  int length = lstrlen(lpRest);
  while (length > 0 && lpRest[length - 1] == ' ') lpRest[--length] = '\0';
}

// The working directory: the owner's caption up to its first blank (a directory window's path;
// the main window's title, which names no directory, so the current one serves).
void workingDirectoryOf(HWND hwndOwner, LPSTR lpDirectory, int cbDirectory) {
  char caption[kLaunchTextSize];
  GetWindowText(hwndOwner, caption, sizeof caption);
  int at = 0;
  if (!nextWord(caption, &at, lpDirectory, cbDirectory)) lpDirectory[0] = '\0';
  // A root window's caption names its drive alone ("C:"), which DOS reads as the drive's
  // current directory: the root is meant.
  if (lstrlen(lpDirectory) == 2 && lpDirectory[1] == ':' && cbDirectory > 3) {
    lstrcat(lpDirectory, "\\");
  }
}

// WinExec has no directory of its own: the owner's directory becomes the current one first,
// as it does for the undelete program, so the program starts there too.
void enterDirectory(LPCSTR lpDirectory) {
  if (lpDirectory[0] == '\0' || lpDirectory[1] != ':') return;
  char path[kLaunchTextSize];
  lstrcpyn(path, lpDirectory, sizeof path);
  AnsiUpper(path);
  if (_chdrive(static_cast<BYTE>(path[0]) - 'A' + 1) == 0) _chdir(path);
}

// A name that the PATH does not hold is kept as it is: ShellExecute then finds a document in
// the working directory and a program along the DOS and the host PATH, which an empty target
// could never start.
void pathOrName(LPCSTR lpName, LPSTR lpResult, int cbResult) {
  searchAlongPath(lpName, lpResult, cbResult);
  if (lpResult[0] == '\0') lstrcpyn(lpResult, lpName, cbResult);
}

// A program word FindExecutable does not know: the program its extension's WIN.INI association
// names, when there is one.
void associatedProgram(LPSTR lpTarget, int cbTarget) {
  LPCSTR dot = lpTarget;
  while (*dot != '\0' && *dot != '.') ++dot;
  if (*dot == '\0') return;
  char association[kLaunchTextSize];
  GetProfileString("extensions", dot + 1, "*", association, sizeof association);
  if (association[0] == '*') return;
  char written[kLaunchTextSize];
  int at = 0;
  if (!nextWord(association, &at, written, sizeof written)) return;
  char program[kLaunchTextSize];
  unquote(written, program, sizeof program);
  if (containsChar(program, '\\')) {
    lstrcpyn(lpTarget, program, cbTarget);
  } else {
    pathOrName(program, lpTarget, cbTarget);
  }
}

UINT shellExecuteCode(HWND hwndOwner, LPCSTR lpVerb, LPCSTR lpTarget, LPCSTR lpParameters,
                      LPCSTR lpDirectory, int show) {
  HINSTANCE result = ShellExecute(hwndOwner, lpVerb, lpTarget, lpParameters, lpDirectory, show);
  return static_cast<WORD>(result);
}

// The launch of the command line: the code of the WinExec or ShellExecute it came to, with
// the target it named.
UINT startCommand(HWND hwndOwner, LPCSTR lpCommandLine, LPCSTR lpVerb, int show, LPSTR lpTarget,
                  int cbTarget) {
  char directory[kLaunchTextSize];
  workingDirectoryOf(hwndOwner, directory, sizeof directory);
  char parameters[kLaunchTextSize] = "";
  lstrcpyn(lpTarget, lpCommandLine, cbTarget);

  int at = 0;
  char written[kLaunchTextSize] = "";  // the first word as typed, quotes and all
  char word[kLaunchTextSize] = "";     // the name it stands for
  bool documentWay = true;
  if (nextWord(lpCommandLine, &at, written, sizeof written)) {
    unquote(written, word, sizeof word);
    lstrcpyn(lpTarget, word, cbTarget);
    char second[kLaunchTextSize];
    int after = at;
    if (nextWord(lpCommandLine, &after, second, sizeof second)) {
      // A program and its document: only the first word after the program goes with it. A
      // program written in quotes is a command line as it is written today: every word after
      // it is an argument. Quotes stay in the parameters, where they keep a word whole.
      if (containsChar(written, '"')) {
        restOfLine(lpCommandLine, at, parameters, sizeof parameters);
      } else {
        lstrcpyn(parameters, second, sizeof parameters);
      }
      return shellExecuteCode(hwndOwner, lpVerb, lpTarget, parameters, directory, show);
    }
    // The test is case-sensitive: an upper-case program path goes the document way, which
    // starts it all the same.
    if (contains(lpTarget, ".exe") || contains(lpTarget, ".com") || contains(lpTarget, ".bat")) {
      char found[kLaunchTextSize];
      if (static_cast<WORD>(FindExecutable(lpTarget, directory, found)) <= 32) {
        associatedProgram(lpTarget, cbTarget);
        return shellExecuteCode(hwndOwner, lpVerb, lpTarget, "", directory, show);
      }
    } else if (!containsChar(lpTarget, '.')) {
      documentWay = false;
    }
  }
  if (!documentWay) {
    enterDirectory(directory);
    // WinExec reads its line as words again: the quotes keep a name with blanks one word.
    return WinExec(containsChar(written, '"') ? written : lpTarget, static_cast<UINT>(show));
  }
  // A document, or a program FindExecutable found: the line is that one word, taken without
  // the blanks around it, so that a blank typed after a name does not make it another name.
  LPCSTR name = word[0] != '\0' ? word : lpCommandLine;
  if (containsChar(name, '\\')) {
    lstrcpyn(lpTarget, name, cbTarget);
  } else {
    pathOrName(name, lpTarget, cbTarget);
  }
  return shellExecuteCode(hwndOwner, lpVerb, lpTarget, parameters, directory, show);
}

void showLaunchError(HWND hwndOwner, LPCSTR lpVerb, LPCSTR lpTarget, LPCSTR lpReason) {
  char text[2 * kLaunchTextSize + 64];
  wsprintf(text, "Cannot %s '%s', because %s", lpVerb, lpTarget, lpReason);
  MessageBox(hwndOwner, text, kProgramName, MB_ICONEXCLAMATION);
}

}  // namespace

void launchErrorReason(UINT code, LPSTR lpReason, int cbReason) {
  for (const LaunchError& error : kLaunchErrors) {
    if (error.reason == nullptr) break;
    if (error.code == code) {
      lstrcpyn(lpReason, error.reason, cbReason);
      return;
    }
  }
  // Codes the table does not word still get a sentence that fits after "because".
  char text[96];
  if (code == 0) {
    lstrcpy(text, "the System was out of memory or resources.");
  } else {
    wsprintf(text, "an Unknown error (code %u) occurred.", code);
  }
  lstrcpyn(lpReason, text, cbReason);
}

void searchAlongPath(LPCSTR lpName, LPSTR lpResult, int cbResult) {
  lpResult[0] = '\0';
  LPCSTR path = _dos_getenv("PATH");
  if (path == nullptr || lpName[0] == '\0') return;
  int at = 0;
  while (path[at] != '\0') {
    char candidate[kLaunchTextSize];
    int length = 0;
    while (path[at] != '\0' && path[at] != ';') {
      if (length < kLaunchTextSize - 1) candidate[length++] = path[at];
      ++at;
    }
    if (path[at] == ';') ++at;
    if (length == 0) continue;
    if (candidate[length - 1] != '\\') candidate[length++] = '\\';
    candidate[length] = '\0';
    if (length + lstrlen(lpName) > kMaxCommandLine) continue;
    lstrcat(candidate, lpName);
    UINT attributes = 0;
    if (_dos_getfileattr(candidate, &attributes) == 0 && (attributes & _A_SUBDIR) == 0) {
      lstrcpyn(lpResult, candidate, cbResult);
      return;
    }
  }
}

int launchCommand(HWND hwndOwner, LPCSTR lpCommandLine) {
  if (lpCommandLine == nullptr) lpCommandLine = "";
  HCURSOR hPrevious = SetCursor(waitCursor);
  BOOL printing = printRequested != 0;
  printRequested = 0;
  LPCSTR verb = printing ? "print" : "open";
  int show = printing ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;

  char target[kLaunchTextSize];
  char reason[kLaunchTextSize];
  if (lstrlen(lpCommandLine) > kMaxCommandLine) {
    // Cut short, the line would name another file or program than the one written.
    lstrcpyn(target, lpCommandLine, sizeof target);
    wsprintf(reason, "the Command line is longer than %d characters.", kMaxCommandLine);
    showLaunchError(hwndOwner, verb, target, reason);
    SetCursor(hPrevious);
    return 0;
  }
  UINT code = startCommand(hwndOwner, lpCommandLine, verb, show, target, sizeof target);
  if (code > 32) {
    recordFlashBackNow(lpCommandLine, kFlashBackLaunch);
    SetCursor(hPrevious);
    return 1;
  }
  launchErrorReason(code, reason, sizeof reason);
  showLaunchError(hwndOwner, verb, target, reason);
  SetCursor(hPrevious);
  return 0;
}
