/*
 * Maps host paths to DOS paths and joins them into one command line. DosCommandLine passes each
 * argument to DosPathOfArgument, which tries the path as written and then with its links resolved,
 * and reports a failure itself. An empty result therefore only needs skipping, and the remaining
 * arguments keep their order. The drive roots are read afresh on each use, so the result follows
 * the table as it stands.
 */
#include "platform/runtime/host_arguments.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos/drive_table.h"
#include "platform/dos/host_paths.h"

namespace platform::runtime {
namespace {

std::string RootsText() {
  std::string text;
  for (const auto& [letter, root] : dos::DriveRoots()) {
    if (!text.empty()) text += ", ";
    text += std::string(1, letter) + ": " + root;
  }
  return text.empty() ? "there are no drives" : "the drives are " + text;
}

bool InsideSomeDrive(const std::string& hostPath) {
  for (const auto& entry : dos::DriveRoots()) {
    if (dos::HostPathInside(entry.second, hostPath)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> DosPathOfArgument(const std::string& argument,
                                             const std::string& programName, FILE* report) {
  auto say = [&](const std::string& why) {
    std::fprintf(report, "%s: %s %s\n", programName.c_str(), argument.c_str(), why.c_str());
  };
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(argument, error);
  struct stat info {};
  // stat follows links, so a link whose target is gone counts as nothing there.
  if (argument.empty() || error || ::stat(absolute.c_str(), &info) != 0) {
    say("is no file or folder");
    return std::nullopt;
  }
  std::string hostPath = dos::NormalizeHostPath(absolute.string());
  std::string dosPath;
  // The path as given is tried first, so a link lying inside a drive keeps its own name instead of
  // its target's.
  if (dos::HostToDosPath(hostPath, dosPath) == 0) return dosPath;
  // Through the links on the way: a folder reached by a link that leads into a drive.
  std::string realPath = hostPath;
  if (char* real = ::realpath(hostPath.c_str(), nullptr)) {
    realPath = real;
    std::free(real);
    if (dos::HostToDosPath(realPath, dosPath) == 0) return dosPath;
  }
  // Reached only when no DOS path was found; this test merely picks which reason to report. If
  // realpath failed, realPath is still the unresolved path.
  if (!InsideSomeDrive(realPath)) {
    say("is outside every drive (" + RootsText() + ")");
    return std::nullopt;
  }
  say("cannot be reached on its drive (a link that leads out of it, or a path too long for DOS)");
  return std::nullopt;
}

std::string DosCommandLine(const std::vector<std::string>& arguments,
                           const std::string& programName, FILE* report) {
  std::string line;
  for (const std::string& argument : arguments) {
    std::optional<std::string> dosPath = DosPathOfArgument(argument, programName, report);
    // Skipping before the separator is added means a refused argument leaves no extra blank.
    if (!dosPath) continue;
    if (!line.empty()) line += ' ';
    // Aliases hold no blank; a name that is its own 8.3 form might.
    if (dosPath->find(' ') != std::string::npos) {
      // Quotes keep a path with a blank in one piece on a line that is split at blanks.
      line += '"' + *dosPath + '"';
    } else {
      line += *dosPath;
    }
  }
  return line;
}

}  // namespace platform::runtime
