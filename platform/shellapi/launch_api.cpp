// WinExec, ShellExecute and FindExecutable over the launcher.
#include <algorithm>
#include <cstring>

#include "platform/dos/host_paths.h"
#include "platform/kernel/ansi.h"
#include "platform/shellapi/command_line.h"
#include "platform/shellapi/launcher.h"
#include "platform/shellapi/shell_state.h"
#include "platform/shellapi/shell_trace.h"
#include "platform/shellapi/shellapi.h"

using namespace platform::shell;

namespace {

constexpr size_t kResultSize = 256;  // the buffer FindExecutable's caller provides

// The code is cut to 16 bits and carried in the handle type, so callers get a plain number: 33 for
// success or one of the launch errors.
HINSTANCE Result(unsigned code) {
  return static_cast<HINSTANCE>(static_cast<WORD>(code));
}

// The words are marked as not yet in host form, so StartProgram converts each one against the
// working directory. Null text gives no arguments.
std::vector<Argument> Words(LPCSTR text) {
  std::vector<Argument> args;
  if (text) {
    for (std::string& word : SplitCommandLine(text)) args.push_back({std::move(word), false});
  }
  return args;
}

// Copies at most 255 bytes and then the terminator, so a longer path is cut short without an
// error. lpResult must have room for kResultSize bytes.
void CopyResult(LPSTR lpResult, std::string_view text) {
  size_t n = std::min(text.size(), kResultSize - 1);
  std::memcpy(lpResult, text.data(), n);
  lpResult[n] = '\0';
}

unsigned RunWinExec(LPCSTR lpCmdLine, const WorkingDirectory& where, FoundProgram& program) {
  std::vector<Argument> words = Words(lpCmdLine);
  if (words.empty()) return SE_ERR_FNF;
  if (unsigned error = FindProgram(words[0].text, where, program)) return error;
  // StartProgram puts the program's own host path into the argument list, so the word that named
  // it has to go or the program would receive it twice.
  words.erase(words.begin());
  return StartProgram(program, words, where);
}

// Programs are started directly with lpParameters. Any other file is taken as a document and
// started through its association, whose command supplies the arguments; lpParameters plays no
// part there. `program` is filled for the caller's trace.
unsigned RunShellExecute(std::string_view verb, LPCSTR lpFile, LPCSTR lpParameters,
                         const WorkingDirectory& where, FoundProgram& program) {
  if (!lpFile || !*lpFile) return SE_ERR_FNF;
  std::string_view extension = DosExtension(lpFile);
  // A name without an extension counts as a program, because FindProgram also tries it with
  // ".EXE": "SETUP" is looked for as "SETUP", then as "SETUP.EXE".
  if (extension.empty() || IsProgramExtension(extension)) {
    if (unsigned error = FindProgram(lpFile, where, program)) return error;
    return StartProgram(program, Words(lpParameters), where);
  }
  std::string document;
  if (unsigned error = ExistingFile(JoinDosPath(where.dos, lpFile), document)) return error;
  Association association;
  std::string verbName(verb);
  // FindAssociation compares the verb with "open" exactly to decide on its fallback, so the case
  // is settled here.
  for (char& c : verbName) c = platform::AnsiToLowerChar(c);
  if (!FindAssociation(extension, verbName, association)) return SE_ERR_NOASSOC;
  // words[0] exists whenever FindAssociation has returned true.
  if (unsigned error = FindProgram(association.words[0], where, program)) return error;
  return StartProgram(program, AssociationArguments(association, document), where);
}

}  // namespace

UINT WinExec(LPCSTR lpCmdLine, UINT nCmdShow) {
  WorkingDirectory where = ChooseWorkingDirectory("");
  FoundProgram program;
  unsigned result = RunWinExec(lpCmdLine, where, program);
  TraceWinExec(lpCmdLine ? lpCmdLine : "", nCmdShow, program.dos, where.dos, result);
  return result;
}

HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                       LPCSTR lpDirectory, int nShowCmd) {
  std::string_view verb = lpOperation && *lpOperation ? lpOperation : "open";
  WorkingDirectory where = ChooseWorkingDirectory(lpDirectory ? lpDirectory : "");
  FoundProgram program;
  unsigned result = RunShellExecute(verb, lpFile, lpParameters, where, program);
  TraceShellExecute(verb, lpFile ? lpFile : "", lpParameters ? lpParameters : "", where.dos,
                    nShowCmd, program.dos, result);
  return Result(result);
}

HINSTANCE FindExecutable(LPCSTR lpFile, LPCSTR lpDirectory, LPSTR lpResult) {
  // Cleared before any early return, so that a failed lookup does not leave the program of an
  // earlier call behind.
  Shell().lastProgram.reset();
  char scratch[kResultSize];
  // With a local buffer standing in for a null result, the code below can write without testing
  // the pointer again.
  if (!lpResult) lpResult = scratch;
  lpResult[0] = '\0';
  if (!lpFile || !*lpFile) return Result(SE_ERR_FNF);
  std::string directory = lpDirectory ? lpDirectory : "";
  std::string path = JoinDosPath(directory, lpFile);
  std::string host;
  if (unsigned error = ExistingFile(path, host)) return Result(error);
  std::string_view extension = DosExtension(lpFile);
  if (IsProgramExtension(extension)) {
    std::string dos;
    CopyResult(lpResult, platform::dos::HostToDosPath(host, dos) == 0 ? dos : path);
    return Result(33);
  }
  Association association;
  if (!FindAssociation(extension, "open", association)) return Result(SE_ERR_NOASSOC);
  FoundProgram program;
  // Only a program path relative to the working directory needs that directory looked up.
  const std::string& word = association.words[0];
  WorkingDirectory where;
  if (LooksLikeDosPath(word) && JoinDosPath("\\", word) != word) {
    where = ChooseWorkingDirectory(directory);
  }
  // A host program outside every drive is found but has no DOS path; the caller then gets the
  // association's own word instead.
  bool found = FindProgram(association.words[0], where, program) == 0 && !program.dos.empty();
  CopyResult(lpResult, found ? program.dos : association.words[0]);
  // The record is kept only when the walk identified the file (a program from the host PATH has
  // inode 0) and the path fitted whole, so that it equals the string the caller received. A path
  // of 255 characters still qualifies; one of 256 was cut.
  if (found && program.inode != 0 && program.dos.size() < kResultSize) {
    Shell().lastProgram = FoundFile{program.dos, program.host, program.device, program.inode};
  }
  return Result(33);
}
