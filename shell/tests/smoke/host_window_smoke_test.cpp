// Smoke test of KaDu's host window in a real X server (Xvfb): the window opens at most of the
// screen on a first start, the desktop follows it when it is made larger from outside (no
// black band, the icons along the new bottom edge), and the next start opens at the size it
// had. The test starts itself again under xvfb-run; it is skipped where xvfb-run, xwd or
// xdotool are not installed. The ending of a run (asked by a signal, or the X server killed
// under it) runs its own Xvfb, to kill it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/examples/tests/picture_checks.h"
#include "platform/examples/tests/xwd_image.h"
#include "platform/testing/isolated_home.h"
#include "platform/win16.h"

extern char** environ;

namespace {

using platform::ToPixel;
using namespace std::chrono_literals;

constexpr const char* kInsideVariable = "KADU_HOST_SMOKE_UNDER_XVFB";
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
std::string selfPath;

bool OnPath(const std::string& program) {
  std::string command = "command -v " + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 256> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    ::pclose(pipe);
  }
  return out;
}

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// The host window's place on the X screen, from xwininfo; width 0 when it is not there.
Geometry WindowGeometry(const std::string& id) {
  Geometry g;
  std::istringstream lines(Output("xwininfo -id " + id + " 2>/dev/null"));
  std::string line;
  while (std::getline(lines, line)) {
    auto take = [&](const char* label, int& value) {
      size_t at = line.find(label);
      if (at != std::string::npos) value = std::atoi(line.c_str() + at + std::strlen(label));
    };
    take("Absolute upper-left X:", g.x);
    take("Absolute upper-left Y:", g.y);
    take("Width:", g.width);
    take("Height:", g.height);
  }
  return g;
}

int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
  for (auto deadline = std::chrono::steady_clock::now() + limit;
       std::chrono::steady_clock::now() < deadline;) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(50ms);
  }
  return -1;
}

pid_t StartKadu(const std::vector<std::string>& more = {}) {
  std::string kadu = KADU_PATH;
  std::vector<std::string> args = {kadu, "--backend", "sdl"};
  args.insert(args.end(), more.begin(), more.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(::posix_spawn(&pid, kadu.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  return pid;
}

// The X window of KaDu, once it is mapped; "" when it never came.
std::string FindWindow(pid_t pid) {
  for (auto deadline = std::chrono::steady_clock::now() + 20s;
       std::chrono::steady_clock::now() < deadline;) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return "";
    std::string id = Output("xdotool search --onlyvisible --name '^KaDu$' 2>/dev/null");
    if (size_t end = id.find('\n'); end != std::string::npos) id.resize(end);
    if (!id.empty() && WindowGeometry(id).width > 0) return id;
    std::this_thread::sleep_for(200ms);
  }
  return "";
}

bool Stop(pid_t pid) {
  ::kill(pid, SIGTERM);  // SDL makes it a quit request: KaDu ends by itself
  int status = WaitFor(pid, 10s);
  if (status == -1) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The share of a band of the window that shows the desktop's own colour, in percent.
int DesktopShare(const platform::Surface& shot, const Geometry& g, RECT band) {
  uint32_t desktop = ToPixel(GetSysColor(COLOR_BACKGROUND));
  int all = 0, same = 0;
  for (int y = g.y + band.top; y < g.y + band.bottom; ++y) {
    for (int x = g.x + band.left; x < g.x + band.right; ++x) {
      if (x < 0 || y < 0 || x >= shot.Width() || y >= shot.Height()) continue;
      ++all;
      same += shot.Row(y)[x] == desktop;
    }
  }
  return all == 0 ? 0 : same * 100 / all;
}

TEST(HostWindowSmoke, TheDesktopFollowsTheHostWindowAndItsSizeIsKept) {
  if (std::getenv(kInsideVariable) == nullptr) {
    for (const char* tool : {"xvfb-run", "xwd", "xdotool"}) {
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh)";
    }
    std::string log = (std::filesystem::temp_directory_path() /
                       ("host_smoke_" + std::to_string(::getpid()) + ".log"))
                          .string();
    std::string command = "xvfb-run -a -s '-screen 0 " + std::to_string(kScreenWidth) + "x" +
                          std::to_string(kScreenHeight) + "x24' env " + kInsideVariable + "=1 " +
                          ShellQuote(selfPath) + " --gtest_filter=HostWindowSmoke.* >" +
                          ShellQuote(log) + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    return;
  }

  // Inside Xvfb, in this process's own home: no drive table, so the default drives.
  ::unsetenv("KADU_DRIVES");
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the X and SDL libraries keep their caches
  pid_t pid = StartKadu();
  std::string id = FindWindow(pid);
  ASSERT_FALSE(id.empty()) << "KaDu's window never showed";
  Geometry first = WindowGeometry(id);
  // A first start takes most of the screen.
  EXPECT_GT(first.width, kScreenWidth * 3 / 4);
  EXPECT_GT(first.height, kScreenHeight * 3 / 4);

  // Made smaller, then larger than it was, from outside, within the screen.
  const int wide = std::min(kScreenWidth - first.x, first.width + 60);
  const int high = std::min(kScreenHeight - first.y, first.height + 40);
  std::system(("xdotool windowsize " + id + " 700 500").c_str());
  std::this_thread::sleep_for(500ms);
  std::system(("xdotool windowsize " + id + " " + std::to_string(wide) + " " + std::to_string(high))
                  .c_str());
  Geometry now;
  platform::Surface shot;
  std::string shotPath =
      (std::filesystem::temp_directory_path() / ("host_smoke_" + std::to_string(::getpid())))
          .string() +
      ".xwd";
  // What a person would see once the resize has been painted; on a loaded machine the first
  // screenshots may catch the window before its last repaint, so look again until it holds.
  auto settled = [&] {
    return DesktopShare(shot, now, RECT{wide - 16, 0, wide, high}) > 90 &&
           DesktopShare(shot, now, RECT{0, high - 4, wide, high}) > 90 &&
           DesktopShare(shot, now, RECT{0, high - 80, wide / 2, high - 4}) < 99 &&
           DesktopShare(shot, now, RECT{0, 420, wide / 2, 500}) > 99;
  };
  bool painted = false;
  for (auto deadline = std::chrono::steady_clock::now() + 30s;
       !painted && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(300ms);
    now = WindowGeometry(id);
    std::string error;
    if (now.width != wide || now.height != high) continue;
    if (std::system(("xwd -root -silent -out " + ShellQuote(shotPath)).c_str()) != 0) continue;
    if (!ReadXwd(shotPath, shot, error)) continue;
    painted = settled();
  }
  std::filesystem::remove(shotPath);
  ASSERT_EQ(now.width, wide);
  ASSERT_EQ(now.height, high);
  // No black band: the right and bottom edges show the desktop, not the host's fill.
  EXPECT_GT(DesktopShare(shot, now, RECT{wide - 16, 0, wide, high}), 90);
  EXPECT_GT(DesktopShare(shot, now, RECT{0, high - 4, wide, high}), 90);
  // The icons moved down with the bottom edge: the band above it holds them, the band where
  // the bottom of the first, smaller, window lay is plain desktop again.
  EXPECT_LT(DesktopShare(shot, now, RECT{0, high - 80, wide / 2, high - 4}), 99);
  EXPECT_GT(DesktopShare(shot, now, RECT{0, 420, wide / 2, 500}), 99);

  EXPECT_TRUE(Stop(pid)) << "KaDu did not end cleanly after SIGTERM";

  // The next start opens at the size the window had.
  pid = StartKadu();
  id = FindWindow(pid);
  ASSERT_FALSE(id.empty()) << "KaDu's window never showed again";
  Geometry again = WindowGeometry(id);
  EXPECT_EQ(again.width, wide);
  EXPECT_EQ(again.height, high);
  EXPECT_TRUE(Stop(pid));
}

// An X server of the test's own on a free display, which it names through a pipe; killed (and
// waited for) by Kill or at the end of the scope.
class OwnXServer {
 public:
  OwnXServer() {
    int ends[2];
    if (::pipe(ends) != 0) return;
    std::string fd = std::to_string(ends[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd",  fd,          "-screen",
                                     "0",    "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    ::close(ends[1]);
    // Xvfb writes the number once it listens; a server that failed closes the pipe, and one
    // that says nothing for 20 s is not waited for.
    char c = 0;
    pollfd number{ends[0], POLLIN, 0};
    while (pid_ != 0 && ::poll(&number, 1, 20000) == 1 && ::read(ends[0], &c, 1) == 1 && c != '\n')
      display_ += c;
    ::close(ends[0]);
    if (!display_.empty()) display_ = ":" + display_;
  }
  ~OwnXServer() { Kill(); }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  const std::string& Display() const { return display_; }  // "" when it did not start
  void Kill() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool HoldsText(std::string text, std::string part) {
  auto lower = [](std::string& t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  lower(text);
  lower(part);
  return text.find(part) != std::string::npos;
}

// However the run ends, asked to by a signal or left without its X server, what a normal ending
// saves is on disk: the place named on the command line is in the FlashBack history and in the
// start-up list, and the process exits with success, neither aborting in Xlib's exit nor
// spinning on the dead connection.
TEST(HostWindowSmoke, ASignalOrALostDisplayEndsTheRunAsAClosedWindow) {
  if (std::getenv(kInsideVariable) != nullptr) return;  // the other test's run under xvfb-run
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh)";
  ::unsetenv("KADU_DRIVES");  // the default drives: D: is the test's home
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const std::filesystem::path home = std::getenv("HOME");
  const char* data = std::getenv("XDG_DATA_HOME");
  const std::filesystem::path windows =
      (data != nullptr ? std::filesystem::path(data) : home / ".local/share") / "kadu/c/windows";
  struct Case {
    const char* place;
    bool killServer;  // else SIGTERM to KaDu
  };
  for (const Case& c : {Case{"signaled", false}, Case{"lostx", true}}) {
    SCOPED_TRACE(c.place);
    OwnXServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    std::filesystem::create_directories(home / c.place);
    const std::filesystem::path trace = home / (std::string(c.place) + ".trace");
    pid_t pid = StartKadu({(home / c.place).string(), "--trace", trace.string()});
    // The place's window is open once the trace says it was made.
    const std::string made = std::string("caption=\"D:\\\\") + c.place;
    bool open = false;
    for (auto deadline = std::chrono::steady_clock::now() + 30s;
         !open && std::chrono::steady_clock::now() < deadline;) {
      std::this_thread::sleep_for(100ms);
      open = HoldsText(FileText(trace), made);
    }
    if (open) {
      if (c.killServer)
        server.Kill();
      else
        ::kill(pid, SIGTERM);
    }
    int status = WaitFor(pid, 30s);
    if (status == -1) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(open) << "the place's window never opened:\n" << FileText(trace);
    ASSERT_NE(status, -1) << "KaDu did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                : "exit code " + std::to_string(WEXITSTATUS(status)));
    const std::string entry = std::string("\\") + c.place;
    EXPECT_TRUE(HoldsText(FileText(windows / "kaduflsh.ini"), entry + "="))
        << FileText(windows / "kaduflsh.ini");
    EXPECT_TRUE(HoldsText(FileText(windows / "kadustrt.ini"), entry + "="))
        << FileText(windows / "kadustrt.ini");
  }
}

}  // namespace

int main(int argc, char** argv) {
  selfPath = std::filesystem::absolute(argv[0]).string();
  platform::testing::IsolateHome();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
