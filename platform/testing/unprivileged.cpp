/*
 * Runs a test body under a user whom permissions bind. As root it hands over the paths, forks, and
 * lets the child drop its rights; the child reports through a pipe whether that worked, and
 * through its exit status whether the body passed. The parent turns the first into the return
 * value and the second into a test failure.
 */
#include "platform/testing/unprivileged.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform::testing {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Gives a tree to the unprivileged user, links themselves rather than their targets.
bool HandOver(const std::filesystem::path& path) {
  std::error_code error;
  if (::lchown(path.c_str(), kNobody, kNoGroup) != 0) return false;
  // symlink_status does not follow links, so a link to a directory stops here and its target is
  // not walked.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path))) return true;
  for (auto it = std::filesystem::recursive_directory_iterator(path, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (::lchown(it->path().c_str(), kNobody, kNoGroup) != 0) return false;
  }
  return !error;
}

}  // namespace

bool RunUnprivileged(const std::vector<std::filesystem::path>& handOver,
                     const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return true;
  }
  for (const std::filesystem::path& path : handOver) {
    if (!HandOver(path)) {
      std::printf("cannot run as an unprivileged user: %s cannot be handed over: %s\n",
                  path.c_str(), std::strerror(errno));
      return false;
    }
  }
  // Output still buffered at the fork would be copied into the child and printed twice.
  std::fflush(nullptr);
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return false;
  pid_t child = ::fork();
  if (child < 0) {
    std::printf("cannot run as an unprivileged user: fork: %s\n", std::strerror(errno));
    return false;
  }
  if (child == 0) {
    ::close(pipeFds[0]);
    // The order matters: changing groups needs root, so setuid comes last. The final setuid(0) has
    // to fail, which proves that root cannot be regained.
    char dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNoGroup) == 0 &&
                           ::setuid(kNobody) == 0 && ::setuid(0) != 0
                       ? 1
                       : 0;
    (void)!::write(pipeFds[1], &dropped, 1);
    ::close(pipeFds[1]);
    if (!dropped) ::_exit(3);
    body();
    // _exit does not flush stdio, so the body's failure messages would be lost without this.
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  ::close(pipeFds[1]);
  char dropped = 0;
  // A child that dies before writing closes the pipe, so read gives 0 and told is false.
  bool told = ::read(pipeFds[0], &dropped, 1) == 1;
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!told || !dropped) {
    std::printf("cannot run as an unprivileged user: the test may not change its user\n");
    return false;
  }
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "the unprivileged part ended by signal " << WTERMSIG(status);
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the unprivileged part failed (its failures are above)";
  }
  return true;
}

}  // namespace platform::testing
