// posix_spawn with the settings of a detached program.
#include "platform/shellapi/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/shellapi/shellapi.h"

extern char** environ;

namespace platform::shell {
namespace {

// Owners for the spawn attribute objects, so every path out destroys them.
struct FileActions {
  posix_spawn_file_actions_t value;
  bool ok = posix_spawn_file_actions_init(&value) == 0;
  ~FileActions() {
    if (ok) posix_spawn_file_actions_destroy(&value);
  }
};
struct Attributes {
  posix_spawnattr_t value;
  bool ok = posix_spawnattr_init(&value) == 0;
  ~Attributes() {
    if (ok) posix_spawnattr_destroy(&value);
  }
};

// One small thread per started program waits for its end, so no zombie stays behind and the
// process-wide handling of SIGCHLD is left alone.
void Reap(pid_t pid) {
  try {
    std::thread([pid] {
      int status;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: try once now, and leave the rest to the end of the process.
    int status;
    waitpid(pid, &status, WNOHANG);
  }
}

bool& Dry() {
  static bool dry = false;
  return dry;
}

}  // namespace

void SetDryLaunch(bool dry) {
  Dry() = dry;
}

bool DryLaunch() {
  return Dry();
}

int SpawnDetached(const std::vector<std::string>& argv, const std::string& workingDirectory) {
  if (argv.empty() || argv[0].empty()) return ENOENT;
  FileActions actions;
  Attributes attributes;
  if (!actions.ok || !attributes.ok) return ENOMEM;
  posix_spawn_file_actions_addopen(&actions.value, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions.value, 3);
  if (!workingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions.value, workingDirectory.c_str());
  }
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes.value, &none);
  posix_spawnattr_setsigdefault(&attributes.value, &all);
  posix_spawnattr_setflags(&attributes.value,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  int error =
      posix_spawn(&pid, argv[0].c_str(), &actions.value, &attributes.value, args.data(), environ);
  if (error != 0) return error;
  Reap(pid);
  return 0;
}

unsigned SpawnErrorCode(int error) {
  switch (error) {
    case 0: return 33;
    case ENOENT: return SE_ERR_FNF;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return SE_ERR_PNF;
    case EACCES:
    case EPERM:
    case ETXTBSY: return SE_ERR_ACCESSDENIED;
    case ENOMEM:
    case EAGAIN:
    case E2BIG: return SE_ERR_NOMEM;
    default: return SE_ERR_BADFORMAT;
  }
}

}  // namespace platform::shell
