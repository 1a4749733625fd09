// Host paths on the command line become the DOS paths the program reads: by the deepest drive
// root that holds them, through the aliases of long and non-ASCII names, and those no drive
// reaches are named on the report with the drives' roots while the others still go.
#include "platform/runtime/host_arguments.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos_reset.h"
#include "platform/dos/host_paths.h"

namespace platform::runtime {
namespace {

namespace fs = std::filesystem;

// Gives each test its own directory tree, a drives file naming three roots in it, and a stream
// that collects the refusals. The process id in the directory name keeps test processes running
// side by side apart.
class HostArguments : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("host-args-" + std::to_string(::getpid()));
    // Clears what a broken-off run with the same process id may have left; an old link, for one,
    // would make create_symlink throw.
    fs::remove_all(dir_);
    // D: holds E:, whose root lies inside it: E: wins for what is below its root.
    fs::create_directories(dir_ / "c" / "WINDOWS");
    fs::create_directories(dir_ / "d" / "Long Folder Name" / "Caf\xC3\xA9 \xCE\xB1");
    fs::create_directories(dir_ / "d" / "inner" / "DOCS");
    fs::create_directories(dir_ / "outside");
    std::ofstream(dir_ / "d" / "inner" / "DOCS" / "Report final.txt") << "x";
    std::ofstream(dir_ / "drives.ini")
        << "[C]\nroot = \"" << (dir_ / "c").string() << "\"\n[D]\nroot = \""
        << (dir_ / "d").string() << "\"\n[E]\nroot = \"" << (dir_ / "d" / "inner").string()
        << "\"\n[settings]\nwindows = C:\\WINDOWS\n";
    ::setenv("KADU_DRIVES", (dir_ / "drives.ini").c_str(), 1);
    // Comes after the variable is set, so that DOS state built from here on belongs to this test's
    // drives.
    dos::ResetForTests();
    report_ = std::tmpfile();
  }
  void TearDown() override {
    std::fclose(report_);
    ::unsetenv("KADU_DRIVES");
    dos::ResetForTests();
    fs::remove_all(dir_);
  }

  // Returns everything reported so far. The flush and rewind are needed to turn the stream from
  // writing to reading; reading stops at its end, so a later call starts over and returns the
  // whole text again.
  std::string Report() {
    std::fflush(report_);
    std::rewind(report_);
    std::string text;
    // An int holds EOF apart from a byte of 0xFF.
    for (int c; (c = std::fgetc(report_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

  fs::path dir_;
  FILE* report_ = nullptr;
};

// The expected aliases are fixed text although the tree's own path changes with the process id, so
// an alias must not depend on where the drive's root lies. In the accented name, é becomes the
// single byte C9 and the Greek letter, which has none, an underscore.
TEST_F(HostArguments, EachPathIsTheDosPathOfItsDeepestDrive) {
  const fs::path longName = dir_ / "d" / "Long Folder Name" / "Caf\xC3\xA9 \xCE\xB1";
  struct Case {
    std::string argument;
    std::string dosPath;
  } cases[] = {
      {(dir_ / "d").string(), "D:\\"},
      {(dir_ / "d" / "inner").string(), "E:\\"},  // a root inside another drive's tree
      {(dir_ / "d" / "inner" / "DOCS").string() + "/", "E:\\DOCS"},
      {(dir_ / "d" / "inner" / "DOCS" / "Report final.txt").string(), "E:\\DOCS\\REPOR~DM.TXT"},
      {longName.string(), "D:\\LONGF~SD\\CAF\xC9_~I6"},
      {(dir_ / "d" / "inner" / ".." / "inner" / "DOCS").string(), "E:\\DOCS"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosPathOfArgument(c.argument, "kadu", report_), c.dosPath) << c.argument;
  }
  // A path that converts leaves nothing on the report.
  EXPECT_EQ(Report(), "");
}

TEST_F(HostArguments, RelativePathsAreTakenFromTheCurrentDirectory) {
  // The current directory belongs to the whole process, so it is put back before TearDown removes
  // the tree. The checks between are EXPECTs, which let a failing test still get there.
  const fs::path before = fs::current_path();
  fs::current_path(dir_ / "d" / "inner");
  EXPECT_EQ(DosPathOfArgument(".", "kadu", report_), "E:\\");
  EXPECT_EQ(DosPathOfArgument("DOCS", "kadu", report_), "E:\\DOCS");
  fs::current_path(before);
}

TEST_F(HostArguments, PathsNoDriveReachesAreNamedAndTheOthersStillGo) {
  const std::string outside = (dir_ / "outside").string();
  const std::string missing = (dir_ / "d" / "nothing here").string();
  std::string line = DosCommandLine(
      {outside, (dir_ / "d" / "inner" / "DOCS").string(), missing, (dir_ / "d").string()}, "kadu",
      report_);
  // The two refused paths leave no gap: the others keep their order, one space apart.
  EXPECT_EQ(line, "E:\\DOCS D:\\");
  std::string report = Report();
  EXPECT_NE(report.find("kadu: " + outside + " is outside every drive (the drives are C: " +
                        (dir_ / "c").string() + ", D: " + (dir_ / "d").string() +
                        ", E: " + (dir_ / "d" / "inner").string() + ")\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("kadu: " + missing + " is no file or folder\n"), std::string::npos)
      << report;
  // One line for each refused path and none for the two that went through.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << report;
}

TEST_F(HostArguments, ALinkIntoADriveIsFollowedAndOneLeadingOutIsRefused) {
  // The link itself lies outside every drive, so only its resolved target can give E:. The second
  // link is the reverse: its own path is below D:, yet its target decides and there is no DOS
  // path.
  fs::create_symlink(dir_ / "d" / "inner" / "DOCS", dir_ / "outside" / "to-docs");
  EXPECT_EQ(DosPathOfArgument((dir_ / "outside" / "to-docs").string(), "kadu", report_),
            "E:\\DOCS");
  fs::create_symlink(dir_ / "outside", dir_ / "d" / "leads-out");
  EXPECT_EQ(DosPathOfArgument((dir_ / "d" / "leads-out").string(), "kadu", report_), std::nullopt);
  EXPECT_NE(Report().find("leads-out is outside every drive"), std::string::npos) << Report();
}

}  // namespace
}  // namespace platform::runtime
