// A launch decision read from the trace, in a dry run: what would start, with which arguments,
// in which directory, and the answer the program got, without any program starting.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/backend/trace.h"
#include "platform/kernel/kernel.h"
#include "platform/shellapi/shellapi.h"
#include "platform/shellapi/spawn.h"
#include "platform/shellapi/tests/shell_fixture.h"
#include "platform/testing/trace_records.h"
#include "platform/user/user.h"

namespace fs = std::filesystem;

namespace {

using platform::testing::RecordsOf;
using platform::testing::TraceRecord;

class LaunchTrace : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A real program, so that only the dry run keeps it from starting.
    fs::copy_file(ARG_RECORDER_PATH, Host("c/bin/record"));
    fs::permissions(Host("c/bin/record"), fs::perms::owner_all);
    setenv("ARGREC_FILE", Host("out.rec").c_str(), 1);
    platform::StartTraceCapture();
    platform::shell::SetDryLaunch(true);
  }
  void TearDown() override {
    platform::shell::SetDryLaunch(false);
    platform::StopTrace();
    unsetenv("ARGREC_FILE");
    ShellTest::TearDown();
  }
};

TEST_F(LaunchTrace, ADryRunTracesTheDecisionAndStartsNothing) {
  MakeDir("d/docs");
  MakeFile("d/docs/my notes.txt", "x");
  ASSERT_TRUE(WriteProfileString("extensions", "txt", "record -v ^.txt"));
  const std::string doc = Dos("d/docs/my notes.txt");
  HINSTANCE h = ShellExecute(HWND{0}, "open", doc.c_str(), nullptr, "D:\\DOCS", SW_SHOWNORMAL);
  EXPECT_EQ(static_cast<WORD>(h), 33) << "the program is told it started";
  EXPECT_EQ(WinExec("nosuchprogram arg", SW_SHOWMINIMIZED), SE_ERR_FNF);

  const std::vector<std::string> trace = platform::CapturedTraceLines();
  std::vector<TraceRecord> starts = RecordsOf(trace, "process-start");
  ASSERT_EQ(starts.size(), 1u) << "nothing to start for a program that is not found";
  EXPECT_EQ(starts[0].Get("program"), Host("c/bin/record"));
  EXPECT_EQ(starts[0].Get("directory"), Host("d/docs"));
  EXPECT_EQ(starts[0].All("arg"),
            (std::vector<std::string>{Host("c/bin/record"), "-v", Host("d/docs/my notes.txt")}));
  EXPECT_EQ(starts[0].Get("result"), "dry");

  std::vector<TraceRecord> shell = RecordsOf(trace, "shellexecute");
  ASSERT_EQ(shell.size(), 1u);
  EXPECT_EQ(shell[0].Get("verb"), "open");
  EXPECT_EQ(shell[0].Get("file"), doc);
  EXPECT_EQ(shell[0].Get("directory"), "D:\\DOCS");
  EXPECT_EQ(shell[0].Get("program"), "C:\\BIN\\RECORD");
  EXPECT_EQ(shell[0].Get("result"), "33");

  std::vector<TraceRecord> exec = RecordsOf(trace, "winexec");
  ASSERT_EQ(exec.size(), 1u);
  EXPECT_EQ(exec[0].Get("command"), "nosuchprogram arg");
  EXPECT_EQ(exec[0].Get("show"), std::to_string(SW_SHOWMINIMIZED));
  EXPECT_EQ(exec[0].Get("program"), "");
  EXPECT_EQ(exec[0].Get("result"), "2");

  // The recorder would have written its file at once had it run.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(Host("out.rec")));
}

}  // namespace
