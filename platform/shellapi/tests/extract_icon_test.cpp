#include <gtest/gtest.h>

#include "platform/gdi/gdi_internal.h"
#include "platform/shellapi/shellapi.h"
#include "platform/shellapi/tests/exe_builder.h"
#include "platform/shellapi/tests/shell_fixture.h"
#include "platform/user/user.h"

namespace {

using namespace platform::testing;

class ExtractIconTest : public ShellTest {
 protected:
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    MakeFile(relative, std::string(bytes.begin(), bytes.end()));
  }
};

TEST_F(ExtractIconTest, ProgramsIconFilesAndTheRest) {
  std::vector<TestResource> icons =
      IconResources({BuildTestIconDib(16, 16, 4), BuildTestIconDib(48, 48, 8)}, 1, 1);
  Write("d/old.exe", BuildNe(icons, "Old"));
  Write("d/new.exe", BuildPe(icons));
  Write("d/pic.ico", BuildIcoFile({{BuildTestIconDib(32, 32), 32, 32, 16}}));
  Write("d/dos.com", BuildDosProgram());
  Write("d/bare.exe", BuildNe({}, "no icons"));
  MakeFile("d/text.txt", "hello");
  MakeFile("d/empty.exe", "");
  MakeFile("d/opener", std::string("\x7F"
                                   "ELF\x02\x01\x01",
                                   7) +
                           std::string(200, '\0'));
  MakeFile("d/opener.sh", "#!/bin/sh\nexec true\n");
  const int size = GetSystemMetrics(SM_CXICON);
  ASSERT_GT(size, 0);

  for (const char* path : {"D:\\OLD.EXE", "D:\\NEW.EXE", "D:\\PIC.ICO"}) {
    HICON icon = ExtractIcon(HINSTANCE{0}, path, 0);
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

}  // namespace
