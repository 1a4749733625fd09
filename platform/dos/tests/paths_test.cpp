// DOS paths to host paths and back: case-blind lookup through names and aliases, "..",
// the length limit, links, drives, and the current directory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include <string>

#include "platform/dos/dos_reset.h"
#include "platform/dos/host_paths.h"
#include "platform/dos/tests/dos_fixture.h"
#include "platform/testing/unprivileged.h"

namespace {

// What a small file holds, read through the DOS calls, or "error N" with the DOS error.
std::string ReadSmallFile(const char* path) {
  HFILE h = _lopen(path, OF_READ);
  if (h == HFILE_ERROR) return "error " + std::to_string(GetLastDosError());
  char text[64] = {};
  UINT n = _lread(h, text, sizeof text);
  _lclose(h);
  return std::string(text, n == static_cast<UINT>(HFILE_ERROR) ? 0 : n);
}

namespace fs = std::filesystem;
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
      {"C:\\PROGR~OL\\SUBDI~AH\\READM~7E.TXT", "c/Program Files/Sub Dir/Read Me.txt", 0},
      {"c:\\progr~ol\\subdi~ah\\readm~7e.txt", "c/Program Files/Sub Dir/Read Me.txt", 0},
      {"C:\\PROGR~OL\\.\\SUBDI~AH\\..\\..\\README.TXT", "c/readme.txt", 0},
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
      {Host("c/Program Files/Sub Dir/Read Me.txt"), "C:\\PROGR~OL\\SUBDI~AH\\READM~7E.TXT"},
      {Host("c/Program Files/./Sub Dir/../Sub Dir"), "C:\\PROGR~OL\\SUBDI~AH"},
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
      // A walk forward that tells the DOS path tells this one.
      std::string host, canonical;
      EXPECT_EQ(platform::dos::ResolveHostPath(c.dos, host, canonical), 0);
      if (!canonical.empty()) {
        EXPECT_EQ(canonical, c.dos);
      }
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
  EXPECT_EQ(host, Host("c/real/inside.txt"));  // where it is, without the link
  std::string canonical = "?";
  EXPECT_EQ(platform::dos::ResolveHostPath("C:\\INLINK\\INSIDE.TXT", host, canonical), 0);
  EXPECT_EQ(canonical, "");  // the path by the link is not the file's own DOS path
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

// Someone who can write in a browsed directory swaps its entries for links that lead out of the
// drive, and puts the directory's time back so that nothing looks changed. Every call after
// that must still stay inside the drive.
TEST_F(PathsTest, EntriesSwappedForOutsideLinksAreNeverFollowed) {
  auto body = [&] {
    // A fresh tree for each run.
    for (const char* drive : {"c", "d"}) {
      for (const auto& entry : std::filesystem::directory_iterator(Host(drive))) {
        if (entry.path().filename() != "windows") std::filesystem::remove_all(entry.path());
      }
    }
    platform::dos::ResetForTests();
    MakeDir("c/real");
    MakeFile("c/real/inside.txt", "in");
    MakeDir("c/sub");
    MakeFile("c/sub/note.txt", "note");
    MakeFile("c/file.txt", "mine");
    MakeDir("d/other");
    MakeFile("d/other/secret.txt", "out");
    ASSERT_EQ(symlink("real", Host("c/data").c_str()), 0);
    usleep(100000);  // listings read from now on are old enough to be trusted by their times
    // Everything is seen once, as an open window has seen it.
    EXPECT_EQ(FindNames("C:\\DATA\\*.*", 0), (std::vector<std::string>{"INSIDE.TXT"}));
    EXPECT_EQ(FindNames("C:\\SUB\\*.*", 0), (std::vector<std::string>{"NOTE.TXT"}));
    EXPECT_EQ(FindNames("C:\\*.*", 0), (std::vector<std::string>{"FILE.TXT"}));

    struct stat before {};
    ASSERT_EQ(stat(Host("c").c_str(), &before), 0);
    auto swap = [&](const std::string& name, const std::string& outside) {
      std::string temp = Host("c/swap.tmp");
      ASSERT_EQ(symlink(Host(outside).c_str(), temp.c_str()), 0);
      ASSERT_EQ(rename(temp.c_str(), Host("c/" + name).c_str()), 0);
    };
    ASSERT_EQ(rename(Host("c/sub").c_str(), Host("d/sub").c_str()), 0);
    swap("data", "d/other");
    swap("sub", "d/other");
    swap("file.txt", "d/other/secret.txt");
    timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, Host("c").c_str(), times, 0), 0);

    for (const char* dir : {"C:\\DATA", "C:\\SUB"}) {
      SCOPED_TRACE(dir);
      std::string pattern = std::string(dir) + "\\*.*";
      EXPECT_EQ(FindNames(pattern.c_str(), 0), std::vector<std::string>{});
      std::string file = std::string(dir) + "\\SECRET.TXT";
      EXPECT_EQ(_lopen(file.c_str(), OF_READ), HFILE_ERROR);
      std::string made = std::string(dir) + "\\NEW.TXT";
      EXPECT_EQ(_lcreat(made.c_str(), 0), HFILE_ERROR);
      EXPECT_NE(_mkdir((std::string(dir) + "\\NEWDIR").c_str()), 0);
      std::string host;
      EXPECT_NE(platform::dos::ResolveHostPath(file, host), 0) << host;
    }
    // The file that became a link: neither emptied nor written through.
    EXPECT_EQ(_lcreat("C:\\FILE.TXT", 0), HFILE_ERROR);
    EXPECT_EQ(_lopen("C:\\FILE.TXT", OF_READWRITE), HFILE_ERROR);
    EXPECT_NE(_dos_setfileattr("C:\\FILE.TXT", _A_RDONLY), 0u);
    EXPECT_NE(_rename("C:\\SUB\\SECRET.TXT", "C:\\GOT.TXT"), 0);
    EXPECT_EQ(Contents("d/other/secret.txt"), "out");
    struct stat st {};
    EXPECT_EQ(stat(Host("d/other/secret.txt").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    EXPECT_FALSE(std::filesystem::exists(Host("d/other/new.txt")));
    EXPECT_FALSE(std::filesystem::exists(Host("d/other/newdir")));
    // A link that leads out is not there for DOS, not even to be deleted.
    EXPECT_EQ(_unlink("C:\\FILE.TXT"), -1);
    EXPECT_EQ(Contents("d/other/secret.txt"), "out");
  };
  body();
  if (!platform::testing::RunUnprivileged({root_}, body)) {
    GTEST_SKIP() << "ran as root only: no unprivileged user to run as";
  }
}

// What a module that writes host files itself (the profiles) is given: the place of the name,
// so that it replaces a link instead of writing through it.
TEST_F(PathsTest, HostPlacesNameTheLinkAndWhereItLeads) {
  MakeDir("c/real");
  MakeFile("c/real/shared.ini", "[a]\n");
  MakeFile("d/outside.ini", "[outside]\n");
  ASSERT_EQ(symlink("real/shared.ini", Host("c/inside.ini").c_str()), 0);
  ASSERT_EQ(symlink(Host("d/outside.ini").c_str(), Host("c/kadu.ini").c_str()), 0);

  platform::dos::HostPlace place;
  ASSERT_EQ(platform::dos::ResolveHostPlace("C:\\INSIDE.INI", place), 0);
  EXPECT_TRUE(place.exists && place.isLink);
  EXPECT_EQ(place.dirPath, Host("c"));
  EXPECT_EQ(place.name, "inside.ini");
  EXPECT_EQ(place.objectName, "shared.ini");
  EXPECT_EQ(place.hostPath, Host("c/real/shared.ini"));
  platform::dos::UniqueFd read;
  EXPECT_EQ(platform::dos::OpenHostFileForReading("C:\\INSIDE.INI", read), 0);
  EXPECT_TRUE(read.Valid());

  // Out of the drive: missing for reading; a new file renamed over the name replaces the link.
  EXPECT_EQ(platform::dos::OpenHostFileForReading("C:\\KADU.INI", read), 2);
  ASSERT_EQ(platform::dos::ResolveHostPlace("C:\\KADU.INI", place), 0);
  EXPECT_FALSE(place.exists);
  EXPECT_EQ(place.name, "kadu.ini");
  int fd = openat(place.dir.Get(), "new.tmp", O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_EQ(renameat(place.dir.Get(), "new.tmp", place.dir.Get(), place.name.c_str()), 0);
  EXPECT_EQ(Contents("d/outside.ini"), "[outside]\n");
  struct stat st {};
  ASSERT_EQ(lstat(Host("c/kadu.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

// A settings file reached again and again keeps its last walk only while its directory stays
// as it was: after each change from outside, the next call answers as a fresh walk does.
TEST_F(PathsTest, RepeatedFilesFollowEveryOutsideChange) {
  const char* kPath = "C:\\WINDOWS\\WIN.INI";
  MakeFile("d/outside.ini", "[outside]\n");
  MakeFile("c/real.ini", "[real]\n");
  int moved = 0;
  // No file, in a plain directory of its own.
  auto none = [&] {
    if (fs::is_symlink(Host("c/windows"))) {
      fs::remove(Host("c/windows"));
      MakeDir("c/windows");
    }
    fs::remove(Host("c/windows/win.ini"));
    fs::remove(Host("c/windows/WIN.INI"));
  };
  auto regular = [&] {
    none();
    MakeFile("c/windows/win.ini", "[a]\n");
  };
  struct Step {
    const char* what;
    std::function<void()> before;  // the state whose walk is kept
    std::function<void()> change;  // from outside
  };
  const Step steps[] = {
      {"made", none, [&] { MakeFile("c/windows/win.ini", "[a]\n"); }},
      {"made again in upper case", regular,
       [&] {
         fs::remove(Host("c/windows/win.ini"));
         MakeFile("c/windows/WIN.INI", "[b]\n");
       }},
      {"swapped for a link inside the drive", regular,
       [&] {
         fs::remove(Host("c/windows/win.ini"));
         ASSERT_EQ(symlink("../real.ini", Host("c/windows/win.ini").c_str()), 0);
       }},
      {"swapped for a link out of the drive", regular,
       [&] {
         fs::remove(Host("c/windows/win.ini"));
         ASSERT_EQ(symlink(Host("d/outside.ini").c_str(), Host("c/windows/win.ini").c_str()), 0);
       }},
      {"its directory moved away and another made in its place", regular,
       [&] {
         fs::rename(Host("c/windows"), Host("c/old" + std::to_string(++moved)));
         MakeDir("c/windows");
         MakeFile("c/windows/win.ini", "[c]\n");
       }},
      {"its directory swapped for a link out of the drive", regular,
       [&] {
         fs::rename(Host("c/windows"), Host("c/old" + std::to_string(++moved)));
         ASSERT_EQ(symlink(Host("d").c_str(), Host("c/windows").c_str()), 0);
       }},
  };
  // The walk is asked for as a copy of its own, and lent in place to a reader.
  for (bool inPlace : {false, true}) {
    for (const Step& step : steps) {
      step.before();
      usleep(100000);  // long enough ago for the walk to be kept
      platform::dos::HostFile kept;
      ASSERT_EQ(platform::dos::ResolveRepeatedHostFile(kPath, kept), 0) << step.what;
      step.change();
      platform::dos::HostFile copy, scratch, fresh;
      std::string repeatedTarget, freshTarget;
      int rc = 0;
      const platform::dos::HostFile* repeated = &copy;
      if (inPlace) {
        repeated =
            platform::dos::ResolveRepeatedHostFileInPlace(kPath, scratch, rc, &repeatedTarget);
        EXPECT_EQ(repeated != nullptr, rc == 0) << step.what;
      } else {
        rc = platform::dos::ResolveRepeatedHostFile(kPath, copy, &repeatedTarget);
      }
      int expected = platform::dos::ResolveHostFile(kPath, fresh);
      ASSERT_EQ(rc, expected) << step.what << (inPlace ? " (in place)" : "");
      if (rc != 0) continue;
      EXPECT_EQ(platform::dos::ResolveHostPath(kPath, freshTarget), 0);
      EXPECT_EQ(repeated->path, fresh.path) << step.what;
      EXPECT_EQ(repeatedTarget, freshTarget) << step.what;
      EXPECT_EQ(repeated->inWindowsDirectory, fresh.inWindowsDirectory) << step.what;
      struct stat a {
      }, b{};
      ASSERT_EQ(fstat(repeated->directoryFd.Get(), &a), 0);
      ASSERT_EQ(fstat(fresh.directoryFd.Get(), &b), 0);
      EXPECT_EQ(a.st_ino, b.st_ino) << step.what;  // the very directory, not the one moved away
    }
  }
}

// The host paths below `dir` that this process holds open.
std::vector<std::string> OpenBelow(const std::string& dir) {
  std::vector<std::string> open;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = fs::read_symlink(entry.path(), error).string();
    if (!error && target.rfind(dir + "/", 0) == 0) open.push_back(target);
  }
  return open;
}

// The root and the directories a walk went through stay open for the next walk, while a file
// operation keeps them, only while nothing changed on the way: after each change from outside,
// a file is read from where a fresh walk finds it. Once the keeping ends nothing of the drive
// stays open.
TEST_F(PathsTest, KeptWalksFollowEveryOutsideChange) {
  const char* kPath = "C:\\A\\B\\F.TXT";
  auto tree = [&] {
    for (const auto& entry : fs::directory_iterator(Host("c"))) {
      if (entry.path().filename() != "windows") fs::remove_all(entry.path());
    }
    MakeDir("c/a/b");
    MakeFile("c/a/b/f.txt", "old");
  };
  auto remake = [&](const std::string& dir) {
    fs::rename(Host(dir), Host(dir + ".gone"));
    MakeDir(dir);
  };
  struct Step {
    const char* what;
    std::function<void()> change;  // from outside, once the walk was kept
  };
  const Step steps[] = {
      {"a directory on the way moved away and another made in its place",
       [&] {
         remake("c/a");
         MakeDir("c/a/b");
         MakeFile("c/a/b/f.txt", "new a");
       }},
      {"the file's own directory moved away and another made in its place",
       [&] {
         remake("c/a/b");
         MakeFile("c/a/b/f.txt", "new b");
       }},
      {"the same, with the times of the directory holding it put back",
       [&] {
         struct stat before {};
         ASSERT_EQ(stat(Host("c/a").c_str(), &before), 0);
         remake("c/a/b");
         MakeFile("c/a/b/f.txt", "new b, old times");
         timespec times[2] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(utimensat(AT_FDCWD, Host("c/a").c_str(), times, 0), 0);
       }},
      {"a directory on the way swapped for a link out of the drive",
       [&] {
         fs::rename(Host("c/a"), Host("c/a.gone"));
         MakeDir("d/a/b");
         MakeFile("d/a/b/f.txt", "outside");
         ASSERT_EQ(symlink(Host("d/a").c_str(), Host("c/a").c_str()), 0);
       }},
      {"the drive's root moved away and another made in its place",
       [&] {
         fs::rename(Host("c"), Host("c.gone"));
         MakeDir("c/a/b");
         MakeFile("c/a/b/f.txt", "new root");
       }},
  };
  auto read = ReadSmallFile;
  for (const Step& step : steps) {
    fs::remove_all(Host("c.gone"));
    fs::remove_all(Host("d/a"));
    if (!fs::exists(Host("c"))) MakeDir("c");
    tree();
    platform::dos::ResetForTests();
    _dos_keepwalks(TRUE);
    usleep(100000);  // long enough ago for every directory on the way to be kept
    ASSERT_EQ(read(kPath), "old") << step.what;
    ASSERT_EQ(read(kPath), "old") << step.what;  // now through what the first walk kept
    step.change();
    const std::string kept = read(kPath);
    _dos_keepwalks(FALSE);
    EXPECT_EQ(OpenBelow(root_), std::vector<std::string>{}) << step.what;
    platform::dos::ResetForTests();
    EXPECT_EQ(kept, read(kPath)) << step.what;
  }
}

// File systems mounted and unmounted inside the drives while the program runs: a walk finds
// what is mounted now, and what was walked through never keeps a medium busy, so it can be
// unmounted while the program runs. Mounting needs root; the mounts live in a namespace of the
// test's own.
TEST_F(PathsTest, MountsAreFollowedAndNeverKeptBusy) {
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    GTEST_SKIP() << "no mount namespace of its own (needs root): mounts not tried";
  }
  platform::dos::ResetForTests();  // nothing open from before, in the namespace left
  _dos_keepwalks(TRUE);            // as a file operation does
  auto mountAt = [&](const std::string& dir) {
    return mount("tmpfs", Host(dir).c_str(), "tmpfs", 0, "size=1m") == 0;
  };
  auto read = ReadSmallFile;
  MakeDir("c/mnt/x");
  MakeFile("c/mnt/x/f.txt", "under");
  MakeDir("c/media");
  ASSERT_TRUE(mountAt("c/media") && mountAt("d"));
  MakeDir("c/media/stick");
  MakeFile("c/media/stick/f.txt", "stick");
  MakeDir("d/sub");
  MakeFile("d/sub/f.txt", "medium");
  usleep(100000);  // long enough ago for every directory on the way to be kept
  for (const char* path : {"C:\\MNT\\X\\F.TXT", "C:\\MEDIA\\STICK\\F.TXT", "D:\\SUB\\F.TXT"}) {
    ASSERT_NE(read(path).rfind("error", 0), 0u) << path;
    read(path);  // now through whatever the first walk kept
  }
  for (const char* dir : {"c/media", "d"}) {
    EXPECT_EQ(umount(Host(dir).c_str()), 0) << dir << " kept busy: " << strerror(errno);
  }
  ASSERT_TRUE(mountAt("c/mnt"));
  MakeDir("c/mnt/x");
  MakeFile("c/mnt/x/f.txt", "mounted");
  EXPECT_EQ(read("C:\\MNT\\X\\F.TXT"), "mounted");
  EXPECT_EQ(umount(Host("c/mnt").c_str()), 0) << strerror(errno);
  EXPECT_EQ(read("C:\\MNT\\X\\F.TXT"), "under");
  _dos_keepwalks(FALSE);
  for (const char* dir : {"c/media", "d", "c/mnt"}) umount2(Host(dir).c_str(), MNT_DETACH);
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
