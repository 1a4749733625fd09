// Writes arbitrary bytes as C:\WINDOWS\KaDuFLSH.ini, loads the history as a start does, saves it
// as a close does and loads the saved file again. Besides not crashing, the store keeps its
// promises: at most 125 entries, each path lower case, inside its buffer, free of the refused
// names and different from every other whatever the case; and what the save wrote loads back
// as the very same entries in the same order, so a damaged file is whole after the next save.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program.h"
#include "flashback/flashback.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

char root[] = "/tmp/kadu-flashback-fuzz-XXXXXX";

void RemoveDrive() {
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

// The drive, made once per run in a directory of its own and removed at the end.
std::string HistoryFile() {
  static std::string file;
  if (!file.empty()) return file;
  Check(mkdtemp(root) != nullptr);
  std::atexit(RemoveDrive);
  std::string c = std::string(root) + "/c";
  Check(mkdir(c.c_str(), 0700) == 0 && mkdir((c + "/WINDOWS").c_str(), 0700) == 0);
  std::string table = std::string(root) + "/drives.ini";
  FILE* f = std::fopen(table.c_str(), "w");
  Check(f != nullptr);
  std::fprintf(f, "[C]\nroot = %s\ntype = fixed\n[settings]\nwindows = C:\\WINDOWS\n", c.c_str());
  std::fclose(f);
  setenv("KADU_DRIVES", table.c_str(), 1);
  file = c + "/WINDOWS/kaduflsh.ini";
  return file;
}

struct Kept {
  std::string path;
  LONG lastUsed;
  short kind;
  bool operator==(const Kept&) const = default;
};

// Loads the file into a fresh list and reads back what it kept.
std::vector<Kept> Load() {
  Check(createFlashBack());
  loadFlashBack();
  std::vector<Kept> kept;
  auto* entries = static_cast<FlashBackEntry*>(GlobalLock(runfiles));
  for (int i = 0; entries != nullptr && i < runfileCount; ++i) {
    const FlashBackEntry& e = entries[i];
    Check(std::memchr(e.path, '\0', sizeof e.path) != nullptr);
    kept.push_back({e.path, e.lastUsed, e.kind});
  }
  if (entries != nullptr) GlobalUnlock(runfiles);
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = HistoryFile();
  FILE* f = std::fopen(file.c_str(), "wb");
  Check(f != nullptr);
  if (size > 0) Check(std::fwrite(data, 1, size, f) == size);
  std::fclose(f);
  wysiwygFlashBack = FALSE;

  std::vector<Kept> first = Load();
  Check(first.size() <= static_cast<size_t>(kFlashBackMaxLoaded));
  for (size_t i = 0; i < first.size(); ++i) {
    const std::string& path = first[i].path;
    Check(!path.empty() && path.size() < 256);
    char lower[256];
    lstrcpy(lower, path.c_str());
    AnsiLower(lower);
    Check(path == lower);
    for (const char* refused : {"edtemp.bat", ".bak", ".tmp", ".wpj", ".dll", "}", ".."})
      Check(path.find(refused) == std::string::npos);
    // A tilde stays only inside a name, as in the alias of a long name ("mypro~b6"): never at a
    // name's start or end, where backups and temporary files carry it.
    for (size_t at = path.find('~'); at != std::string::npos; at = path.find('~', at + 1)) {
      Check(at > 0 && path[at - 1] != '\\' && path[at - 1] != ':');
      Check(at + 1 < path.size() && std::isalnum(static_cast<unsigned char>(path[at + 1])));
    }
    for (size_t j = 0; j < i; ++j) Check(lstrcmpi(first[j].path.c_str(), path.c_str()) != 0);
  }
  saveFlashBack();
  releaseFlashBack();

  std::vector<Kept> second = Load();
  Check(second == first);
  releaseFlashBack();
  return 0;
}
