// The directory scan of a real directory window (the program's own start-up, then windows of
// DIRPROC) over 1,000, 10,000 and 32,767 files, beside the floor: a bare readdir and fstatat loop
// that also sorts the names, over the same directory in the same run. Half of the names are long
// and need aliases.
//
// Two settings are measured: the defaults of a new window (icon view, libraries and
// unassociated documents filtered, sorted by name) and the list view, which also measures the
// size, date and attribute texts of every entry. Each scan is timed on a directory changed from
// outside with a fresh DOS state, as when a window opens on a directory for the first time, and
// again with the directory's listing cached; the figures are medians of several runs, the
// floor's runs interleaved with ours. Printed last per size: "filelist-scan-<n> ratio R" for
// the first scan.
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/state_block.h"
#include "core/window_classes.h"
#include "dirwin/dirwin.h"
#include "filelist/filelist.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/dos/dos_reset.h"
#include "platform/kernel/modules.h"
#include "platform/runtime/run.h"
#include "platform/win16.h"
#include "shell/program_start.h"

namespace {

constexpr int kRuns = 7;
using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Makes and removes a file behind the DOS layer's back: the directory's change time moves.
void ChangeFromOutside(const std::string& dir) {
  std::string marker = dir + "/.outside-change";
  int fd = open(marker.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd >= 0) close(fd);
  unlink(marker.c_str());
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The floor: every name read and stat'ed, then the names sorted.
long Floor(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  int fd = dirfd(d);
  unsigned long long bytes = 0;
  while (dirent* e = readdir(d)) {
    struct stat st {};
    if (fstatat(fd, e->d_name, &st, 0) == 0) {
      names.emplace_back(e->d_name);
      bytes += static_cast<unsigned long long>(st.st_size) + st.st_mtime % 2;
    }
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return static_cast<long>(names.size() + bytes % 2);
}

struct Setting {
  const char* name;
  int view, showDll, showUnassoc;
};

// A real directory window (DIRPROC) on the directory, in its own font, given the setting's
// options; the scan its creation made is not timed.
HWND MakeWindow(const char* caption, const Setting& setting) {
  HWND hwnd = CreateWindow(kDirectoryClass, caption, WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, HWND{},
                           HMENU{}, hInstance, nullptr);
  SetStateField(hwnd, viewType, static_cast<WORD>(setting.view));
  SetStateField(hwnd, iconKind, 1);
  SetStateField(hwnd, showDll, static_cast<WORD>(setting.showDll));
  SetStateField(hwnd, showUnassoc, static_cast<WORD>(setting.showUnassoc));
  SetStateField(hwnd, sortBy, 1);
  return hwnd;
}

double TimeScan(HWND hwnd, int* count) {
  auto start = Clock::now();
  scanDirectory(hwnd);
  double ms = Millis(Clock::now() - start);
  *count = GetStateNumber(hwnd, fileCount);
  return ms;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  std::string base = (fs::temp_directory_path() / "kadu-bench-scan-XXXXXX").string();
  if (!mkdtemp(base.data())) return 1;
  // The largest is 32,766 files and "..": as many entries as a list holds.
  const int sizes[] = {1000, 10000, 32766};
  for (int files : sizes) {
    std::string dir = base + "/c/s" + std::to_string(files);
    fs::create_directories(dir);
    for (int i = 0; i < files; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, i % 2 ? "Long File Name %05d.txt" : "f%05d.txt", i);
      int fd = open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
      if (fd < 0) return 1;
      if (write(fd, name, static_cast<size_t>(i % 7)) < 0) return 1;
      close(fd);
    }
  }
  fs::create_directories(base + "/c/WINDOWS");
  std::ofstream(base + "/c/WINDOWS/win.ini") << "[extensions]\ntxt=notepad.exe ^.txt\n";
  std::ofstream(base + "/c/WINDOWS/notepad.exe") << "MZ";  // the program must exist to count
  std::ofstream(base + "/drives.ini")
      << "[C]\nroot = " << base << "/c\nlabel = BENCH\n[settings]\nwindows = C:\\WINDOWS\n";
  setenv("KADU_DRIVES", (base + "/drives.ini").c_str(), 1);

  auto owned = std::make_unique<platform::backend::HeadlessBackend>();
  owned->Open(1024, 768);
  platform::SetActiveBackend(std::move(owned));
  platform::runtime::StartPlatform(1024, 768);
  // The program-wide values a scan reads, made by the program's own start-up.
  if (!startProgramResources(platform::ProgramModule())) return 1;
  startProgramLists();
  usleep(100000);  // let the directories' change times settle, as they have in normal use

  const Setting settings[] = {{"defaults (icon view, filters on)", 1, 0, 0},
                              {"list view, no filters", 0, 1, 1}};
  for (int files : sizes) {
    std::string hostDir = base + "/c/s" + std::to_string(files);
    char caption[64];
    std::snprintf(caption, sizeof caption, "C:\\S%d [BENCH]", files);
    Floor(hostDir);  // warm the host's caches
    std::vector<double> floors;
    auto timeFloor = [&] {
      auto start = Clock::now();
      Floor(hostDir);
      floors.push_back(Millis(Clock::now() - start));
    };
    std::vector<std::vector<double>> colds(std::size(settings)), cacheds(std::size(settings));
    std::vector<int> counts(std::size(settings));
    std::vector<HWND> windows;
    for (const Setting& setting : settings) windows.push_back(MakeWindow(caption, setting));
    for (int run = 0; run < kRuns; ++run) {
      for (size_t k = 0; k < std::size(settings); ++k) {
        timeFloor();
        // Changed from outside and a fresh DOS state: the listing, every attribute and every
        // alias are read and made again.
        ChangeFromOutside(hostDir);
        usleep(60000);  // the change settled, so that the listing read next is trusted
        platform::dos::ResetForTests();
        colds[k].push_back(TimeScan(windows[k], &counts[k]));
        cacheds[k].push_back(TimeScan(windows[k], &counts[k]));
      }
    }
    double floorMs = Median(floors);
    std::printf("%d files: floor readdir+fstatat+sort %.2f ms\n", files, floorMs);
    double firstDefault = 0;
    for (size_t k = 0; k < std::size(settings); ++k) {
      const Setting& setting = settings[k];
      HWND hwnd = windows[k];
      const std::vector<double>& cold = colds[k];
      const std::vector<double>& cached = cacheds[k];
      int count = counts[k];
      double coldMs = Median(cold), cachedMs = Median(cached);
      if (setting.view == 1) firstDefault = coldMs;
      std::printf(
          "  %s: %d entries, first scan %.2f ms (ratio %.2f), listing cached %.2f ms "
          "(ratio %.2f)\n",
          setting.name, count, coldMs, coldMs / floorMs, cachedMs, cachedMs / floorMs);
      discardDirectoryWindow(hwnd);
    }
    std::printf("filelist-scan-%d ratio %.2f\n", files, firstDefault / floorMs);
  }

  releaseProgramObjects();
  platform::SetActiveBackend(nullptr);
  fs::remove_all(base);
  return 0;
}
