// The first start's WIN.INI: the DOS extensions taken from the host's MIME tables, and the file
// written only where there is none.
#include "platform/runtime/first_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/testing/test_desktop.h"
#include "platform/win16.h"

namespace platform::runtime {
namespace {

TEST(FirstStart, TheHostsExtensionsInTheirDosForm) {
  const char* mimeTypes =
      "# comment text/x-comment cmt\n"
      "text/plain\t\t\ttxt text pot\n"
      "text/html\t\t\thtml htm\n"
      "image/jpeg\t\t\tjpeg jpg jpe\n"
      "application/x-msdos-program\tcom exe bat\n"
      "text/x-c++src\t\t\tc++ cpp\n"
      "application/x-nothing\n"
      "notatype zzz\n";
  const char* globs2 =
      "# weight:type:glob\n"
      "50:application/pdf:*.pdf\n"
      "50:text/x-csrc:*.C:cs\n"
      "10:text/x-readme:README*\n"
      "50:text/plain:*.txt\n"
      "50:application/x-pif:*.PIF\n";
  std::vector<std::string> expected = {
      "txt", "tex", "pot",  // "text" cut to three letters
      "htm",                // "html" and "htm" are one DOS extension, kept once
      "jpe", "jpg",         // programs' extensions start themselves: none of com, exe, bat
      "cpp",                // "c++" has no DOS form
      "pdf", "c",           // globs: plain "*.ext" patterns only, flags after a colon cut off
  };
  EXPECT_EQ(DosExtensionsOfMimeTables(mimeTypes, globs2), expected);
  EXPECT_TRUE(DosExtensionsOfMimeTables("", "").empty());
  EXPECT_EQ(FirstWinIniText({"txt", "pdf"}),
            "[Extensions]\r\ntxt=xdg-open ^.txt\r\npdf=xdg-open ^.pdf\r\n");
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

int LoopMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MSG msg;
  while (GetMessage(&msg, HWND{}, 0, 0)) DispatchMessage(&msg);
  return 0;
}

TEST(FirstStart, WinIniIsWrittenOnlyWhereThereIsNone) {
  testing::TestDesktop desktop;
  std::filesystem::path winIni = desktop.WindowsDirectory() / "win.ini";
  desktop.Check([&] {
    ASSERT_FALSE(std::filesystem::exists(winIni));
    EXPECT_TRUE(WriteFirstWinIni());
    std::string text = ReadAll(winIni);
    EXPECT_EQ(text.rfind("[Extensions]\r\n", 0), 0u) << text;
    // What the host's tables hold, as the profile reads it back.
    char value[64] = "";
    GetProfileString("Extensions", "txt", "", value, sizeof value);
    if (std::filesystem::exists("/etc/mime.types")) {
      EXPECT_STREQ(value, "xdg-open ^.txt");
    }
    // A second start, or a WIN.INI the user wrote or emptied: nothing changes.
    std::ofstream(winIni, std::ios::trunc) << "[Extensions]\r\n";
    EXPECT_FALSE(WriteFirstWinIni());
    EXPECT_EQ(ReadAll(winIni), "[Extensions]\r\n");
  });
  EXPECT_EQ(desktop.Run(&LoopMain), 0);
}

}  // namespace
}  // namespace platform::runtime
