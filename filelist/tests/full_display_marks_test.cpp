// The Full Display marks of folders in a window's settings file.
#include "filelist/filelist.h"
#include "shell/tests/program_fixture.h"

namespace kadu_test {
namespace {

// Marks are read from a settings file prepared on the host, then set and cleared through
// writeFullDisplayMark and read back.
TEST(FullDisplayMarks, ChipMarksAFolderAndAnXOrNothingDoesNot) {
  TestDesktop desktop;
  WriteHostFile(desktop.DriveRoot('C') / "WORK" / "KaDu.ini",
                "[FullDisplay]\nc:\\work\\a=x\nc:\\work\\b=xyz\nc:\\work\\c=X\nc:\\work\\d=\n");
  RunOnDesktop(desktop, [] {
    LPCSTR file = "C:\\WORK\\KaDu.ini";
    // A value that begins with a small x reads as unmarked, so "xyz" counts like "x"; a capital X
    // and an empty value both read as marked.
    EXPECT_FALSE(readFullDisplayMark(file, "c:\\work\\a"));
    EXPECT_FALSE(readFullDisplayMark(file, "c:\\work\\b"));
    EXPECT_TRUE(readFullDisplayMark(file, "c:\\work\\c"));
    EXPECT_TRUE(readFullDisplayMark(file, "c:\\work\\d"));
    // A folder without a line in the file is unmarked.
    EXPECT_FALSE(readFullDisplayMark(file, "c:\\work\\new"));
    EXPECT_TRUE(writeFullDisplayMark(file, "c:\\work\\new", TRUE));
    EXPECT_EQ(ProfileValue("FullDisplay", "c:\\work\\new", file), "Chip");
    EXPECT_TRUE(readFullDisplayMark(file, "c:\\work\\new"));
    EXPECT_TRUE(writeFullDisplayMark(file, "c:\\work\\new", FALSE));
    EXPECT_EQ(ProfileValue("FullDisplay", "c:\\work\\new", file), "(none)");
  });
}

}  // namespace
}  // namespace kadu_test
