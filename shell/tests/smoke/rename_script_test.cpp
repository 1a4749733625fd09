// The real program, run headless with a script, renames a file in place: a double click on its
// name opens the rename editor, the new name is typed and Enter renames it on disk. The editor
// is a control the program makes itself, so this holds only while the window classes registered
// at start survive the window system's first use, which the test desktop (it registers them
// itself) cannot show. The first run dumps the desktop to find where the name is drawn; the
// second clicks there.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/isolated_home.h"
#include "platform/testing/trace_records.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::testing::ParseTraceLine;
using platform::testing::TraceRecord;

// Runs KaDu headless with these arguments; its exit status, or -1 when it could not start.
int RunKadu(std::vector<std::string> arguments) {
  std::string kadu = KADU_PATH;
  arguments.insert(arguments.begin(), {kadu, "--backend", "headless"});
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, kadu.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The middle of the first run of text that reads `text`, from a dump; {-1, -1} when none.
std::pair<int, int> WhereDrawn(const fs::path& dump, const std::string& text) {
  for (const std::string& line : Lines(dump)) {
    TraceRecord record = ParseTraceLine(line);
    if (record.kind != "text" || record.Get("text") != text) continue;
    int left = 0, top = 0, right = 0, bottom = 0;
    char comma;
    std::istringstream rect(record.Get("rect"));
    rect >> left >> comma >> top >> comma >> right >> comma >> bottom;
    return {(left + right) / 2, (top + bottom) / 2};
  }
  return {-1, -1};
}

TEST(ScriptedRun, TheRenameEditorOpensInTheRealProgramAndRenames) {
  const fs::path root = fs::path(::getenv("HOME")) / "rename-run";
  fs::create_directories(root / "c" / "WINDOWS");
  fs::create_directories(root / "d" / "WORK");
  std::ofstream(root / "d" / "WORK" / "old.txt") << "kept contents";
  {
    std::ofstream table(root / "drives.ini");
    table << "[C]\nroot = \"" << (root / "c").string() << "\"\ntype = fixed\n"
          << "[D]\nroot = \"" << (root / "d").string() << "\"\ntype = fixed\n"
          << "[settings]\nwindows = C:\\WINDOWS\n";
  }
  ::setenv("KADU_DRIVES", (root / "drives.ini").c_str(), 1);
  const std::string work = (root / "d" / "WORK").string();

  ASSERT_EQ(RunKadu({"--dump", (root / "first.dump").string(), work}), 0);
  const auto [x, y] = WhereDrawn(root / "first.dump", "old.txt");
  ASSERT_GE(x, 0) << "the window of D:\\WORK shows no old.txt";

  // The window opens where it was: its place was kept when the first run closed it.
  std::ofstream(root / "rename.script") << "dblclick " << x << " " << y << "\n"
                                        << "idle\n"
                                        << "type new.txt\n"
                                        << "key Enter\n"
                                        << "idle\n";
  ASSERT_EQ(RunKadu({"--script", (root / "rename.script").string(), "--trace",
                     (root / "second.trace").string(), work}),
            0);
  bool editorMade = false;
  for (const std::string& line : Lines(root / "second.trace")) {
    TraceRecord record = ParseTraceLine(line);
    if (record.kind == "window-created" && record.Get("class") == "EDIT") editorMade = true;
  }
  EXPECT_TRUE(editorMade) << "no rename editor was made";
  EXPECT_FALSE(fs::exists(root / "d" / "WORK" / "old.txt"));
  std::ifstream renamed(root / "d" / "WORK" / "new.txt");
  std::string contents((std::istreambuf_iterator<char>(renamed)), {});
  EXPECT_EQ(contents, "kept contents");
  ::unsetenv("KADU_DRIVES");
}

}  // namespace

int main(int argc, char** argv) {
  platform::testing::IsolateHome();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
