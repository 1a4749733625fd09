#include "platform/testing/isolated_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/kernel/product.h"

namespace platform::testing {

namespace {

std::string& HomeToRemove() {
  static std::string path;
  return path;
}

// Only the process that made the home removes it: a forked child that exits must not pull
// the directory from under its parent.
pid_t& Owner() {
  static pid_t pid = 0;
  return pid;
}

void RemoveHome() {
  if (HomeToRemove().empty() || ::getpid() != Owner()) return;
  std::error_code ignored;
  std::filesystem::remove_all(HomeToRemove(), ignored);
}

}  // namespace

std::string IsolateHome() {
  // A test executable started again by its own test (a death test's child, a run under an X
  // server) stays in the home its parent made, and leaves its removal to the parent.
  if (const char* inherited = ProductSetting("TEST_HOME");
      inherited && *inherited && std::filesystem::is_directory(inherited))
    return inherited;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + std::string(ProductName()) +
                        "-test-home-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror((std::string(ProductName()) + " tests: no temporary home could be made").c_str());
    return "";
  }
  const std::string& root = pattern;
  // The home itself is readable by everyone so that a test dropping its privileges still
  // finds it; the runtime directory keeps the mode its definition asks for.
  ::chmod(root.c_str(), 0755);
  const struct {
    const char* variable;
    const char* sub;
    mode_t mode;
  } dirs[] = {
      {"HOME", "home", 0755},
      {"XDG_CONFIG_HOME", "home/.config", 0755},
      {"XDG_DATA_HOME", "home/.local/share", 0755},
      {"XDG_CACHE_HOME", "home/.cache", 0755},
      {"XDG_STATE_HOME", "home/.local/state", 0755},
      {"XDG_RUNTIME_DIR", "runtime", 0700},
  };
  for (const auto& d : dirs) {
    std::string path = root + "/" + d.sub;
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    ::chmod(path.c_str(), d.mode);
    ::setenv(d.variable, path.c_str(), 1);
  }
  ::setenv(ProductVariable("TEST_HOME").c_str(), root.c_str(), 1);
  HomeToRemove() = root;
  Owner() = ::getpid();
  std::atexit(RemoveHome);
  return root;
}

}  // namespace platform::testing
