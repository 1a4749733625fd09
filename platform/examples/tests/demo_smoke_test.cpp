// Smoke test of the SDL backend: the demo in a real X server (Xvfb), looked at through a
// screenshot of the whole X display taken with xwd. The test starts itself again under
// xvfb-run; it is skipped where xvfb-run or xwd are not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/examples/demo.h"
#include "platform/examples/tests/picture_checks.h"
#include "platform/examples/tests/xwd_image.h"
#include "platform/testing/isolated_home.h"

extern char** environ;

namespace {

using platform::ToPixel;
using namespace std::chrono_literals;

constexpr const char* kInsideVariable = "KADU_SMOKE_UNDER_XVFB";
std::string selfPath;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate =
        std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Waits up to `limit` for the child; its exit status, or -1 when it did not end.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(50ms);
  }
  return -1;
}

// What the screenshot must show of the demo: its windows' colours and the active caption.
bool ShowsTheDemo(const platform::Surface& shot, std::string& why) {
  size_t captions = PixelsOf(shot, ToPixel(GetSysColor(COLOR_ACTIVECAPTION)));
  size_t yellow = PixelsOf(shot, ToPixel(kDemoYellow));
  size_t colours = DistinctColours(shot);
  why = std::to_string(colours) + " colours, " + std::to_string(captions) + " caption pixels, " +
        std::to_string(yellow) + " yellow pixels";
  return colours >= 20 && captions > 1000 && yellow > 10000;
}

TEST(DemoSmoke, SdlWindowUnderXvfbShowsTheDesktop) {
  if (std::getenv(kInsideVariable) == nullptr) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    if (!OnPath("xwd")) GTEST_SKIP() << "xwd is not installed (package x11-apps)";
    std::string log = (std::filesystem::temp_directory_path() /
                       ("demo_smoke_" + std::to_string(::getpid()) + ".log"))
                          .string();
    std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' env " +
                          std::string(kInsideVariable) + "=1 " + ShellQuote(selfPath) +
                          " --gtest_filter=DemoSmoke.* >" + ShellQuote(log) + " 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    return;
  }

  // Inside Xvfb: start the demo on the SDL backend and look at the display until it shows.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("demo_smoke_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "c" / "WINDOWS");
  std::ofstream(dir / "drives.ini")
      << "[C]\nroot = " << (dir / "c").string() << "\n[settings]\nwindows = C:\\WINDOWS\n";
  ::setenv("KADU_DRIVES", (dir / "drives.ini").c_str(), 1);
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the X and SDL libraries keep their caches
  std::string demo = DEMO_PATH;
  std::vector<std::string> args = {demo, "--backend", "sdl", "--size", "1024x768"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, demo.c_str(), nullptr, nullptr, argv.data(), environ), 0);

  std::string shotPath = (dir / "screen.xwd").string(), why, error;
  bool shown = false;
  for (auto deadline = std::chrono::steady_clock::now() + 20s;
       !shown && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(300ms);
    int status = 0;
    ASSERT_NE(::waitpid(pid, &status, WNOHANG), pid) << "the demo ended before it was seen";
    std::string xwd = "xwd -root -silent -out " + ShellQuote(shotPath);
    if (std::system(xwd.c_str()) != 0) continue;
    platform::Surface shot;
    if (!ReadXwd(shotPath, shot, error)) continue;
    shown = ShowsTheDemo(shot, why);
  }
  // SDL turns SIGTERM into a quit request: the demo must end by itself and cleanly.
  ::kill(pid, SIGTERM);
  int status = WaitFor(pid, 10s);
  if (status == -1) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ADD_FAILURE() << "the demo did not end after SIGTERM";
  } else {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(shown) << "the screen never showed the demo: " << why << " " << error;
}

}  // namespace

int main(int argc, char** argv) {
  selfPath = std::filesystem::absolute(argv[0]).string();
  platform::testing::IsolateHome();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
