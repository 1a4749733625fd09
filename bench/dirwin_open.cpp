// Opening a directory window: the running program (WinMain on the headless desktop) opens a
// window on a directory of 1,000, 10,000 and 32,767 files with openDirectoryWindow and paints
// it once (the scan, the placement, the relayout, the list and the status bar), against the
// floor of a bare readdir + fstatat loop over the same directory followed by a sort of the
// names. Each directory is the root of a drive of its own, so it lists exactly its files; half
// of the names are long and need aliases. Before every open the directory is changed from
// outside (a file made and removed), so the DOS layer cannot use a listing it kept: each open
// reads the directory, its attributes and aliases afresh, as the first open of a directory does.
// The change is left a moment to settle first, as a directory a user opens has had: a listing
// read within that moment is checked again on every use.
//
// Printed per size: the floor, ours, and "dirwin-open-N ratio R"; the 32,767 line comes last.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/run_program.h"
#include "core/state_block.h"
#include "dirwin/dirwin.h"
#include "dirwin/statusbar.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/runtime/run.h"
#include "platform/win16.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Size {
  int files;
  char drive;
  int runs;
};
constexpr Size kSizes[] = {{1000, 'D', 9}, {10000, 'E', 7}, {32767, 'F', 5}};

double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void MakeDirectory(const std::string& dir, int files) {
  std::filesystem::create_directories(dir);
  for (int i = 0; i < files; ++i) {
    char name[64];
    if (i % 2) {
      std::snprintf(name, sizeof name, "Long File Name %05d.txt", i);
    } else {
      std::snprintf(name, sizeof name, "f%05d.txt", i);
    }
    int fd = open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0) continue;
    if (write(fd, name, static_cast<size_t>(i % 7)) < 0) std::perror("write");
    close(fd);
  }
}

// The floor: what any listing must do, read every name and its status and put them in order.
size_t Floor(const std::string& dir) {
  struct Item {
    std::string name;
    off_t size;
    time_t written;
  };
  std::vector<Item> items;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return 0;
  int fd = dirfd(d);
  while (dirent* e = readdir(d)) {
    struct stat st {};
    if (fstatat(fd, e->d_name, &st, 0) == 0) items.push_back({e->d_name, st.st_size, st.st_mtime});
  }
  closedir(d);
  std::sort(items.begin(), items.end(),
            [](const Item& a, const Item& b) { return a.name < b.name; });
  return items.size();
}

struct Result {
  double floorMs = 0;
  double oursMs = 0;
  int listed = 0;
  std::string status;  // the status bar's text after the paint, as a check that it painted
};

// Opens the window, paints it, closes it; the time to the end of the paint.
double OpenOnce(const char* path, Result* result) {
  auto start = Clock::now();
  HWND hwnd = openDirectoryWindow(path, HWND{});
  if (hwnd == HWND{}) return -1;
  UpdateWindow(hwnd);
  double ms = Millis(Clock::now() - start);
  result->listed = GetStateNumber(hwnd, fileCount);
  result->status = statusText;
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  return ms;
}

// Makes and removes a file behind the DOS layer's back: the directory's change time moves.
void ChangeFromOutside(const std::string& dir) {
  std::string marker = dir + "/.outside-change";
  int fd = open(marker.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd >= 0) close(fd);
  unlink(marker.c_str());
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  std::string base = (fs::temp_directory_path() / "kadu-dirwin-open-XXXXXX").string();
  if (!mkdtemp(base.data())) return 1;
  fs::create_directories(base + "/c/WINDOWS");
  // Text files have an association, so the window's default filters list them all.
  std::ofstream(base + "/c/WINDOWS/win.ini") << "[extensions]\ntxt=notepad.exe ^.txt\n";
  std::ofstream(base + "/c/WINDOWS/notepad.exe") << "MZ";  // the program must exist to count
  std::ofstream table(base + "/drives.ini");
  table << "[C]\nroot = " << base << "/c\n";
  for (const Size& size : kSizes) {
    std::string dir = base + "/" + std::to_string(size.files);
    MakeDirectory(dir, size.files);
    table << "[" << size.drive << "]\nroot = " << dir << "\n";
  }
  table << "[settings]\nwindows = C:\\WINDOWS\n";
  table.close();
  setenv("KADU_DRIVES", (base + "/drives.ini").c_str(), 1);
  usleep(100000);  // let the directories' change times settle, as they have in normal use

  Result results[std::size(kSizes)];
  bool failed = false;
  auto headless = std::make_unique<platform::backend::HeadlessBackend>();
  platform::backend::ScriptStep step;
  step.kind = platform::backend::StepKind::kCall;
  step.call = [&] {
    for (size_t s = 0; s < std::size(kSizes); ++s) {
      const Size& size = kSizes[s];
      const std::string dir = base + "/" + std::to_string(size.files);
      char path[4] = {size.drive, ':', '\0', '\0'};
      std::vector<double> floors, ours;
      Floor(dir);  // the host's caches warm, for both
      for (int run = 0; run < size.runs; ++run) {
        auto start = Clock::now();
        Floor(dir);
        floors.push_back(Millis(Clock::now() - start));
        ChangeFromOutside(dir);
        usleep(60000);  // the change settled, as in normal use: the listing read next is trusted
        double ms = OpenOnce(path, &results[s]);
        if (ms < 0) failed = true;
        ours.push_back(ms);
      }
      results[s].floorMs = Median(floors);
      results[s].oursMs = Median(ours);
    }
  };
  headless->AddStep(std::move(step));
  if (!RunProgramHeadless(std::move(headless), &failed)) return 1;

  for (size_t s = 0; s < std::size(kSizes); ++s) {
    const Size& size = kSizes[s];
    std::printf("dirwin-open-%d: %d entries listed, status \"%s\"\n", size.files, results[s].listed,
                results[s].status.c_str());
    std::printf(
        "  floor readdir+fstatat+sort %.2f ms; ours, openDirectoryWindow to the end of "
        "the first paint, %.2f ms\n",
        results[s].floorMs, results[s].oursMs);
  }
  for (size_t s = 0; s < std::size(kSizes); ++s) {
    std::printf("dirwin-open-%d ratio %.2f\n", kSizes[s].files,
                results[s].oursMs / results[s].floorMs);
  }
  fs::remove_all(base);
  return failed ? 1 : 0;
}
