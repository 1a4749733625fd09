// Files, directories, rename and delete, attributes and times, free space: what DOS allows,
// what it refuses with which error, and what lands on the host.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/attributes.h"
#include "platform/dos/disk_free.h"
#include "platform/dos/tests/dos_fixture.h"
#include "platform/kernel/kernel.h"

namespace {

using FilesTest = DosTest;

// Runs the DOS file calls against temporary drives and then looks at the host directly, so that a
// call which reports success but leaves the wrong thing behind is caught. The helpers read the
// host side: the raw attribute text, the write bit, contents and names. Most tests make files on
// the host, act on them by their DOS names, and compare both the error code and what is left.
// Steps within a test build on each other, so their order matters, and so does the order of rows
// in the case tables.
std::string DosAttribValue(const std::string& host) {
  char value[32] = {};
  ssize_t n = getxattr(host.c_str(), "user.DOSATTRIB", value, sizeof value);
  return n <= 0 ? "" : std::string(value, static_cast<size_t>(n));
}

// Reads the owner's write bit from the mode instead of asking access(), which would say yes to
// root for a read-only file. A missing file also gives false, so a false result alone does not
// prove that the file is there.
bool HostWritable(const std::string& host) {
  struct stat st {};
  return stat(host.c_str(), &st) == 0 && (st.st_mode & S_IWUSR);
}

TEST_F(FilesTest, CreateWriteSeekRead) {
  HFILE h = _lcreat("C:\\New.Txt", 0);
  ASSERT_NE(h, HFILE_ERROR);
  EXPECT_EQ(_lwrite(h, "hello world", 11), 11u);
  EXPECT_EQ(_llseek(h, 0, 1), 11);
  EXPECT_EQ(_llseek(h, 6, 0), 6);
  char buffer[16] = {};
  // Sixteen bytes are asked for, but five lie between offset 6 and the end at 11: a short read
  // returns its count and is no error.
  EXPECT_EQ(_lread(h, buffer, sizeof buffer), 5u);
  EXPECT_STREQ(buffer, "world");
  // Origin 2 counts from the end: 11 - 5 = 6. The empty write that follows cuts the file at this
  // place.
  EXPECT_EQ(_llseek(h, -5, 2), 6);
  EXPECT_EQ(_lwrite(h, "", 0), 0u);  // cuts the file here, as DOS does
  EXPECT_EQ(_llseek(h, 0, 2), 6);
  EXPECT_EQ(_lclose(h), 0);
  EXPECT_EQ(_lclose(h), HFILE_ERROR);
  EXPECT_EQ(Contents("c/new.txt"), "hello ");                            // made in lower case
  // The length 5 takes in the zero byte that ends the text, which is stored with it.
  EXPECT_EQ(DosAttribValue(Host("c/new.txt")), std::string("0x20", 5));  // archive

  std::string big(200000, 'b');
  h = _lopen("c:\\new.txt", OF_READWRITE | OF_SHARE_DENY_WRITE);
  ASSERT_NE(h, HFILE_ERROR);
  // 200000 is more than a 16-bit count can hold, so this goes through the _h calls, which take a
  // long count.
  EXPECT_EQ(_hwrite(h, big.data(), static_cast<LONG>(big.size())), 200000);
  _llseek(h, 0, 0);
  std::string back(200000, '\0');
  EXPECT_EQ(_hread(h, back.data(), 200000), 200000);
  EXPECT_EQ(back, big);
  _lclose(h);

  h = _lopen("C:\\NEW.TXT", OF_READ);
  EXPECT_EQ(_lwrite(h, "x", 1), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(GetLastDosError(), DOSERR_ACCESS_DENIED);
  _lclose(h);
  EXPECT_EQ(_lopen("C:\\MISSING.TXT", OF_READ), HFILE_ERROR);
  EXPECT_EQ(GetLastDosError(), DOSERR_FILE_NOT_FOUND);
  // A missing directory on the way gives another error than a missing file at the end, and callers
  // can tell the two apart.
  EXPECT_EQ(_lopen("C:\\NO\\MISSING.TXT", OF_READ), HFILE_ERROR);
  EXPECT_EQ(GetLastDosError(), DOSERR_PATH_NOT_FOUND);
  EXPECT_EQ(_lopen("C:\\WINDOWS", OF_READ), HFILE_ERROR);
  EXPECT_EQ(GetLastDosError(), DOSERR_ACCESS_DENIED);
  EXPECT_EQ(_lread(9999, buffer, 1), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(GetLastDosError(), DOSERR_INVALID_HANDLE);
}

TEST_F(FilesTest, ReadOnlyIsEnforcedWhateverTheHostAllows) {
  MakeFile("c/ro.txt", "keep");
  ASSERT_EQ(_dos_setfileattr("C:\\RO.TXT", _A_RDONLY), 0u);
  EXPECT_FALSE(HostWritable(Host("c/ro.txt")));
  UINT attrib = 0;
  ASSERT_EQ(_dos_getfileattr("C:\\RO.TXT", &attrib), 0u);
  EXPECT_EQ(attrib, _A_RDONLY);

  struct Case {
    const char* what;
    bool failed;
  };
  OFSTRUCT of{};
  // The calls run while the array is being filled, in the order written. The loop just reports
  // them, and the last error and of.nErrCode checked after it come from the final row, OF_DELETE.
  const Case cases[] = {
      {"open for writing", _lopen("C:\\RO.TXT", OF_WRITE) == HFILE_ERROR},
      {"open for reading and writing", _lopen("C:\\RO.TXT", OF_READWRITE) == HFILE_ERROR},
      {"create over it", _lcreat("C:\\RO.TXT", 0) == HFILE_ERROR},
      {"OpenFile OF_CREATE", OpenFile("C:\\RO.TXT", &of, OF_CREATE) == HFILE_ERROR},
      {"delete", _unlink("C:\\RO.TXT") != 0},
      {"OpenFile OF_DELETE", OpenFile("C:\\RO.TXT", &of, OF_DELETE) == HFILE_ERROR},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.failed) << c.what;
  EXPECT_EQ(GetLastDosError(), DOSERR_ACCESS_DENIED);
  EXPECT_EQ(of.nErrCode, DOSERR_ACCESS_DENIED);
  // Shows that the refused create calls did not empty the file before they failed.
  EXPECT_EQ(Contents("c/ro.txt"), "keep");

  HFILE h = _lopen("C:\\RO.TXT", OF_READ);
  EXPECT_NE(h, HFILE_ERROR);
  _lclose(h);
  EXPECT_EQ(_rename("C:\\RO.TXT", "C:\\RENAMED.TXT"), 0);  // renaming is allowed
  EXPECT_EQ(Contents("c/renamed.txt"), "keep");
  ASSERT_EQ(_dos_setfileattr("C:\\RENAMED.TXT", _A_NORMAL), 0u);
  EXPECT_TRUE(HostWritable(Host("c/renamed.txt")));
  EXPECT_EQ(_unlink("C:\\RENAMED.TXT"), 0);
  EXPECT_EQ(access(Host("c/renamed.txt").c_str(), F_OK), -1);

  // A read-only file made by _lcreat is still written through its own handle.
  h = _lcreat("C:\\MADE.RO", 1);
  ASSERT_NE(h, HFILE_ERROR);
  EXPECT_EQ(_lwrite(h, "abc", 3), 3u);
  _lclose(h);
  EXPECT_EQ(Contents("c/made.ro"), "abc");
  EXPECT_FALSE(HostWritable(Host("c/made.ro")));
}

TEST_F(FilesTest, AttributesLiveInTheModeAndTheExtendedAttribute) {
  MakeFile("c/file.txt");
  MakeDir("c/dir");
  MakeFile("c/.dotfile");
  struct Case {
    const char* path;
    UINT set;
    UINT read;
    const char* stored;  // the user.DOSATTRIB text, without its zero byte
  };
  // The rows act on the same file in turn, so _A_NORMAL in the third must clear what the second
  // set. A directory reads back with _A_SUBDIR although the caller did not pass it.
  const Case cases[] = {
      {"C:\\FILE.TXT", _A_HIDDEN, _A_HIDDEN, "0x2"},
      {"C:\\FILE.TXT", _A_SYSTEM | _A_ARCH | _A_RDONLY, _A_SYSTEM | _A_ARCH | _A_RDONLY, "0x25"},
      {"C:\\FILE.TXT", _A_NORMAL, _A_NORMAL, "0x0"},
      {"C:\\DIR", _A_HIDDEN, _A_SUBDIR | _A_HIDDEN, "0x12"},
      {"C:\\DOTFI~EV", _A_ARCH, _A_ARCH | _A_HIDDEN, "0x20"},  // a dot file reads as hidden
  };
  for (const Case& c : cases) {
    ASSERT_EQ(_dos_setfileattr(c.path, c.set), 0u) << c.path;
    UINT attrib = 0;
    ASSERT_EQ(_dos_getfileattr(c.path, &attrib), 0u);
    EXPECT_EQ(attrib, c.read) << c.path;
  }
  // 0x12 is the directory bit 0x10 with the hidden bit 0x02, so the stored text carries the
  // directory bit too.
  EXPECT_EQ(DosAttribValue(Host("c/dir")), std::string("0x12", 5));
  EXPECT_EQ(_dos_setfileattr("C:\\FILE.TXT", _A_SUBDIR), DOSERR_ACCESS_DENIED);
  EXPECT_EQ(_dos_setfileattr("C:\\NONE.TXT", 0), DOSERR_FILE_NOT_FOUND);
  UINT attrib = 0;
  EXPECT_EQ(_dos_getfileattr("C:\\NONE\\X.TXT", &attrib), DOSERR_PATH_NOT_FOUND);

  // Samba's other value forms are not ours to read: no bits.
  ASSERT_EQ(setxattr(Host("c/file.txt").c_str(), "user.DOSATTRIB", "\x03\x00\x04", 3, 0), 0);
  ASSERT_EQ(_dos_getfileattr("C:\\FILE.TXT", &attrib), 0u);
  EXPECT_EQ(attrib, 0u);
}

TEST_F(FilesTest, WithoutExtendedAttributesOnlyReadOnlyCanBeSet) {
  MakeFile("c/file.txt");
  platform::dos::SetExtendedAttributesMissingForTests(true);
  EXPECT_EQ(_dos_setfileattr("C:\\FILE.TXT", _A_HIDDEN), DOSERR_ACCESS_DENIED);
  EXPECT_EQ(_dos_setfileattr("C:\\FILE.TXT", _A_ARCH), DOSERR_ACCESS_DENIED);
  EXPECT_TRUE(HostWritable(Host("c/file.txt")));  // a failed call changes nothing
  // Read-only is kept in the host mode and needs no extended attribute, so this one still works.
  EXPECT_EQ(_dos_setfileattr("C:\\FILE.TXT", _A_RDONLY), 0u);
  UINT attrib = 0;
  ASSERT_EQ(_dos_getfileattr("C:\\FILE.TXT", &attrib), 0u);
  EXPECT_EQ(attrib, _A_RDONLY);
  // A hidden file cannot be made; a plain one can, without its archive bit.
  EXPECT_EQ(_lcreat("C:\\HID.TXT", _A_HIDDEN), HFILE_ERROR);
  // The refused create must not leave a file behind that lacks its hidden bit.
  EXPECT_EQ(access(Host("c/hid.txt").c_str(), F_OK), -1);
  HFILE h = _lcreat("C:\\PLAIN.TXT", 0);
  ASSERT_NE(h, HFILE_ERROR);
  _lclose(h);
  ASSERT_EQ(_dos_getfileattr("C:\\PLAIN.TXT", &attrib), 0u);
  EXPECT_EQ(attrib, 0u);
}

TEST_F(FilesTest, FileTimesRoundTripOnAnOpenHandle) {
  HFILE h = _lcreat("C:\\DATED.TXT", 0);
  ASSERT_NE(h, HFILE_ERROR);
  // Both words are packed by hand: 31 December 1999 at 23:59:58, with the seconds field 29
  // counting in steps of two.
  const UINT date = ((1999 - 1980) << 9) | (12 << 5) | 31, time = (23 << 11) | (59 << 5) | 29;
  ASSERT_EQ(_dos_setftime(h, date, time), 0u);
  EXPECT_EQ(_lwrite(h, "late write", 10), 10u);  // the time set stays, as on DOS
  EXPECT_EQ(_lclose(h), 0);
  // Opened anew, so the time is read from the file and not from anything remembered with the first
  // handle.
  h = _lopen("C:\\DATED.TXT", OF_READ);
  UINT d = 0, t = 0;
  ASSERT_EQ(_dos_getftime(h, &d, &t), 0u);
  EXPECT_EQ(d, date);
  EXPECT_EQ(t, time);
  // A date word of 0 has month 0 and day 0, which is no date.
  EXPECT_EQ(_dos_setftime(h, 0, 0), DOSERR_INVALID_PARAMETER);
  _lclose(h);
  EXPECT_EQ(_dos_getftime(h, &d, &t), DOSERR_INVALID_HANDLE);
  find_t f{};
  ASSERT_EQ(_dos_findfirst("C:\\DATED.TXT", 0, &f), 0u);
  EXPECT_EQ(f.wr_date, date);
  EXPECT_EQ(f.wr_time, time);
}

TEST_F(FilesTest, DirectoriesRenameAndDelete) {
  EXPECT_EQ(_mkdir("C:\\NEWDIR"), 0);
  EXPECT_EQ(access(Host("c/newdir").c_str(), F_OK), 0);
  EXPECT_EQ(_mkdir("C:\\NEWDIR"), -1);
  EXPECT_EQ(GetLastDosError(), DOSERR_ACCESS_DENIED);
  EXPECT_EQ(_mkdir("C:\\NO\\NEWDIR"), -1);
  EXPECT_EQ(GetLastDosError(), DOSERR_PATH_NOT_FOUND);
  MakeFile("c/newdir/inside.txt", "1");
  MakeFile("c/other.txt", "2");
  EXPECT_EQ(_rmdir("C:\\NEWDIR"), -1);  // not empty
  EXPECT_EQ(GetLastDosError(), DOSERR_ACCESS_DENIED);
  // Makes NEWDIR the current directory of C:. The bare name INSIDE.TXT then resolves there, and
  // the directory, though empty after that, cannot be removed until the change back to the root.
  ASSERT_EQ(_chdir("C:\\NEWDIR"), 0);
  EXPECT_EQ(_unlink("INSIDE.TXT"), 0);
  EXPECT_EQ(_rmdir("C:\\NEWDIR"), -1);  // the current directory of C:
  EXPECT_EQ(GetLastDosError(), DOSERR_CURRENT_DIRECTORY);
  ASSERT_EQ(_chdir("\\"), 0);
  EXPECT_EQ(_rmdir("C:\\NEWDIR"), 0);
  EXPECT_EQ(_rmdir("C:\\OTHER.TXT"), -1);
  EXPECT_EQ(_unlink("C:\\WINDOWS"), -1);
  EXPECT_EQ(GetLastDosError(), DOSERR_ACCESS_DENIED);
  EXPECT_EQ(_unlink("C:\\GONE.TXT"), -1);
  EXPECT_EQ(GetLastDosError(), DOSERR_FILE_NOT_FOUND);

  MakeFile("c/target.txt", "3");
  struct Case {
    const char* from;
    const char* to;
    UINT error;
  };
  // The rows run in order on one set of files. OTHER.TXT has to survive the refused renames, so
  // the row that moves it into WINDOWS comes after the others that use it.
  const Case cases[] = {
      {"C:\\OTHER.TXT", "D:\\OTHER.TXT", DOSERR_NOT_SAME_DEVICE},
      {"C:\\OTHER.TXT", "C:\\TARGET.TXT", DOSERR_ACCESS_DENIED},  // never over a file
      {"C:\\MISSING.TXT", "C:\\NEW.TXT", DOSERR_FILE_NOT_FOUND},
      {"C:\\OTHER.TXT", "C:\\NODIR\\NEW.TXT", DOSERR_PATH_NOT_FOUND},
      {"C:\\OTHER.TXT", "C:\\TOO LONG NAME", DOSERR_PATH_NOT_FOUND},
      {"C:\\other.txt", "C:\\OTHER.TXT", DOSERR_NONE},  // the same name
      {"C:\\OTHER.TXT", "C:\\WINDOWS\\MOVED.TXT", DOSERR_NONE},
      {"C:\\WINDOWS", "C:\\WINDOWS\\INSIDE", DOSERR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    int rc = _rename(c.from, c.to);
    // The last error is asked for just after a failure, so a code left from an earlier row cannot
    // be taken for this one's result.
    EXPECT_EQ(rc == 0 ? DOSERR_NONE : GetLastDosError(), c.error) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(Contents("c/target.txt"), "3");
  EXPECT_EQ(Contents("c/windows/moved.txt"), "2");
}

TEST_F(FilesTest, OpenFileFindsAndReportsFullPaths) {
  MakeFile("c/windows/system.ini", "[boot]");
  MakeFile("c/here.txt", "h");
  OFSTRUCT of{};
  // The name has no directory and the file is not in the current one, the root of C:, so it is
  // found in the Windows directory. The full path reported shows where.
  HFILE h = OpenFile("system.ini", &of, OF_EXIST);
  EXPECT_GT(h, 0);
  EXPECT_STREQ(of.szPathName, "C:\\WINDOWS\\SYSTEM.INI");
  EXPECT_EQ(of.nErrCode, 0u);
  EXPECT_EQ(of.fFixedDisk, 1);
  EXPECT_EQ(_lclose(h), HFILE_ERROR);  // OF_EXIST closed it already
  EXPECT_GT(OpenFile("c:\\here.txt", &of, OF_EXIST), 0);
  EXPECT_STREQ(of.szPathName, "C:\\HERE.TXT");
  EXPECT_EQ(OpenFile("C:\\NOPE.TXT", &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, DOSERR_FILE_NOT_FOUND);
  h = OpenFile("D:\\MADE.TXT", &of, OF_CREATE | OF_WRITE);
  ASSERT_NE(h, HFILE_ERROR);
  EXPECT_EQ(of.fFixedDisk, 0);
  _lwrite(h, "m", 1);
  _lclose(h);
  // OF_REOPEN takes no name: the path comes from the OFSTRUCT that the create call filled, so the
  // same structure must be passed.
  h = OpenFile(nullptr, &of, OF_REOPEN | OF_READ);
  ASSERT_NE(h, HFILE_ERROR);
  char c = 0;
  EXPECT_EQ(_lread(h, &c, 1), 1u);
  EXPECT_EQ(c, 'm');
  _lclose(h);
  EXPECT_EQ(OpenFile("D:\\MADE.TXT", &of, OF_DELETE), 1);
  EXPECT_EQ(access(Host("d/made.txt").c_str(), F_OK), -1);
  EXPECT_EQ(_dos_creatnew("C:\\HERE.TXT", 0, &h), DOSERR_FILE_EXISTS);
  EXPECT_EQ(Contents("c/here.txt"), "h");
}

TEST_F(FilesTest, FreeSpaceFitsSixteenBitFields) {
  struct Case {
    uint64_t total, free;
    UINT clusters, avail, sectors, bytes;
  };
  const uint64_t KB = 1024, MB = KB * KB, GB = MB * KB, TB = GB * KB;
  // Clusters grow by doubling until the count fits 16 bits. 100 MB is 204800 sectors: two per
  // cluster still give 102400, four give 51200. Once a cluster has 32768 sectors, the sectors grow
  // instead. 4 TB with 2048-byte sectors would give 65536 clusters, one too many, so 4096 is used.
  const Case cases[] = {
      {10 * MB, 5 * MB, 20480, 10240, 1, 512},
      {100 * MB, 1 * MB, 51200, 512, 4, 512},
      {500 * GB, 123 * GB, 64000, 15744, 16384, 512},
      {4 * TB, 1 * TB, 65536 / 2, 65536 / 8, 32768, 4096},
      {100 * TB, 100 * TB, 65535, 65535, 32768, 32768},  // past 64 TiB: the counts stop
  };
  for (const Case& c : cases) {
    diskfree_t df{};
    platform::dos::ScaleDiskFree(c.total, c.free, df);
    EXPECT_EQ(df.total_clusters, c.clusters) << c.total;
    EXPECT_EQ(df.avail_clusters, c.avail) << c.total;
    EXPECT_EQ(df.sectors_per_cluster, c.sectors) << c.total;
    EXPECT_EQ(df.bytes_per_sector, c.bytes) << c.total;
  }
  diskfree_t df{};
  // This call counts drives from 1 for A:, so 3 is C:, where GetDriveType takes 2 for it. The
  // host's disk size is unknown, so just the relation of the numbers is checked.
  ASSERT_EQ(_dos_getdiskfree(3, &df), 0u);
  EXPECT_GT(df.total_clusters, 0u);
  EXPECT_LE(df.avail_clusters, df.total_clusters);
  EXPECT_EQ(_dos_getdiskfree(17, &df), DOSERR_INVALID_DRIVE);
}

}  // namespace

namespace {

// A copy made from an open source under the source's DOS name takes the source's host name,
// and its read and run bits: the long name and the type survive the trip.
TEST_F(FilesTest, FilesMadeFromASourceKeepItsLongNameAndRunBits) {
  MakeFile("c/Report Final.docx", "report");
  MakeFile("c/Makefile", "all:");
  MakeFile("c/tool", "#!/bin/sh");
  chmod(Host("c/tool").c_str(), 0755);
  MakeDir("d/sub");
  struct Case {
    const char* source;
    const char* destination;
    const char* hostName;  // what arrives in d/sub
    mode_t mode;
  };
  const Case cases[] = {
      {"C:\\REPOR~T5.DOC", "D:\\SUB\\REPOR~T5.DOC", "Report Final.docx", 0644},
      {"C:\\MAKEFILE", "d:\\sub\\makefile", "Makefile", 0644},
      {"C:\\TOOL", "D:\\SUB\\TOOL", "tool", 0755},
      {"C:\\TOOL", "D:\\SUB\\OTHER.SH", "other.sh", 0755},  // another name: as DOS makes it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    HFILE source = _lopen(c.source, OF_READ);
    ASSERT_NE(source, HFILE_ERROR);
    char existing[OFS_MAXPATHNAME];
    // Error 2, file not found, is the expected answer here: nothing would be replaced yet.
    EXPECT_EQ(_dos_destination(source, c.destination, existing, sizeof existing), 2u);
    HFILE made = HFILE_ERROR;
    ASSERT_EQ(_dos_creatfrom(source, c.destination, 0, &made), 0u);
    _lclose(made);
    struct stat st {};
    ASSERT_EQ(lstat(Host(std::string("d/sub/") + c.hostName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode);
    // The new file is found under the name the copy asked for, and is what would be replaced.
    EXPECT_EQ(_dos_destination(source, c.destination, existing, sizeof existing), 0u);
    // Compared without regard to case, because one row asks for its destination in lower case.
    EXPECT_EQ(lstrcmpi(existing, c.destination), 0) << existing;
    EXPECT_EQ(_dos_creatfrom(source, c.destination, 0, &made), DOSERR_FILE_EXISTS);
    _lclose(source);
  }
  // A move under its own DOS name keeps the host name too.
  ASSERT_EQ(_rename("D:\\SUB\\REPOR~T5.DOC", "D:\\REPOR~T5.DOC"), 0);
  EXPECT_TRUE(std::filesystem::exists(Host("d/Report Final.docx")));
}

// "Long File 1007.txt" and "Long File 1119.txt" meet on LONGF~BP.TXT. Copying 1007 where 1119
// holds that alias replaces nothing: 1119 is another file.
TEST_F(FilesTest, ADestinationIsTheSourcesOwnNameNotAnotherFilesAlias) {
  MakeFile("c/Long File 1007.txt", "copied");
  MakeFile("d/Long File 1119.txt", "unrelated");
  HFILE source = _lopen("C:\\LONGF~BP.TXT", OF_READ);
  ASSERT_NE(source, HFILE_ERROR);
  char existing[OFS_MAXPATHNAME];
  // Asks about the name the source would get on D:, not about whoever answers to the alias there,
  // so the result is not found although D:\LONGF~BP.TXT opens file 1119.
  EXPECT_EQ(_dos_destination(source, "D:\\LONGF~BP.TXT", existing, sizeof existing), 2u);
  HFILE made = HFILE_ERROR;
  ASSERT_EQ(_dos_creatfrom(source, "D:\\LONGF~BP.TXT", 0, &made), 0u);
  _lclose(made);
  EXPECT_EQ(_dos_destination(source, "D:\\LONGF~BP.TXT", existing, sizeof existing), 0u);
  EXPECT_STREQ(existing, "D:\\LONG~BPM.TXT");  // 1119 had the alias and keeps it
  EXPECT_EQ(Contents("d/Long File 1119.txt"), "unrelated");
  EXPECT_TRUE(std::filesystem::exists(Host("d/Long File 1007.txt")));
  _lclose(source);
}

// One file under two names: a hard link, a linked folder, drives whose roots overlap.
TEST_F(FilesTest, OneFileHasOneIdentityUnderEveryName) {
  UseDrivesIni("[C]\nroot = " + Host("c") + "\n[D]\nroot = " + Host("d") +
               "\n[E]\nroot = " + root_ + "\n");
  MakeFile("c/data.txt", "data");
  MakeFile("c/other.txt", "data");
  ASSERT_EQ(link(Host("c/data.txt").c_str(), Host("c/hard.txt").c_str()), 0);
  // The link points at its own directory, so C:\AGAIN\DATA.TXT leads back to c/data.txt. Drive E:
  // reaches the same file from one level higher.
  ASSERT_EQ(symlink(".", Host("c/again").c_str()), 0);
  HFILE h = _lopen("C:\\DATA.TXT", OF_READ);
  ASSERT_NE(h, HFILE_ERROR);
  FILEID open{}, named{};
  ASSERT_EQ(_dos_getfileid(h, &open), 0u);
  for (const char* same :
       {"C:\\DATA.TXT", "C:\\HARD.TXT", "C:\\AGAIN\\DATA.TXT", "E:\\C\\DATA.TXT"}) {
    ASSERT_EQ(_dos_getpathid(same, &named), 0u) << same;
    EXPECT_TRUE(named == open) << same;
  }
  // This file has the same contents as data.txt, so equal identity cannot come from comparing
  // bytes.
  ASSERT_EQ(_dos_getpathid("C:\\OTHER.TXT", &named), 0u);
  EXPECT_FALSE(named == open);
  EXPECT_EQ(_dos_getpathid("C:\\NONE.TXT", &named), DOSERR_FILE_NOT_FOUND);
  _lclose(h);
}

// A directory's settings file kept hidden by the profile calls is deleted by its DOS name, as
// the visible file of a DOS disk is; a link under the hidden name is left alone.
TEST_F(FilesTest, UnlinkDeletesAHiddenSettingsFileByItsDosName) {
  MakeDir("c/hid");
  MakeDir("c/vis");
  MakeFile("c/hid/.kadu.ini", "[Display]\n");
  MakeFile("c/vis/kadu.ini", "[Display]\n");
  MakeFile("c/target.ini", "kept");
  MakeDir("c/lnk");
  // The target is relative to the link's own directory, c/lnk, and so names c/target.ini.
  // Following the link would delete or change a file outside that directory.
  ASSERT_EQ(symlink("../target.ini", Host("c/lnk/.kadu.ini").c_str()), 0);
  EXPECT_EQ(_unlink("C:\\HID\\KADU.INI"), 0);
  EXPECT_FALSE(std::filesystem::exists(Host("c/hid/.kadu.ini")));
  EXPECT_EQ(_unlink("C:\\VIS\\KaDu.ini"), 0);
  EXPECT_FALSE(std::filesystem::exists(Host("c/vis/kadu.ini")));
  EXPECT_EQ(_unlink("C:\\LNK\\KADU.INI"), -1);
  EXPECT_EQ(GetLastDosError(), DOSERR_FILE_NOT_FOUND);
  EXPECT_EQ(Contents("c/target.ini"), "kept");
  EXPECT_EQ(_unlink("C:\\HID\\KADU.INI"), -1) << "deleted once";
}

}  // namespace

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string HostContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists hidden names too, so a leftover temporary file would show. Sorted because the order of a
// directory walk is not defined.
std::vector<std::string> HostNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A copy written into a file without a name: nothing shows under the name until it is named,
// a file closed unnamed leaves nothing, and naming replaces only what may be replaced.
TEST_F(FilesTest, AnUnnamedCopyTakesItsNameOnlyWhenNamed) {
  MakeFile("c/src.txt", "new contents");
  MakeFile("d/old.txt", "old contents");
  MakeFile("d/locked.txt", "locked");
  chmod(Host("d/locked.txt").c_str(), 0444);
  MakeDir("d/dir.txt");
  HFILE source = _lopen("C:\\SRC.TXT", OF_READ);
  ASSERT_NE(source, HFILE_ERROR);
  struct Case {
    const char* destination;
    BOOL replace;
    UINT result;
    const char* hostName;
    const char* after;  // the host file's contents afterwards
  };
  // OLD.TXT is first tried without replacing, which must leave the old contents for the second try
  // to replace.
  const Case cases[] = {
      {"D:\\NEW.TXT", FALSE, 0, "new.txt", "new contents"},
      {"D:\\OLD.TXT", FALSE, DOSERR_FILE_EXISTS, "old.txt", "old contents"},
      {"D:\\OLD.TXT", TRUE, 0, "old.txt", "new contents"},
      {"D:\\LOCKED.TXT", TRUE, DOSERR_ACCESS_DENIED, "locked.txt", "locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    HFILE made = HFILE_ERROR;
    // Creating works even where the naming is going to be refused: an existing file matters when
    // the copy gets its name. A directory in the way is refused here already, as D:\DIR.TXT shows
    // below.
    ASSERT_EQ(_dos_creatunnamed(source, c.destination, &made), 0u);
    ASSERT_EQ(_hwrite(made, "new contents", 12), 12);
    EXPECT_EQ(_dos_namefile(made, _A_ARCH, c.replace), c.result);
    _lclose(made);
    EXPECT_EQ(HostContents(Host(std::string("d/") + c.hostName)), c.after);
  }
  HFILE made = HFILE_ERROR;
  EXPECT_EQ(_dos_creatunnamed(source, "D:\\DIR.TXT", &made), DOSERR_ACCESS_DENIED);
  ASSERT_EQ(_dos_creatunnamed(source, "D:\\GONE.TXT", &made), 0u);
  _hwrite(made, "x", 1);
  _lclose(made);  // never named
  _lclose(source);
  // The whole listing is compared, so neither GONE.TXT nor a remnant of the refused copies may be
  // in the directory.
  EXPECT_EQ(HostNames(Host("d")),
            (std::vector<std::string>{"dir.txt", "locked.txt", "new.txt", "old.txt"}));

  // A rename over a file replaces it in one step, never a read-only file or a directory.
  MakeFile("c/a.txt", "a");
  MakeFile("c/b.txt", "b");
  MakeFile("c/ro.txt", "ro");
  chmod(Host("c/ro.txt").c_str(), 0444);
  MakeDir("c/dir");
  EXPECT_EQ(_rename("C:\\A.TXT", "C:\\B.TXT"), -1);
  EXPECT_EQ(_renameover("C:\\A.TXT", "C:\\RO.TXT"), -1);
  EXPECT_EQ(_renameover("C:\\A.TXT", "C:\\DIR"), -1);
  // Comes last of the four, since it uses up A.TXT; the three refusals before it must have left
  // that file in place.
  EXPECT_EQ(_renameover("C:\\A.TXT", "C:\\B.TXT"), 0);
  EXPECT_EQ(HostContents(Host("c/b.txt")), "a");
  EXPECT_FALSE(std::filesystem::exists(Host("c/a.txt")));
  EXPECT_EQ(HostContents(Host("c/ro.txt")), "ro");
}

}  // namespace
