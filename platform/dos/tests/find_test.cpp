// Find first and next: attribute masks, the volume label, "." and "..", names, sizes, dates,
// the DOS errors, and searches that are left unfinished.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/dos/attributes.h"
#include "platform/dos/dos_reset.h"
#include "platform/dos/dos_state.h"
#include "platform/dos/host_paths.h"
#include "platform/dos/tests/dos_fixture.h"

namespace {

using FindTest = DosTest;
using Found = std::vector<std::pair<std::string, int>>;

void SetDosAttrib(const std::string& host, const char* value) {
  ASSERT_EQ(setxattr(host.c_str(), "user.DOSATTRIB", value, strlen(value) + 1, 0), 0);
}

TEST_F(FindTest, AttributeMasksChooseWhatIsFound) {
  MakeDir("c/dir");
  MakeDir("c/dir/sub");
  MakeFile("c/dir/plain.txt");
  MakeFile("c/dir/ro.txt");
  chmod(Host("c/dir/ro.txt").c_str(), 0444);
  MakeFile("c/dir/hidden.txt");
  SetDosAttrib(Host("c/dir/hidden.txt"), "0x22");
  MakeFile("c/dir/system.sys");
  SetDosAttrib(Host("c/dir/system.sys"), "0x4");
  MakeFile("c/dir/.profile");
  MakeDir("c/dir/.cache");
  struct Case {
    unsigned mask;
    Found expected;
  };
  const Case cases[] = {
      {0x00, {{"PLAIN.TXT", 0x00}, {"RO.TXT", 0x01}}},
      {0x10, {{".", 0x10}, {"..", 0x10}, {"PLAIN.TXT", 0x00}, {"RO.TXT", 0x01}, {"SUB", 0x10}}},
      {0x02, {{"HIDDEN.TXT", 0x22}, {"PLAIN.TXT", 0x00}, {"PROFI~MR", 0x02}, {"RO.TXT", 0x01}}},
      {0x04, {{"PLAIN.TXT", 0x00}, {"RO.TXT", 0x01}, {"SYSTEM.SYS", 0x04}}},
      {0x17,
       {{".", 0x10},
        {"..", 0x10},
        {"CACHE~1W", 0x12},
        {"HIDDEN.TXT", 0x22},
        {"PLAIN.TXT", 0x00},
        {"PROFI~MR", 0x02},
        {"RO.TXT", 0x01},
        {"SUB", 0x10},
        {"SYSTEM.SYS", 0x04}}},
      {0x08, {}},  // the label lives at the root only
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, int>> got = FindAll("C:\\DIR\\*.*", c.mask);
    std::sort(got.begin() + (got.size() > 1 && got[0].first == "." ? 2 : 0), got.end());
    EXPECT_EQ(got, c.expected) << "mask " << c.mask;
  }
}

TEST_F(FindTest, TheVolumeLabelAtTheRoot) {
  MakeDir("c/dir");
  MakeFile("c/file.txt");
  EXPECT_EQ(FindAll("C:\\*.*", _A_VOLID), (Found{{"SYSTEM", 0x08}}));
  EXPECT_EQ(FindAll("C:\\*.*", _A_VOLID | _A_SUBDIR),
            (Found{{"SYSTEM", 0x08}, {"DIR", 0x10}, {"FILE.TXT", 0x00}, {"WINDOWS", 0x10}}));
  // No "." and ".." at a root; no label on a drive without one.
  EXPECT_EQ(FindAll("C:\\*.*", _A_SUBDIR),
            (Found{{"DIR", 0x10}, {"FILE.TXT", 0x00}, {"WINDOWS", 0x10}}));
  find_t f{};
  EXPECT_EQ(_dos_findfirst("D:\\*.*", _A_VOLID, &f), DOSERR_NO_MORE_FILES);
  UseDrivesIni("[C]\nroot = " + Host("c") + "\nlabel = programsabc\n");
  EXPECT_EQ(FindNames("C:\\*.*", _A_VOLID), std::vector<std::string>{"PROGRAMS.ABC"});
}

TEST_F(FindTest, PatternsNamesSizesAndDates) {
  MakeFile("c/readme.txt", std::string(1234, 'x'));
  MakeFile("c/a.c");
  MakeFile("c/ab");
  MakeFile("c/Long Name.text");
  utimbuf times{};
  struct tm local {};
  local.tm_year = 1994 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 4;
  local.tm_hour = 15;
  local.tm_min = 30;
  local.tm_sec = 10;
  local.tm_isdst = -1;
  times.actime = times.modtime = mktime(&local);
  utime(Host("c/readme.txt").c_str(), &times);
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"C:\\*.*", {"LONGN~RQ.TEX", "A.C", "AB", "README.TXT"}},  // host name order
      {"C:\\*", {"AB"}},
      {"C:\\*.TXT", {"README.TXT"}},
      {"c:\\*.tex", {"LONGN~RQ.TEX"}},
      {"C:\\A*.?", {"A.C", "AB"}},
      {"C:\\??", {"AB"}},
      {"C:\\readme.txt", {"README.TXT"}},
      {"C:\\LONGN~RQ.TEX", {"LONGN~RQ.TEX"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FindNames(c.pattern, 0), c.names) << c.pattern;

  find_t f{};
  ASSERT_EQ(_dos_findfirst("C:\\README.TXT", 0, &f), 0u);
  EXPECT_EQ(f.size, 1234u);
  EXPECT_EQ(f.wr_date, ((1994 - 1980) << 9) | (3 << 5) | 4);
  EXPECT_EQ(f.wr_time, (15 << 11) | (30 << 5) | 5);
  EXPECT_EQ(_dos_findnext(&f), DOSERR_NO_MORE_FILES);

  MakeFile("c/huge.bin");
  ASSERT_EQ(truncate(Host("c/huge.bin").c_str(), 5LL << 30), 0);  // sparse, 5 GB
  ASSERT_EQ(_dos_findfirst("C:\\HUGE.BIN", 0, &f), 0u);
  EXPECT_EQ(f.size, 0xFFFFFFFFu);
}

TEST_F(FindTest, ErrorsAsDosGivesThem) {
  MakeDir("c/empty");
  MakeFile("c/file.txt");
  find_t f{};
  EXPECT_EQ(_dos_findfirst("C:\\MISSING\\*.*", 0x17, &f), DOSERR_PATH_NOT_FOUND);
  EXPECT_EQ(_dos_findfirst("C:\\FILE.TXT\\*.*", 0x17, &f), DOSERR_PATH_NOT_FOUND);
  EXPECT_EQ(_dos_findfirst("C:\\*.ZZZ", 0x17, &f), DOSERR_NO_MORE_FILES);
  EXPECT_EQ(_dos_findfirst("C:\\NONE.TXT", 0x17, &f), DOSERR_FILE_NOT_FOUND);
  EXPECT_EQ(_dos_findfirst("C:\\A.B.C", 0x17, &f), DOSERR_FILE_NOT_FOUND);
  EXPECT_EQ(_dos_findfirst("X:\\*.*", 0x17, &f), DOSERR_INVALID_DRIVE);
  EXPECT_EQ(GetLastDosError(), DOSERR_INVALID_DRIVE);
  // An empty directory still has "." and ".." for mask 0x10, nothing for mask 0.
  EXPECT_EQ(FindNames("C:\\EMPTY\\*.*", 0x10), (std::vector<std::string>{".", ".."}));
  EXPECT_EQ(_dos_findfirst("C:\\EMPTY\\*.*", 0, &f), DOSERR_NO_MORE_FILES);
  // A record that never started a search, or a finished one, has nothing more.
  find_t blank{};
  EXPECT_EQ(_dos_findnext(&blank), DOSERR_NO_MORE_FILES);
}

TEST_F(FindTest, SearchesAreIndependentCopiesAndBounded) {
  for (int i = 0; i < 5; ++i) MakeFile("c/f" + std::to_string(i));
  find_t a{};
  ASSERT_EQ(_dos_findfirst("C:\\F*", 0, &a), 0u);
  find_t b = a;  // a copy goes on from the same place on its own
  ASSERT_EQ(_dos_findnext(&a), 0u);
  ASSERT_EQ(_dos_findnext(&b), 0u);
  EXPECT_STREQ(a.name, b.name);
  // Many abandoned searches recycle the oldest; the latest keep working.
  std::vector<find_t> open(100);
  for (find_t& f : open) ASSERT_EQ(_dos_findfirst("C:\\F*", 0, &f), 0u);
  EXPECT_EQ(_dos_findnext(&a), DOSERR_NO_MORE_FILES);  // recycled
  EXPECT_EQ(_dos_findnext(&open.back()), 0u);
  EXPECT_EQ(_dos_findclose(&open.back()), 0u);
  EXPECT_EQ(_dos_findnext(&open.back()), DOSERR_NO_MORE_FILES);
}

TEST_F(FindTest, ChangesShowAtTheNextSearch) {
  MakeFile("c/Long One.txt");
  EXPECT_EQ(FindNames("C:\\*.*", 0), std::vector<std::string>{"LONGO~LC.TXT"});
  MakeFile("c/Long Ona.txt");  // sorts first, and takes nothing from the other
  EXPECT_EQ(FindNames("C:\\*.*", 0), (std::vector<std::string>{"LONGO~5X.TXT", "LONGO~LC.TXT"}));
  EXPECT_EQ(FindNames("C:\\LONGO~5X.TXT", 0), std::vector<std::string>{"LONGO~5X.TXT"});
  unlink(Host("c/Long Ona.txt").c_str());
  SetDosAttrib(Host("c/Long One.txt"), "0x2");
  EXPECT_EQ(FindAll("C:\\*.*", 0x02), (Found{{"LONGO~LC.TXT", 0x02}}));
  EXPECT_TRUE(FindAll("C:\\*.*", 0).empty());
}

// "Long File 1007.txt" and "Long File 1119.txt" meet on LONGF~BP.TXT. 1119 came first and
// keeps it, in this run and the next; a name alone has the same alias in every directory.
TEST_F(FindTest, AliasesStayWithTheirFiles) {
  MakeFile("c/Long File 1119.txt", "first");
  EXPECT_EQ(FindNames("C:\\*.TXT", 0), std::vector<std::string>{"LONGF~BP.TXT"});
  usleep(20000);  // birth times come from a clock of a few milliseconds' steps
  MakeFile("c/Long File 1007.txt", "second");
  for (bool newRun : {false, true}) {
    SCOPED_TRACE(newRun ? "next run" : "this run");
    if (newRun) platform::dos::ResetForTests();
    EXPECT_EQ(FindNames("C:\\*.TXT", 0),
              (std::vector<std::string>{"LONG~BPM.TXT", "LONGF~BP.TXT"}));
    HFILE h = _lopen("C:\\LONGF~BP.TXT", OF_READ);
    char buffer[8] = {};
    EXPECT_EQ(_lread(h, buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "first");
    _lclose(h);
  }
  MakeDir("c/sub");
  MakeFile("c/sub/Long File 1007.txt");
  EXPECT_EQ(FindNames("C:\\SUB\\*.TXT", 0), std::vector<std::string>{"LONGF~BP.TXT"});
}

// A change made from outside within the time stamp's granularity leaves the directory's time
// as the listing knew it (set back here): a listing that young is checked against the names.
TEST_F(FindTest, AChangeThatKeepsTheDirectoryTimeShowsWhileTheListingIsYoung) {
  struct Case {
    void (*apply)(const std::string& dir);
    Found expected;  // besides "." and "..", in the host names' byte order
  };
  const Case cases[] = {
      {[](const std::string& dir) { close(creat((dir + "/b.txt").c_str(), 0644)); },
       {{"LONGN~KC.TXT", 0}, {"A.TXT", 0}, {"B.TXT", 0}}},
      {[](const std::string& dir) { unlink((dir + "/a.txt").c_str()); }, {{"LONGN~KC.TXT", 0}}},
      {[](const std::string& dir) {
         rename((dir + "/Long Name.txt").c_str(), (dir + "/Long Mane.txt").c_str());
       },
       {{"LONGM~CW.TXT", 0}, {"A.TXT", 0}}},
      {[](const std::string& dir) {
         unlink((dir + "/a.txt").c_str());
         mkdir((dir + "/a.txt").c_str(), 0755);
       },
       {{"LONGN~KC.TXT", 0}, {"A.TXT", 0x10}}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    std::string dir = Host("c/young" + std::to_string(i));
    std::string pattern = "C:\\YOUNG" + std::to_string(i) + "\\*.*";
    MakeDir("c/young" + std::to_string(i));
    MakeFile("c/young" + std::to_string(i) + "/a.txt");
    MakeFile("c/young" + std::to_string(i) + "/Long Name.txt");
    // A time ahead of the clock keeps the listing young however slowly the test runs.
    const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 600, 123456789}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
    EXPECT_EQ(FindAll(pattern.c_str(), 0x10).size(), 4u);
    cases[i].apply(dir);
    ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
    Found expected{{".", 0x10}, {"..", 0x10}};
    expected.insert(expected.end(), cases[i].expected.begin(), cases[i].expected.end());
    EXPECT_EQ(FindAll(pattern.c_str(), 0x10), expected);
  }
}

// A change from outside right after a listing was read, in the same tick of the clock the
// kernel stamps changes with, leaves the directory's time as the listing knew it. Each round
// starts at a fresh tick so that most of them land there; the times set are the ones that
// clock gives, as a kernel stamping coarse times would set them.
TEST_F(FindTest, AChangeInTheTickOfTheReadingShows) {
  auto stampClock = [] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
  };
  auto stamp = [](const std::string& dir, timespec t) {
    const timespec times[2] = {{0, UTIME_OMIT}, t};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
  };
  int sameTick = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::string name = "tick" + std::to_string(round);
    std::string pattern = "C:\\" + name + "\\*.*";
    std::transform(pattern.begin(), pattern.end(), pattern.begin(), ::toupper);
    MakeDir("c/" + name);
    MakeFile("c/" + name + "/a.txt");
    timespec start = stampClock();
    while (stampClock().tv_nsec == start.tv_nsec && stampClock().tv_sec == start.tv_sec) {
    }
    timespec changed = stampClock();
    stamp(Host("c/" + name), changed);
    EXPECT_EQ(FindNames(pattern.c_str(), 0), std::vector<std::string>{"A.TXT"});
    MakeFile("c/" + name + "/b.txt");
    timespec again = stampClock();
    if (again.tv_sec == changed.tv_sec && again.tv_nsec == changed.tv_nsec) ++sameTick;
    stamp(Host("c/" + name), again);
    EXPECT_EQ(FindNames(pattern.c_str(), 0), (std::vector<std::string>{"A.TXT", "B.TXT"}));
  }
  if (sameTick == 0) std::printf("no round changed the directory within the tick of its reading\n");
}

// A file system that keeps no extended attributes (here the kernel's own settings files):
// every entry is still found, with the bits its status gives.
TEST_F(FindTest, AFileSystemWithoutExtendedAttributesListsEverything) {
  UseDrivesIni("[C]\nroot = " + Host("c") + "\n[E]\nroot = /proc/sys/kernel\n");
  Found found = FindAll("E:\\*.*", 0x16);
  size_t hostEntries = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/sys/kernel")) {
    hostEntries += entry.is_regular_file() || entry.is_directory();
  }
  EXPECT_EQ(found.size(), hostEntries);
  auto has = [&found](const std::pair<std::string, int>& entry) {
    return std::find(found.begin(), found.end(), entry) != found.end();
  };
  EXPECT_TRUE(has({"OSTYPE", 0x01}));
  EXPECT_TRUE(has({"RANDOM", 0x11}));
  // Learnt once for the mount: later searches there do not ask again, and find the same.
  struct stat dir {};
  ASSERT_EQ(stat("/proc/sys/kernel", &dir), 0);
  const std::vector<dev_t>& known = platform::dos::State().devicesWithoutXattrs;
  EXPECT_NE(std::find(known.begin(), known.end(), dir.st_dev), known.end());
  EXPECT_EQ(FindAll("E:\\*.*", 0x16), found);
}

}  // namespace

namespace {

TEST_F(FindTest, OurOwnChangesKeepTheListingRight) {
  MakeFile("c/Long Name A.txt", "a");
  MakeFile("c/Long Name B.txt", "b");
  MakeFile("c/README.TXT", "upper");
  MakeFile("c/readme.txt", "lower");
  std::string host;
  ASSERT_EQ(platform::dos::ResolveHostPath("C:\\READM~HW.TXT", host), 0);
  EXPECT_EQ(host, Host("c/readme.txt"));
  HFILE h = _lcreat("C:\\NEW.TXT", 0);
  ASSERT_NE(h, HFILE_ERROR);
  _lclose(h);
  ASSERT_EQ(_mkdir("C:\\NEWDIR"), 0);
  ASSERT_EQ(_rename("C:\\NEW.TXT", "C:\\NEWDIR\\MOVED.TXT"), 0);
  EXPECT_EQ(_unlink("C:\\LONGN~FP.TXT"), 0);
  // The other aliases stay.
  EXPECT_EQ(platform::dos::ResolveHostPath("C:\\LONGN~UN.TXT", host), 0);
  EXPECT_EQ(host, Host("c/Long Name B.txt"));
  // A freed own name goes to the other spelling at once, as a fresh reading gives it.
  EXPECT_EQ(_unlink("C:\\README.TXT"), 0);
  EXPECT_EQ(FindNames("C:\\*.*", 0x10),
            (std::vector<std::string>{"LONGN~UN.TXT", "NEWDIR", "README.TXT", "WINDOWS"}));
  ASSERT_EQ(platform::dos::ResolveHostPath("C:\\README.TXT", host), 0);
  EXPECT_EQ(host, Host("c/readme.txt"));
  EXPECT_EQ(FindNames("C:\\NEWDIR\\*.*", 0), std::vector<std::string>{"MOVED.TXT"});
  HFILE again = _lcreat("C:\\NEW.TXT", 0);  // the name is free again
  EXPECT_NE(again, HFILE_ERROR);
  _lclose(again);
}

}  // namespace

namespace {

// Every field a search reports, for comparing two runs over the same directory.
std::vector<std::string> FindEverything(const char* pattern, unsigned attrib) {
  std::vector<std::string> out;
  find_t f{};
  for (UINT rc = _dos_findfirst(pattern, attrib, &f); rc == 0; rc = _dos_findnext(&f)) {
    out.push_back(std::string(f.name) + " " + std::to_string(f.attrib) + " " +
                  std::to_string(f.size) + " " + std::to_string(f.wr_date) + " " +
                  std::to_string(f.wr_time));
  }
  return out;
}

// A search tells the identity of each entry it finds, the one its path has at that moment, so
// that a list made from it can later tell a file from another put under the same name.
TEST_F(FindTest, EachFoundEntryCarriesTheIdentityOfWhatItNames) {
  MakeDir("c/dir/sub");
  MakeFile("c/dir/one.txt");
  MakeFile("c/dir/two.txt");
  ASSERT_EQ(symlink("one.txt", Host("c/dir/link.txt").c_str()), 0);
  find_t found{};
  int seen = 0;
  for (UINT err = _dos_findfirst("C:\\DIR\\*.*", _A_SUBDIR, &found); err == 0;
       err = _dos_findnext(&found)) {
    FILEID fromSearch{}, fromPath{};
    ASSERT_EQ(_dos_findfileid(&found, &fromSearch), 0u) << found.name;
    ASSERT_EQ(_dos_getpathid((std::string("C:\\DIR\\") + found.name).c_str(), &fromPath), 0u)
        << found.name;
    EXPECT_TRUE(fromSearch == fromPath) << found.name;
    ++seen;
  }
  EXPECT_EQ(seen, 6);  // ".", "..", the link, both files and the folder
  // The search that found nothing more has ended, and tells nothing.
  FILEID after{};
  EXPECT_EQ(_dos_findfileid(&found, &after), DOSERR_INVALID_HANDLE);
}

// What a listed entry's identity survives: a file written again or made anew with the same
// size within the same two seconds is another (even where the host gives its inode out
// again); new bits or a folder's new contents are not.
TEST_F(FindTest, AnIdentityTellsAFileWrittenAgainFromTheListedOne) {
  struct Case {
    const char* name;
    bool folder;
    std::function<void(const std::string& host)> change;
    bool same;
  };
  // The write is given the listed time plus a nanosecond: what a DOS time cannot tell apart.
  auto rewrite = [](const std::string& host, bool anew) {
    struct stat before {};
    ASSERT_EQ(stat(host.c_str(), &before), 0);
    if (anew) {
      ASSERT_EQ(unlink(host.c_str()), 0);
    }
    int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "other", 5), 5);
    close(fd);
    timespec times[2] = {before.st_atim, before.st_mtim};
    if (++times[1].tv_nsec == 1000000000) times[1] = {times[1].tv_sec + 1, 0};
    ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
  };
  const Case cases[] = {
      {"WRITTEN.TXT", false, [&](const std::string& h) { rewrite(h, false); }, false},
      {"ANEW.TXT", false, [&](const std::string& h) { rewrite(h, true); }, false},
      {"BITS.TXT", false,
       [](const std::string&) { ASSERT_EQ(_dos_setfileattr("C:\\IDS\\BITS.TXT", _A_HIDDEN), 0u); },
       true},
      {"FOLDER", true,
       [](const std::string& h) {
         std::FILE* f = std::fopen((h + "/new.txt").c_str(), "w");
         ASSERT_NE(f, nullptr);
         std::fclose(f);
       },
       true},
  };
  MakeDir("c/ids");
  for (const Case& c : cases) {
    std::string relative = std::string("c/ids/") + c.name;
    if (c.folder) {
      MakeDir(relative);
    } else {
      MakeFile(relative, "value");
    }
    std::string dos = std::string("C:\\IDS\\") + c.name;
    find_t found{};
    ASSERT_EQ(_dos_findfirst(dos.c_str(), _A_SUBDIR | _A_HIDDEN, &found), 0u) << c.name;
    FILEID listed{}, now{};
    ASSERT_EQ(_dos_findfileid(&found, &listed), 0u) << c.name;
    _dos_findclose(&found);
    c.change(Host(relative));
    ASSERT_EQ(_dos_getpathid(dos.c_str(), &now), 0u) << c.name;
    EXPECT_EQ(listed == now, c.same) << c.name;
  }
}

}  // namespace

TEST_F(FindTest, ALargeFirstSearchReadsAheadInThreadsAndFindsWhatOneThreadFinds) {
  // A few thousand entries of every kind: own names and aliases, directories, dot files,
  // hidden, system and archive bits, read-only files, links inside the drive and dangling.
  MakeDir("c/big");
  for (int i = 0; i < 3000; ++i) {
    std::string name = i % 3 == 0   ? "f" + std::to_string(i) + ".txt"
                       : i % 3 == 1 ? "Long File Name " + std::to_string(i) + ".text"
                                    : "Same Start " + std::to_string(i);
    if (i % 97 == 0) {
      MakeDir("c/big/" + name);
      continue;
    }
    MakeFile("c/big/" + name, std::string(static_cast<size_t>(i % 13), 'x'));
    std::string host = Host("c/big/" + name);
    if (i % 7 == 0) SetDosAttrib(host, i % 2 ? "0x22" : "0x4");
    if (i % 11 == 0) chmod(host.c_str(), 0444);
    if (i % 17 == 0) {
      struct utimbuf old {};
      old.modtime = 800000000 + i;
      old.actime = old.modtime;
      utime(host.c_str(), &old);
    }
  }
  MakeFile("c/big/.dotfile");
  symlink("f3.txt", Host("c/big/link to f3").c_str());
  symlink("nowhere", Host("c/big/dangling").c_str());
  sleep(1);  // past the moment in which a listing is checked again at every use

  for (const char* pattern : {"C:\\BIG\\*.*", "C:\\BIG\\F*.TXT", "C:\\BIG\\SAME*"}) {
    for (unsigned mask : {0x00u, 0x16u, 0x37u}) {
      SCOPED_TRACE(std::string(pattern) + " mask " + std::to_string(mask));
      platform::dos::SetParallelScansForTests(false);
      platform::dos::ResetForTests();
      std::vector<std::string> alone = FindEverything(pattern, mask);
      platform::dos::SetParallelScansForTests(true);
      platform::dos::ResetForTests();
      std::vector<std::string> threaded = FindEverything(pattern, mask);
      EXPECT_GT(alone.size(), 0u);
      EXPECT_EQ(threaded, alone);
      // The listing cached, attributes known: a later search agrees too.
      EXPECT_EQ(FindEverything(pattern, mask), alone);
    }
  }
}
