/*
 * Turns the process's arguments into an Options value, and the program's own arguments into a
 * single command line. ParseOptions starts from the defaults, applies the environment's backend,
 * then walks the arguments once from left to right, so a later option overrides an earlier one and
 * the environment. It stops at the first error with a message; options is then only partly filled
 * and not to be used. Rules that involve several options wait until the walk is over.
 */
#include "platform/runtime/options.h"

#include <charconv>

#include "platform/kernel/ansi.h"
#include "platform/kernel/product.h"

namespace platform::runtime {
namespace {

constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

bool ParseBackend(const std::string& name, BackendChoice& choice) {
  if (name == "sdl") {
    choice = BackendChoice::kSdl;
  } else if (name == "headless") {
    choice = BackendChoice::kHeadless;
  } else {
    return false;
  }
  return true;
}

// The number must fill the whole text: "800px" and an empty side both fail. value may already be
// overwritten when this returns false, as with 8, which parses but is below the minimum.
bool ParseSide(std::string_view text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= kMinSide &&
         value <= kMaxSide;
}

// Splits at the first x, so "800x600x2" fails: its second side is "600x2", which is not all
// digits.
bool ParseSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  return x != std::string::npos && ParseSide(std::string_view(text).substr(0, x), width) &&
         ParseSide(std::string_view(text).substr(x + 1), height);
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& arguments, const char* envBackend,
                  Options& options, std::string& error) {
  options = Options{};
  // An empty variable counts as unset. A wrong one is an error even when --backend is also given,
  // because it is checked before the arguments are read.
  if (envBackend != nullptr && *envBackend != '\0' && !ParseBackend(envBackend, options.backend)) {
    error = ProductVariable("BACKEND") + " is \"" + std::string(envBackend) +
            "\"; it must be sdl or headless";
    return false;
  }
  bool scriptOrSnapshot = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      options.programArguments.insert(options.programArguments.end(), arguments.begin() + i + 1,
                                      arguments.end());
      break;
    }
    // Only two leading dashes make an option, so "-x" goes to the program like a file name.
    if (argument.rfind("--", 0) != 0) {
      options.programArguments.push_back(argument);
      continue;
    }
    std::string name = argument, value;
    bool hasValue = false;
    // Only the first equals sign splits, so a value may hold more of them: "--script=a=b.txt"
    // gives the value "a=b.txt".
    if (size_t equals = argument.find('='); equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      hasValue = true;
    }
    if (name == "--help") {
      options.help = true;
      continue;
    }
    if (name == "--version" && !hasValue) {
      options.version = true;
      continue;
    }
    if (name == "--dry-launch" && !hasValue) {
      options.dryLaunch = true;
      continue;
    }
    // Names are checked before a value is fetched, so an unknown option is reported as such and
    // not as one that lacks its value. --version or --dry-launch written with a value also ends up
    // here.
    if (name != "--backend" && name != "--script" && name != "--snapshot" && name != "--dump" &&
        name != "--trace" && name != "--size") {
      error = "unknown option " + name;
      return false;
    }
    if (!hasValue) {
      if (i + 1 >= arguments.size()) {
        error = name + " needs a value";
        return false;
      }
      // Takes the next argument whatever it looks like, and moves i past it so that the loop does
      // not read it again as an option or a file.
      value = arguments[++i];
    }
    // Catches "--trace=" as well as an empty argument after the name; an empty path in Options
    // means that the option was not given.
    if (value.empty()) {
      error = name + " needs a value";
      return false;
    }
    if (name == "--backend") {
      if (!ParseBackend(value, options.backend)) {
        error = "unknown backend \"" + value + "\" (sdl or headless)";
        return false;
      }
    } else if (name == "--script") {
      options.script = value;
      scriptOrSnapshot = true;
    } else if (name == "--snapshot") {
      options.snapshot = value;
      scriptOrSnapshot = true;
    } else if (name == "--dump") {
      options.dump = value;
      scriptOrSnapshot = true;
    } else if (name == "--trace") {
      options.trace = value;
    } else if (!ParseSize(value, options.width, options.height)) {
      error = "--size takes WxH, each from 16 to 8192, not \"" + value + "\"";
      return false;
    } else {
      options.sizeGiven = true;
    }
  }
  // Tested after the loop because --backend may follow --script. The backend may also come from
  // the environment, and --help is let through so that the usage text can still be shown.
  if (scriptOrSnapshot && options.backend != BackendChoice::kHeadless && !options.help) {
    error = "--script, --snapshot and --dump work with --backend headless only";
    return false;
  }
  return true;
}

std::string UsageText(const std::string& programName) {
  return "usage: " + programName +
         " [options] [program arguments]\n"
         "  --backend sdl|headless   the display (default: $" +
         ProductVariable("BACKEND") +
         ", else sdl)\n"
         "  --script FILE            headless: input steps, one command per line\n"
         "  --snapshot FILE.png      headless: write the desktop as a PNG once idle, then end\n"
         "  --dump FILE              headless: write the desktop as text once idle, then end\n"
         "  --trace FILE             write windows, texts, menus, focus, launches, drops,\n"
         "                           message boxes and beeps to FILE, a line each\n"
         "  --dry-launch             start no program: launches are only traced\n"
         "  --size WxH               the desktop's size (sdl: the host window's size at the\n"
         "                           last end, else most of the screen; headless: 1024x768)\n"
         "  --version                the program's version\n"
         "  --help                   this text\n"
         "Each argument that is not an option is a folder or file of the host to open.\n";
}

std::string CommandLineFor(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    std::string ansi = Utf8ToAnsi(argument);
    // Quoting an empty argument keeps its place in the line, and also keeps line from staying
    // empty, on which the separating blank depends. The arguments "a b", nothing and c give "a b"
    // "" c.
    if (ansi.empty() || ansi.find_first_of(" \t") != std::string::npos) {
      line += '"' + ansi + '"';
    } else {
      line += ansi;
    }
  }
  return line;
}

}  // namespace platform::runtime
