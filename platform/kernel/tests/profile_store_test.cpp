#include "platform/kernel/profile_store.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class ProfileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "profile-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ResetProfilesForTests();
  }
  void TearDown() override {
    chmod(dir_.c_str(), 0755);
    fs::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Makes a file look old, so that the store trusts its identity and caches it.
  static void Age(const std::string& path) {
    struct timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
  }
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  std::string Value(const std::string& path, const char* section, const char* key) {
    auto document = Profiles().Read(path);
    auto value = document->Value(section, key);
    return value ? std::string(*value) : "<none>";
  }

  std::string dir_;
};

TEST_F(ProfileStoreTest, CreatesOnFirstWriteAndKeepsEveryOtherByte) {
  std::string path = Path("app.ini");
  EXPECT_EQ(Value(path, "Fonts", "Size"), "<none>");
  ASSERT_TRUE(Profiles().Write(path, "Fonts", "Size", "14"));
  EXPECT_EQ(Get(path), "[Fonts]\r\nSize=14\r\n");

  const std::string original =
      "; hand-written\n[Fonts]\nSize=14\nFaceName = Arial  ; not a comment\n\n[Display]\nType=1";
  Put(path, original);
  ASSERT_TRUE(Profiles().Write(path, "fonts", "SIZE", "9"));
  EXPECT_EQ(Get(path),
            "; hand-written\n[Fonts]\nSize=9\nFaceName = Arial  ; not a comment\n"
            "\n[Display]\nType=1");
  EXPECT_EQ(Value(path, "Fonts", "Size"), "9");
  ASSERT_TRUE(Profiles().Write(path, "Display", std::nullopt, std::nullopt));
  ASSERT_TRUE(Profiles().Write(path, "Fonts", "FaceName", std::nullopt));
  EXPECT_EQ(Get(path), "; hand-written\n[Fonts]\nSize=9\n\n");
  EXPECT_EQ(Entries(), 1u);  // no temporary file left behind
}

TEST_F(ProfileStoreTest, DeletingFromAMissingFileCreatesNothing) {
  std::string path = Path("none.ini");
  EXPECT_TRUE(Profiles().Write(path, "a", "k", std::nullopt));
  EXPECT_TRUE(Profiles().Write(path, "a", std::nullopt, std::nullopt));
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(ProfileStoreTest, FailedWritesLeaveTheOldFileWhole) {
  const std::string original = "[a]\r\nk=1\r\n";
  std::string path = Path("x.ini");
  Put(path, original);

  chmod(dir_.c_str(), 0555);  // a read-only directory (refused even for root)
  EXPECT_FALSE(Profiles().Write(path, "a", "k", "2"));
  chmod(dir_.c_str(), 0755);
  chmod(path.c_str(), 0444);  // a read-only file
  EXPECT_FALSE(Profiles().Write(path, "a", "k", "2"));
  chmod(path.c_str(), 0644);
  EXPECT_FALSE(Profiles().Write(Path("missing/x.ini"), "a", "k", "2"));
  EXPECT_FALSE(Profiles().Write(path, "a", "k=", "2"));
  EXPECT_FALSE(Profiles().Write(path, "a", "k", "2\r\n[b]"));

  // The disk refuses the new contents halfway: the file-size limit stands in for a full disk.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  bool written = Profiles().Write(path, "a", "big", std::string(10000, 'v'));
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(written);

  EXPECT_EQ(Get(path), original);
  EXPECT_EQ(Value(path, "a", "k"), "1");
  EXPECT_EQ(Entries(), 1u);
  EXPECT_FALSE(fs::exists(Path("missing")));
  // Within the limit the same write goes through.
  EXPECT_TRUE(Profiles().Write(path, "a", "big", std::string(10000, 'v')));
}

TEST_F(ProfileStoreTest, RewriteKeepsPermissionsAttributesAndNeverFollowsALink) {
  std::string path = Path("real.ini");
  Put(path, "[a]\nk=1\n");
  chmod(path.c_str(), 0640);
  bool hasAttributes = setxattr(path.c_str(), "user.DOSATTRIB", "0x2", 3, 0) == 0;
  fs::create_symlink(path, Path("link.ini"));

  // A link reads as no file, and a write replaces the link, never its target.
  EXPECT_EQ(Value(Path("link.ini"), "a", "k"), "<none>");
  ASSERT_TRUE(Profiles().Write(Path("link.ini"), "a", "k", "3"));
  EXPECT_FALSE(fs::is_symlink(Path("link.ini")));
  EXPECT_EQ(Get(Path("link.ini")), "[a]\r\nk=3\r\n");
  EXPECT_EQ(Get(path), "[a]\nk=1\n");

  ASSERT_TRUE(Profiles().Write(path, "a", "k", "2"));
  EXPECT_EQ(Get(path), "[a]\nk=2\n");
  struct stat info {};
  stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  if (hasAttributes) {
    char value[8] = {};
    EXPECT_EQ(getxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value), 3);
    EXPECT_STREQ(value, "0x2");
  }
}

TEST_F(ProfileStoreTest, CachesOldFilesAndSeesEveryChange) {
  std::string path = Path("c.ini");
  Put(path, "[a]\nk=1\n");
  Age(path);
  ProfileStore store(0);  // trusts a file's identity at once; the real store waits
  auto first = store.Read(path);
  EXPECT_EQ(store.Read(path), first);  // served from the cache
  Put(path, "[a]\nk=2\n");             // same size, same inode, written by someone else
  EXPECT_EQ(*store.Read(path)->Value("a", "k"), "2");
  ASSERT_TRUE(store.Write(path, "a", "k", "3"));
  EXPECT_EQ(*store.Read(path)->Value("a", "k"), "3");

  // A file changed within the last moments is read afresh each time, so a second change in
  // the same clock tick, which leaves every time stamp as it was, is still seen.
  Put(path, "[a]\nk=4\n");
  EXPECT_EQ(Value(path, "a", "k"), "4");
  Put(path, "[a]\nk=5\n");
  EXPECT_EQ(Value(path, "a", "k"), "5");
}

TEST_F(ProfileStoreTest, HostileFilesNeitherCrashNorHang) {
  // Binary bytes with NULs, a line of 100 KB, CRLF, no final newline: readable and editable.
  std::string binary = "\0\x01\xFF[\n[a]\r\nk=\0x\r\nlong="s + std::string(100000, 'L') + "\r\nz=9";
  std::string path = Path("binary.ini");
  Put(path, binary);
  EXPECT_EQ(Value(path, "a", "z"), "9");
  ASSERT_TRUE(Profiles().Write(path, "a", "new", "1"));
  EXPECT_TRUE(Get(path) == binary + "\nnew=1\n");  // the file's first line end is LF
  EXPECT_EQ(Value(path, "a", "long").size(), 100000u);

  Put(Path("empty.ini"), "");
  EXPECT_EQ(Value(Path("empty.ini"), "a", "k"), "<none>");
  ASSERT_TRUE(Profiles().Write(Path("empty.ini"), "a", "k", "1"));
  EXPECT_EQ(Get(Path("empty.ini")), "[a]\r\nk=1\r\n");

  fs::create_directory(Path("dir.ini"));
  EXPECT_EQ(Value(Path("dir.ini"), "a", "k"), "<none>");
  EXPECT_FALSE(Profiles().Write(Path("dir.ini"), "a", "k", "1"));
  EXPECT_TRUE(fs::is_directory(Path("dir.ini")));

  ASSERT_EQ(mkfifo(Path("fifo.ini").c_str(), 0644), 0);
  EXPECT_EQ(Value(Path("fifo.ini"), "a", "k"), "<none>");
  EXPECT_FALSE(Profiles().Write(Path("fifo.ini"), "a", "k", "1"));
}

TEST_F(ProfileStoreTest, ALargeFileIsParsedOnceAndATooLargeOneRefusedWithAMessage) {
  // Six megabytes of entries: read once, then served from the cache on every lookup.
  std::string big = "[a]\n";
  for (int i = 0; big.size() < (6u << 20); ++i) big += "key" + std::to_string(i) + "=value\n";
  std::string path = Path("big.ini");
  Put(path, big);
  Age(path);
  ProfileStore store(0);
  auto first = store.Read(path);
  EXPECT_EQ(*first->Value("a", "key7"), "value");
  for (int i = 0; i < 50; ++i) EXPECT_EQ(store.Read(path), first);

  std::string huge = Path("huge.ini");
  Put(huge, "[a]\nk=1\n");
  ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(ProfileStore::kMaxFileSize) + 1), 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.Read(huge)->Value("a", "k"));
  EXPECT_FALSE(store.Write(huge, "a", "k", "2"));
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("too large for a settings file"), std::string::npos) << said;
}

TEST_F(ProfileStoreTest, ASectionIsWrittenInOneReplacementAndLeftoversGo) {
  std::string path = Path("kadustrt.ini");
  Put(path, "[WindowInfo]\nC:\\OLD=0 0 open \n");
  ProfileDocument::Entries list;
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) keys.push_back("C:\\DIR" + std::to_string(i));
  for (const std::string& key : keys) list.emplace_back(key, "0 0 open ");
  ASSERT_TRUE(Profiles().Write(path, ProfileStore::Edit{"WindowInfo", {}, {}, &list}));
  auto document = Profiles().Read(path);
  ASSERT_EQ(document->KeyNames("WindowInfo").size(), 300u);
  EXPECT_FALSE(document->Value("WindowInfo", "C:\\OLD"));
  // A line that is not a key is refused whole; the list stays as it was.
  ProfileDocument::Entries bad = {{"C:\\NEW", "1"}, {"k=x", "2"}};
  EXPECT_FALSE(Profiles().Write(path, ProfileStore::Edit{"WindowInfo", {}, {}, &bad}));
  EXPECT_EQ(Profiles().Read(path)->KeyNames("WindowInfo").size(), 300u);

  // Temporary files of writers that were killed go; a live writer's stays, as do other files.
  Put(Path(".kadustrt.ini.~999999999.3"), "[WindowInfo]\nC:\\HALF=");
  Put(Path(".kaduflsh.ini.~" + std::to_string(getpid()) + ".78"), "[FlashBack]\n");
  std::string live = ".x.ini.~" + std::to_string(getppid()) + ".1";
  Put(Path(live), "");
  Put(Path(".profile.~backup"), "");
  ProfileStore::CleanLeftovers(dir_);
  EXPECT_FALSE(fs::exists(Path(".kadustrt.ini.~999999999.3")));
  EXPECT_FALSE(fs::exists(Path(".kaduflsh.ini.~" + std::to_string(getpid()) + ".78")));
  EXPECT_TRUE(fs::exists(Path(live)));
  EXPECT_TRUE(fs::exists(Path(".profile.~backup")));
}

TEST_F(ProfileStoreTest, AKillAtAnyMomentLeavesTheOldListOrTheNew) {
  // A writer rewrites a list of 300 entries, all "a" or all "b", until it is killed.
  std::string path = Path("kadustrt.ini");
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) keys.push_back("C:\\WINDOW" + std::to_string(i));
  auto list = [&](const char* value) {
    ProfileDocument::Entries entries;
    for (const std::string& key : keys) entries.emplace_back(key, value);
    return entries;
  };
  const ProfileDocument::Entries a = list("a"), b = list("b");
  ASSERT_TRUE(Profiles().Write(path, ProfileStore::Edit{"WindowInfo", {}, {}, &a}));
  srand(7);
  for (int round = 0; round < 24; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) {
        Profiles().Write(path, ProfileStore::Edit{"WindowInfo", {}, {}, i % 2 ? &a : &b});
      }
    }
    usleep(static_cast<useconds_t>(rand() % 20000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ProfileStore fresh;
    auto document = fresh.Read(path);
    std::vector<std::string_view> names = document->KeyNames("WindowInfo");
    ASSERT_EQ(names.size(), 300u) << "round " << round;
    std::string_view first = *document->Value("WindowInfo", keys[0]);
    for (const std::string& key : keys) {
      ASSERT_EQ(*document->Value("WindowInfo", key), first) << "round " << round;
    }
  }
  // Whatever a killed writer left behind goes at the next start.
  ProfileStore::CleanLeftovers(dir_);
  EXPECT_EQ(Entries(), 1u);
}

}  // namespace
}  // namespace platform
