// The registration database: a tree of keys under HKEY_CLASSES_ROOT, each with a text value,
// kept in REGDB.TXT in the Windows directory.
//
// The file is text in Windows-1252, one key per line, in the form of the shell's export:
//
//   REGEDIT
//   ; lines starting with ';' are comments
//   HKEY_CLASSES_ROOT\.txt = txtfile
//   HKEY_CLASSES_ROOT\txtfile = Text Document
//   HKEY_CLASSES_ROOT\txtfile\shell\open\command = notepad.exe %1
//   HKEY_CLASSES_ROOT\emptykey
//
// The key path runs to the first " = ", the value from there to the end of the line; a line
// without " = " is a key with an empty value (a key that has subkeys need not have a line of
// its own). Bytes that would break the form are written as %XX (two upper-case hex digits):
// control characters anywhere, '=' and a blank that ends a key name, and a '%' that is followed
// by two hex digits (so "%1" stays as it is). Comments and other lines are kept as they are
// and written back after the keys, so nothing a person wrote in the file is lost.
//
// The file is read when first needed and again whenever it changed on disk; every change
// rewrites it atomically, and a change that cannot be written is undone.
#pragma once

#include <sys/stat.h>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::shell {

// Deeper paths and longer names are refused: the key tree is walked recursively.
constexpr size_t kMaxKeyDepth = 64;
constexpr size_t kMaxKeyName = 255;

struct RegKey {
  std::string name;  // as first written
  std::string value;
  std::map<std::string, RegKey> children;  // by case-folded name
};

// The key path split at backslashes; false for an empty name, a name too long or too deep.
bool SplitKeyPath(std::string_view path, std::vector<std::string>& out);

struct RegFile {
  RegKey root;
  std::vector<std::string> keptLines;  // lines that are not keys, written back at the end
};

RegFile ParseRegFile(std::string_view text);
std::string FormatRegFile(const RegFile& file);

// The database of the process: the file, the loaded tree and the open key handles.
class RegistrationDb {
 public:
  // Where the file lives; empty until set (the API sets it from the Windows directory).
  void SetFile(std::string hostPath);
  const std::string& File() const { return file_; }

  // Reads the file again when it changed; ERROR_CANTREAD when it exists but cannot be read
  // (nothing is written over it then).
  LONG Refresh();

  // The key at a path from the root, or nullptr.
  RegKey* Find(const std::vector<std::string>& path);
  // Makes the path's missing keys; returns the last one.
  RegKey* Make(const std::vector<std::string>& path);
  // Removes the key and its subkeys; false when it does not exist or is the root.
  bool Remove(const std::vector<std::string>& path);

  // Writes the tree; on failure restores `before` and returns false.
  bool Commit(RegFile before);
  RegFile Snapshot() const { return data_; }

  // Open handles: each remembers a path, so a handle to a deleted key fails cleanly.
  HKEY AddHandle(std::vector<std::string> path);
  const std::vector<std::string>* PathOf(HKEY h) const;
  bool CloseHandle(HKEY h);

  // The value at a path ("txtfile\\shell\\open\\command"), for the launcher: after Refresh,
  // or, with `asRead`, in the tree as last read (for lookups right after a Refresh).
  std::optional<std::string> Value(std::string_view path, bool asRead = false);

 private:
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    struct timespec changed {};
    bool operator==(const Stamp& o) const;
  };

  std::string file_;
  bool loaded_ = false;
  bool readable_ = true;
  Stamp stamp_;
  RegFile data_;
  std::map<uint32_t, std::vector<std::string>> handles_;
  uint32_t nextHandle_ = 0x100;
};

}  // namespace platform::shell
