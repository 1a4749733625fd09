// The drive table's settings file and the mount table: what is read, what is skipped with a
// message, and which mounts get letters.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <optional>

#include "platform/dos/dos_reset.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/drives_ini.h"
#include "platform/dos/host_paths.h"
#include "platform/dos/mounts.h"
#include "platform/dos/tests/dos_fixture.h"

namespace {

using platform::dos::DriveKind;
using platform::dos::DrivesIni;
using platform::dos::ParseDrivesIni;

// Checks how the drive table comes about, from the text of its settings file to the answers of the
// DOS calls. The plain tests feed strings to the parsers and compare drives, settings and
// messages, with no file involved. The fixture tests write a table into the temporary directory,
// point KADU_DRIVES at it and reset the DOS layer, because a changed variable or file counts after
// a reset. They then ask through calls such as GetDriveType, whose argument counts from 0 for A:.
TEST(DrivesIni, ReadsDrivesAndSettings) {
  DrivesIni ini = ParseDrivesIni(
      "\xEF\xBB\xBF; the table\n"
      "[settings]\r\n"
      "Windows = c:\\win\\sys\n"
      "path = C:\\WIN;D:\\BIN\n"
      "[c:]\n"
      "root = ~/dos c\n"
      "TYPE = Fixed\n"
      "label = programsabc\n"
      "# another\n"
      "[A]\n"
      "root = \"/mnt/floppy disk \"\n"
      "type = cdrom\n"
      "label = data.001\n"
      "[N]\n"
      "root = /net/share\n",
      "/home/me", "drives.ini");
  // The streamed messages[0] is evaluated just when the expectation fails, and then the list has
  // at least one entry, so the index is valid.
  EXPECT_TRUE(ini.messages.empty()) << ini.messages[0];
  ASSERT_EQ(ini.drives.size(), 3u);
  // The text names C, A and N in that order, but the parsed drives come out sorted by letter.
  EXPECT_EQ(ini.drives[0].letter, 'A');
  EXPECT_EQ(ini.drives[0].root, "/mnt/floppy disk ");
  EXPECT_EQ(ini.drives[0].kind, DriveKind::Removable);
  EXPECT_EQ(ini.drives[0].label, "DATA.001");
  EXPECT_EQ(ini.drives[1].letter, 'C');
  EXPECT_EQ(ini.drives[1].root, "/home/me/dos c");
  EXPECT_EQ(ini.drives[1].kind, DriveKind::Fixed);
  // A label of eleven characters without a dot is split after the eighth: programsabc becomes
  // PROGRAMS.ABC. One that has its dot already, such as data.001, is just put in upper case.
  EXPECT_EQ(ini.drives[1].label, "PROGRAMS.ABC");
  EXPECT_EQ(ini.drives[2].kind, DriveKind::Unknown);
  EXPECT_EQ(ini.windows, "C:\\WIN\\SYS");
  EXPECT_EQ(ini.path, "C:\\WIN;D:\\BIN");
}

TEST(DrivesIni, JunkLinesAreSkippedWithOneMessageEach) {
  struct Case {
    const char* line;
    const char* messagePart;
  };
  const Case cases[] = {
      {"just words", "not a \"key = value\" line"},
      {"root = relative/dir", "absolute"},
      {"type = floppy", "removable, fixed or remote"},
      {"label = this is far too long", "label"},
      {"colour = blue", "unknown drive key"},
      {"label = \"open", "quote"},
      {"[settings", "without ']'"},
  };
  for (const Case& c : cases) {
    // The tested line is the third of the text, hence the t.ini:3 below. A valid label follows it,
    // so a parser that lost its place after the bad line would add a second message.
    std::string text = std::string("[C]\nroot = /c\n") + c.line + "\nlabel = OK\n";
    DrivesIni ini = ParseDrivesIni(text, "/home/me", "t.ini");
    ASSERT_EQ(ini.messages.size(), 1u) << c.line;
    EXPECT_NE(ini.messages[0].find("t.ini:3: "), std::string::npos) << ini.messages[0];
    EXPECT_NE(ini.messages[0].find(c.messagePart), std::string::npos) << ini.messages[0];
  }
  // A refused section header is reported once and the keys below it stay silent: neither "root =
  // /other" nor "root = /m" adds a message. The first [C] keeps its root.
  DrivesIni ini = ParseDrivesIni(
      "root = /x\n[Q]\ntype = fixed\n[C]\nroot = /c\n[C]\nroot = /other\n[mystery]\nroot = /m\n"
      "[settings]\nwindows = WINDOWS\nwidth = 3\n[7]\n",
      "/h", "t.ini");
  ASSERT_EQ(ini.drives.size(), 1u);
  EXPECT_EQ(ini.drives[0].root, "/c");
  EXPECT_EQ(ini.messages.size(),
            7u);  // key outside, Q without root, C twice, mystery, 2 settings, [7]
  EXPECT_TRUE(ini.windows.empty());
}

TEST(MountTable, RemovableMediaAndNetworkGetLetters) {
  const char* mountinfo =
      "22 1 0:21 / /proc rw - proc proc rw\n"
      "28 1 254:0 / / rw - ext4 /dev/vda rw\n"
      "40 28 8:17 / /media/me/USB\\040STICK rw,nosuid - vfat /dev/sdb1 rw\n"
      "41 28 8:33 / /mnt/backup rw - ext4 /dev/sdc1 rw\n"
      "42 28 8:49 / /mnt/card rw - ext4 /dev/sdd1 rw\n"
      "43 28 0:50 / /home/me/nas rw - nfs4 server:/export rw\n"
      "44 28 0:51 / /home/me/remote rw - fuse.sshfs me@host: rw\n"
      "45 28 11:0 / /run/media/me/CDROM ro - iso9660 /dev/sr0 ro\n"
      "46 28 0:52 / /tmp rw - tmpfs tmpfs rw\n"
      "broken line\n"
      "47 28 0:53 / /home/me/nas rw - ext4 /dev/sde1 rw\n";  // hides the nfs mount
  auto mounts = platform::dos::ParseMountInfo(mountinfo);
  // Says yes to 8:49 alone, the card. The USB stick at 8:17 and the CD at 11:0 must therefore
  // qualify by other signs, while /mnt/backup, a fixed disk at 8:33, gets no letter.
  auto removable = [](unsigned major, unsigned minor) { return major == 8 && minor == 49; };
  auto media = platform::dos::FindMediaMounts(mounts, removable);
  ASSERT_EQ(media.size(), 4u);
  // The result is ordered by directory, not by the order of the mount lines, where the USB stick
  // comes first. The \040 in its path is the octal escape for a space.
  EXPECT_EQ(media[0].dir, "/home/me/remote");
  EXPECT_EQ(media[0].kind, DriveKind::Remote);
  EXPECT_EQ(media[1].dir, "/media/me/USB STICK");
  EXPECT_EQ(media[1].kind, DriveKind::Removable);
  EXPECT_EQ(media[1].label, "USB STIC.K");  // 11-character labels show as 8.3
  EXPECT_EQ(media[2].dir, "/mnt/card");
  EXPECT_EQ(media[3].dir, "/run/media/me/CDROM");
  EXPECT_EQ(media[3].label, "CDROM");
}

using DriveTableTest = DosTest;

TEST_F(DriveTableTest, TypesAndLabelsComeFromTheTable) {
  // D and N share one host directory, so their different types can come from the table alone. The
  // junk line at the end must not cost any of the drives above it.
  UseDrivesIni("[C]\nroot = " + Host("c") + "\ntype = fixed\nlabel = SYSTEM\n[D]\nroot = " +
               Host("d") + "\ntype = removable\n[N]\nroot = " + Host("d") +
               "\ntype = remote\nlabel = programsabc\njunk line\n");
  EXPECT_EQ(GetDriveType(0), 0u);
  EXPECT_EQ(GetDriveType(2), DRIVE_FIXED);
  EXPECT_EQ(GetDriveType(3), DRIVE_REMOVABLE);
  EXPECT_EQ(GetDriveType(13), DRIVE_REMOTE);
  EXPECT_EQ(GetDriveType(26), 0u);
  EXPECT_EQ(FindNames("N:\\*.*", _A_VOLID), std::vector<std::string>{"PROGRAMS.ABC"});
  // The Windows directory is made in lower case on the host.
  struct stat st {};
  EXPECT_EQ(stat(Host("c/windows").c_str(), &st), 0);
  EXPECT_EQ(platform::dos::WindowsDirectory(), "C:\\WINDOWS");
  // Without a path setting, PATH is the Windows directory. The name is looked up whatever its
  // case.
  EXPECT_STREQ(_dos_getenv("path"), "C:\\WINDOWS");
}

TEST_F(DriveTableTest, SettingsNameTheWindowsDirectoryAndPath) {
  UseDrivesIni("[C]\nroot = " + Host("c") +
               "\n[settings]\nwindows = C:\\OS\\WIN31\npath = C:\\BIN;C:\\OS\n");
  struct stat st {};
  EXPECT_EQ(stat(Host("c/os/win31").c_str(), &st), 0);
  EXPECT_EQ(platform::dos::WindowsDirectory(), "C:\\OS\\WIN31");
  EXPECT_STREQ(_dos_getenv("PATH"), "C:\\BIN;C:\\OS");
  EXPECT_STREQ(_dos_getenv("windir"), "C:\\OS\\WIN31");
  EXPECT_EQ(_dos_getenv("COMSPEC"), nullptr);
  const char* env = GetDOSEnvironment();
  EXPECT_STREQ(env, "PATH=C:\\BIN;C:\\OS");
  // The block holds its strings one after another, each with its own zero byte. The PATH string is
  // 17 characters long, so the next one starts at offset 18.
  EXPECT_STREQ(env + strlen(env) + 1, "windir=C:\\OS\\WIN31");
}

TEST_F(DriveTableTest, AnUnreadableTableGivesNoDrives) {
  setenv("KADU_DRIVES", Host("missing.ini").c_str(), 1);
  platform::dos::ResetForTests();
  for (int d = 0; d < 26; ++d) EXPECT_EQ(GetDriveType(d), 0u) << d;
  find_t f{};
  EXPECT_EQ(_dos_findfirst("C:\\*.*", _A_SUBDIR, &f), DOSERR_INVALID_DRIVE);
}

// A drive whose directory is not there would give an icon that only beeps: it is left out at
// start, with one line that names it; a file where the directory should be is no root either.
TEST_F(DriveTableTest, ADriveWhoseRootDoesNotExistIsLeftOutWithOneLine) {
  MakeDir("c");
  std::ofstream(Host("plain")) << "x";
  std::ofstream(Host("drives.ini"))
      << "[C]\nroot = " << Host("c") << "\n[D]\nroot = " << Host("gone")
      << "\n[E]\nroot = " << Host("plain") << "\n";
  setenv("KADU_DRIVES", Host("drives.ini").c_str(), 1);
  testing::internal::CaptureStderr();
  // The reset and the first drive query both run inside the capture, so the messages are caught
  // whichever of the two reads the table.
  platform::dos::ResetForTests();
  // The table gives C no type, and a plain host directory then counts as fixed.
  EXPECT_EQ(GetDriveType(2), DRIVE_FIXED);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(GetDriveType(3), 0u);
  EXPECT_EQ(GetDriveType(4), 0u);
  EXPECT_EQ(said, "drive D: left out: its directory " + Host("gone") +
                      " does not exist\ndrive E: left out: its directory " + Host("plain") +
                      " is not a directory\n");
}

TEST_F(DriveTableTest, OnlyASmallRegularFileIsATable) {
  // A FIFO would block the start for ever, /dev/zero would grow without end, a huge file is no
  // table: each gives no drives and a message, at once.
  ASSERT_EQ(mkfifo(Host("fifo.ini").c_str(), 0644), 0);
  // The text is a good table followed by a 2 MiB comment line, so its size is the one thing that
  // can get it refused.
  std::ofstream(Host("huge.ini")) << "[C]\nroot = " << Host("c") << "\n"
                                  << std::string(2 << 20, ';') << "\n";
  for (std::string table :
       {Host("fifo.ini"), std::string("/dev/zero"), Host("huge.ini"), Host("")}) {
    setenv("KADU_DRIVES", table.c_str(), 1);
    testing::internal::CaptureStderr();
    platform::dos::ResetForTests();
    EXPECT_EQ(GetDriveType(2), 0u) << table;
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot read the drive table"), std::string::npos) << table << ": " << said;
  }
}

TEST(DrivesIni, FolderSettingsChoosesWhereDirectoriesKeepTheirSettings) {
  DrivesIni ini = ParseDrivesIni(
      "[C]\nroot = /c\n[D]\nroot = /d\nfolder-settings = Visible\n[E]\nroot = /e\n"
      "folder-settings = store\n[F]\nroot = /f\nfolder-settings = hidden\n[G]\nroot = /g\n"
      "folder-settings = elsewhere\n",
      "/home/me", "drives.ini");
  using platform::dos::FolderSettings;
  ASSERT_EQ(ini.drives.size(), 5u);
  EXPECT_EQ(ini.drives[0].folderSettings, FolderSettings::Hidden);
  EXPECT_EQ(ini.drives[1].folderSettings, FolderSettings::Visible);
  EXPECT_EQ(ini.drives[2].folderSettings, FolderSettings::Store);
  EXPECT_EQ(ini.drives[3].folderSettings, FolderSettings::Hidden);
  // An unknown value costs one message, but the drive stays and keeps the default, Hidden, just as
  // C does without the key.
  EXPECT_EQ(ini.drives[4].folderSettings, FolderSettings::Hidden);
  ASSERT_EQ(ini.messages.size(), 1u);
  EXPECT_NE(ini.messages[0].find("drives.ini:14: folder-settings must be"), std::string::npos)
      << ini.messages[0];
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  void Set(const char* name, const std::string& value) {
    const char* old = getenv(name);
    // The old value is copied before setenv runs, since getenv's pointer may not outlive the
    // change. An empty optional marks a variable that was not set, which differs from one set to
    // an empty string.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // Backwards, so that a name set twice ends with the value it had before the first call.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DriveTableTest, DefaultTableServesSystemHomeAndRoot) {
  // KADU_DRIVES would name a table, and the default would not be reached.
  unsetenv("KADU_DRIVES");
  ScopedEnv env;
  std::string home = Host("home");
  MakeDir("home");
  env.Set("HOME", home);
  env.Set("XDG_CONFIG_HOME", Host("config"));
  env.Set("XDG_DATA_HOME", Host("data"));
  platform::dos::ResetForTests();
  struct stat st {};
  EXPECT_EQ(stat(Host("data/kadu/c/windows").c_str(), &st), 0);
  EXPECT_EQ(GetDriveType(2), DRIVE_FIXED);
  EXPECT_NE(GetDriveType(3), 0u);
  EXPECT_EQ(GetDriveType(4), DRIVE_FIXED);
  std::string dos;
  // The home directory lies below / as well, so both D: and E: could name this path; the drive
  // with the deeper root wins. The file does not exist, and the translation does not need it to.
  ASSERT_EQ(platform::dos::HostToDosPath(home + "/notes.txt", dos), 0);
  EXPECT_EQ(dos, "D:\\NOTES.TXT");
  ASSERT_EQ(platform::dos::HostToDosPath("/", dos), 0);
  EXPECT_EQ(dos, "E:\\");
  // A settings file in the config directory replaces the default.
  MakeDir("config/kadu");
  std::ofstream(Host("config/kadu/drives.ini")) << "[Q]\nroot = " << Host("d") << "\n";
  platform::dos::ResetForTests();
  // The settings file replaces the default as a whole: C: is gone and just Q:, number 16, is left.
  EXPECT_EQ(GetDriveType(2), 0u);
  EXPECT_EQ(GetDriveType(16), DRIVE_FIXED);
}

}  // namespace
