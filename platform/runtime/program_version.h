// The version of the running program file, as its version information gives it ("1.2.3.4",
// the fixed file version that VerQueryValue returns and a program's About shows), for
// --version. Nothing when the program file carries none.
#pragma once

#include <optional>
#include <string>

namespace platform::runtime {

std::optional<std::string> ProgramVersionText();

}  // namespace platform::runtime
