// The launcher behind WinExec, ShellExecute and FindExecutable: finding programs along the DOS
// PATH and the host PATH, finding a document's association, turning the words of a command
// line into the arguments of a host process, and starting it.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::shell {

// Where a launch runs: a DOS directory and its host path.
struct WorkingDirectory {
  std::string dos;
  std::string host;
};

// lpDirectory when it names a directory, else the current DOS directory.
WorkingDirectory ChooseWorkingDirectory(std::string_view dosDirectory);

struct FoundProgram {
  std::string host;  // the host file
  std::string dos;   // its DOS path; empty for a host program outside every drive
  dev_t device = 0;  // the file the walk found, for a DOS path; 0 for a host program
  ino_t inode = 0;
};

// The program a command's first word names (see shellapi.h); 0 or the launch error (2, 3).
unsigned FindProgram(std::string_view word, const WorkingDirectory& where, FoundProgram& out);

// One argument of a host process: `text` is final (a host path or UTF-8 text) when `host` is
// set, else a word of the command line still to convert.
struct Argument {
  std::string text;
  bool host = false;
};

// A document's association for a verb: the command's words, and where the document goes.
struct Association {
  std::vector<std::string> words;  // the program first
  bool fromWinIni = false;         // the document replaces a "^.ext" word, else "%1"
};

// The association of a DOS extension (no dot) for "open" or "print" (print falls back to the
// open command); false when there is none.
bool FindAssociation(std::string_view extension, std::string_view verb, Association& out);

// The arguments of the association's command with the document in its place (or last).
std::vector<Argument> AssociationArguments(const Association& association,
                                           const std::string& documentHost);

// Starts the program with the arguments (converted as shellapi.h describes) in the directory;
// 33 or the launch error.
unsigned StartProgram(const FoundProgram& program, const std::vector<Argument>& arguments,
                      const WorkingDirectory& where);

// A DOS path that must exist: 0 with its host path, or 2 / 3.
unsigned ExistingFile(std::string_view dosPath, std::string& host);

}  // namespace platform::shell
