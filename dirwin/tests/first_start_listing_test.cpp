// A new user's first start: no WIN.INI and no settings yet, and the home directory's documents
// of every type the host knows are listed, as the first start associates them with the host's
// opener. Long names, blanks, accents and other scripts, a read-only file, a link and a large
// sparse file among them; a file of no known type is left out as unassociated.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "core/program.h"
#include "dirwin/tests/directory_run.h"
#include "platform/runtime/first_start.h"

namespace {

using namespace directory_run;

std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// What the runtime does before the program's entry on a first start, then the program.
int FirstStartMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  platform::runtime::WriteFirstWinIni();
  return WinMain(instance, previous, commandLine, show);
}

std::string UpperExtension(const std::string& label) {
  size_t dot = label.rfind('.');
  std::string ext = dot == std::string::npos ? "" : label.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

TEST(FirstStart, ListsEveryFileOfTheHomeWhoseTypeTheHostKnows) {
  std::vector<std::string> known = platform::runtime::DosExtensionsOfMimeTables(
      ReadAll("/etc/mime.types"), ReadAll("/usr/share/mime/globs2"));
  for (const char* ext : {"txt", "pdf", "jpg", "htm", "png", "iso"}) {
    if (std::find(known.begin(), known.end(), ext) == known.end())
      GTEST_SKIP() << "the host's MIME tables do not know ." << ext << " (package media-types)";
  }
  TestDesktop desktop;
  std::filesystem::path home = desktop.AddDrive('D', "fixed", "HOME");
  for (const char* name :
       {"letter.txt", "Report 2024.pdf", "photo.JPG", "page.html", "caf\xC3\xA9.png",
        "\xE6\x97\xA5\xE6\x9C\xAC.txt", "readonly.txt", "notes", "data.zzq", ".profile"})
    WriteHostFile(home / name, "x");
  std::filesystem::permissions(home / "readonly.txt", std::filesystem::perms::owner_read);
  std::filesystem::create_symlink("letter.txt", home / "link.txt");
  {
    int fd = ::open((home / "big.iso").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 3LL << 30), 0);  // 3 GB, and sparse
    ::close(fd);
  }
  ASSERT_FALSE(std::filesystem::exists(desktop.WindowsDirectory() / "win.ini"));
  Then(desktop, [&] {
    HWND hwnd = openDirectoryWindow("D:\\", HWND{});
    ASSERT_NE(hwnd, HWND{});
    std::map<std::string, int> listed;
    for (const std::string& label : ListedNames(hwnd)) ++listed[UpperExtension(label)];
    std::map<std::string, int> expected = {{"TXT", 4}, {"PDF", 1}, {"JPG", 1},
                                           {"HTM", 1}, {"PNG", 1}, {"ISO", 1}};
    EXPECT_EQ(listed, expected) << "documents of no known type stay out until \"Inc. Un-Assoc\"";
  });
  EXPECT_EQ(desktop.Run(&FirstStartMain), 0);
}

}  // namespace
