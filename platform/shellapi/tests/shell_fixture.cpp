/*
 * Gives each shell test its own drives in a new temporary directory. The drive table is written
 * and KADU_DRIVES set before the states are reset, so whatever is loaded afterwards comes from
 * this test's table. The file helpers work on host paths below root_, and Dos turns such a path
 * into the name the Windows calls expect.
 */
#include "platform/shellapi/tests/shell_fixture.h"
#include "platform/dos/dos_reset.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dos/dos.h"
#include "platform/dos/host_paths.h"
#include "platform/kernel/profile_store.h"
#include "platform/shellapi/shell_state.h"

namespace fs = std::filesystem;

void ShellTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "kadu-shell-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  // Links are resolved so that Host paths equal the directory a started program reports as its
  // own.
  root_ = fs::canonical(pattern).string();
  fs::create_directories(root_ + "/c/windows");
  fs::create_directories(root_ + "/c/bin");
  fs::create_directories(root_ + "/d");
  std::ofstream(root_ + "/drives.ini") << "[C]\nroot = " << root_ << "/c\ntype = fixed\n"
                                       << "[D]\nroot = " << root_ << "/d\ntype = fixed\n"
                                       << MoreDrives() << "[settings]\nwindows = C:\\WINDOWS\n"
                                       << "path = C:\\WINDOWS;C:\\BIN\n";
  setenv("KADU_DRIVES", (root_ + "/drives.ini").c_str(), 1);
  platform::dos::ResetForTests();
  platform::ResetProfilesForTests();
  platform::shell::ResetShellForTests();
}

void ShellTest::TearDown() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
  unsetenv("KADU_DRIVES");
  platform::dos::ResetForTests();
  platform::ResetProfilesForTests();
  platform::shell::ResetShellForTests();
}

void ShellTest::MakeFile(const std::string& relative, const std::string& contents) {
  std::ofstream(Host(relative), std::ios::binary) << contents;
}

void ShellTest::MakeDir(const std::string& relative) {
  fs::create_directories(Host(relative));
}

std::string ShellTest::Contents(const std::string& relative) const {
  std::ifstream in(Host(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ShellTest::Dos(const std::string& relative) const {
  std::string dos;
  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_EQ(platform::dos::HostToDosPath(Host(relative), dos), 0) << relative;
  return dos;
}
