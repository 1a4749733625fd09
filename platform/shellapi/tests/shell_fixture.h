// A drive table over temporary directories for the shell tests: C: the system drive with
// C:\WINDOWS and C:\BIN on the DOS PATH, D: a data drive. KADU_DRIVES points at it; the DOS,
// profile and shell states start fresh.
#pragma once

#include <gtest/gtest.h>

#include <string>

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // More drive sections for drives.ini ("[E]\nroot = ...\n").
  virtual std::string MoreDrives() const { return ""; }

  // Host paths inside the drives: Host("c/windows/win.ini").
  std::string Host(const std::string& relative) const { return root_ + "/" + relative; }
  void MakeFile(const std::string& relative, const std::string& contents = "");
  void MakeDir(const std::string& relative);
  std::string Contents(const std::string& relative) const;
  // The DOS path of a host file inside the drives.
  std::string Dos(const std::string& relative) const;

  std::string root_;
};
