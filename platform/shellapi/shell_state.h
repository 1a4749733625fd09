// The shell's state: one object for the process, reached through Shell(), replaced whole by
// ResetShellForTests. Only the shell's own sources include this header.
#pragma once

#include "platform/shellapi/registration_db.h"

namespace platform::shell {

struct ShellState {
  RegistrationDb registry;
};

ShellState& Shell();

// Forgets the loaded registration database and every open key handle.
void ResetShellForTests();

// The database, pointed at REGDB.TXT of the current Windows directory.
RegistrationDb& Registry();

}  // namespace platform::shell
