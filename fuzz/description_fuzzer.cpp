// Writes arbitrary bytes as C:\F.EXE on a drive of its own and asks for the file's description,
// as a directory window under "Descriptions (EXE)" does. Besides not crashing, the answer keeps
// its promises: a code of 0, 1 or 2, an output that ends inside its buffer, and a module
// description that is cut to at most 45 readable characters and ends with a blank (or is 45
// characters without one).
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "filelist/program_description.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

char root[] = "/tmp/kadu-description-fuzz-XXXXXX";

void RemoveDrive() {
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

// The drive, made once per run in a directory of its own and removed at the end.
std::string ProgramFile() {
  static std::string file;
  if (!file.empty()) return file;
  Check(mkdtemp(root) != nullptr);
  std::atexit(RemoveDrive);
  std::string c = std::string(root) + "/c";
  Check(mkdir(c.c_str(), 0700) == 0 && mkdir((c + "/WINDOWS").c_str(), 0700) == 0);
  std::string table = std::string(root) + "/drives.ini";
  FILE* f = std::fopen(table.c_str(), "w");
  Check(f != nullptr);
  std::fprintf(f, "[C]\nroot = %s\ntype = fixed\n", c.c_str());
  std::fclose(f);
  setenv("KADU_DRIVES", table.c_str(), 1);
  file = c + "/F.EXE";
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = ProgramFile();
  FILE* f = std::fopen(file.c_str(), "wb");
  Check(f != nullptr);
  if (size > 0) Check(std::fwrite(data, 1, size, f) == size);
  std::fclose(f);

  for (const char* text : {"c:\\f.exe", "c:\\f.exe c:\\letter.wri"}) {
    char output[kDescriptionSize + 1];
    std::memset(output, 'x', sizeof output);
    int code = programDescription(text, output, kDescriptionSize);
    Check(code >= 0 && code <= 2);
    Check(std::memchr(output, '\0', kDescriptionSize) != nullptr);
    Check(output[kDescriptionSize] == 'x');
    if (code == kProgramDescription && std::strcmp(output, " DOS Programs") != 0) {
      size_t length = std::strlen(output);
      // It ends with a blank and breaks no word, unless it is 45 characters without one.
      Check(length >= 1 && length <= 45);
      Check(output[length - 1] == ' ' || (length == 45 && !std::strchr(output, ' ')));
      for (size_t i = 0; i < length; ++i) {
        Check(static_cast<unsigned char>(output[i]) >= 0x20 &&
              static_cast<unsigned char>(output[i]) <= 0x7F);
      }
    }
  }
  return 0;
}
