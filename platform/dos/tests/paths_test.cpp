// DOS paths to host paths and back: case-blind lookup through names and aliases, "..",
// the length limit, links, drives, and the current directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/dos/host_paths.h"
#include "platform/dos/tests/dos_fixture.h"

namespace {

using PathsTest = DosTest;

TEST_F(PathsTest, ResolvesThroughNamesAndAliases) {
  MakeDir("c/Program Files/Sub Dir");
  MakeFile("c/Program Files/Sub Dir/Read Me.txt", "x");
  MakeFile("c/readme.txt");
  struct Case {
    const char* dos;
    const char* host;  // relative to the temporary root; nullptr: error
    int error;
  };
  const Case cases[] = {
      {"C:\\README.TXT", "c/readme.txt", 0},
      {"c:\\readme.txt", "c/readme.txt", 0},
      {"C:/ReadMe.Txt", "c/readme.txt", 0},
      {"C:\\PROGRA~1\\SUBDIR~1\\README~1.TXT", "c/Program Files/Sub Dir/Read Me.txt", 0},
      {"c:\\progra~1\\subdir~1\\readme~1.txt", "c/Program Files/Sub Dir/Read Me.txt", 0},
      {"C:\\PROGRA~1\\.\\SUBDIR~1\\..\\..\\README.TXT", "c/readme.txt", 0},
      {"C:\\..\\..\\..\\README.TXT", "c/readme.txt", 0},  // ".." stops at the root
      {"C:\\..", "c", 0},
      {"C:\\NEW.TXT", "c/new.txt", 0},  // a missing last component: its would-be path
      {"C:\\NOWHERE\\NEW.TXT", nullptr, 3},
      {"C:\\README.TXT\\X", nullptr, 3},  // a file is no directory
      {"C:\\PROGRAM FILES\\X", nullptr, 3},
      {"C:\\TOOLONGNAME.TXT", nullptr, 2},
      {"C:\\*.TXT", nullptr, 2},
      {"Q:\\README.TXT", nullptr, 15},
      {"1:\\README.TXT", nullptr, 15},
  };
  for (const Case& c : cases) {
    std::string host;
    int rc = platform::dos::ResolveHostPath(c.dos, host);
    EXPECT_EQ(rc, c.error) << c.dos;
    if (c.host && rc == 0) {
      EXPECT_EQ(host, Host(c.host)) << c.dos;
    }
  }
}

TEST_F(PathsTest, PathsLongerThan255AreRefused) {
  std::string dosDir = "C:", hostDir = "c";
  for (int i = 0; i < 27; ++i) {
    dosDir += "\\ABCDEFGH";
    hostDir += "/abcdefgh";
  }
  MakeDir(hostDir);
  MakeFile(hostDir + "/abcde.txt", "x");
  MakeFile(hostDir + "/abcdef.txt", "y");
  std::string fits = dosDir + "\\ABCDE.TXT", tooLong = dosDir + "\\ABCDEF.TXT";
  ASSERT_EQ(fits.size(), 255u);
  std::string host;
  EXPECT_EQ(platform::dos::ResolveHostPath(fits, host), 0);
  EXPECT_EQ(host, Host(hostDir + "/abcde.txt"));
  EXPECT_EQ(platform::dos::ResolveHostPath(tooLong, host), 3);
  EXPECT_EQ(_lopen(tooLong.c_str(), OF_READ), HFILE_ERROR);
  EXPECT_EQ(GetLastDosError(), 3u);
  find_t f{};
  EXPECT_EQ(_dos_findfirst((dosDir + "\\*.*").c_str(), _A_SUBDIR, &f), 0u);
  EXPECT_EQ(_dos_findfirst((dosDir + "\\ABCDEFGH\\*.*").c_str(), _A_SUBDIR, &f), 3u);
  // A relative path counts with the current directory it starts from.
  ASSERT_EQ(_chdir(dosDir.substr(0, 2 + 9 * 20).c_str()), 0);
  std::string rest = dosDir.substr(2 + 9 * 20 + 1);  // the 7 levels below
  EXPECT_EQ(platform::dos::ResolveHostPath(rest + "\\ABCDE.TXT", host), 0);
  EXPECT_EQ(host, Host(hostDir + "/abcde.txt"));
  EXPECT_EQ(platform::dos::ResolveHostPath(rest + "\\ABCDEF.TXT", host), 3);
}

TEST_F(PathsTest, HostPathsComeBackAsDosPaths) {
  MakeDir("c/Program Files/Sub Dir");
  MakeFile("c/Program Files/Sub Dir/Read Me.txt");
  MakeFile("d/data.txt");
  struct Case {
    std::string host;
    const char* dos;  // nullptr: error
  };
  const Case cases[] = {
      {Host("c/Program Files/Sub Dir/Read Me.txt"), "C:\\PROGRA~1\\SUBDIR~1\\README~1.TXT"},
      {Host("c/Program Files/./Sub Dir/../Sub Dir"), "C:\\PROGRA~1\\SUBDIR~1"},
      {Host("c"), "C:\\"},
      {Host("d/data.txt"), "D:\\DATA.TXT"},
      {Host("d/new.txt"), "D:\\NEW.TXT"},
      {Host("d/new long name.txt"), nullptr},
      {"/etc/passwd", nullptr},
      {"relative/path", nullptr},
  };
  for (const Case& c : cases) {
    std::string dos;
    int rc = platform::dos::HostToDosPath(c.host, dos);
    EXPECT_EQ(rc == 0, c.dos != nullptr) << c.host << " -> " << dos;
    if (c.dos && rc == 0) {
      EXPECT_EQ(dos, c.dos);
    }
  }
}

TEST_F(PathsTest, LinksInsideTheDriveAreFollowedOthersAreNotThere) {
  MakeDir("c/real");
  MakeFile("c/real/inside.txt", "in");
  MakeDir("d/other");
  MakeFile("d/other/secret.txt", "out");
  ASSERT_EQ(symlink(Host("c/real").c_str(), Host("c/inlink").c_str()), 0);
  ASSERT_EQ(symlink("real/inside.txt", Host("c/filelink").c_str()), 0);
  ASSERT_EQ(symlink(Host("d/other").c_str(), Host("c/outlink").c_str()), 0);
  ASSERT_EQ(symlink(Host("d/other/secret.txt").c_str(), Host("c/outfile").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", Host("c/dangling").c_str()), 0);
  ASSERT_EQ(symlink("..", Host("c/real/up").c_str()), 0);  // up within the drive: fine
  std::string host;
  EXPECT_EQ(platform::dos::ResolveHostPath("C:\\INLINK\\INSIDE.TXT", host), 0);
  EXPECT_EQ(host, Host("c/inlink/inside.txt"));
  EXPECT_EQ(platform::dos::ResolveHostPath("C:\\OUTLINK\\SECRET.TXT", host), 3);
  EXPECT_EQ(_lopen("C:\\OUTFILE", OF_READ), HFILE_ERROR);
  EXPECT_EQ(GetLastDosError(), 2u);
  // Making a file under the name of a hidden link must not write through it.
  EXPECT_EQ(_lcreat("C:\\OUTFILE", 0), HFILE_ERROR);
  EXPECT_EQ(Contents("d/other/secret.txt"), "out");
  EXPECT_EQ(FindNames("C:\\*.*", _A_SUBDIR),
            (std::vector<std::string>{"FILELINK", "INLINK", "REAL", "WINDOWS"}));
  EXPECT_EQ(FindAll("C:\\INLINK", _A_SUBDIR)[0].second, _A_SUBDIR);
  HFILE h = _lopen("C:\\FILELINK", OF_READ);
  ASSERT_NE(h, HFILE_ERROR);
  char buffer[4] = {};
  EXPECT_EQ(_lread(h, buffer, 4), 2u);
  EXPECT_STREQ(buffer, "in");
  _lclose(h);
  EXPECT_EQ(platform::dos::ResolveHostPath("C:\\REAL\\UP\\REAL\\INSIDE.TXT", host), 0);
}

TEST_F(PathsTest, CurrentDriveAndDirectory) {
  MakeDir("c/work/deep");
  MakeFile("c/work/deep/f.txt");
  char buffer[260];
  EXPECT_EQ(_getdrive(), 3);
  EXPECT_STREQ(_getcwd(buffer, sizeof buffer), "C:\\");
  EXPECT_EQ(_chdir("c:\\work\\deep"), 0);
  EXPECT_STREQ(_getcwd(buffer, sizeof buffer), "C:\\WORK\\DEEP");
  EXPECT_EQ(_getcwd(buffer, 5), nullptr);
  std::string host;
  EXPECT_EQ(platform::dos::ResolveHostPath("F.TXT", host), 0);
  EXPECT_EQ(host, Host("c/work/deep/f.txt"));
  EXPECT_EQ(platform::dos::ResolveHostPath("..\\DEEP\\F.TXT", host), 0);
  EXPECT_EQ(platform::dos::ResolveHostPath("\\WORK", host), 0);
  EXPECT_EQ(host, Host("c/work"));
  EXPECT_EQ(_chdir("D:\\"), 0);  // another drive's directory; the drive stays
  EXPECT_EQ(_getdrive(), 3);
  EXPECT_EQ(_chdrive(4), 0);
  EXPECT_STREQ(_getcwd(buffer, sizeof buffer), "D:\\");
  EXPECT_STREQ(_getdcwd(3, buffer, sizeof buffer), "C:\\WORK\\DEEP");
  EXPECT_EQ(platform::dos::ResolveHostPath("C:F.TXT", host), 0);  // C:'s own directory
  EXPECT_EQ(host, Host("c/work/deep/f.txt"));
  EXPECT_EQ(_chdrive(17), -1);
  EXPECT_EQ(_chdir("C:\\WORK\\DEEP\\F.TXT"), -1);
  EXPECT_EQ(GetLastDosError(), 3u);
  UINT drive = 0, count = 0;
  _dos_setdrive(3, &count);
  _dos_getdrive(&drive);
  EXPECT_EQ(drive, 3u);
  EXPECT_EQ(count, 26u);
}

}  // namespace
