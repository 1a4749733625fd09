// Where the profile calls keep settings files on the host: a directory's own file hidden (or
// visible, or in the per-user store, as drives.ini chooses), the store for directories that
// cannot be written, and no write through a link that leaves the drive.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_reset.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_places.h"
#include "platform/kernel/profile_store.h"
#include "platform/testing/unprivileged.h"

namespace {

namespace fs = std::filesystem;

class ProfilePlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "profile-places-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ + "/c/windows");
    fs::create_directories(root_ + "/d/sub");
    fs::create_directories(root_ + "/outside");
    fs::create_directories(root_ + "/state");
    UseDrives("");
    setenv("XDG_STATE_HOME", (root_ + "/state").c_str(), 1);
  }
  void TearDown() override {
    for (auto& entry : fs::recursive_directory_iterator(root_)) chmod(entry.path().c_str(), 0755);
    fs::remove_all(root_);
    unsetenv("KADU_DRIVES");
    unsetenv("XDG_STATE_HOME");
    platform::dos::ResetForTests();
  }

  // D:'s folder-settings line, if any.
  void UseDrives(const std::string& folderSettings) {
    std::ofstream(root_ + "/drives.ini")
        << "[C]\nroot = " << root_ << "/c\n[D]\nroot = " << root_ << "/d\n"
        << folderSettings << "\n[settings]\nwindows = C:\\WINDOWS\n";
    setenv("KADU_DRIVES", (root_ + "/drives.ini").c_str(), 1);
    platform::dos::ResetForTests();
    platform::ResetProfilesForTests();
  }

  std::string Host(const std::string& relative) const { return root_ + "/" + relative; }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const char* file, const char* key = "k") {
    char value[64];
    GetPrivateProfileString("a", key, "(none)", value, sizeof value, file);
    return value;
  }
  // The names of the directory on the host, sorted.
  static std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The store files and their contents.
  std::vector<std::string> Stored() const {
    std::vector<std::string> files;
    std::string dir = Host("state/kadu/folders");
    if (!fs::exists(dir)) return files;
    for (auto& entry : fs::directory_iterator(dir)) files.push_back(Get(entry.path()));
    return files;
  }

  std::string root_;
};

TEST_F(ProfilePlaces, ADirectorysFileIsHiddenAndAVisibleOneFromBeforeIsMoved) {
  ASSERT_TRUE(WritePrivateProfileString("a", "k", "1", "D:\\SUB\\KADU.INI"));
  EXPECT_EQ(Names(Host("d/sub")), std::vector<std::string>{".kadu.ini"});
  EXPECT_EQ(Read("D:\\SUB\\KADU.INI"), "1");
  // DOS does not list it: the folder looks as it did.
  find_t found{};
  EXPECT_NE(_dos_findfirst("D:\\SUB\\*.*", _A_HIDDEN | _A_SYSTEM, &found), 0u);
  // Nor the temporary file a killed write may leave; other dot files list as hidden files.
  Put(Host("d/sub/.kadu.ini.~4321.7"), "");
  Put(Host("d/sub/.profile"), "");
  ASSERT_EQ(_dos_findfirst("D:\\SUB\\*.*", _A_HIDDEN | _A_SYSTEM, &found), 0u);
  EXPECT_EQ(_dos_findnext(&found), DOSERR_NO_MORE_FILES);
  fs::remove(Host("d/sub/.kadu.ini.~4321.7"));
  fs::remove(Host("d/sub/.profile"));

  // A visible file of an earlier version is read, then moved whole at the next write.
  fs::create_directories(Host("d/old"));
  Put(Host("d/old/kadu.ini"), "; by hand\n[a]\nk=2\n[b]\nx=y\n");
  EXPECT_EQ(Read("D:\\OLD\\KADU.INI"), "2");
  ASSERT_TRUE(WritePrivateProfileString("a", "n", "3", "D:\\OLD\\KADU.INI"));
  EXPECT_EQ(Names(Host("d/old")), std::vector<std::string>{".kadu.ini"});
  EXPECT_EQ(Get(Host("d/old/.kadu.ini")), "; by hand\n[a]\nk=2\nn=3\n[b]\nx=y\n");
  EXPECT_TRUE(Stored().empty());

  // A read-only visible file stays as it is, and the write fails as it always did.
  fs::create_directories(Host("d/frozen"));
  Put(Host("d/frozen/kadu.ini"), "[a]\nk=7\n");
  chmod(Host("d/frozen/kadu.ini").c_str(), 0444);
  EXPECT_FALSE(WritePrivateProfileString("a", "k", "8", "D:\\FROZEN\\KADU.INI"));
  EXPECT_EQ(Names(Host("d/frozen")), std::vector<std::string>{"kadu.ini"});
  EXPECT_EQ(Read("D:\\FROZEN\\KADU.INI"), "7");
}

TEST_F(ProfilePlaces, EachFolderSettingsValuePutsTheFileInItsPlace) {
  struct Case {
    const char* line;
    std::vector<std::string> inFolder;
    size_t stored;
  };
  const Case cases[] = {
      {"", {".kadu.ini"}, 0},
      {"folder-settings = hidden", {".kadu.ini"}, 0},
      {"folder-settings = visible", {"kadu.ini"}, 0},
      {"folder-settings = store", {}, 1},
  };
  for (const Case& c : cases) {
    fs::remove_all(Host("d/sub"));
    fs::remove_all(Host("state/kadu"));
    fs::create_directories(Host("d/sub"));
    UseDrives(c.line);
    ASSERT_TRUE(WritePrivateProfileString("a", "k", "5", "D:\\SUB\\KADU.INI")) << c.line;
    EXPECT_EQ(Names(Host("d/sub")), c.inFolder) << c.line;
    EXPECT_EQ(Stored().size(), c.stored) << c.line;
    EXPECT_EQ(Read("D:\\SUB\\KADU.INI"), "5") << c.line;
  }
  // The Windows directory's own files keep their plain names whatever the drive says.
  ASSERT_TRUE(WritePrivateProfileString("a", "k", "1", "KADUSTRT.INI"));
  EXPECT_TRUE(fs::exists(Host("c/windows/kadustrt.ini")));
}

TEST_F(ProfilePlaces, AFolderThatCannotBeWrittenKeepsItsSettingsInTheStore) {
  Put(Host("d/sub/kadu.ini"), "[a]\nk=1\n");
  chmod(Host("d/sub").c_str(), 0555);
  bool ran = platform::testing::RunUnprivileged({root_}, [&] {
    EXPECT_EQ(Read("D:\\SUB\\KADU.INI"), "1");
    ASSERT_TRUE(WritePrivateProfileString("a", "k", "2", "D:\\SUB\\KADU.INI"));
    EXPECT_EQ(Read("D:\\SUB\\KADU.INI"), "2");  // the store, newer than the folder's file
    EXPECT_EQ(Get(Host("d/sub/kadu.ini")), "[a]\nk=1\n");
    std::vector<std::string> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], "; folder=" + Host("d/sub") + "\r\n[a]\nk=2\n");
    // Written again, the same store file takes the change.
    ASSERT_TRUE(WritePrivateProfileString("a", "n", "3", "D:\\SUB\\KADU.INI"));
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Read("D:\\SUB\\KADU.INI", "n"), "3");
  });
  if (!ran) GTEST_SKIP() << "no unprivileged user to make the folder unwritable";
}

TEST_F(ProfilePlaces, NoWriteFollowsALinkOutOfItsDrive) {
  const std::string outside = Host("outside/user.ini");
  Put(outside, "[a]\nk=secret\n");
  fs::create_symlink(outside, Host("d/sub/kadu.ini"));
  fs::create_symlink(outside, Host("d/sub/.kadu.ini"));
  fs::create_symlink(outside, Host("c/windows/kadustrt.ini"));
  fs::create_symlink(outside, Host("c/windows/kaduflsh.ini"));
  Put(Host("d/real.ini"), "[a]\nk=inside\n");
  fs::create_symlink(Host("d/real.ini"), Host("d/inside.ini"));
  Put(Host("c/real.ini"), "[a]\nk=inside c\n");
  fs::create_symlink(Host("c/real.ini"), Host("c/windows/linked.ini"));
  bool ran = platform::testing::RunUnprivileged({root_}, [&] {
    for (const char* file : {"D:\\SUB\\KADU.INI", "KADUSTRT.INI"}) {
      EXPECT_EQ(Read(file), "(none)") << file;  // nothing read from outside
      EXPECT_TRUE(WritePrivateProfileString("a", "k", "mine", file)) << file;
      EXPECT_EQ(Read(file), "mine") << file;
    }
    // A whole section goes the same way: through no link, in one replacement.
    EXPECT_TRUE(
        WritePrivateProfileSection("FlashBack", "c:\\dos=1 0\0c:\\win=2 0\0", "KADUFLSH.INI"));
    char section[64];
    EXPECT_EQ(GetPrivateProfileSection("FlashBack", section, sizeof section, "KADUFLSH.INI"), 22);
    EXPECT_EQ(std::string(section, 22), std::string("c:\\dos=1 0\0c:\\win=2 0\0", 22));
    EXPECT_EQ(Get(outside), "[a]\nk=secret\n");
    // The link in the Windows directory was replaced by the file; the target is untouched.
    EXPECT_FALSE(fs::is_symlink(Host("c/windows/kadustrt.ini")));
    EXPECT_FALSE(fs::is_symlink(Host("c/windows/kaduflsh.ini")));
    // A link within the drive is written where it leads.
    EXPECT_EQ(Read("D:\\INSIDE.INI"), "inside");
    EXPECT_TRUE(WritePrivateProfileString("a", "k", "changed", "D:\\INSIDE.INI"));
    EXPECT_TRUE(fs::is_symlink(Host("d/inside.ini")));
    EXPECT_EQ(Get(Host("d/real.ini")), "[a]\nk=changed\n");
    // So is one in the Windows directory, and it is read there.
    EXPECT_EQ(Read("LINKED.INI"), "inside c");
    EXPECT_TRUE(WritePrivateProfileString("a", "k", "changed c", "LINKED.INI"));
    EXPECT_TRUE(fs::is_symlink(Host("c/windows/linked.ini")));
    EXPECT_EQ(Read("LINKED.INI"), "changed c");
  });
  if (!ran) GTEST_SKIP() << "no unprivileged user";
}

TEST_F(ProfilePlaces, TheStoreNeverFollowsALinkIgnoresGarbageAndStaysBounded) {
  UseDrives("folder-settings = store");
  ASSERT_TRUE(WritePrivateProfileString("a", "k", "1", "D:\\SUB\\KADU.INI"));
  std::string dir = Host("state/kadu/folders");
  ASSERT_EQ(Names(dir).size(), 1u);
  const std::string slot = dir + "/" + Names(dir)[0];

  // A store file of garbage in the folder's place is never read for it, and replaced.
  Put(slot, std::string("\0\x01garbage[a]\nk=9\n", 17));
  platform::ResetProfilesForTests();
  EXPECT_EQ(Read("D:\\SUB\\KADU.INI"), "(none)");
  ASSERT_TRUE(WritePrivateProfileString("a", "k", "2", "D:\\SUB\\KADU.INI"));
  EXPECT_EQ(Get(slot), "; folder=" + Host("d/sub") + "\r\n[a]\r\nk=2\r\n");

  // A store file that is a link: never read through, and the write replaces the link.
  const std::string outside = Host("outside/victim.ini");
  Put(outside, "; folder=" + Host("d/sub") + "\n[a]\nk=victim\n");
  fs::remove(slot);
  fs::create_symlink(outside, slot);
  EXPECT_EQ(Read("D:\\SUB\\KADU.INI"), "(none)");
  ASSERT_TRUE(WritePrivateProfileString("a", "k", "3", "D:\\SUB\\KADU.INI"));
  EXPECT_FALSE(fs::is_symlink(slot));
  EXPECT_EQ(Get(outside), "; folder=" + Host("d/sub") + "\n[a]\nk=victim\n");
  EXPECT_EQ(Read("D:\\SUB\\KADU.INI"), "3");

  // Beyond its bound the store forgets the folders written longest ago.
  for (size_t i = 0; i < platform::kMaxStoreFiles + 5; ++i) {
    std::string old = dir + "/old" + std::to_string(i) + ".ini";
    Put(old, "; folder=/gone/" + std::to_string(i) + "\r\n");
    struct timespec times[2] = {{1000000 + static_cast<time_t>(i), 0},
                                {1000000 + static_cast<time_t>(i), 0}};
    utimensat(AT_FDCWD, old.c_str(), times, 0);
  }
  fs::create_directories(Host("d/new"));
  ASSERT_TRUE(WritePrivateProfileString("a", "k", "4", "D:\\NEW\\KADU.INI"));
  EXPECT_EQ(Names(dir).size(), platform::kMaxStoreFiles);
  EXPECT_EQ(Read("D:\\NEW\\KADU.INI"), "4");
  EXPECT_FALSE(fs::exists(dir + "/old0.ini"));
  EXPECT_TRUE(fs::exists(dir + "/old" + std::to_string(platform::kMaxStoreFiles + 4) + ".ini"));
}

}  // namespace
