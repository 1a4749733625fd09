// The shell's state: one object for the process, reached through Shell(), replaced whole by
// ResetShellForTests. Only the shell's own sources include this header.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/shellapi/registration_db.h"

namespace platform::shell {

// The program file FindExecutable last answered with, as the walk from its drive's root found
// it. A caller asks ExtractIcon for that same program's icon next; ExtractIcon then opens the
// host path without walking again, and only when the file there is still this one.
struct FoundFile {
  std::string dos;
  std::string host;
  dev_t device = 0;
  ino_t inode = 0;
};

struct ShellState {
  RegistrationDb registry;
  std::optional<FoundFile> lastProgram;  // taken by the next ExtractIcon, whatever it asks for
};

ShellState& Shell();

// Forgets the loaded registration database and every open key handle.
void ResetShellForTests();

// The database, pointed at REGDB.TXT of the current Windows directory.
RegistrationDb& Registry();

}  // namespace platform::shell
