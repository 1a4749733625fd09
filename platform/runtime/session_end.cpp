// The end of the session that ExitWindows asks for: USER tells the runtime, the runtime ends the
// process after WinMain returns and, for a restart, runs the program again in this process.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/product.h"
#include "platform/runtime/run.h"
#include "platform/user/user_internal.h"

namespace platform::runtime {

namespace {

struct SessionEnd {
  bool requested = false;
  bool restart = false;
};

SessionEnd& Ending() {
  static SessionEnd ending;
  return ending;
}

void OnSessionEnd(bool restart) {
  Ending().requested = true;
  Ending().restart = restart;
}

}  // namespace

void InstallSessionEnd() {
  Ending() = SessionEnd{};
  user::SetSessionEndHandler(&OnSessionEnd);
}

bool SessionEndRequested() {
  return Ending().requested;
}

bool RestartRequested() {
  return Ending().requested && Ending().restart;
}

int RestartProgram(char** argv, const std::string& programName) {
  // The same executable, even when it was replaced or started through a relative path, told
  // that it is a restart (Main takes the mark: no script again, the trace appended to).
  ::setenv(ProductVariable("RESTARTED").c_str(), "1", 1);
  ::execv("/proc/self/exe", argv);
  std::fprintf(stderr, "%s: cannot start again: %s\n", programName.c_str(), std::strerror(errno));
  return kExitRestartFailed;
}

}  // namespace platform::runtime
