#include "platform/runtime/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/user/user_internal.h"

namespace platform::runtime {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr char kWakeByte = 'w', kStopByte = 's';

// A handler may do little: note the request in USER (a flag) and write a byte to the pipe; the
// thread reading it wakes the backend's wait, which takes locks a handler must not.
std::atomic<bool> asked{false};
std::atomic<int> wakeFd{-1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

struct Listening {
  int readFd = -1, writeFd = -1;
  std::thread waker;
  std::vector<int> handled;  // the signals given to OnEndSignal
};

Listening& State() {
  static Listening state;
  return state;
}

void OnEndSignal(int signal) {
  const int saved = errno;
  if (asked.exchange(true)) {
    // Asked again while ending: the signal's own action, now (once the handler returns).
    struct sigaction own {};
    own.sa_handler = SIG_DFL;
    ::sigaction(signal, &own, nullptr);
    ::raise(signal);
  } else {
    user::RequestHostQuit();
    if (int fd = wakeFd.load(); fd >= 0) (void)!::write(fd, &kWakeByte, 1);
  }
  errno = saved;
}

void WakeForSignals(int fd) {
  for (;;) {
    char byte = 0;
    ssize_t n = ::read(fd, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || byte == kStopByte) return;
    WakeActiveBackend();
  }
}

}  // namespace

void ListenForEndSignals() {
  StopListeningForEndSignals();
  Listening& st = State();
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  st.readFd = ends[0];
  st.writeFd = ends[1];
  // A handler never blocks on a full pipe: one byte there is wake enough.
  ::fcntl(st.writeFd, F_SETFL, ::fcntl(st.writeFd, F_GETFL) | O_NONBLOCK);
  asked = false;
  wakeFd = st.writeFd;
  st.waker = std::thread(WakeForSignals, st.readFd);
  for (int signal : kEndSignals) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    struct sigaction ours {};
    ours.sa_handler = &OnEndSignal;
    ours.sa_flags = SA_RESTART;  // the program's own calls go on undisturbed
    sigemptyset(&ours.sa_mask);
    if (::sigaction(signal, &ours, nullptr) == 0) st.handled.push_back(signal);
  }
}

void StopListeningForEndSignals() {
  Listening& st = State();
  for (int signal : st.handled) {
    struct sigaction own {};
    own.sa_handler = SIG_DFL;
    ::sigaction(signal, &own, nullptr);
  }
  st.handled.clear();
  wakeFd = -1;
  if (st.waker.joinable()) {
    (void)!::write(st.writeFd, &kStopByte, 1);
    st.waker.join();
  }
  for (int* fd : {&st.readFd, &st.writeFd}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  asked = false;
}

}  // namespace platform::runtime
