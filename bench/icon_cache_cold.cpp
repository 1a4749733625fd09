// The icon cache: the first paint of a directory window on 1,000 documents of 50 extensions,
// each associated in WIN.INI with a program of its own that has an icon (NE and PE in turn),
// with the icon cache empty (every extension's program found, read and its icon drawn once),
// against the same open and paint with the cache already holding every extension. The running
// program (WinMain on the headless desktop) opens the window with openDirectoryWindow and paints
// it once, in the icon view with the system-size pictures; both sides list the directory from
// the same warm state, so what differs is the cache alone.
//
// Printed: both times and "icon-cache-cold ratio R" (cold over warm).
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
#include "filelist/icons.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/runtime/run.h"
#include "platform/shellapi/tests/exe_builder.h"
#include "platform/win16.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kDocuments = 1000;
constexpr int kExtensions = 50;
constexpr int kRuns = 25;  // cold and warm in turn, so that both meet the same load

double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Program i: 16, 32 and 48 pixel pictures in 16 and 256 colours, as a real program has them.
std::vector<uint8_t> Program(int i) {
  using namespace platform::testing;
  std::vector<TestResource> icons =
      IconResources({BuildTestIconDib(16, 16, 4), BuildTestIconDib(32, 32, 4),
                     BuildTestIconDib(32, 32, 8), BuildTestIconDib(48, 48, 8)},
                    1, 1);
  return i % 2 ? BuildPe(icons) : BuildNe(icons, "Bench Program " + std::to_string(i));
}

struct Run {
  int listed = 0;
  int cached = 0;
};

// Opens the window, paints it, closes it; the time to the end of the paint.
double OpenOnce(Run* run) {
  auto start = Clock::now();
  HWND hwnd = openDirectoryWindow("C:\\DOCS", HWND{});
  if (hwnd == HWND{}) return -1;
  UpdateWindow(hwnd);
  double ms = Millis(Clock::now() - start);
  run->listed = GetStateNumber(hwnd, fileCount);
  run->cached = iconCount;
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  return ms;
}

}  // namespace

int main() {
  std::string base = (fs::temp_directory_path() / "kadu-icon-cache-XXXXXX").string();
  if (!mkdtemp(base.data())) return 1;
  fs::create_directories(base + "/c/WINDOWS");
  fs::create_directories(base + "/c/BIN");
  fs::create_directories(base + "/c/DOCS");
  std::ofstream winIni(base + "/c/WINDOWS/win.ini");
  winIni << "[extensions]\n";
  for (int e = 0; e < kExtensions; ++e) {
    char ext[8], program[16];
    std::snprintf(ext, sizeof ext, "x%02d", e);
    std::snprintf(program, sizeof program, "P%02d.EXE", e);
    WriteFile(base + "/c/BIN/" + program, Program(e));
    winIni << ext << "=C:\\BIN\\" << program << " ^." << ext << "\n";
  }
  winIni.close();
  for (int i = 0; i < kDocuments; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "doc%04d.x%02d", i, i % kExtensions);
    std::ofstream(base + "/c/DOCS/" + name) << "document " << i;
  }
  std::ofstream(base + "/c/WINDOWS/kadu.ini") << "[DefDisplay]\nType=1\nIcon=1\n";
  std::ofstream(base + "/drives.ini")
      << "[C]\nroot = " << base << "/c\n[settings]\nwindows = C:\\WINDOWS\n";
  setenv("KADU_DRIVES", (base + "/drives.ini").c_str(), 1);
  usleep(100000);  // let the directories' change times settle, as they have in normal use

  Run cold, warm;
  double coldMs = 0, warmMs = 0;
  bool failed = false;
  auto headless = std::make_unique<platform::backend::HeadlessBackend>();
  platform::backend::ScriptStep step;
  step.kind = platform::backend::StepKind::kCall;
  step.call = [&] {
    OpenOnce(&warm);  // the directory's listing and the host's file caches warm, for both
    std::vector<double> colds, warms;
    for (int run = 0; run < kRuns; ++run) {
      releaseIconCache();
      createIconCache();
      double ms = OpenOnce(&cold);
      if (ms < 0) failed = true;
      colds.push_back(ms);
      ms = OpenOnce(&warm);
      if (ms < 0) failed = true;
      warms.push_back(ms);
    }
    coldMs = Median(colds);
    warmMs = Median(warms);
  };
  headless->AddStep(std::move(step));
  if (!RunProgramHeadless(std::move(headless), &failed)) return 1;

  std::printf(
      "icon-cache-cold: %d entries (%d documents of %d extensions and ..) listed, %d "
      "icons cached\n",
      cold.listed, kDocuments, kExtensions, cold.cached);
  std::printf("  cold cache, openDirectoryWindow to the end of the first paint, %.2f ms\n", coldMs);
  std::printf("  warm cache, the same, %.2f ms\n", warmMs);
  std::printf("icon-cache-cold ratio %.2f\n", coldMs / warmMs);
  fs::remove_all(base);
  // The documents and the parent entry, and one cache entry per extension.
  if (cold.listed != kDocuments + 1 || cold.cached != kExtensions) failed = true;
  return failed ? 1 : 0;
}
