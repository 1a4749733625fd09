// DOS attributes of host files. Read-only is the absence of the owner's write permission.
// Hidden, system and archive live in the user.DOSATTRIB extended attribute in the hex text
// form Samba reads and writes ("0x22", with its terminating zero byte); the whole attribute
// byte is stored there, read-only and directory bits included, as Samba does, but only the
// hidden, system and archive bits are taken from it. Other forms of the value (Samba's binary
// one) read as no bits. A name starting with a dot is hidden whatever the value says.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::dos {

constexpr uint8_t kXattrBits = 0x02 | 0x04 | 0x20;  // hidden, system, archive

// "0x22" or "0X22\0" -> 0x22; false for anything else.
bool ParseDosAttrib(std::string_view value, uint8_t& bits);
std::string FormatDosAttrib(uint8_t attributes);  // "0x22" plus the zero byte

// The hidden, system and archive bits of a file; 0 when it has none or the file system keeps
// no extended attributes.
uint8_t ReadXattrBits(const std::string& path);
uint8_t ReadXattrBits(int fd);
// The same for `name` in the directory `dirFd`, never following a link there.
uint8_t ReadXattrBitsAt(int dirFd, const std::string& name);
// By path, not following a final link: the fast form for listings, where the bits only show.
uint8_t ReadXattrBitsNoFollow(const std::string& path);
// The same, telling (in `unsupported`) whether the file system keeps no extended attributes.
uint8_t ReadXattrBitsNoFollow(const std::string& path, bool& unsupported);
// The same for `name` in the directory `dirFd` (which may be O_PATH), looked up from there
// alone where the kernel can (getxattrat); elsewhere by its path in `dirHost`, that directory.
uint8_t ReadXattrBitsNoFollowAt(int dirFd, const std::string& name, const std::string& dirHost,
                                bool& unsupported);

// Writes the attribute byte (read-only and directory bits as given): 0 or a DOS error (5 where
// the file system has no extended attributes).
unsigned WriteXattrAttributes(const std::string& path, uint8_t attributes);
unsigned WriteXattrAttributes(int fd, uint8_t attributes);
unsigned WriteXattrAttributesAt(int dirFd, const std::string& name, uint8_t attributes);

// The attribute byte from a host stat, the hidden/system/archive bits and the host name.
uint8_t DosAttributes(const struct stat& st, uint8_t xattrBits, std::string_view hostName);

// Tests: behave as a file system without extended attributes (ENOTSUP everywhere).
void SetExtendedAttributesMissingForTests(bool missing);

}  // namespace platform::dos
