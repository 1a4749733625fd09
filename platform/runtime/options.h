// The process's own options, read before the program starts:
//
//   --backend sdl|headless   the display (default: the environment's KADU_BACKEND, else sdl)
//   --script FILE            headless: the script of input steps (see headless/script.cpp)
//   --snapshot FILE.png      headless: write the desktop as a PNG once idle, after the script
//   --dump FILE              headless: write the desktop as text once idle, after the script
//   --trace FILE             write the trace lines (windows, texts, menus, activation, focus,
//                            launches, drops, message boxes, beeps) to FILE
//   --dry-launch             start no host process: launches are traced and reported to the
//                            program as started
//   --size WxH               the desktop's size (16..8192 each). Without it the host window
//                            opens at the size it had when the program last ended, else at
//                            most of the screen; the headless desktop is 1024x768
//   --version                the program's version, as its version information gives it
//   --help                   the usage text
//
// "--name value" and "--name=value" are both accepted. Arguments that are not options, and
// everything after "--", name host files and folders: the program's command line (lpCmdLine)
// holds their DOS paths (host_arguments.h).
#pragma once

#include <string>
#include <vector>

namespace platform::runtime {

enum class BackendChoice { kSdl, kHeadless };

struct Options {
  BackendChoice backend = BackendChoice::kSdl;
  std::string script;  // host paths, empty when not given
  std::string snapshot;
  std::string dump;
  std::string trace;
  bool dryLaunch = false;
  int width = 1024;
  int height = 768;
  bool sizeGiven = false;  // --size was on the command line
  bool help = false;
  bool version = false;
  std::vector<std::string> programArguments;  // UTF-8 as the host gave them
};

// envBackend is KADU_BACKEND (nullptr when unset). False with a message for the user.
bool ParseOptions(const std::vector<std::string>& arguments, const char* envBackend,
                  Options& options, std::string& error);

std::string UsageText(const std::string& programName);

// The program's command line in Windows-1252: the arguments joined by blanks, an argument
// with a blank or nothing in it written in double quotes.
std::string CommandLineFor(const std::vector<std::string>& arguments);

}  // namespace platform::runtime
