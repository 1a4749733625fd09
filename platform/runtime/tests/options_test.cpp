/*
 * Feeds argument lists and a backend name from the environment to ParseOptions, then checks the
 * fields it fills or the error text it leaves. CommandLineFor, which turns a list of arguments
 * back into one line, is checked on its own.
 */
#include "platform/runtime/options.h"

#include <gtest/gtest.h>

namespace platform::runtime {
namespace {

TEST(RuntimeOptions, ReadsEveryOption) {
  Options o;
  std::string error;
  // Values come both after "=" and as the next argument. The bare "--" ends the options and is
  // itself dropped, so "--literal" reaches the program after "open".
  ASSERT_TRUE(ParseOptions(
      {"--backend", "headless", "--script=s.txt", "--snapshot", "a b.png", "--dump", "d.txt",
       "--trace", "t.txt", "--dry-launch", "--size", "800x600", "open", "--", "--literal"},
      nullptr, o, error))
      << error;
  EXPECT_EQ(o.dump, "d.txt");
  EXPECT_TRUE(o.dryLaunch);
  EXPECT_EQ(o.backend, BackendChoice::kHeadless);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.snapshot, "a b.png");
  EXPECT_EQ(o.trace, "t.txt");
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.programArguments, (std::vector<std::string>{"open", "--literal"}));
}

// The same Options goes through all three calls, so the last one must replace the kHeadless left
// by the second: the argument wins over the environment.
TEST(RuntimeOptions, BackendFromTheEnvironmentUnlessGiven) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseOptions({}, nullptr, o, error));
  EXPECT_EQ(o.backend, BackendChoice::kSdl);
  EXPECT_EQ(o.width, 1024);
  EXPECT_EQ(o.height, 768);
  ASSERT_TRUE(ParseOptions({}, "headless", o, error));
  EXPECT_EQ(o.backend, BackendChoice::kHeadless);
  ASSERT_TRUE(ParseOptions({"--backend=sdl"}, "headless", o, error));
  EXPECT_EQ(o.backend, BackendChoice::kSdl);
}

// The error column is only a part of the expected message. The --snapshot row shows that the
// backend check uses the final choice: "sdl" from the arguments overrides "headless" from the
// environment, and the snapshot is refused.
TEST(RuntimeOptions, Refusals) {
  struct Case {
    std::vector<std::string> arguments;
    const char* env;
    const char* error;
  } cases[] = {
      {{"--frobnicate"}, nullptr, "unknown option --frobnicate"},
      {{"--backend"}, nullptr, "--backend needs a value"},
      {{"--trace="}, nullptr, "--trace needs a value"},
      {{"--backend", "x11"}, nullptr, "unknown backend \"x11\""},
      {{}, "wayland", "KADU_BACKEND"},
      {{"--size", "800"}, nullptr, "--size takes WxH"},
      {{"--size", "800x0"}, nullptr, "--size takes WxH"},
      {{"--size", "99999x600"}, nullptr, "--size takes WxH"},
      {{"--script", "s.txt"}, nullptr, "--backend headless only"},
      {{"--snapshot", "s.png", "--backend", "sdl"}, "headless", "--backend headless only"},
      {{"--dump", "d.txt"}, nullptr, "--backend headless only"},
      {{"--dry-launch=yes"}, nullptr, "unknown option --dry-launch"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(ParseOptions(c.arguments, c.env, o, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

TEST(RuntimeOptions, CommandLineQuotesWhatHasBlanks) {
  // An empty argument becomes a pair of quotes, or it would vanish when the line is split again.
  EXPECT_EQ(CommandLineFor({}), "");
  EXPECT_EQ(CommandLineFor({"a", "b c", ""}), "a \"b c\" \"\"");
  // The two UTF-8 bytes of the accented letter become the single ANSI byte 0xE9.
  EXPECT_EQ(CommandLineFor({"caf\xC3\xA9"}), "caf\xE9");
}

}  // namespace
}  // namespace platform::runtime
