// An idle first instance sleeps: its message loop waits on the host and the instance socket
// together, so over two seconds it wakes only for its due timers and for a second instance's
// request, which it still answers at once.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/dos/unique_fd.h"
#include "platform/runtime/instance_protocol.h"
#include "platform/runtime/single_instance.h"
#include "platform/testing/test_desktop.h"
#include "platform/user/user.h"

namespace platform::runtime {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A backend that really sleeps in its wait, as a host window's event queue does, until the
// timeout, a Wake, or the end of the test's time, when it tells the program the host is gone.
class SleepingBackend final : public Backend {
 public:
  explicit SleepingBackend(Clock::time_point end) : end_(end) {}
  std::string_view Name() const override { return "sleeping"; }
  bool Open(int, int) override { return true; }
  void Close() override {}
  void Present(const Surface&, const Region&) override {}
  void SetCursor(const IconImage*) override {}
  void Beep(UINT) override {}
  void Wake() override {
    std::lock_guard<std::mutex> lock(mutex_);
    woken_ = true;
    cv_.notify_all();
  }
  bool NextEvent(InputEvent& out, int timeoutMs) override {
    if (timeoutMs == 0) return false;
    std::unique_lock<std::mutex> lock(mutex_);
    Clock::time_point until = end_;
    if (timeoutMs > 0) until = std::min(until, Clock::now() + std::chrono::milliseconds(timeoutMs));
    cv_.wait_until(lock, until, [&] { return woken_; });
    if (woken_) {
      woken_ = false;
      ++wakeups;
      return false;
    }
    if (Clock::now() >= end_) {
      out = InputEvent{};
      out.kind = InputKind::kQuit;
      return true;
    }
    ++wakeups;  // the timeout the program asked for: a timer was due
    return false;
  }

  int wakeups = 0;  // waits that ended before the test's time was up

 private:
  Clock::time_point end_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool woken_ = false;
};

LRESULT CountTimers(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER) {
    SetWindowLong(hwnd, 0, GetWindowLong(hwnd, 0) + 1);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Asks the first instance over its socket for the window of a class, as a second start does.
WORD FindThroughSocket(const std::filesystem::path& windows, const char* className) {
  dos::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  (windows / ".kadu.sock").string().copy(addr.sun_path, sizeof addr.sun_path - 1);
  if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return 0;
  InstanceRequest request;
  request.op = InstanceOp::kFind;
  request.className = className;
  std::vector<uint8_t> bytes = EncodeInstanceRequest(request);
  if (::send(fd.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(bytes.size()))
    return 0;
  timeval limit{2, 0};
  ::setsockopt(fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  uint8_t reply[2] = {};
  if (::recv(fd.Get(), reply, 2, MSG_WAITALL) != 2) return 0;
  return static_cast<WORD>(reply[0] | (reply[1] << 8));
}

TEST(IdleWait, AnIdleFirstInstanceWakesOnlyForDueTimersAndRequests) {
  struct Case {
    const char* what;
    UINT timerMs;  // 0: no timer
    bool peer;     // a second start asks for the window a second into the run
    int minWakeups, maxWakeups;
  };
  const Case cases[] = {
      {"nothing to do", 0, false, 0, 0},
      // Due at 0.6, 1.2 and 1.8 s; a loaded machine may run the last one after the end.
      {"a timer every 600 ms", 600, false, 2, 3},
      {"a second start asks once", 0, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TestDesktop desktop;
    std::filesystem::path windows = desktop.WindowsDirectory();
    ASSERT_EQ(ClaimInstance(windows.string()), InstanceRole::kFirst);
    WNDCLASS wc{};
    wc.lpfnWndProc = CountTimers;
    wc.cbWndExtra = 4;
    wc.lpszClassName = "IdleProbe";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND hwnd = CreateWindow("IdleProbe", "Idle", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                             100, HWND{0}, HMENU{0}, HINSTANCE{0}, nullptr);
    ASSERT_NE(hwnd, HWND{0});
    MSG msg;
    while (PeekMessage(&msg, HWND{0}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);  // settle

    auto owned = std::make_unique<SleepingBackend>(Clock::now() + 2s);
    SleepingBackend* backend = owned.get();
    SetActiveBackend(std::move(owned));
    if (c.timerMs != 0) SetTimer(hwnd, 1, c.timerMs, nullptr);
    WORD found = 0;
    std::thread peer;
    if (c.peer) {
      peer = std::thread([&] {
        std::this_thread::sleep_for(1s);
        found = FindThroughSocket(windows, "IdleProbe");
      });
    }
    while (GetMessage(&msg, HWND{0}, 0, 0)) DispatchMessage(&msg);
    if (peer.joinable()) peer.join();

    EXPECT_GE(backend->wakeups, c.minWakeups);
    EXPECT_LE(backend->wakeups, c.maxWakeups);
    if (c.timerMs != 0) {
      EXPECT_EQ(GetWindowLong(hwnd, 0), backend->wakeups) << "a wake-up without a timer";
    }
    if (c.peer) {
      EXPECT_EQ(found, static_cast<WORD>(hwnd)) << "the request was not answered";
    }
    ReleaseInstance();
  }
}

}  // namespace
}  // namespace platform::runtime
