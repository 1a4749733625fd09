// The runtime around real processes of a small program on the headless backend sharing one
// drive table: one instance per Windows directory (the second start reaches the first and
// ends, the lock goes with the process that held it), and the end of the session.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("instance_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "c" / "WINDOWS");
    std::ofstream(dir_ / "drives.ini")
        << "[C]\nroot = \"" << (dir_ / "c").string() << "\"\n[settings]\nwindows = C:\\WINDOWS\n";
    ::setenv("KADU_DRIVES", (dir_ / "drives.ini").c_str(), 1);
  }
  void TearDown() override {
    for (pid_t pid : started_) {
      if (::waitpid(pid, nullptr, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
      }
    }
    ::unsetenv("KADU_DRIVES");
    std::filesystem::remove_all(dir_);
  }

  // options: more of the runtime's own, before the program's arguments.
  pid_t Start(const std::string& mode, const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = {INSTANCE_PROGRAM_PATH, "--backend", "headless"};
    args.insert(args.end(), options.begin(), options.end());
    ::setenv("INSTANCE_PROBE", (mode + " " + dir_.string()).c_str(), 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, INSTANCE_PROGRAM_PATH, nullptr, nullptr, argv.data(), environ),
              0);
    started_.push_back(pid);
    return pid;
  }

  // The exit code, or -1 when the process did not end in time.
  static int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
    for (auto deadline = Clock::now() + limit; Clock::now() < deadline;) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid)
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::filesystem::path dir_;
  std::vector<pid_t> started_;
};

TEST_F(SingleInstance, ASecondStartPostsToTheFirstAndEndsAtOnce) {
  // A socket file left behind by an instance that died must not stand in the way.
  std::ofstream(dir_ / "c" / "WINDOWS" / ".kadu.sock") << "stale";
  pid_t first = Start("wait", {"--trace", (dir_ / "first.trace").string()});
  auto deadline = Clock::now() + 10s;
  while (!std::filesystem::exists(dir_ / "ready") && Clock::now() < deadline) {
    ASSERT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the first instance ended early";
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(std::filesystem::exists(dir_ / "ready"));

  auto before = Clock::now();
  EXPECT_EQ(WaitExit(Start("wait"), 10s), 0) << "5: window not found, 6: post refused";
  EXPECT_LT(Clock::now() - before, 5s);
  EXPECT_EQ(WaitExit(first, 10s), 0) << "7: the message never came";
  EXPECT_EQ(Read("got"), "42 74565");
  // The running desktop's host window came forward with the message.
  EXPECT_NE(Read("first.trace").find("host-raised\n"), std::string::npos) << Read("first.trace");

  // The lock went with the first process: the next start is a first instance again.
  EXPECT_EQ(WaitExit(Start("probe"), 10s), 0);
  EXPECT_EQ(Read("probe"), "first");
}

TEST_F(SingleInstance, ExitWindowsEndsTheProcessWithZeroOrStartsItAgainUnlocked) {
  EXPECT_EQ(WaitExit(Start("exit"), 10s), 0) << "8: ExitWindows refused, 9: WinMain's own code";
  EXPECT_EQ(WaitExit(Start("restart"), 10s), 0);
  EXPECT_EQ(Read("restarted"), "first") << "the lock is released before the new start";
}

TEST_F(SingleInstance, ARestartUnderAScriptRunsItOnceAndAppendsToTheTrace) {
  std::ofstream(dir_ / "script.txt") << "click 50 60\n";
  const std::string trace = (dir_ / "trace.txt").string();
  EXPECT_EQ(WaitExit(Start("clickrestart",
                           {"--script", (dir_ / "script.txt").string(), "--trace", trace}),
                     10s),
            0)
      << "4: the restarted program ran the script again and ended before it";
  EXPECT_EQ(Read("restarted"), "first");
  const std::string lines = Read("trace.txt");
  const size_t step = lines.find("step 1: click 50 60");
  const size_t created = lines.find("window-created");
  const size_t restarted = lines.find("\nrestarted\n");
  ASSERT_NE(step, std::string::npos) << lines;
  EXPECT_LT(created, step) << "the first run's lines are kept";
  ASSERT_NE(restarted, std::string::npos) << lines;
  EXPECT_LT(step, restarted);
  EXPECT_EQ(lines.find("step 1:", step + 1), std::string::npos) << "the script ran once";
}

TEST_F(SingleInstance, AScriptGivenToASecondStartThatHandsOverEndsWithZero) {
  pid_t first = Start("wait");
  auto deadline = Clock::now() + 10s;
  while (!std::filesystem::exists(dir_ / "ready") && Clock::now() < deadline) {
    ASSERT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the first instance ended early";
    std::this_thread::sleep_for(10ms);
  }
  std::ofstream(dir_ / "script.txt") << "click 5 5\nkey Enter\n";
  const std::string trace = (dir_ / "second.txt").string();
  EXPECT_EQ(
      WaitExit(Start("wait", {"--script", (dir_ / "script.txt").string(), "--trace", trace}), 10s),
      0);
  EXPECT_EQ(WaitExit(first, 10s), 0);
  EXPECT_NE(Read("second.txt").find("handed-over steps=2"), std::string::npos)
      << Read("second.txt");
}

}  // namespace
