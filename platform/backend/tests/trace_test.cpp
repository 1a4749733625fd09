/*
 * Checks the trace lines, where they go and the desktop dump. A test switches on the in-memory
 * capture or a trace file, calls the Trace functions and compares the resulting lines as exact
 * text. The trace state belongs to the whole process, so what one test switches on has to be
 * switched off before the next.
 */
#include "platform/backend/trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

// StopTrace runs even after a failed ASSERT, so an open file, a capture or an expected dump does
// not reach the next test. It leaves the desktop dumper in place.
class TraceTest : public ::testing::Test {
 protected:
  void TearDown() override { StopTrace(); }
};

// Needs a process in which no trace is running, which the fixture's TearDown provides after the
// other tests.
TEST_F(TraceTest, OffByDefaultWritesNothing) {
  EXPECT_FALSE(TraceEnabled());
  TraceBeep(0x10);
  StartTraceCapture();
  EXPECT_TRUE(CapturedTraceLines().empty());
}

// Captions arrive in Windows-1252 and leave as UTF-8: the bytes 0x93 and 0x94 become three-byte
// curly quotes. Backslashes, quotes and control characters are escaped, so a caption with a line
// break still makes one trace line. A beep code without a name is written in hex.
TEST_F(TraceTest, RecordsInTheirLineFormat) {
  StartTraceCapture();
  TraceWindowCreated({static_cast<HWND>(0x12), "MyClass", "C:\\ [DISK \x93one\x94]", 0, HWND{},
                      static_cast<HWND>(0x10), 0x00CF0000});
  TraceWindowCreated(
      {static_cast<HWND>(0x13), "Edit", "", 101, static_cast<HWND>(0x12), HWND{}, 0x50810080});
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
      "\xE2\x80\x9Cone\xE2\x80\x9D]\" id=0 parent=0x0000 owner=0x0010 style=0x00CF0000",
      "window-created 0x0013 class=\"Edit\" caption=\"\" id=101 parent=0x0012 owner=0x0000 "
      "style=0x50810080",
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

// These helpers are also used alone, to build lines for TraceLine. TraceText converts from
// Windows-1252, so 0x80 becomes the euro sign, while TraceHostText takes UTF-8 and passes the two
// bytes of the accented letter through.
TEST_F(TraceTest, FieldsOfTheLinesModulesBuild) {
  EXPECT_EQ(TraceHandle(static_cast<HWND>(0x2A)), "0x002A");
  EXPECT_EQ(TraceRect(RECT{-3, 4, 100, 200}), "-3,4,100,200");
  EXPECT_EQ(TraceColor(RGB(0x12, 0x34, 0xAB)), "#1234AB") << "red first, as people write it";
  EXPECT_EQ(TraceText("a\tb\x80"), "\"a\\tb\xE2\x82\xAC\"") << "Windows-1252 in, UTF-8 out";
  EXPECT_EQ(TraceHostText("caf\xC3\xA9 \"x\""), "\"caf\xC3\xA9 \\\"x\\\"\"");
}

// Without a dumper the call must fail with a reason. With one, its lines are written in order, and
// an unwritable path is named in the error.
TEST_F(TraceTest, DumpGoesThroughTheInstalledWriterAndSaysWhyWhenItCannot) {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("dump_" + std::to_string(::getpid()) + ".txt");
  std::string error;
  SetDesktopDumper(nullptr);
  EXPECT_FALSE(WriteDesktopDump(path.string(), error));
  EXPECT_FALSE(error.empty());
  SetDesktopDumper([] { return std::vector<std::string>{"desktop size=640x480", "end"}; });
  ASSERT_TRUE(WriteDesktopDump(path.string(), error)) << error;
  std::ifstream in(path);
  std::string first, second;
  ASSERT_TRUE(std::getline(in, first) && std::getline(in, second));
  EXPECT_EQ(first, "desktop size=640x480");
  EXPECT_EQ(second, "end");
  EXPECT_FALSE(WriteDesktopDump("/nonexistent/dir/dump.txt", error));
  EXPECT_NE(error.find("/nonexistent/dir/dump.txt"), std::string::npos);
  // StopTrace does not remove the dumper, so the test does it here.
  SetDesktopDumper(nullptr);
  std::filesystem::remove(path);

  // No trace is running, so only the expected dump can turn recording on. TearDown resets that
  // flag.
  EXPECT_FALSE(ScreenRecordingWanted());
  ExpectDesktopDump();
  EXPECT_TRUE(ScreenRecordingWanted());
}

// The first start empties the file, the second opens it for appending. StopTrace in between closes
// the file, and both lines must then be there in order.
TEST_F(TraceTest, AppendingKeepsWhatAnEarlierRunWrote) {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("append_" + std::to_string(::getpid()) + ".txt");
  std::string error;
  ASSERT_TRUE(StartTraceFile(path.string(), error)) << error;
  TraceBeep(0);
  StopTrace();
  ASSERT_TRUE(StartTraceFile(path.string(), error, /*append=*/true)) << error;
  TraceLine("restarted");
  StopTrace();
  std::ifstream in(path);
  std::string a, b;
  ASSERT_TRUE(std::getline(in, a) && std::getline(in, b));
  EXPECT_EQ(a, "beep default");
  EXPECT_EQ(b, "restarted");
  std::filesystem::remove(path);
}

// The file is read through a second handle while the trace still holds it open, so this fails if
// lines stay in the stdio buffer.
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
