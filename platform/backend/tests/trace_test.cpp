#include "platform/backend/trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

class TraceTest : public ::testing::Test {
 protected:
  void TearDown() override { StopTrace(); }
};

TEST_F(TraceTest, OffByDefaultWritesNothing) {
  EXPECT_FALSE(TraceEnabled());
  TraceBeep(0x10);
  StartTraceCapture();
  EXPECT_TRUE(CapturedTraceLines().empty());
}

TEST_F(TraceTest, RecordsInTheirLineFormat) {
  StartTraceCapture();
  TraceWindowCreated(static_cast<HWND>(0x12), "MyClass", "C:\\ [DISK \x93one\x94]");
  TraceWindowCaption(static_cast<HWND>(0x12), "line\nbreak \"quoted\" \x01");
  TraceWindowDestroyed(static_cast<HWND>(0xABCD));
  TraceMessageBox("Delete", "Delete caf\xE9?", 0x0023, 7);  // yes-no-cancel, question, No
  TraceMessageBox("Oops", "", 0x0010, 1);
  TraceBeep(0x30);
  TraceBeep(0xFFFF);
  TraceBeep(0x0099);
  TraceLine("step 1: click 1 2");
  std::vector<std::string> expected = {
      "window-created 0x0012 class=\"MyClass\" caption=\"C:\\\\ [DISK "
      "\xE2\x80\x9Cone\xE2\x80\x9D]\"",
      "window-caption 0x0012 caption=\"line\\nbreak \\\"quoted\\\" \\x01\"",
      "window-destroyed 0xABCD",
      "messagebox caption=\"Delete\" text=\"Delete caf\xC3\xA9?\" icon=question "
      "buttons=yes-no-cancel answer=No",
      "messagebox caption=\"Oops\" text=\"\" icon=stop buttons=ok answer=OK",
      "beep exclamation",
      "beep speaker",
      "beep 0x0099",
      "step 1: click 1 2",
  };
  EXPECT_EQ(CapturedTraceLines(), expected);
}

TEST_F(TraceTest, FileGetsEachLineAsItIsWritten) {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("trace_" + std::to_string(::getpid()) + ".txt");
  std::string error;
  ASSERT_TRUE(StartTraceFile(path.string(), error)) << error;
  TraceBeep(0);
  // Still open: the line must already be on disk.
  std::ifstream in(path);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "beep default");
  StopTrace();
  std::filesystem::remove(path);

  EXPECT_FALSE(StartTraceFile("/nonexistent/dir/trace.txt", error));
  EXPECT_NE(error.find("/nonexistent/dir/trace.txt"), std::string::npos);
}

}  // namespace
}  // namespace platform
