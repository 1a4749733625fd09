// The kernel calls that take DOS paths, over a temporary drive table: C: holds the Windows
// directory, D: the directory of this test program.
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_reset.h"
#include "platform/dos/host_paths.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/profile_store.h"
#include "platform/kernel/services.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Gives each test its own host directory tree and a drives.ini that maps C: and D: onto it and
// onto the test program's directory. The tests can then write through DOS paths and inspect the
// resulting files on the host.
class ProfileApi : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kernel-files-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so root_ can be taken from pattern only after
    // the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ + "/c/windows");
    fs::create_directories(root_ + "/c/work");
    char exe[PATH_MAX] = {};
    // readlink adds no ending zero. The array starts zeroed and its last byte is held back, so exe
    // is always terminated.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::ofstream(root_ + "/drives.ini")
        << "[C]\nroot = " << root_ << "/c\ntype = fixed\n"
        << "[D]\nroot = " << fs::path(exe).parent_path().string() << "\ntype = fixed\n"
        << "[settings]\nwindows = C:\\WINDOWS\n";
    // Set before the resets, so that a drive table loaded after them comes from this test's file.
    // The stream above is a temporary, closed at the end of its statement, so the file is complete
    // by now.
    setenv("KADU_DRIVES", (root_ + "/drives.ini").c_str(), 1);
    platform::dos::ResetForTests();
    platform::ResetProfilesForTests();
    platform::ResetKernelForTests();
  }
  // The reset comes after the variable is gone, so later tests do not go on with drives whose
  // directories were removed.
  void TearDown() override {
    fs::remove_all(root_);
    unsetenv("KADU_DRIVES");
    platform::dos::ResetForTests();
  }

  std::string Host(const std::string& relative) const { return root_ + "/c/" + relative; }
  // Reads raw bytes, so the tests see the exact line ends. A file that cannot be opened gives an
  // empty string.
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string root_;
};

TEST_F(ProfileApi, WinIniLivesInTheWindowsDirectory) {
  char buffer[64];
  // The result is the length without the ending zero: 1 for the fallback, 17 for the stored
  // command below.
  EXPECT_EQ(GetProfileString("extensions", "txt", "*", buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "*");
  ASSERT_TRUE(WriteProfileString("Extensions", "TXT", "notepad.exe ^.TXT"));
  EXPECT_EQ(GetProfileString("extensions", "txt", "*", buffer, sizeof buffer), 17);
  EXPECT_STREQ(buffer, "notepad.exe ^.TXT");
  std::string host;
  ASSERT_EQ(platform::dos::ResolveHostPath("C:\\WINDOWS\\WIN.INI", host), 0);
  // The file keeps the spelling used by the write, though the read above found the entry in lower
  // case.
  EXPECT_EQ(Get(host), "[Extensions]\r\nTXT=notepad.exe ^.TXT\r\n");
  EXPECT_EQ(fs::path(host).parent_path(), fs::path(Host("windows")));

  // A bare file name is in the Windows directory too.
  ASSERT_TRUE(WritePrivateProfileString("Defaults", "Size", "14", "App.ini"));
  // The fallback 12 differs from the stored 14, so this proves the bare name and the full path
  // reach one file.
  EXPECT_EQ(GetPrivateProfileInt("defaults", "size", 12, "C:\\WINDOWS\\APP.INI"), 14);
}

TEST_F(ProfileApi, BuffersAreCutAsWindowsCutsThem) {
  const char* file = "C:\\WORK\\APP.INI";
  ASSERT_TRUE(WritePrivateProfileString("Places", "C:\\WORK", "1 2 end", file));
  ASSERT_TRUE(WritePrivateProfileString("Places", "C:\\DATA", "3 4 end", file));
  ASSERT_TRUE(WritePrivateProfileString("Display", "Type", "2", file));

  // A single value is cut to size - 1 characters and one zero. A null key or section asks for a
  // list, cut to size - 2 characters and two zeros: with size 12, "C:\WORK", its zero and "C:"
  // make 10. An uncut list counts the zero after each name but not the final one, so two names of
  // 7 characters give 16.
  struct Case {
    const char* section;
    const char* key;
    const char* fallback;
    int size;
    int result;
    std::string contents;  // the bytes written, through the last zero
  } cases[] = {
      {"places", "c:\\work", "x", 256, 7, "1 2 end\0"s},
      {"places", "c:\\work", "x", 4, 3, "1 2\0"s},
      {"places", "c:\\nowhere", "x", 3, 1, "x\0"s},
      {"places", "c:\\nowhere", "abcdef", 3, 2, "ab\0"s},
      {"places", "c:\\nowhere", nullptr, 3, 0, "\0"s},
      {"places", nullptr, "", 256, 16, "C:\\WORK\0C:\\DATA\0\0"s},
      {"places", nullptr, "", 12, 10, "C:\\WORK\0C:\0\0"s},
      {"places", nullptr, "", 2, 0, "\0\0"s},
      {"nosection", nullptr, "", 256, 0, "\0\0"s},
      {nullptr, nullptr, "", 256, 15, "Places\0Display\0\0"s},
      {"display", "type", "1", 1, 0, "\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + " / " +
                 (c.key ? c.key : "(null)") + " / " + std::to_string(c.size));
    char buffer[256];
    // The fill marks what the call left alone. The contents are compared by length, not as a C
    // string, because lists hold zeros between their names.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.fallback, buffer, c.size, file),
              c.result);
    EXPECT_EQ(std::string(buffer, c.contents.size()), c.contents);
    EXPECT_EQ(buffer[c.contents.size()], '#');  // nothing written past the buffer
  }
}

TEST_F(ProfileApi, NumbersAreTheLeadingDigits) {
  const char* file = "C:\\WORK\\N.INI";
  // Written straight to the host, so that the blanks and odd values reach the parser exactly as
  // typed.
  std::ofstream(Host("work/n.ini"))
      << "[n]\nplain=12\nblanks=   7x\nneg=-5\nword=abc\nempty=\nbig=70000\n";
  // Blanks before the digits are skipped and reading stops at the first other character, so "
  // 7x" gives 7 and "-5" gives 0. The result keeps 16 bits: 70000 - 65536 = 4464. The fallback 99
  // is for a missing key only; an empty or non-numeric value gives 0.
  struct Case {
    const char* key;
    UINT expected;
  } cases[] = {{"plain", 12}, {"blanks", 7}, {"neg", 0},     {"word", 0},
               {"empty", 0},  {"big", 4464}, {"missing", 99}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileInt("N", c.key, 99, file), c.expected) << c.key;
  }
  // The fallback is cut to 16 bits as well.
  EXPECT_EQ(GetPrivateProfileInt("N", "missing", -1, file), 0xFFFF);
}

TEST_F(ProfileApi, DeletesAndUnreachableFiles) {
  const char* file = "C:\\WORK\\APP.INI";
  ASSERT_TRUE(WritePrivateProfileString("Marks", "c:\\work\\a", "on", file));
  ASSERT_TRUE(WritePrivateProfileString("Marks", "c:\\work\\b", "on", file));
  ASSERT_TRUE(WritePrivateProfileString("Fonts", "Size", "9", file));
  char buffer[8];
  // A null value deletes the key, which is matched without regard to case.
  ASSERT_TRUE(WritePrivateProfileString("Marks", "C:\\WORK\\A", nullptr, file));
  // The length tells the outcomes apart: 1 is the fallback "x", 2 the stored "on".
  EXPECT_EQ(GetPrivateProfileString("Marks", "c:\\work\\a", "x", buffer, 3, file), 1);
  EXPECT_STREQ(buffer, "x");
  EXPECT_EQ(GetPrivateProfileString("Marks", "c:\\work\\b", "x", buffer, 3, file), 2);
  // A null key deletes the whole section, and the Fonts section must survive it.
  ASSERT_TRUE(WritePrivateProfileString("marks", nullptr, nullptr, file));
  EXPECT_EQ(GetPrivateProfileString("Marks", "c:\\work\\b", "x", buffer, 3, file), 1);
  EXPECT_EQ(GetPrivateProfileInt("Fonts", "Size", 12, file), 9);
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, file));  // flush: harmless

  // A missing directory, an undefined drive and an empty name all make the write fail, while a
  // read quietly gives the fallback.
  for (const char* unreachable : {"C:\\NODIR\\APP.INI", "Q:\\APP.INI", ""}) {
    EXPECT_FALSE(WritePrivateProfileString("a", "k", "1", unreachable)) << unreachable;
    EXPECT_EQ(GetPrivateProfileInt("a", "k", 5, unreachable), 5u) << unreachable;
  }
  EXPECT_FALSE(fs::exists(Host("nodir")));
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "1", file));
}

TEST_F(ProfileApi, WindowsDirectoryAndModuleFileName) {
  char buffer[260];
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 10);
  EXPECT_STREQ(buffer, "C:\\WINDOWS");
  // The path has 10 characters, so a buffer of 10 has no room for the ending zero.
  EXPECT_EQ(GetWindowsDirectory(buffer, 10), 11);  // too small: the size needed

  int n = GetModuleFileName(platform::ProgramModule(), buffer, sizeof buffer);
  ASSERT_GT(n, 3);
  EXPECT_EQ(std::string(buffer, 3), "D:\\");
  std::string host;
  ASSERT_EQ(platform::dos::ResolveHostPath(buffer, host), 0);
  // Compares the files themselves, so the DOS name need not be spelled like the host name.
  EXPECT_TRUE(fs::equivalent(host, "/proc/self/exe"));
  // Unlike GetWindowsDirectory, a short buffer gets a cut path: 3 characters and the zero.
  EXPECT_EQ(GetModuleFileName(platform::ProgramModule(), buffer, 4), 3);
  EXPECT_STREQ(buffer, "D:\\");
  EXPECT_EQ(GetModuleFileName(static_cast<HINSTANCE>(4321), buffer, sizeof buffer), 0);
}

}  // namespace
