// The version note of this system's own program file. The build compiles version_note.cpp.in,
// filled in with the project's version, into the program (kadu_add_version_info in
// VersionInfo.cmake); it puts an ELF note in the section ".note.fileversion":
//
//   namesz 8, descsz 52, type 1, name "FILEVER" and a zero, desc a VS_FIXEDFILEINFO
//
// which GetFileVersionInfo reads back from the file's section headers.
#pragma once

#include <cstdint>

#include "platform/ver/ver.h"

namespace platform::ver {

inline constexpr char kNoteSection[] = ".note.fileversion";
inline constexpr char kNoteName[8] = {'F', 'I', 'L', 'E', 'V', 'E', 'R', '\0'};
constexpr uint32_t kNoteType = 1;

struct VersionNote {
  uint32_t nameSize;
  uint32_t descSize;
  uint32_t type;
  char name[8];
  VS_FIXEDFILEINFO info;
};
static_assert(sizeof(VersionNote) == 12 + 8 + 52, "an ELF note has no padding here");

constexpr VersionNote MakeVersionNote(uint16_t major, uint16_t minor, uint16_t patch,
                                      uint16_t build) {
  VersionNote note{8, 52, kNoteType, {'F', 'I', 'L', 'E', 'V', 'E', 'R', '\0'}, {}};
  note.info.dwSignature = VS_FFI_SIGNATURE;
  note.info.dwStrucVersion = VS_FFI_STRUCVERSION;
  note.info.dwFileVersionMS = (uint32_t{major} << 16) | minor;
  note.info.dwFileVersionLS = (uint32_t{patch} << 16) | build;
  note.info.dwProductVersionMS = note.info.dwFileVersionMS;
  note.info.dwProductVersionLS = note.info.dwFileVersionLS;
  note.info.dwFileFlagsMask = 0x3F;
  note.info.dwFileOS = 0;
  note.info.dwFileType = VFT_APP;
  return note;
}

}  // namespace platform::ver
