/*
 * Checks, from inside a running test process, that HOME, the XDG directories and the runtime
 * directory lie apart from the account's own home, which it looks up in the password database
 * because HOME has been replaced.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A test that wrote under the real home would leave ~/.local/share/kadu behind on the
// machine of whoever ran the tests.
TEST(IsolatedHome, EveryTestProcessHasATemporaryHomeOfItsOwn) {
  std::string home = Env("HOME");
  ASSERT_FALSE(home.empty());
  const passwd* pw = ::getpwuid(::getuid());
  if (pw != nullptr) {
    EXPECT_NE(std::filesystem::path(home), std::filesystem::path(pw->pw_dir));
  }
  EXPECT_TRUE(std::filesystem::is_directory(home));
  // The directory must exist as well as be empty: on a missing path is_empty throws, which fails
  // the test too.
  EXPECT_TRUE(std::filesystem::is_empty(home / std::filesystem::path(".local/share")));
  // The added slash makes this a match on whole path parts, so a sibling whose name merely starts
  // like home does not pass.
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
    EXPECT_EQ(Env(name).rfind(home + "/", 0), 0u) << name << " = " << Env(name);
  std::string runtime = Env("XDG_RUNTIME_DIR");
  ASSERT_TRUE(std::filesystem::is_directory(runtime));
  EXPECT_EQ(std::filesystem::status(runtime).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

}  // namespace
