// The listing cache: a kept listing is trusted only while the directory's status is the one
// it was read or last kept at, and the program's own changes keep it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <memory>
#include <string>

#include "platform/dos/listing.h"
#include "platform/dos/tests/dos_fixture.h"
#include "platform/dos/unique_fd.h"

namespace {

using ListingTest = DosTest;
using platform::dos::Listing;
using platform::dos::ListingCache;
using platform::dos::UniqueFd;

// Waits until the clock the kernel stamps changes with has moved past the directory's last
// change, so that the next change bears a new time.
void WaitForTheNextStamp(const std::string& dir) {
  struct stat st {};
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  auto after = [&st] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now.tv_sec > st.st_ctim.tv_sec ||
           (now.tv_sec == st.st_ctim.tv_sec && now.tv_nsec > st.st_ctim.tv_nsec);
  };
  while (!after()) {
  }
}

// A change of the directory's own mode or owner moves only its change time; the listing is
// read again (where it went unreadable, that is what shows).
TEST_F(ListingTest, AChangeOfTheDirectoryItselfReadsItAgain) {
  struct Case {
    const char* what;
    void (*apply)(const std::string& dir);
    bool readAgain;
  };
  const Case cases[] = {
      {"nothing", [](const std::string&) {}, false},
      {"mode", [](const std::string& dir) { ASSERT_EQ(chmod(dir.c_str(), 0700), 0); }, true},
      {"owner",
       [](const std::string& dir) { ASSERT_EQ(chown(dir.c_str(), getuid(), getgid()), 0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = Host(std::string("c/") + c.what);
    MakeDir(std::string("c/") + c.what);
    MakeFile(std::string("c/") + c.what + "/a.txt");
    UniqueFd fd(open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(fd.Valid());
    ListingCache cache;
    std::shared_ptr<Listing> listing;
    bool read = false;
    ASSERT_EQ(cache.Get(dir, fd.Get(), listing, &read), 0);
    EXPECT_TRUE(read);
    WaitForTheNextStamp(dir);
    c.apply(dir);
    ASSERT_EQ(cache.Get(dir, fd.Get(), listing, &read), 0);
    EXPECT_EQ(read, c.readAgain);
    ASSERT_EQ(listing->entries.size(), 1u);
    // The program's own change moves both times and keeps the listing, changed in place.
    WaitForTheNextStamp(dir);
    MakeFile(std::string("c/") + c.what + "/b.txt");
    cache.Added(dir, "b.txt", false);
    ASSERT_EQ(cache.Get(dir, fd.Get(), listing, &read), 0);
    EXPECT_FALSE(read);
    EXPECT_NE(listing->FindHost("b.txt"), nullptr);
  }
}

}  // namespace
