// Finding programs and associations, converting arguments and starting host processes.
#include "platform/shellapi/launcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/dos/dos.h"
#include "platform/dos/host_paths.h"
#include "platform/kernel/ansi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/product.h"
#include "platform/shellapi/command_line.h"
#include "platform/shellapi/shell_state.h"
#include "platform/shellapi/shell_trace.h"
#include "platform/shellapi/shellapi.h"
#include "platform/shellapi/spawn.h"

namespace platform::shell {
namespace {

constexpr size_t kMaxDosPath = 255;

bool IsDirectory(const std::string& host) {
  struct stat info;
  return !host.empty() && stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& host) {
  struct stat info;
  return stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsExecutableFile(const std::string& host) {
  return IsRegularFile(host) && access(host.c_str(), X_OK) == 0;
}

std::string CurrentDosDirectory() {
  char buffer[kMaxDosPath + 1];
  return _getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// The names a program word is tried as: itself, and with ".EXE" when it has no extension.
std::vector<std::string> ProgramNames(std::string_view word) {
  std::vector<std::string> names{std::string(word)};
  if (DosExtension(word).empty() && (word.empty() || word.back() != '.')) {
    names.push_back(std::string(word) + ".EXE");
  }
  return names;
}

// The directories of a ';' list, in order, without empty entries.
std::vector<std::string> SplitList(std::string_view list, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(separator, start);
    if (end == std::string_view::npos) end = list.size();
    if (end > start) parts.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string AnsiLowerCopy(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AnsiToLowerChar(c);
  return lower;
}

// A host program found along the host PATH. Only absolute directories count: an empty or
// relative entry would make what runs depend on the current directory.
bool FindOnHostPath(std::string_view word, std::string& host) {
  const char* path = std::getenv("PATH");
  if (!path || word.empty() || word.find('/') != std::string_view::npos) return false;
  std::string utf8 = AnsiToUtf8(word);
  std::string lower = AnsiToUtf8(AnsiLowerCopy(word));
  for (const std::string& dir : SplitList(path, ':')) {
    if (dir.front() != '/') continue;
    for (const std::string& name : {utf8, lower}) {
      std::string candidate = dir + (dir.back() == '/' ? "" : "/") + name;
      if (IsExecutableFile(candidate)) {
        host = candidate;
        return true;
      }
    }
  }
  return false;
}

bool StartsWithMz(const std::string& host) {
  FILE* f = std::fopen(host.c_str(), "rb");
  if (!f) return false;
  char magic[2] = {0, 0};
  size_t n = std::fread(magic, 1, 2, f);
  std::fclose(f);
  return n == 2 && magic[0] == 'M' && magic[1] == 'Z';
}

// The host form of a word of a command line: the host path of a DOS path (by its form, or an
// existing file of the working directory), else the word in UTF-8.
std::string ConvertWord(const std::string& word, const WorkingDirectory& where) {
  std::string host;
  if (LooksLikeDosPath(word)) {
    if (platform::dos::ResolveHostPath(JoinDosPath(where.dos, word), host) == 0) return host;
  } else if (!word.empty() && ExistingFile(JoinDosPath(where.dos, word), host) == 0) {
    return host;
  }
  return AnsiToUtf8(word);
}

}  // namespace

namespace {

// ExistingFile, with the file's status and its DOS path when the walk tells it (empty else).
unsigned ExistingFile(std::string_view dosPath, std::string& host, std::string& dos,
                      struct stat& info) {
  // The walk that finds the file tells what it is; what it does not show as a file or a
  // directory (a device or a pipe in its place) is what the host says it is.
  host.clear();
  int error = platform::dos::ResolveHostPath(dosPath, host, dos, &info);
  if (error == 2 && !host.empty()) return stat(host.c_str(), &info) == 0 ? 0 : SE_ERR_FNF;
  if (error == 2) return SE_ERR_FNF;
  if (error != 0) return SE_ERR_PNF;
  return 0;
}

}  // namespace

unsigned ExistingFile(std::string_view dosPath, std::string& host) {
  std::string dos;
  struct stat info;
  return ExistingFile(dosPath, host, dos, info);
}

WorkingDirectory ChooseWorkingDirectory(std::string_view dosDirectory) {
  WorkingDirectory where;
  if (!dosDirectory.empty() && dosDirectory.size() <= kMaxDosPath &&
      platform::dos::ResolveHostPath(dosDirectory, where.host) == 0 && IsDirectory(where.host)) {
    where.dos = std::string(dosDirectory);
    return where;
  }
  where.dos = CurrentDosDirectory();
  if (platform::dos::ResolveHostPath(where.dos, where.host) != 0 || !IsDirectory(where.host)) {
    where.host.clear();
  }
  return where;
}

unsigned FindProgram(std::string_view word, const WorkingDirectory& where, FoundProgram& out) {
  out = FoundProgram{};
  if (word.empty()) return SE_ERR_FNF;
  unsigned error = SE_ERR_FNF;
  auto tryDos = [&](const std::string& dosPath) {
    std::string host, dos;
    struct stat info;
    unsigned e = ExistingFile(dosPath, host, dos, info);
    if (e == 0 && S_ISREG(info.st_mode)) {
      out.host = host;
      out.dos = std::move(dos);
      out.device = info.st_dev;
      out.inode = info.st_ino;
      if (out.dos.empty() && platform::dos::HostToDosPath(host, out.dos) != 0) out.dos = dosPath;
      return true;
    }
    if (e == SE_ERR_PNF) error = SE_ERR_PNF;
    return false;
  };
  if (LooksLikeDosPath(word)) {
    for (const std::string& name : ProgramNames(word)) {
      if (tryDos(JoinDosPath(where.dos, name))) return 0;
    }
    return error;
  }
  // Safety change: a bare name is never looked for in the working directory, so that a
  // program planted in a browsed folder under the name of a known one does not run in its
  // place. A command line that means a file there names its path (".\\SETUP.EXE").
  std::vector<std::string> dirs{platform::dos::WindowsDirectory()};
  for (std::string& dir : SplitList(platform::dos::DosPath(), ';')) dirs.push_back(std::move(dir));
  for (const std::string& dir : dirs) {
    for (const std::string& name : ProgramNames(word)) {
      if (tryDos(JoinDosPath(dir, name))) return 0;
    }
  }
  if (FindOnHostPath(word, out.host)) {
    if (platform::dos::HostToDosPath(out.host, out.dos) != 0) out.dos.clear();
    return 0;
  }
  return SE_ERR_FNF;
}

bool FindAssociation(std::string_view extension, std::string_view verb, Association& out) {
  out = Association{};
  if (extension.empty()) return false;
  RegistrationDb& db = Registry();
  const std::string ext = "." + std::string(extension);
  // The file is checked once for the whole lookup.
  const bool readable = db.Refresh() == ERROR_SUCCESS;
  auto command = [&](std::string_view v) -> std::optional<std::string> {
    // The command may sit under the extension's own key, or under the class it names.
    std::string tail = "\\shell\\" + std::string(v) + "\\command";
    if (auto c = db.Value(ext + tail, true); c && !c->empty()) return c;
    if (auto cls = db.Value(ext, true); cls && !cls->empty()) {
      if (auto c = db.Value(*cls + tail, true); c && !c->empty()) return c;
    }
    return std::nullopt;
  };
  std::optional<std::string> found;
  if (readable) found = command(verb);
  if (readable && !found && verb != "open") found = command("open");
  if (found) {
    out.words = SplitCommandLine(*found);
    if (!out.words.empty()) return true;
  }
  char value[256];
  std::string key(extension);
  GetProfileString("extensions", key.c_str(), "", value, sizeof value);
  out.words = SplitCommandLine(value);
  out.fromWinIni = true;
  return !out.words.empty() && out.words[0][0] != '*';
}

std::vector<Argument> AssociationArguments(const Association& association,
                                           const std::string& documentHost) {
  std::vector<Argument> args;
  bool placed = false;
  for (size_t i = 1; i < association.words.size(); ++i) {
    const std::string& word = association.words[i];
    if (association.fromWinIni && word[0] == '^') {
      args.push_back({documentHost, true});
      placed = true;
      continue;
    }
    size_t at = association.fromWinIni ? std::string::npos : word.find("%1");
    if (at == std::string::npos) {
      args.push_back({word, false});
      continue;
    }
    // The document goes in whole, as one argument, whatever its name holds; the rest of the
    // word is taken as it is.
    std::string text;
    size_t from = 0;
    for (; at != std::string::npos; from = at + 2, at = word.find("%1", from)) {
      text += AnsiToUtf8(std::string_view(word).substr(from, at - from)) + documentHost;
    }
    text += AnsiToUtf8(std::string_view(word).substr(from));
    args.push_back({text, true});
    placed = true;
  }
  if (!placed) args.push_back({documentHost, true});
  return args;
}

unsigned StartProgram(const FoundProgram& program, const std::vector<Argument>& arguments,
                      const WorkingDirectory& where) {
  std::vector<std::string> argv;
  std::string_view ext = DosExtension(program.dos.empty() ? program.host : program.dos);
  bool windows =
      StartsWithMz(program.host) || (IsProgramExtension(ext) && !IsExecutableFile(program.host));
  if (windows) {
    // Windows and DOS programs run through the runner the user named, when there is one.
    const char* runner = ProductSetting("WINRUNNER");
    std::vector<std::string> words = runner ? SplitCommandLine(runner) : std::vector<std::string>{};
    if (words.empty()) return SE_ERR_NORUNNER;
    if (words[0].find('/') == std::string::npos) {
      std::string found;
      if (!FindOnHostPath(words[0], found)) return SE_ERR_NORUNNER;
      words[0] = found;
    }
    argv = std::move(words);
  } else if (!IsExecutableFile(program.host)) {
    return SE_ERR_BADFORMAT;
  }
  argv.push_back(program.host);
  for (const Argument& a : arguments) argv.push_back(a.host ? a.text : ConvertWord(a.text, where));
  const int error = DryLaunch() ? 0 : SpawnDetached(argv, where.host);
  TraceProcessStart(argv, where.host, DryLaunch(), error);
  return SpawnErrorCode(error);
}

}  // namespace platform::shell
