// SHELL's lines in the trace (fields as in platform/backend/trace.h): what a launch decided and
// what it started, so a launch can be checked from outside, even in a dry run; and each drop
// block posted to a window, from the host or from another window.
//   winexec command="EDIT A.TXT" show=1 program="C:\\BIN\\EDIT.EXE" directory="C:\\DOCS"
//           result=33
//   shellexecute verb="open" file="A.TXT" parameters="" directory="C:\\DOCS" show=1
//                program="C:\\BIN\\EDIT.EXE" result=33
//   process-start program="/usr/bin/ed" directory="/home/me" arg="/usr/bin/ed" arg="a.txt"
//                 result=started
//   files-dropped 0x0012 at=10,20 client=yes file="C:\\DOCS\\A.TXT" file="C:\\B.TXT"
// program is the DOS path of the program found (empty when none was, or when it lies outside
// every drive); result is the API's answer (33 started, else the launch error). A
// process-start line comes first for each host process: program is the host file run, arg the
// whole argument vector; result is started, dry (a dry run: nothing started on purpose) or
// failed error=ENOENT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::shell {

void TraceProcessStart(const std::vector<std::string>& argv, const std::string& directory, bool dry,
                       int error);
void TraceWinExec(std::string_view command, UINT show, std::string_view program,
                  std::string_view directory, unsigned result);
void TraceShellExecute(std::string_view verb, std::string_view file, std::string_view parameters,
                       std::string_view directory, int show, std::string_view program,
                       unsigned result);
// The drop block about to be posted to target (its files as DOS paths, its point).
void TraceDropPosted(HWND target, HDROP drop);

}  // namespace platform::shell
