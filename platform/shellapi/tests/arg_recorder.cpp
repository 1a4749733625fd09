// Test helper started by the launch tests: writes its working directory and its arguments
// (after argv[0]), each ended by a zero byte, to the file named by ARGREC_FILE. The file is
// written under another name and renamed, so a reader never sees half of it.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* target = std::getenv("ARGREC_FILE");
  if (!target) return 2;
  std::string temp = std::string(target) + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return 3;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) cwd[0] = '\0';
  std::fwrite(cwd, 1, std::string(cwd).size() + 1, f);
  for (int i = 1; i < argc; ++i) std::fwrite(argv[i], 1, std::string(argv[i]).size() + 1, f);
  if (std::fclose(f) != 0) return 4;
  return std::rename(temp.c_str(), target) == 0 ? 0 : 5;
}
