// The one backend of the run. It is chosen once at start; using it before that is a fault of the
// caller's start-up order, so it stops the process with a message that says what is missing.
#include <cstdio>
#include <cstdlib>

#include "platform/backend/backend.h"

namespace platform {
namespace {

std::unique_ptr<Backend>& Slot() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

}  // namespace

Backend& ActiveBackend() {
  if (!Slot()) {
    std::fputs(
        "platform: the display backend was used before one was chosen "
        "(SetActiveBackend must run first; the runtime's main() does it)\n",
        stderr);
    std::abort();
  }
  return *Slot();
}

void SetActiveBackend(std::unique_ptr<Backend> backend) {
  Slot() = std::move(backend);
}

bool HasActiveBackend() {
  return Slot() != nullptr;
}

}  // namespace platform
