// RunUnprivileged: the part of a test that needs a user whom file permissions bind.
//
// CI runs the tests as root, and permissions do not bind root: an unreadable directory reads,
// a read-only file takes writes. A test of such a fault puts that part in RunUnprivileged.
// As root it runs in a forked child that gives up root for good (supplementary groups dropped,
// then the group and user of "nobody", 65534) after the paths the test made are handed to that
// user, so the body finds them as their owner would; its failures are reported as the test's.
// Run by an ordinary user, the body simply runs in the test process.
//
// The child is a copy of the test process at the call: state the body changes (a desktop run,
// counters) stays in the child, so everything to check goes inside the body.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace platform::testing {

// True when the body ran as an unprivileged user (its failures are the test's). False, with a
// line on the test output saying why, when no such user could be had (no right to change user,
// no fork): the caller then skips, saying so.
bool RunUnprivileged(const std::vector<std::filesystem::path>& handOver,
                     const std::function<void()>& body);

}  // namespace platform::testing
