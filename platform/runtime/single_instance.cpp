#include "platform/runtime/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/trace.h"
#include "platform/dos/unique_fd.h"
#include "platform/kernel/product.h"
#include "platform/kernel/services.h"
#include "platform/runtime/instance_protocol.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

namespace platform::runtime {

namespace {

using dos::UniqueFd;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The lock and the socket in the Windows directory: ".<product>.lock" and ".<product>.sock".
std::string InstanceFile(std::string_view kind) {
  return "." + std::string(ProductName()) + "." + std::string(kind);
}

constexpr size_t kMaxConnections = 8;
// A peer gets this long to send its request; the first instance never waits for it.
constexpr milliseconds kRequestTime{2000};
// How long a second instance waits for its answer: the first may be busy for a while.
constexpr milliseconds kAnswerTime{3000};

struct Connection {
  UniqueFd fd;
  std::vector<uint8_t> bytes;
  Clock::time_point deadline;
};

// A request read in full by the listening thread, waiting for the message loop to answer it.
struct ReadyRequest {
  UniqueFd fd;
  InstanceRequest request;
};

struct InstanceState {
  InstanceRole role = InstanceRole::kUnguarded;
  std::string dir;
  UniqueFd dirFd;  // the Windows directory, for names too long for a socket address
  UniqueFd lock;
  UniqueFd listener;
  // The listening thread blocks in poll on the socket and its peers, and is told to end
  // through the pipe; the requests it has read wait in `ready` for the message loop.
  std::thread listening;
  UniqueFd stopRead, stopWrite;
  std::mutex readyMutex;
  std::vector<ReadyRequest> ready;
};

InstanceState& Instance() {
  static InstanceState state;
  return state;
}

// The socket's address: its path when it fits, else the path through the directory's
// descriptor, which always does.
sockaddr_un SocketAddress(const InstanceState& st) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = st.dir + "/" + InstanceFile("sock");
  if (path.size() >= sizeof addr.sun_path)
    path = "/proc/self/fd/" + std::to_string(st.dirFd.Get()) + "/" + InstanceFile("sock");
  path.copy(addr.sun_path, sizeof addr.sun_path - 1);
  return addr;
}

// The lock file, never through a link: one planted under its name is removed (the directory
// is the Windows directory, where that name is ours) and the file made anew.
UniqueFd OpenLock(int dirFd) {
  constexpr int kFlags = O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  UniqueFd lock(::openat(dirFd, InstanceFile("lock").c_str(), kFlags, 0600));
  if (!lock.Valid() && errno == ELOOP && ::unlinkat(dirFd, InstanceFile("lock").c_str(), 0) == 0) {
    lock = UniqueFd(::openat(dirFd, InstanceFile("lock").c_str(), kFlags | O_EXCL, 0600));
  }
  struct stat st {};
  if (lock.Valid() && (::fstat(lock.Get(), &st) != 0 || !S_ISREG(st.st_mode))) lock.Reset();
  return lock;
}

// The first instance's socket, reached through a descriptor of the socket file itself so that
// a link put under its name leads nowhere.
bool ConnectToSocket(const InstanceState& st, int fd) {
  UniqueFd node(
      ::openat(st.dirFd.Get(), InstanceFile("sock").c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (!node.Valid()) return false;
  if (::fstat(node.Get(), &info) != 0 || !S_ISSOCK(info.st_mode)) {
    // A stale file may yet be replaced by the first instance's socket; a link never is ours.
    errno = S_ISLNK(info.st_mode) ? ELOOP : ECONNREFUSED;
    return false;
  }
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = "/proc/self/fd/" + std::to_string(node.Get());
  path.copy(addr.sun_path, sizeof addr.sun_path - 1);
  return ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
}

bool SameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == ::geteuid();
}

// ---- The first instance ----

std::vector<uint8_t> Answer(const InstanceRequest& request) {
  if (request.op == InstanceOp::kAddAtom) {
    ATOM atom = AddLocalAtom(request.atomName);
    return {static_cast<uint8_t>(atom & 0xFF), static_cast<uint8_t>(atom >> 8)};
  }
  if (request.op == InstanceOp::kFind) {
    HWND h = FindWindow(request.className ? request.className->c_str() : nullptr,
                        request.windowName ? request.windowName->c_str() : nullptr);
    WORD v = static_cast<WORD>(h);
    return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
  }
  HWND target = static_cast<HWND>(request.hwnd);
  bool topLevel = IsWindow(target) && !(GetWindowLong(target, GWL_STYLE) & WS_CHILD);
  bool posted = topLevel && PostMessage(target, request.message, request.wParam,
                                        static_cast<LPARAM>(request.lParam));
  // Another start of the program wants this one in front: the desktop's host window comes
  // forward with it, whatever the program does with the message.
  if (posted && HasActiveBackend()) {
    ActiveBackend().RaiseHostWindow();
    platform::TraceLine("host-raised");
  }
  return {static_cast<uint8_t>(posted ? 1 : 0)};
}

enum class Reading { kMore, kDone, kReady };

// Reads what the peer sent: more to come, finished with (garbage, closed or too slow), or a
// whole request in `request`.
Reading ReadRequest(Connection& c, Clock::time_point now, InstanceRequest& request) {
  uint8_t chunk[kMaxInstanceRequest + 1];
  for (;;) {
    ssize_t n = ::recv(c.fd.Get(), chunk, sizeof chunk, MSG_DONTWAIT);
    if (n == 0) return Reading::kDone;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return Reading::kDone;
      break;
    }
    c.bytes.insert(c.bytes.end(), chunk, chunk + n);
    if (c.bytes.size() > kMaxInstanceRequest) return Reading::kDone;
  }
  switch (ParseInstanceRequest(c.bytes, request)) {
    case ParseState::kBad: return Reading::kDone;
    case ParseState::kIncomplete: return now >= c.deadline ? Reading::kDone : Reading::kMore;
    case ParseState::kComplete: break;
  }
  return Reading::kReady;
}

// The listening thread: it sleeps in poll until a peer connects or sends, reads requests in
// full and hands them to the message loop, waking it; it never touches a window. The loop is
// woken only for a whole request, so an idle program sleeps however long a peer dawdles.
void ListenForPeers(InstanceState& st) {
  std::vector<Connection> connections;
  std::vector<pollfd> fds;
  for (;;) {
    fds.assign(1, pollfd{st.stopRead.Get(), POLLIN, 0});
    const bool room = connections.size() < kMaxConnections;
    fds.push_back(pollfd{room ? st.listener.Get() : -1, POLLIN, 0});
    int timeout = -1;
    Clock::time_point now = Clock::now();
    for (const Connection& c : connections) {
      fds.push_back(pollfd{c.fd.Get(), POLLIN, 0});
      auto left = std::chrono::ceil<milliseconds>(c.deadline - now).count();
      left = std::max<decltype(left)>(left, 0);
      if (timeout < 0 || left < timeout) timeout = static_cast<int>(left);
    }
    if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) return;
    if (fds[0].revents != 0) return;
    if (fds[1].revents != 0) {
      while (connections.size() < kMaxConnections) {
        int fd = ::accept4(st.listener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        UniqueFd peer(fd);
        if (!SameUser(fd)) continue;
        connections.push_back(Connection{std::move(peer), {}, Clock::now() + kRequestTime});
      }
    }
    now = Clock::now();
    bool handed = false;
    std::erase_if(connections, [&](Connection& c) {
      InstanceRequest request;
      Reading reading = ReadRequest(c, now, request);
      if (reading != Reading::kReady) return reading == Reading::kDone;
      std::lock_guard<std::mutex> lock(st.readyMutex);
      st.ready.push_back(ReadyRequest{std::move(c.fd), std::move(request)});
      handed = true;
      return true;
    });
    if (handed) user::WakeQueueService();
  }
}

// The message loop's part: answers the requests the listening thread read.
void ServeRequests() {
  InstanceState& st = Instance();
  std::vector<ReadyRequest> ready;
  {
    std::lock_guard<std::mutex> lock(st.readyMutex);
    ready.swap(st.ready);
  }
  for (ReadyRequest& r : ready) {
    std::vector<uint8_t> reply = Answer(r.request);
    // The answer is a few bytes into an empty socket buffer; a peer that cannot take them loses
    // them rather than holding up the message loop.
    (void)!::send(r.fd.Get(), reply.data(), reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  }
}

bool StartListening(InstanceState& st) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  st.stopRead = UniqueFd(ends[0]);
  st.stopWrite = UniqueFd(ends[1]);
  user::SetQueueServiceHook(&ServeRequests);
  st.listening = std::thread(ListenForPeers, std::ref(st));
  return true;
}

void StopListening(InstanceState& st) {
  if (st.listening.joinable()) {
    char stop = 0;
    (void)!::write(st.stopWrite.Get(), &stop, 1);
    st.listening.join();
  }
  user::SetQueueServiceHook(nullptr);
  st.stopRead.Close();
  st.stopWrite.Close();
  std::lock_guard<std::mutex> lock(st.readyMutex);
  st.ready.clear();
}

bool Listen(InstanceState& st) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd.Valid()) return false;
  // The lock is ours, so a socket file left here belongs to an instance that is gone.
  ::unlinkat(st.dirFd.Get(), InstanceFile("sock").c_str(), 0);
  sockaddr_un addr = SocketAddress(st);
  if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return false;
  if (::listen(fd.Get(), static_cast<int>(kMaxConnections)) != 0) {
    ::unlinkat(st.dirFd.Get(), InstanceFile("sock").c_str(), 0);
    return false;
  }
  st.listener = std::move(fd);
  return true;
}

// ---- A second instance ----

bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, events, 0};
    int rc = ::poll(&p, 1, static_cast<int>(left));
    if (rc > 0) return (p.revents & events) != 0;
    if (rc < 0 && errno != EINTR) return false;
  }
}

// Sends one request and reads its answer; false when the first instance did not answer in time.
bool Exchange(const std::vector<uint8_t>& request, uint8_t* reply, size_t replySize) {
  InstanceState& st = Instance();
  if (request.empty()) return false;
  const Clock::time_point deadline = Clock::now() + kAnswerTime;
  UniqueFd fd;
  for (;;) {
    fd = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.Valid()) return false;
    if (ConnectToSocket(st, fd.Get())) break;
    // The first instance may hold the lock and not listen yet, or have a full backlog.
    bool retry = errno == ENOENT || errno == ECONNREFUSED || errno == EAGAIN || errno == EINTR;
    if (!retry || Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
  if (!SameUser(fd.Get())) return false;  // only our own user's instance is told anything
  size_t sent = 0;
  while (sent < request.size()) {
    if (!WaitFor(fd.Get(), POLLOUT, deadline)) return false;
    ssize_t n = ::send(fd.Get(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    if (n > 0) sent += static_cast<size_t>(n);
  }
  size_t got = 0;
  while (got < replySize) {
    if (!WaitFor(fd.Get(), POLLIN, deadline)) return false;
    ssize_t n = ::recv(fd.Get(), reply + got, replySize - got, 0);
    if (n == 0) return false;
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    if (n > 0) got += static_cast<size_t>(n);
  }
  return true;
}

WORD FindInFirstInstance(LPCSTR className, LPCSTR windowName) {
  InstanceRequest request;
  request.op = InstanceOp::kFind;
  if (className) request.className = className;
  if (windowName) request.windowName = windowName;
  uint8_t reply[2] = {};
  if (!Exchange(EncodeInstanceRequest(request), reply, sizeof reply)) return 0;
  return static_cast<WORD>(reply[0] | (reply[1] << 8));
}

bool PostToFirstInstance(WORD hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only a number crosses: an lParam that does not fit a LONG is a pointer of this process.
  if (lParam < INT32_MIN || lParam > static_cast<LPARAM>(UINT32_MAX)) return false;
  InstanceRequest request;
  request.op = InstanceOp::kPost;
  request.hwnd = hwnd;
  request.message = msg;
  request.wParam = static_cast<WORD>(wParam);
  request.lParam = static_cast<int32_t>(static_cast<uint32_t>(lParam));
  uint8_t reply = 0;
  return Exchange(EncodeInstanceRequest(request), &reply, 1) && reply == 1;
}

ATOM AddAtomInFirstInstance(const std::string& name) {
  InstanceRequest request;
  request.op = InstanceOp::kAddAtom;
  request.atomName = name;
  uint8_t reply[2] = {};
  if (!Exchange(EncodeInstanceRequest(request), reply, sizeof reply)) return 0;
  return static_cast<ATOM>(reply[0] | (reply[1] << 8));
}

}  // namespace

InstanceRole ClaimInstance(const std::string& windowsHostDir) {
  ReleaseInstance();
  InstanceState& st = Instance();
  st.dir = windowsHostDir;
  st.dirFd = UniqueFd(::open(windowsHostDir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!st.dirFd.Valid()) return st.role = InstanceRole::kUnguarded;
  UniqueFd lock = OpenLock(st.dirFd.Get());
  if (!lock.Valid()) return st.role = InstanceRole::kUnguarded;
  if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return st.role = InstanceRole::kUnguarded;
    user::SetForeignWindowHandlers({&FindInFirstInstance, &PostToFirstInstance});
    SetForeignAtomAdder(&AddAtomInFirstInstance);
    return st.role = InstanceRole::kSecond;
  }
  st.lock = std::move(lock);
  st.role = InstanceRole::kFirst;
  if (!Listen(st) || !StartListening(st)) {
    std::fprintf(stderr, "cannot listen for other instances in %s\n", windowsHostDir.c_str());
  }
  return st.role;
}

void ReleaseInstance() {
  InstanceState& st = Instance();
  StopListening(st);
  user::SetForeignWindowHandlers({});
  SetForeignAtomAdder({});
  if (st.listener.Valid()) {
    st.listener.Close();
    ::unlinkat(st.dirFd.Get(), InstanceFile("sock").c_str(), 0);
  }
  st.lock.Close();  // the lock goes with its descriptor
  st.dirFd.Close();
  st.role = InstanceRole::kUnguarded;
}

InstanceRole CurrentInstanceRole() {
  return Instance().role;
}

}  // namespace platform::runtime
