// Host-file helpers the program's tests share: write a fixture file, read a result back,
// read one profile value as the program would.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win16.h"

namespace kadu_files {

inline void WriteHostFile(const std::filesystem::path& path, const std::string& bytes) {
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

}  // namespace kadu_files
