// "Descriptions (EXE)" from the window's system menu: a program shows its module description
// before its name, a document its type, anything else its name alone; choosing it again shows
// the names again.
#include <filesystem>
#include <string>

#include "filelist/tests/scan_fixture.h"
#include "platform/shellapi/tests/exe_builder.h"

namespace fs = std::filesystem;

namespace {

using namespace filelist_test;
using kadu_test::Settle;
using kadu_test::Then;
using kadu_test::WriteHostFile;

TEST(Descriptions, TheOptionPutsEachDescriptionBeforeItsNameAndTakesItAwayAgain) {
  TestDesktop desktop;
  const fs::path work = desktop.DriveRoot('C') / "WORK";
  fs::create_directories(work / "SUB");
  // CLOCK.EXE carries a module description for the label to show, while OLD.EXE is a plain DOS
  // program, whose label falls back to the general text " DOS Programs ".
  std::vector<uint8_t> ne = platform::testing::BuildNe({}, "Clock Of The Desk");
  WriteHostFile(work / "CLOCK.EXE", std::string(ne.begin(), ne.end()));
  std::vector<uint8_t> dos = platform::testing::BuildDosProgram();
  WriteHostFile(work / "OLD.EXE", std::string(dos.begin(), dos.end()));
  WriteHostFile(work / "LETTER.WRI", "Dear...");
  WriteHostFile(work / "README", "read me");
  WriteHostFile(desktop.WindowsDirectory() / "kadu.ini", "[DefDisplay]\nSHOWassoc=1\n");

  // The steps below capture this handle by reference: the first one fills it in and the later ones
  // read it, so it has to be declared outside them.
  HWND hwnd{};
  auto labels = [&hwnd] {
    std::vector<std::string> shown;
    // This list fixes the order of the labels, so the expected lists follow it and not the order
    // in which the window sorts its entries.
    for (const char* name : {"clock.exe", "old.exe", "letter.wri", "readme", "sub"}) {
      shown.push_back(EntryNamed(hwnd, name).label);
    }
    return shown;
  };
  Then(desktop, [&] {
    // The type is found in two steps: the extension names the class "wrifile", and the class's own
    // text is what stands before letter.wri. README has no extension to look up and keeps its bare
    // name.
    RegSetValue(HKEY_CLASSES_ROOT, ".wri", REG_SZ, "wrifile", 0);
    RegSetValue(HKEY_CLASSES_ROOT, "wrifile", REG_SZ, "Write Document", 0);
    hwnd = openDirectoryWindow("C:\\WORK", HWND{});
    ASSERT_NE(hwnd, HWND{});
    SendMessage(hwnd, WM_SYSCOMMAND, kSysDescriptions, 0);
  });
  Settle(desktop);
  Then(desktop, [&] {
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"Clock Of The Desk  (clock.exe)", " DOS Programs (old.exe)",
                                        "Write Document  (letter.wri)", "readme", "sub"}));
    // The same command as in the first step, so the option must work as a toggle.
    SendMessage(hwnd, WM_SYSCOMMAND, kSysDescriptions, 0);
  });
  Settle(desktop);
  Then(desktop, [&] {
    EXPECT_EQ(labels(),
              (std::vector<std::string>{"clock.exe", "old.exe", "letter.wri", "readme", "sub"}));
  });
  EXPECT_EQ(desktop.Run(&WinMain), 0);
}

}  // namespace
