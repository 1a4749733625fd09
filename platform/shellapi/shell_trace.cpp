/*
 * Writes launches and drops as single text lines in the trace. Each function asks TraceEnabled
 * first, so nothing is formatted and no drop block is read while tracing is off. It then builds
 * the whole line in one string and passes it to TraceLine in a single call. Text from the host
 * side goes through TraceHostText, while DOS paths and API strings go through TraceText.
 */
#include "platform/shellapi/shell_trace.h"

#include <cstring>

#include "platform/backend/trace.h"
#include "platform/shellapi/shellapi.h"

namespace platform::shell {

void TraceProcessStart(const std::vector<std::string>& argv, const std::string& directory, bool dry,
                       int error) {
  if (!TraceEnabled()) return;
  // An empty argv gives an empty program field, since argv[0] must not be read then.
  std::string line = "process-start program=" + TraceHostText(argv.empty() ? "" : argv[0]) +
                     " directory=" + TraceHostText(directory);
  // The loop starts at argv[0], so the program shows up both as program and as the first arg.
  for (const std::string& a : argv) line += " arg=" + TraceHostText(a);
  // The dry flag is tested before the error, so a dry run reads result=dry whatever error holds.
  if (dry) {
    line += " result=dry";
  } else if (error == 0) {
    line += " result=started";
  } else {
    // strerrorname_np gives the symbolic name, such as ENOENT, and null for a number it does not
    // know, which is then written in decimal.
    const char* name = strerrorname_np(error);
    line += " result=failed error=" + (name ? std::string(name) : std::to_string(error));
  }
  TraceLine(line);
}

void TraceWinExec(std::string_view command, UINT show, std::string_view program,
                  std::string_view directory, unsigned result) {
  if (!TraceEnabled()) return;
  TraceLine("winexec command=" + TraceText(command) + " show=" + std::to_string(show) +
            " program=" + TraceText(program) + " directory=" + TraceText(directory) +
            " result=" + std::to_string(result));
}

void TraceShellExecute(std::string_view verb, std::string_view file, std::string_view parameters,
                       std::string_view directory, int show, std::string_view program,
                       unsigned result) {
  if (!TraceEnabled()) return;
  TraceLine("shellexecute verb=" + TraceText(verb) + " file=" + TraceText(file) +
            " parameters=" + TraceText(parameters) + " directory=" + TraceText(directory) +
            " show=" + std::to_string(show) + " program=" + TraceText(program) +
            " result=" + std::to_string(result));
}

void TraceDropPosted(HWND target, HDROP drop) {
  if (!TraceEnabled()) return;
  POINT pt{};
  BOOL client = DragQueryPoint(drop, &pt);
  std::string line = "files-dropped " + TraceHandle(target) + " at=" + std::to_string(pt.x) + "," +
                     std::to_string(pt.y) + " client=" + TraceYesNo(client != FALSE);
  const UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length query leaves out the ending zero, so one byte is added: "C:\\A" reports 4 and
    // gets a buffer of 5.
    std::string path(DragQueryFile(drop, i, nullptr, 0) + 1, '\0');
    DragQueryFile(drop, i, path.data(), static_cast<UINT>(path.size()));
    // Cuts the string at its first zero, dropping the spare byte. If the second call copied
    // nothing, the zero-filled buffer becomes an empty path.
    path.resize(std::strlen(path.c_str()));
    line += " file=" + TraceText(path);
  }
  TraceLine(line);
}

}  // namespace platform::shell
