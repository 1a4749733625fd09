// Starting KaDu in a real host window: from the start of the process to the first complete
// frame of a directory window on 1,000 files, and the peak memory with a 10,000-file directory
// open, for the SDL backend under a virtual X server (Xvfb) with each host renderer, beside the
// headless backend doing the same work in memory. Each run is a process of its own (this
// program started again with a mode), so that start-up and peak memory are its own.
//
// Printed per renderer: the median time to the first frame and the peak memory, and
// "host-window-start ratio R", the default renderer's time over the headless one's. Without
// Xvfb only the headless figure is printed.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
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

#include "dirwin/dirwin.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/make_sdl_backend.h"
#include "platform/runtime/run.h"
#include "platform/user/user_internal.h"
#include "platform/win16.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point processStart = Clock::now();
constexpr int kRuns = 5;

double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The real backend, told apart only in that the program's first idle moment opens the
// directory window, paints and shows it, notes the time and ends the session.
class FirstFrame final : public platform::Backend {
 public:
  FirstFrame(std::unique_ptr<platform::Backend> real, std::string path)
      : real_(std::move(real)), path_(std::move(path)) {}
  std::string_view Name() const override { return real_->Name(); }
  bool Open(int w, int h) override { return real_->Open(w, h); }
  std::string OpenError() const override { return real_->OpenError(); }
  void Close() override { real_->Close(); }
  bool HostSize(int& w, int& h) const override { return real_->HostSize(w, h); }
  void NameHostWindow(std::string_view t, const platform::IconImage* i) override {
    real_->NameHostWindow(t, i);
  }
  void Present(const platform::Surface& s, const platform::Region& d) override {
    real_->Present(s, d);
  }
  void SetCursor(const platform::IconImage* c) override { real_->SetCursor(c); }
  void Beep(UINT t) override { real_->Beep(t); }
  std::optional<int> AnswerMessageBox(const platform::MessageBoxRequest&) override { return IDOK; }
  bool NextEvent(platform::InputEvent& out, int timeoutMs) override {
    if (timeoutMs == 0) return !done_ && real_->NextEvent(out, 0);
    if (done_) return Quit(out);  // the host window is closed, again if asked
    done_ = true;
    HWND hwnd = openDirectoryWindow(path_.c_str(), HWND{});
    UpdateWindow(hwnd);
    platform::user::PresentScreen();
    // A host window shows the frame when the program next waits, as its message loop would.
    platform::InputEvent ignored;
    real_->NextEvent(ignored, 1);
    firstFrameMs = Millis(Clock::now() - processStart);
    return Quit(out);
  }

  double firstFrameMs = -1;

 private:
  static bool Quit(platform::InputEvent& out) {
    out = platform::InputEvent{};
    out.kind = platform::InputKind::kQuit;
    return true;
  }
  std::unique_ptr<platform::Backend> real_;
  std::string path_;
  bool done_ = false;
};

void MakeDirectory(const std::string& dir, int files) {
  std::filesystem::create_directories(dir);
  for (int i = 0; i < files; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, i % 2 ? "Long File Name %05d.txt" : "f%05d.txt", i);
    int fd = open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd >= 0) close(fd);
  }
}

// The child: one start of the program with one backend, printing the time to the first frame.
int RunOnce(const std::string& backendName, const std::string& path) {
  std::unique_ptr<platform::Backend> real;
  if (backendName == "headless") {
    real = std::make_unique<platform::backend::HeadlessBackend>();
  } else {
    real = platform::backend::MakeSdlBackend("bench");
  }
  auto wrapped = std::make_unique<FirstFrame>(std::move(real), path);
  FirstFrame* frame = wrapped.get();
  platform::runtime::LoadDriveTable();
  if (!wrapped->Open(1024, 768)) return 3;
  platform::SetActiveBackend(std::move(wrapped));
  platform::runtime::HookPlatformModules();
  platform::runtime::StartDesktop(1024, 768);
  platform::runtime::CallEntry(&WinMain, "");
  std::printf("%.3f\n", frame->firstFrameMs);
  std::fflush(stdout);
  platform::SetActiveBackend(nullptr);
  return 0;
}

struct Sample {
  double ms = -1;
  long peakKiB = 0;
};

// Starts this program as a child in the given mode; its time and peak memory.
Sample Spawn(const char* self, const std::string& backendName, const std::string& path,
             const std::string& renderer) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::string(*e).rfind("KADU_RENDERER=", 0) != 0) env.emplace_back(*e);
  }
  if (!renderer.empty()) env.push_back("KADU_RENDERER=" + renderer);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string mode = "--child", b = backendName, p = path;
  char* argv[] = {const_cast<char*>(self), mode.data(), b.data(), p.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, self, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  Sample s;
  if (rc != 0) {
    close(out[0]);
    return s;
  }
  char text[64] = {};
  ssize_t n = read(out[0], text, sizeof text - 1);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) s.ms = std::atof(text);
  s.peakKiB = usage.ru_maxrss;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--child") {
    alarm(60);  // a start that never reaches its first frame ends all the same
    return RunOnce(argv[2], argv[3]);
  }

  namespace fs = std::filesystem;
  std::string base = (fs::temp_directory_path() / "kadu-bench-host-XXXXXX").string();
  if (!mkdtemp(base.data())) return 1;
  fs::create_directories(base + "/c/WINDOWS");
  std::ofstream(base + "/c/WINDOWS/win.ini") << "[extensions]\ntxt=notepad.exe ^.txt\n";
  std::ofstream(base + "/c/WINDOWS/notepad.exe") << "MZ";  // the program must exist to count
  MakeDirectory(base + "/1000", 1000);
  MakeDirectory(base + "/10000", 10000);
  std::ofstream(base + "/drives.ini")
      << "[C]\nroot = " << base << "/c\n[D]\nroot = " << base << "/1000\n[E]\nroot = " << base
      << "/10000\n[settings]\nwindows = C:\\WINDOWS\n";
  setenv("KADU_DRIVES", (base + "/drives.ini").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
  setenv("XDG_STATE_HOME", (base + "/state").c_str(), 1);
  setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);

  // A virtual X server of our own, when there is one to start.
  pid_t xvfb = 0;
  const char* display = ":87";
  if (access("/usr/bin/Xvfb", X_OK) == 0) {
    // As in a desktop session, the server does not start afresh when its last client leaves
    // (which would compile its keymaps again for the next start measured).
    char arg0[] = "Xvfb", screen[] = "-screen", zero[] = "0", size[] = "1280x1024x24",
         nolisten[] = "-nolisten", tcp[] = "tcp", noreset[] = "-noreset";
    char* xargv[] = {arg0,   const_cast<char*>(display), screen, zero, size, nolisten, tcp, noreset,
                     nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&xvfb, "/usr/bin/Xvfb", &quiet, nullptr, xargv, environ) != 0) xvfb = 0;
    posix_spawn_file_actions_destroy(&quiet);
    setenv("DISPLAY", display, 1);
    usleep(1000000);
  }

  struct Variant {
    const char* label;
    const char* backend;
    const char* renderer;  // "": the backend's own choice
  };
  std::vector<Variant> variants = {{"headless", "headless", ""}};
  if (xvfb != 0) {
    variants.push_back({"sdl default", "sdl", ""});
    variants.push_back({"sdl surface", "sdl", "surface"});
    variants.push_back({"sdl software", "sdl", "software"});
    variants.push_back({"sdl accelerated", "sdl", "accelerated"});
  }
  // Every start is a first look: no window a run before left open is restored.
  auto forgetLastRun = [&] {
    for (const auto& left : fs::directory_iterator(base + "/c/WINDOWS")) {
      if (left.path().filename() != "win.ini") fs::remove_all(left.path());
    }
    for (const char* dir : {"/config", "/state", "/data"}) fs::remove_all(base + dir);
  };
  std::vector<double> medians;
  for (const Variant& v : variants) {
    std::vector<double> times;
    long peak1000 = 0, peak10000 = 0;
    for (int run = 0; run < kRuns; ++run) {
      forgetLastRun();
      Sample s = Spawn(argv[0], v.backend, "D:", v.renderer);
      if (s.ms >= 0) times.push_back(s.ms);
      peak1000 = std::max(peak1000, s.peakKiB);
    }
    forgetLastRun();
    peak10000 = Spawn(argv[0], v.backend, "E:", v.renderer).peakKiB;
    double ms = Median(times);
    medians.push_back(ms);
    std::printf(
        "%-16s start to the first frame of 1,000 files %.1f ms (%zu of %d runs), peak %.1f MiB; "
        "with 10,000 files peak %.1f MiB\n",
        v.label, ms, times.size(), kRuns, peak1000 / 1024.0, peak10000 / 1024.0);
  }
  if (xvfb != 0) {
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    if (medians[0] > 0 && medians[1] > 0)
      std::printf("host-window-start ratio %.2f\n", medians[1] / medians[0]);
  } else {
    std::printf("no Xvfb: the SDL path was not measured\n");
  }
  fs::remove_all(base);
  return 0;
}
