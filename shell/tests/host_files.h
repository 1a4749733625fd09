// Host-file helpers the program's tests share: write a fixture file, read a result back,
// read one profile value as the program would.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win16.h"

namespace kadu_files {

inline void WriteHostFile(const std::filesystem::path& path, const std::string& bytes = "") {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The value, or "(none)" when the key is missing.
inline std::string ProfileValue(LPCSTR section, LPCSTR key, LPCSTR file) {
  char value[256];
  GetPrivateProfileString(section, key, "(none)", value, sizeof value, file);
  return value;
}

// Counts what happens to one file of a directory from now on: how often a new file was renamed
// over it (each a whole replacement) and whether it was ever deleted, so that a test can tell
// one atomic write from a delete and many partial ones.
class FileChanges {
 public:
  FileChanges(const std::filesystem::path& directory, std::string name) : name_(std::move(name)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) inotify_add_watch(fd_, directory.c_str(), IN_MOVED_TO | IN_DELETE);
  }
  ~FileChanges() {
    if (fd_ >= 0) close(fd_);
  }
  bool Watching() const { return fd_ >= 0; }
  // Reads the events so far; call once the program has run.
  void Collect() {
    alignas(inotify_event) char buffer[65536];
    ssize_t n;
    while (fd_ >= 0 && (n = read(fd_, buffer, sizeof buffer)) > 0) {
      for (char* p = buffer; p < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        if (event->len > 0 && name_ == event->name) {
          if (event->mask & IN_MOVED_TO) ++replaced;
          if (event->mask & IN_DELETE) ++deleted;
        }
        p += sizeof(inotify_event) + event->len;
      }
    }
  }
  int replaced = 0;
  int deleted = 0;

 private:
  int fd_ = -1;
  std::string name_;
};

}  // namespace kadu_files
