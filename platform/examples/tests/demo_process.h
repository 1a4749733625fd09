// The demo as a process on the headless backend: a temporary directory with a C: drive (its
// WINDOWS directory) and the drive table that names it, and a bounded run that gives the exit
// code and stderr.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/examples/tests/picture_checks.h"

class DemoProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("demo_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "c" / "WINDOWS");
    std::ofstream(dir_ / "drives.ini")
        << "[C]\nroot = " << (dir_ / "c").string() << "\n[settings]\nwindows = C:\\WINDOWS\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Every run is bounded: a demo that finds a display where none was meant to be (or waits
  // for input that never comes) is stopped and reported instead of hanging the suite. The
  // demo runs in the test's directory, so relative paths of a script land there.
  int Run(const std::string& arguments, std::string& errors, const std::string& prefix = "env") {
    std::string errFile = (dir_ / "stderr.txt").string();
    std::string command = "cd " + ShellQuote(dir_.string()) + " && " + prefix +
                          " KADU_DRIVES=" + ShellQuote((dir_ / "drives.ini").string()) +
                          " timeout -k 5 " + std::to_string(kRunLimitSeconds) + " " +
                          ShellQuote(DEMO_PATH) + " " + arguments + " 2>" + ShellQuote(errFile);
    int status = std::system(command.c_str());
    std::ifstream in(errFile);
    std::stringstream content;
    content << in.rdbuf();
    errors = content.str();
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == kTimedOut || code == kKilledAfterGrace) {
      ADD_FAILURE() << "the demo did not end within " << kRunLimitSeconds
                    << " s and was stopped: " << arguments;
      return -1;
    }
    return code;
  }

  static constexpr int kRunLimitSeconds = 30;
  // timeout(1)'s status for a command it stopped, and for one it had to kill.
  static constexpr int kTimedOut = 124;
  static constexpr int kKilledAfterGrace = 128 + 9;

  std::string Path(const std::string& name) { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};
