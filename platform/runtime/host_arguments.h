// The program's command line from the host's arguments. Every argument that is not an option
// names a file or folder of the host; the program gets it as its DOS path, the way a 16-bit
// program reads paths in its lpCmdLine: the drive whose root holds it (the deepest one where
// roots lie inside each other) and the names' aliases ("D:\DOCS\LONGN~FX.TXT"), the paths
// separated by blanks. Relative paths are taken from the current directory, and a link on the
// way is followed when the path itself is not inside a drive.
//
// An argument that names nothing, or that no drive reaches, is left out with one line on the
// report naming it and (outside every drive) the drives' roots; the others still go.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace platform::runtime {

// The DOS path of one host path, or nothing after a line on `report` that says why.
std::optional<std::string> DosPathOfArgument(const std::string& hostPath,
                                             const std::string& programName, FILE* report);

// The command line of DOS paths for the arguments (the drive table must be loaded).
std::string DosCommandLine(const std::vector<std::string>& arguments,
                           const std::string& programName, FILE* report);

}  // namespace platform::runtime
