// Copying in the running program (WinMain on the headless desktop), each beside its floor on the
// same disk in the same run:
//
//   copy-1gib: one file of 1 GiB (KADU_BENCH_COPY_BYTES sets another size) copied by copyFile
//   with its progress dialog, updated and pumped at every block, against a bare loop of
//   120,000-byte reads and writes into a new file. R is our throughput over the floor's.
//
//   copy-10000-small: 10,000 files of 4 KiB (KADU_BENCH_COPY_FILES sets another count) dropped
//   on a directory window, each copied with a dialog of its own, against cp -r of the same
//   tree. R is our files per second over cp's.
//
// The copies go to a directory beside the source, emptied between runs outside the timing; the
// best of three interleaved runs (five for the large file) counts for each, so the page cache
// is warm for both, and the disk has written back what the run before left before each large
// copy.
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
#include "dirwin/dirwin.h"
#include "fileops/copy_engine.h"
#include "fileops/fileops.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/runtime/run.h"
#include "platform/shellapi/drop_block.h"
#include "platform/win16.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

long long FromEnvironment(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  long long value = std::atoll(text);
  return value > 0 ? value : fallback;
}

void WriteFile(const std::string& path, size_t size) {
  int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::vector<char> block(1 << 20);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 + 7);
  size_t done = 0;
  while (done < size) {
    size_t n = std::min(block.size(), size - done);
    if (write(fd, block.data(), n) != static_cast<ssize_t>(n)) break;
    done += n;
  }
  close(fd);
}

// The floor of the large copy: what any copy must do, read and write every block.
double BareLoop(const std::string& from, const std::string& to) {
  auto start = Clock::now();
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  int out = open(to.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
  std::vector<char> buffer(kCopyBlockSize);
  ssize_t n = 0;
  while ((n = read(in, buffer.data(), buffer.size())) > 0) {
    if (write(out, buffer.data(), static_cast<size_t>(n)) != n) break;
  }
  close(in);
  close(out);
  return Seconds(Clock::now() - start);
}

void Empty(const std::string& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
}

struct Figures {
  double floorBest = 1e9, oursBest = 1e9;
  bool whole = true;
};

}  // namespace

int main() {
  const long long bigBytes = FromEnvironment("KADU_BENCH_COPY_BYTES", 1LL << 30);
  const int smallFiles = static_cast<int>(FromEnvironment("KADU_BENCH_COPY_FILES", 10000));
  std::string base = (fs::temp_directory_path() / "kadu-copy-XXXXXX").string();
  if (!mkdtemp(base.data())) return 1;
  fs::create_directories(base + "/c/WINDOWS");
  fs::create_directories(base + "/d/OUT");
  fs::create_directories(base + "/e/SRC");
  fs::create_directories(base + "/e/OUT");
  WriteFile(base + "/d/BIG.DAT", static_cast<size_t>(bigBytes));
  std::vector<std::string> dosPaths;
  for (int i = 0; i < smallFiles; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%05d.DAT", i);
    WriteFile(base + "/e/SRC/" + name, 4096);
    dosPaths.push_back(std::string("E:\\SRC\\") + name);
  }
  std::ofstream(base + "/drives.ini")
      << "[C]\nroot = " << base << "/c\n[D]\nroot = " << base << "/d\n[E]\nroot = " << base
      << "/e\n[settings]\nwindows = C:\\WINDOWS\n";
  setenv("KADU_DRIVES", (base + "/drives.ini").c_str(), 1);

  Figures big, small;
  double dialogMicros = 0;
  bool failed = false;
  auto headless = std::make_unique<platform::backend::HeadlessBackend>();
  platform::backend::ScriptStep step;
  step.kind = platform::backend::StepKind::kCall;
  step.call = [&] {
    for (int run = 0; run < 10; ++run) {
      // Each run starts with nothing left to write back, so neither pays for the other's
      // dirty pages; the order alternates.
      sync();
      if (run % 2 == 0) {
        big.floorBest =
            std::min(big.floorBest, BareLoop(base + "/d/BIG.DAT", base + "/d/OUT/FLOOR"));
        fs::remove(base + "/d/OUT/FLOOR");
        continue;
      }
      auto start = Clock::now();
      BOOL completed = FALSE;
      WORD result = copyFile("D:\\BIG.DAT", "D:\\OUT\\BIG.DAT", &completed);
      big.oursBest = std::min(big.oursBest, Seconds(Clock::now() - start));
      big.whole = big.whole && result == kCopyGoOn && completed &&
                  fs::file_size(base + "/d/OUT/BIG.DAT") == static_cast<uintmax_t>(bigBytes);
      fs::remove(base + "/d/OUT/BIG.DAT");
    }
    HWND hwnd = openDirectoryWindow("E:\\OUT", HWND{});
    if (hwnd == HWND{}) {
      failed = true;
      return;
    }
    UpdateWindow(hwnd);
    for (int run = 0; run < 3; ++run) {
      const std::string floorDir = base + "/e/FLOOR";
      fs::remove_all(floorDir);
      const std::string command = "cp -r '" + base + "/e/SRC' '" + floorDir + "'";
      auto start = Clock::now();
      if (std::system(command.c_str()) != 0) failed = true;
      small.floorBest = std::min(small.floorBest, Seconds(Clock::now() - start));
      fs::remove_all(floorDir);

      Empty(base + "/e/OUT");
      SendMessage(hwnd, WM_COMMAND, 2352, 0);  // the window sees its emptied directory
      HDROP hDrop = platform::shell::BuildDropBlock(dosPaths, POINT{10, 10}, false);
      start = Clock::now();
      SendMessage(hwnd, WM_DROPFILES, static_cast<WPARAM>(hDrop), 0);
      small.oursBest = std::min(small.oursBest, Seconds(Clock::now() - start));
      size_t copied = 0;
      for (const auto& entry : fs::directory_iterator(base + "/e/OUT")) {
        copied += entry.is_regular_file() && entry.file_size() == 4096;
      }
      small.whole = small.whole && copied == static_cast<size_t>(smallFiles);
    }
    // The dialog's part of one small file, alone: made, shown and pumped, its texts set and
    // pumped at each stage, destroyed.
    constexpr int kDialogs = 500;
    auto start = Clock::now();
    for (int i = 0; i < kDialogs; ++i) {
      copyAbortState = 0;
      if (openCopyProgress() == HWND{}) failed = true;
      pumpCopyMessages();
      showCopyPaths("E:\\SRC\\F00000.DAT", "E:\\OUT\\F00000.DAT", 0);
      pumpCopyMessages();
      showCopyStage(nullptr, "Writing");
      pumpCopyMessages();
      showCopyStage("100% Complete", "Reading");
      pumpCopyMessages();
      showCopyStage("100%", "Done");
      closeCopyProgress();
      Yield();
    }
    dialogMicros = Seconds(Clock::now() - start) / kDialogs * 1e6;
    SendMessage(hwnd, WM_CLOSE, 0, 0);
  };
  headless->AddStep(std::move(step));
  if (!RunProgramHeadless(std::move(headless), &failed)) return 1;

  const double mib = static_cast<double>(bigBytes) / (1 << 20);
  std::printf("copy-1gib: %.0f MiB%s\n", mib, big.whole ? "" : " (A COPY WAS NOT WHOLE)");
  std::printf(
      "  floor read/write loop of 120,000 bytes %.0f MiB/s; ours, copyFile with its "
      "dialog, %.0f MiB/s\n",
      mib / big.floorBest, mib / big.oursBest);
  std::printf("copy-10000-small: %d files of 4 KiB%s\n", smallFiles,
              small.whole ? "" : " (NOT ALL COPIED)");
  std::printf(
      "  floor cp -r %.0f files/s; ours, dropped on a directory window, %.0f files/s "
      "(%.1f us a file)\n",
      smallFiles / small.floorBest, smallFiles / small.oursBest, small.oursBest / smallFiles * 1e6);
  std::printf("  of which the dialog of one file (made, shown, its texts, destroyed): %.1f us\n",
              dialogMicros);
  std::printf("copy-1gib ratio %.2f\n", big.floorBest / big.oursBest);
  std::printf("copy-10000-small ratio %.2f\n", small.floorBest / small.oursBest);
  fs::remove_all(base);
  return failed || !big.whole || !small.whole ? 1 : 0;
}
