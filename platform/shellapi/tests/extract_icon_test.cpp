/*
 * Runs ExtractIcon through emulated drives whose files are made in host directories, so that
 * "d/old.exe" on the host is asked for as "D:\OLD.EXE". The builders supply the program bytes, the
 * fixture writes them, and the result is read as 0 for a program without the icon asked for, 1 for
 * something that is no program, and otherwise an icon handle. The second test first obtains its
 * path from FindExecutable, then alters the host file before asking for the icon.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/gdi/gdi_internal.h"
#include "platform/shellapi/shellapi.h"
#include "platform/shellapi/tests/exe_builder.h"
#include "platform/shellapi/tests/shell_fixture.h"
#include "platform/user/user.h"

namespace {

using namespace platform::testing;
namespace fs = std::filesystem;

class ExtractIconTest : public ShellTest {
 protected:
  // The iterator pair gives the string an explicit length, so the zero bytes that fill these
  // headers do not cut it short.
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    MakeFile(relative, std::string(bytes.begin(), bytes.end()));
  }
};

TEST_F(ExtractIconTest, ProgramsIconFilesAndTheRest) {
  // One group with two pictures counts as one icon. With an SM_CXICON of 32 neither picture fits,
  // so the size checks below also cover scaling.
  std::vector<TestResource> icons =
      IconResources({BuildTestIconDib(16, 16, 4), BuildTestIconDib(48, 48, 8)}, 1, 1);
  Write("d/old.exe", BuildNe(icons, "Old"));
  Write("d/new.exe", BuildPe(icons));
  Write("d/pic.ico", BuildIcoFile({{BuildTestIconDib(32, 32), 32, 32, 16}}));
  Write("d/dos.com", BuildDosProgram());
  Write("d/bare.exe", BuildNe({}, "no icons"));
  MakeFile("d/text.txt", "hello");
  MakeFile("d/empty.exe", "");
  // The literal is split after \x7F because E and F are hex digits and would be taken into the
  // escape. The explicit 7 counts the bytes before the 200 zeros.
  MakeFile("d/opener", std::string("\x7F"
                                   "ELF\x02\x01\x01",
                                   7) +
                           std::string(200, '\0'));
  MakeFile("d/opener.sh", "#!/bin/sh\nexec true\n");
  const int size = GetSystemMetrics(SM_CXICON);
  ASSERT_GT(size, 0);

  for (const char* path : {"D:\\OLD.EXE", "D:\\NEW.EXE", "D:\\PIC.ICO"}) {
    HICON icon = ExtractIcon(HINSTANCE{0}, path, 0);
    // 0 and 1 are results rather than handles, so both are ruled out before the icon is looked up.
    ASSERT_NE(static_cast<WORD>(icon), 0) << path;
    ASSERT_NE(static_cast<WORD>(icon), 1) << path;
    const platform::IconImage* image = platform::gdi::IconImageOf(icon);
    ASSERT_NE(image, nullptr) << path;
    EXPECT_EQ(image->color.width, size) << path;
    EXPECT_EQ(image->color.height, size) << path;
    EXPECT_EQ(image->mask.size(), size_t(size) * size) << path;
    EXPECT_EQ(image->mask[0], 1) << path;  // the transparent left column
    EXPECT_TRUE(platform::gdi::DestroyIconObject(icon));
  }
  EXPECT_EQ(static_cast<WORD>(ExtractIcon(HINSTANCE{0}, "D:\\OLD.EXE", 0xFFFF)), 1);  // count
  // Index 1 is one past the only group: still a program, hence 0 and not 1.
  EXPECT_EQ(static_cast<WORD>(ExtractIcon(HINSTANCE{0}, "D:\\OLD.EXE", 1)), 0);
  EXPECT_EQ(static_cast<WORD>(ExtractIcon(HINSTANCE{0}, "D:\\DOS.COM", 0)), 0);
  EXPECT_EQ(static_cast<WORD>(ExtractIcon(HINSTANCE{0}, "D:\\BARE.EXE", 0)), 0);
  EXPECT_EQ(static_cast<WORD>(ExtractIcon(HINSTANCE{0}, "D:\\TEXT.TXT", 0)), 1);
  EXPECT_EQ(static_cast<WORD>(ExtractIcon(HINSTANCE{0}, "D:\\EMPTY.EXE", 0)), 1);
  // Host programs open documents here: programs without icons.
  EXPECT_EQ(static_cast<WORD>(ExtractIcon(HINSTANCE{0}, "D:\\OPENER", 0)), 0);
  EXPECT_EQ(static_cast<WORD>(ExtractIcon(HINSTANCE{0}, "D:\\OPENER.SH", 0)), 0);
  EXPECT_EQ(static_cast<WORD>(ExtractIcon(HINSTANCE{0}, "D:\\MISSING.EXE", 0)), 1);
  EXPECT_EQ(static_cast<WORD>(ExtractIcon(HINSTANCE{0}, "D:\\", 0)), 1);  // a directory
}

// ExtractIcon asked for the program FindExecutable has just found reads whatever file the
// drive shows under that name when it is asked, whatever became of the one that was found.
TEST_F(ExtractIconTest, TheProgramJustFoundIsReadAsTheDriveShowsItWhenItsIconIsAsked) {
  // kIcon stands for every real handle; the other two are the literal return values.
  enum Seen : WORD { kNoIcon = 0, kNotProgram = 1, kIcon = 2 };
  const std::vector<uint8_t> withIcon =
      BuildNe(IconResources({BuildTestIconDib(32, 32, 4)}, 1, 1), "View");
  const std::vector<uint8_t> withoutIcon = BuildNe({}, "no icons");
  MakeFile("c/windows/win.ini", "[extensions]\ndoc=C:\\BIN\\VIEW.EXE ^.doc\n");
  MakeFile("d/a.doc", "a");
  struct Case {
    const char* change;
    std::function<void()> make;
    Seen seen;
  };
  const Case cases[] = {
      {"nothing", [] {}, kIcon},
      {"rewritten in place", [&] { Write("c/bin/view.exe", withoutIcon); }, kNoIcon},
      {"another file renamed over it",
       [&] {
         Write("c/bin/other.exe", withoutIcon);
         fs::rename(Host("c/bin/other.exe"), Host("c/bin/view.exe"));
       },
       kNoIcon},
      {"removed", [&] { fs::remove(Host("c/bin/view.exe")); }, kNotProgram},
      {"a link to a program of the drive",
       [&] {
         Write("c/bin/other.exe", withoutIcon);
         fs::remove(Host("c/bin/view.exe"));
         fs::create_symlink(Host("c/bin/other.exe"), Host("c/bin/view.exe"));
       },
       kNoIcon},
      {"a link out of every drive",
       [&] {
         // The target does have an icon, so following the link would show up as kIcon.
         Write("outside.exe", withIcon);
         fs::remove(Host("c/bin/view.exe"));
         fs::create_symlink(Host("outside.exe"), Host("c/bin/view.exe"));
       },
       kNotProgram},
      {"its directory swapped for a link out of every drive",
       [&] {
         MakeDir("outside");
         Write("outside/view.exe", withIcon);
         fs::rename(Host("c/bin"), Host("bin.away"));
         fs::create_symlink(Host("outside"), Host("c/bin"));
       },
       kNotProgram},
  };
  for (const Case& c : cases) {
    // Puts the real directory back after the swap case, since all cases share one fixture.
    if (fs::is_symlink(Host("c/bin"))) {
      fs::remove(Host("c/bin"));
      fs::rename(Host("bin.away"), Host("c/bin"));
    }
    // Unlinks whatever the last case left; writing through a leftover link would change its target
    // instead.
    fs::remove(Host("c/bin/view.exe"));
    Write("c/bin/view.exe", withIcon);
    char found[256];
    ASSERT_GT(static_cast<WORD>(FindExecutable("D:\\A.DOC", nullptr, found)), 32) << c.change;
    ASSERT_STREQ(found, "C:\\BIN\\VIEW.EXE") << c.change;
    c.make();
    HICON icon = ExtractIcon(HINSTANCE{0}, found, 0);
    WORD handle = static_cast<WORD>(icon);
    // Folds any handle above 1 into kIcon, so 0x0123 compares as 2 while 0 and 1 stay themselves.
    EXPECT_EQ(handle > kNotProgram ? WORD{kIcon} : handle, c.seen) << c.change;
    if (handle > kNotProgram) {
      EXPECT_TRUE(platform::gdi::DestroyIconObject(icon));
    }
  }
}

}  // namespace
