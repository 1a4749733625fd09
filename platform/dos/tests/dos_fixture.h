// A fresh drive table over temporary directories for the DOS tests: C: fixed with the label
// SYSTEM and its WINDOWS directory, D: removable without a label, and KADU_DRIVES pointing at
// it. Nothing outside the temporary directory is touched.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dos.h"

class DosTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Host paths inside the drives: Host("c/windows/win.ini").
  std::string Host(const std::string& relative) const { return root_ + "/" + relative; }
  void MakeFile(const std::string& relative, const std::string& contents = "");
  void MakeDir(const std::string& relative);
  std::string Contents(const std::string& relative) const;
  // Writes the drive table and reloads it.
  void UseDrivesIni(const std::string& text);

  // Every name find-first and find-next report, with its attribute byte.
  std::vector<std::pair<std::string, int>> FindAll(const char* pattern, unsigned attrib);
  std::vector<std::string> FindNames(const char* pattern, unsigned attrib);

  std::string root_;
};
