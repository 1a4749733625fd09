/*
 * Writes surfaces to PNG files and reads them back, and checks that failures are reported with a
 * reason. Each test works in its own directory, which the fixture makes and removes.
 */
#include "platform/backend/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace platform::backend {
namespace {

// The directory name holds the process id and the test's name, so tests running side by side
// cannot remove each other's files.
class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("png_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(PngFileTest, WrittenPixelsReadBackUnchanged) {
  Surface surface(37, 5, 0x00FFFFFF);
  // The three colour bytes grow at different rates, so swapped channels would show. At x = 36 they
  // are 108, 180 and 252, all below 256, so none carries into the next.
  for (int x = 0; x < 37; ++x) surface.SetPixel(x, x % 5, static_cast<uint32_t>(x * 0x030507));
  surface.SetPixel(36, 4, 0x00000080);
  std::string path = (dir_ / "shot with blank.png").string(), error;
  ASSERT_TRUE(WritePng(surface, path, error)) << error;
  // No file with the ".part" suffix may be left beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  Surface back;
  ASSERT_TRUE(ReadPng(path, back, error)) << error;
  ASSERT_EQ(back.Width(), 37);
  ASSERT_EQ(back.Height(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 37; ++x) ASSERT_EQ(back.Pixel(x, y), surface.Pixel(x, y)) << x << "," << y;
  }
}

// Three kinds of failure: a directory that does not exist, a surface without pixels, which must
// not leave an empty file, and a file that opens but holds no PNG data.
TEST_F(PngFileTest, FailuresSayWhyAndLeaveNothing) {
  std::string error;
  Surface surface(4, 4);
  std::string missing = (dir_ / "no such dir" / "x.png").string();
  EXPECT_FALSE(WritePng(surface, missing, error));
  EXPECT_NE(error.find(missing), std::string::npos);
  EXPECT_FALSE(WritePng(Surface(), (dir_ / "empty.png").string(), error));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "empty.png"));

  std::string garbage = (dir_ / "garbage.png").string();
  FILE* f = fopen(garbage.c_str(), "w");
  fputs("not a png", f);
  fclose(f);
  Surface back;
  EXPECT_FALSE(ReadPng(garbage, back, error));
}

}  // namespace
}  // namespace platform::backend
