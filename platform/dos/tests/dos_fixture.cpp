/*
 * Gives each test a temporary host tree with drives C: and D: described by a drives.ini, and
 * removes it afterwards. Tests prepare files on the host side by relative path and look at them
 * through the DOS search calls.
 */
#include "platform/dos/tests/dos_fixture.h"
#include "platform/dos/dos_reset.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

void DosTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "kadu-dos-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  // The temporary directory may itself be reached through a link; the canonical path is the one
  // resolved host paths can be compared with.
  root_ = fs::canonical(pattern).string();
  fs::create_directories(root_ + "/c");
  fs::create_directories(root_ + "/d");
  UseDrivesIni("[C]\nroot = " + root_ + "/c\ntype = fixed\nlabel = SYSTEM\n" +
               "[D:]\nroot = " + root_ + "/d\ntype = removable\n");
}

void DosTest::TearDown() {
  // Errors are ignored so that a tree the test has partly removed does not fail the cleanup.
  std::error_code ignored;
  for (auto& entry : fs::recursive_directory_iterator(root_, ignored)) {
    chmod(entry.path().c_str(), 0755);  // read-only files and directories go too
  }
  fs::remove_all(root_, ignored);
  unsetenv("KADU_DRIVES");
  platform::dos::ResetForTests();
}

void DosTest::MakeFile(const std::string& relative, const std::string& contents) {
  std::ofstream(Host(relative), std::ios::binary) << contents;
}

void DosTest::MakeDir(const std::string& relative) {
  fs::create_directories(Host(relative));
}

std::string DosTest::Contents(const std::string& relative) const {
  std::ifstream in(Host(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void DosTest::UseDrivesIni(const std::string& text) {
  std::ofstream(root_ + "/drives.ini") << text;
  setenv("KADU_DRIVES", (root_ + "/drives.ini").c_str(), 1);
  // Comes after the file and the variable are set, so that state built from then on sees the new
  // drives.
  platform::dos::ResetForTests();
}

std::vector<std::pair<std::string, int>> DosTest::FindAll(const char* pattern, unsigned attrib) {
  std::vector<std::pair<std::string, int>> out;
  find_t f{};
  for (UINT rc = _dos_findfirst(pattern, attrib, &f); rc == 0; rc = _dos_findnext(&f)) {
    out.emplace_back(f.name, static_cast<unsigned char>(f.attrib));
  }
  return out;
}

std::vector<std::string> DosTest::FindNames(const char* pattern, unsigned attrib) {
  std::vector<std::string> out;
  for (auto& [name, attr] : FindAll(pattern, attrib)) out.push_back(name);
  return out;
}
