// Find-first and find-next over a directory of 32,767 files, beside the floor: a bare readdir
// and fstatat loop over the same directory in the same run. Half of the names are long and
// need aliases (LONGFI~1.TXT...), so the alias path is part of what is measured.
//
// Printed: the floor, the first search (it reads the listing, every attribute and computes every
// alias), the later searches (the listing is cached while the directory stays unchanged), and
// last "dos-scan-32767 ratio R" for the first search, which is what a user waits for when a
// directory window opens. Every figure is the median of several runs interleaved with the
// floor's; before each first search the directory is changed from outside and the DOS state
// started afresh, so that nothing an earlier search kept counts.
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
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_reset.h"

namespace {

constexpr int kFiles = 32767;
constexpr int kRuns = 7;

using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// What a scan must produce, so that neither loop can skip its work.
struct Tally {
  long entries = 0;
  unsigned long long bytes = 0;
};

Tally Floor(const std::string& dir) {
  Tally t;
  DIR* d = opendir(dir.c_str());
  int fd = dirfd(d);
  while (dirent* e = readdir(d)) {
    struct stat st {};
    if (fstatat(fd, e->d_name, &st, 0) == 0) {
      ++t.entries;
      t.bytes += static_cast<unsigned long long>(st.st_size) + st.st_mtime % 2;
    }
  }
  closedir(d);
  return t;
}

Tally Ours() {
  Tally t;
  find_t f{};
  for (UINT rc = _dos_findfirst("C:\\SCAN\\*.*", 0x17, &f); rc == 0; rc = _dos_findnext(&f)) {
    ++t.entries;
    t.bytes += f.size + (f.wr_time & 1);
  }
  return t;
}

template <class F>
double Time(F&& f, Tally& tally) {
  auto start = Clock::now();
  tally = f();
  return Millis(Clock::now() - start);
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

}  // namespace

int main() {
  namespace fs = std::filesystem;
  std::string base = (fs::temp_directory_path() / "kadu-bench-XXXXXX").string();
  if (!mkdtemp(base.data())) return 1;
  std::string dir = base + "/scan";
  fs::create_directories(dir);
  for (int i = 0; i < kFiles; ++i) {
    char name[64];
    if (i % 2) {
      std::snprintf(name, sizeof name, "Long File Name %05d.txt", i);
    } else {
      std::snprintf(name, sizeof name, "f%05d.txt", i);
    }
    int fd = open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd >= 0) {
      if (write(fd, name, static_cast<size_t>(i % 7)) < 0) return 1;
      close(fd);
    }
  }
  std::ofstream(base + "/drives.ini") << "[C]\nroot = " << base << "\n";
  setenv("KADU_DRIVES", (base + "/drives.ini").c_str(), 1);
  platform::dos::ResetForTests();
  usleep(100000);  // let the directory's change time settle, as it has in normal use

  Tally floorTally, oursTally;
  Time([&] { return Floor(dir); }, floorTally);  // warm the host's caches
  std::vector<double> floors, firsts, ours;
  for (int run = 0; run < kRuns; ++run) {
    floors.push_back(Time([&] { return Floor(dir); }, floorTally));
    ChangeFromOutside(dir);
    usleep(60000);  // the change settled, so that the listing read next is trusted
    platform::dos::ResetForTests();
    firsts.push_back(Time(Ours, oursTally));
    ours.push_back(Time(Ours, oursTally));
  }
  double floorMs = Median(floors), cold = Median(firsts), oursMs = Median(ours);
  std::printf("entries: floor %ld (with . and ..), ours %ld\n", floorTally.entries,
              oursTally.entries);
  std::printf("floor readdir+fstatat: %.2f ms\n", floorMs);
  std::printf("ours first search (listing and aliases built): %.2f ms\n", cold);
  std::printf("ours later searches (listing cached): %.2f ms\n", oursMs);
  std::printf("dos-scan-32767-cached ratio %.2f\n", oursMs / floorMs);
  std::printf("dos-scan-32767 ratio %.2f\n", cold / floorMs);

  platform::dos::ResetForTests();
  fs::remove_all(base);
  return 0;
}
