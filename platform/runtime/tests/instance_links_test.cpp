// The instance lock and socket in the Windows directory, with links planted under their names
// by someone who can write there: no file is made or reached through them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos/unique_fd.h"
#include "platform/runtime/single_instance.h"
#include "platform/testing/test_desktop.h"
#include "platform/user/user.h"

namespace platform::runtime {
namespace {

namespace fs = std::filesystem;
using dos::UniqueFd;

TEST(InstanceLinks, APlantedLockLinkIsReplacedAndItsTargetNeverMade) {
  testing::TestDesktop desktop;
  fs::path windows = desktop.WindowsDirectory();
  fs::path outside = desktop.TempRoot() / "outside.lock";
  ASSERT_EQ(::symlink(outside.c_str(), (windows / ".kadu.lock").c_str()), 0);
  EXPECT_EQ(ClaimInstance(windows.string()), InstanceRole::kFirst);
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(windows / ".kadu.lock")));
  ReleaseInstance();
}

TEST(InstanceLinks, ASecondInstanceNeverTalksThroughAPlantedSocketLink) {
  testing::TestDesktop desktop;
  fs::path windows = desktop.WindowsDirectory();
  // Another process holds the lock: this one is a second instance.
  UniqueFd held(::open((windows / ".kadu.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  ASSERT_TRUE(held.Valid());
  ASSERT_EQ(::flock(held.Get(), LOCK_EX | LOCK_NB), 0);
  // A stranger's socket outside, and a link to it where the first instance's socket belongs.
  fs::path strangerPath = desktop.TempRoot() / "stranger.sock";
  UniqueFd stranger(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  strangerPath.string().copy(addr.sun_path, sizeof addr.sun_path - 1);
  ASSERT_EQ(::bind(stranger.Get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(stranger.Get(), 4), 0);
  ASSERT_EQ(::symlink(strangerPath.c_str(), (windows / ".kadu.sock").c_str()), 0);

  ASSERT_EQ(ClaimInstance(windows.string()), InstanceRole::kSecond);
  EXPECT_EQ(FindWindow("KaDuProbe", nullptr), HWND{0});
  EXPECT_LT(::accept4(stranger.Get(), nullptr, nullptr, SOCK_CLOEXEC), 0) << "connected";
  ReleaseInstance();
}

}  // namespace
}  // namespace platform::runtime
