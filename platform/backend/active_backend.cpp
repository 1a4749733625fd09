// The one backend of the run. It is chosen once at start; using it before that is a fault of the
// caller's start-up order, so it stops the process with a message that says what is missing.
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/backend/backend.h"

namespace platform {
namespace {

std::unique_ptr<Backend>& Slot() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

// Held while the backend is changed and while another thread wakes it, so that a wake never
// reaches a backend being destroyed.
std::mutex& SlotMutex() {
  static std::mutex mutex;
  return mutex;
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
  std::unique_ptr<Backend> old;
  std::lock_guard<std::mutex> lock(SlotMutex());
  old = std::move(Slot());
  Slot() = std::move(backend);
  old.reset();
}

void WakeActiveBackend() {
  std::lock_guard<std::mutex> lock(SlotMutex());
  if (Slot()) Slot()->Wake();
}

bool HasActiveBackend() {
  return Slot() != nullptr;
}

}  // namespace platform
