// Descriptions of programs and documents: module descriptions of NE programs written byte by
// byte (cut to whole words), old DOS programs, document type names from the registration
// database, and headers that lie about where their parts are.
#include <filesystem>
#include <string>
#include <vector>

#include "filelist/program_description.h"
#include "platform/shellapi/tests/exe_builder.h"
#include "shell/tests/program_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace kadu_run;
using platform::testing::BuildDosProgram;
using platform::testing::BuildNe;
using platform::testing::BuildPe;
using platform::testing::MzHeader;
using platform::testing::Set32;

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  WriteHostFile(path, std::string(bytes.begin(), bytes.end()));
}

// An NE program whose description length byte promises more than the file holds.
std::vector<uint8_t> ShortDescription() {
  std::vector<uint8_t> b = BuildNe({}, "abc");
  b.resize(b.size() - 3);  // the two closing zeros and the end byte
  b[b.size() - 4] = 200;   // the length byte before "abc"
  return b;
}

// An NE program whose non-resident names table lies past the end of the file.
std::vector<uint8_t> TablePastTheEnd() {
  std::vector<uint8_t> b = BuildNe({}, "A Program");
  Set32(b, 0x40 + 0x2C, 0xFFFFFFF0u);
  return b;
}

// An NE program whose new-style header offset leads nowhere.
std::vector<uint8_t> HeaderPastTheEnd() {
  std::vector<uint8_t> b = BuildNe({}, "A Program");
  Set32(b, 0x3C, 0x7FFFFFF0u);
  return b;
}

// The DOS header and "NE", then nothing.
std::vector<uint8_t> TruncatedNe() {
  std::vector<uint8_t> b = MzHeader(0x40, 0x40);
  b.push_back('N');
  b.push_back('E');
  return b;
}

TEST(ProgramDescription, ProgramsDocumentsAndHostileHeaders) {
  TestDesktop desktop;
  const fs::path c = desktop.DriveRoot('C');
  const std::string thirty = "Thirty Characters Of Descript";  // 29 and the blank: 30 with it
  const std::string sixty = "A Rather Long Description Of Some Programs That Go On And On";
  const std::string solid(60, 'x');
  WriteBytes(c / "DESC30.EXE", BuildNe({}, thirty + "n"));
  WriteBytes(c / "DESC60.EXE", BuildNe({}, sixty));
  WriteBytes(c / "SOLID.EXE", BuildNe({}, solid));
  WriteBytes(c / "EMPTY.EXE", BuildNe({}, ""));
  WriteBytes(c / "TAB.EXE", BuildNe({}, "Tab\there"));
  WriteBytes(c / "ACCENT.EXE", BuildNe({}, "Caf\xE9 Tools"));
  std::vector<uint8_t> oldDos = BuildDosProgram();
  oldDos.resize(0x200, 0);
  WriteBytes(c / "OLD.EXE", oldDos);
  WriteBytes(c / "PE.EXE", BuildPe({}));
  WriteBytes(c / "SHORT.EXE", ShortDescription());
  WriteBytes(c / "FAR.EXE", TablePastTheEnd());
  WriteBytes(c / "NOWHERE.EXE", HeaderPastTheEnd());
  WriteBytes(c / "TRUNC.EXE", TruncatedNe());
  WriteHostFile(c / "ZERO.EXE", "");
  WriteHostFile(c / "MZ.EXE", "MZ");
  WriteHostFile(c / "PLAIN.COM", "echo off");
  WriteHostFile(c / "GO.BAT", "@echo off\r\n");
  WriteHostFile(c / "LETTER.WRI", "Dear...");
  WriteHostFile(c / "DECK.CLS", "slides");
  WriteHostFile(c / "NOTES.TXT", "notes");
  fs::create_directories(c / "X.EXE");
  WriteHostFile(c / "X.EXE" / "DOC.WRI", "inside");
  fs::create_directories(c / "SUB");

  struct Case {
    std::string text;
    int code;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"c:\\desc30.exe", 1, thirty + "n "},
      // 45 characters, then back to the end of the last whole word, its blank kept.
      {"c:\\desc60.exe", 1, "A Rather Long Description Of Some Programs "},
      {"c:\\solid.exe", 1, std::string(45, 'x')},
      {"c:\\empty.exe", 1, " "},
      {"c:\\tab.exe", 0, "Tab\there"},
      {"c:\\accent.exe", 0, "Caf\xE9 Tools"},
      {"c:\\old.exe", 1, " DOS Programs"},
      // A 32-bit program's header is not read as an NE description.
      {"c:\\pe.exe", 0, " Other"},
      {"c:\\short.exe", 0, " Other"},
      {"c:\\far.exe", 0, " Other"},
      {"c:\\nowhere.exe", 0, " Other"},
      {"c:\\trunc.exe", 0, " Other"},
      {"c:\\zero.exe", 0, " Other"},
      {"c:\\mz.exe", 0, " Other"},
      {"c:\\plain.com", 0, " Other"},
      {"c:\\go.bat", 0, " Other"},
      {"c:\\missing.exe", 0, " Other"},
      {"c:\\sub", 0, " Other"},
      {"", 0, " Other"},
      // A command line is judged by its program.
      {"c:\\desc30.exe c:\\letter.wri", 1, thirty + "n "},
      {"c:\\letter.wri", 2, "Write Document "},
      {"c:\\deck.cls", 2, "slideshow "},
      // ".exe" anywhere skips the database: the document is read as a file.
      {"c:\\x.exe\\doc.wri", 0, " Other"},
      {"c:\\notes.txt", 0, " Other"},
  };
  RunOnDesktop(desktop, [&] {
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".wri", REG_SZ, "wrifile", 0), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "wrifile", REG_SZ, "Write Document", 0),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, ".cls", REG_SZ, "slideshow", 0), ERROR_SUCCESS);
    HKEY hClass{};
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "slideshow", &hClass), ERROR_SUCCESS);
    RegCloseKey(hClass);
    for (const Case& c : cases) {
      char text[256];
      lstrcpyn(text, c.text.c_str(), sizeof text);
      char output[kDescriptionSize] = "unchanged";
      EXPECT_EQ(programDescription(text, output), c.code) << c.text;
      EXPECT_EQ(std::string(output), c.output) << c.text;
      EXPECT_EQ(std::string(text), c.text) << "the text given is not changed";
    }
  });
}

}  // namespace
